// New files written whole by a few threads of their own while the caller
// goes on: the restore hands each entry of a backup to them as soon as it
// has read it from the zip, and reads the next meanwhile. Each file is
// written as ScritturaFile writes a new file that is not followed through
// a link (FileNuovo, CollegamentoRifiutato); the bytes waiting to be written
// are bounded, the caller waiting while they are too many.
#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zp {

class ScrittureInParallelo {
public:
    // `fatto`, when given, is called on the writing thread with the index of
    // each file written whole.
    explicit ScrittureInParallelo(std::function<void(int)> fatto = {}, std::size_t thread = 2);
    // The files not begun are dropped, those under way waited for.
    ~ScrittureInParallelo();
    ScrittureInParallelo(const ScrittureInParallelo&) = delete;
    ScrittureInParallelo& operator=(const ScrittureInParallelo&) = delete;

    // Writes `dati` as the new file `percorso`, known to the caller as
    // `indice` (increasing from call to call). Nothing is begun after a
    // failure.
    void Scrivi(int indice, const QString& percorso, QByteArray dati);

    // Whether a file failed (the caller may stop handing more).
    bool Fallita();

    // Waits for every file handed; true when all were written, else false
    // with the failure of the lowest index: its index, its reason and
    // whether the disk (or the user's quota) was full.
    bool Attendi(int* indice, QString* errore, bool* pieno);

private:
    struct Lavoro {
        int indice = 0;
        QString percorso;
        QByteArray dati;
    };
    void Lavora();
    // Writes the file of `l` (mutex_ not held): false with the reason and
    // whether the disk was full; `fatto_` told of it when written.
    bool ScriviUno(const Lavoro& l, QString& errore, bool& pieno);

    const std::function<void(int)> fatto_;
    const std::size_t massimo_;
    std::mutex mutex_;
    std::condition_variable lavori_, spazio_;
    std::deque<Lavoro> coda_;
    std::size_t in_attesa_ = 0; // bytes handed and not yet written
    std::size_t in_corso_ = 0;  // files being written
    bool fine_ = false;
    // The failure of the lowest index so far (-1: none).
    int fallita_ = -1;
    QString errore_;
    bool pieno_ = false;
    std::vector<std::thread> thread_;
};

} // namespace zp
