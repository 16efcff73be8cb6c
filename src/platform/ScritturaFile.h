// Replacing a file safely. The new content goes to a temporary file beside
// the old one, which takes the old one's place only once every byte is
// written and on the disk; any failure leaves the old file as it was and
// gives its reason.
//
// The temporary file is written unbuffered, so a write cut short (a full
// disk, the file size limit of the process) shows in the count of bytes
// written at once: a buffered file would find it only when flushed, where
// the failure is easily missed, and the commit would then replace the old
// file with the part written.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QSaveFile;

namespace zp {

// Writes `dati` as the whole content of the file `percorso`. On failure
// returns false, puts the reason in `errore` and leaves the earlier file of
// that name, if any, untouched (no temporary file stays behind).
bool ScriviFileIntero(const QString& percorso, const QByteArray& dati, QString* errore = nullptr);

// How a file that could not be written is told: "Impossibile scrivere il
// file <percorso>" and the reason on the next line.
QString TestoFileNonScritto(const QString& percorso, const QString& motivo);

// The same, for content written in pieces (a copy, a stream):
//   ScritturaFile f(percorso);
//   if (!f.apri() || !f.scrivi(...) || ... || !f.concludi()) report f.errore();
// After the first failure every further call fails with the same reason;
// an object destroyed before concludi() leaves the old file as it was.
class ScritturaFile {
public:
    explicit ScritturaFile(const QString& percorso);
    ~ScritturaFile();
    ScritturaFile(const ScritturaFile&) = delete;
    ScritturaFile& operator=(const ScritturaFile&) = delete;

    // Where the folder takes no new file (no temporary file can be made
    // there), writes the file in place instead: then a failure may leave it
    // cut short. Only for files whose loss does no harm; before apri().
    void ScritturaSulPostoAmmessa();

    bool apri();
    bool scrivi(const char* dati, qint64 quanti);
    bool scrivi(const QByteArray& dati) { return scrivi(dati.constData(), dati.size()); }
    // Puts the new content on the disk and in the old file's place.
    bool concludi();

    const QString& errore() const { return errore_; }

private:
    bool fallito(const QString& motivo);

    QString percorso_;
    std::unique_ptr<QSaveFile> file_;
    bool sul_posto_ = false;
    bool fallita_ = false;
    QString errore_;
};

} // namespace zp
