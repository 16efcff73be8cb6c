// Checks of archives (VmxCheck) made on a few threads of their own as the
// archives are given, while the caller goes on with its work: a restore
// has each archive checked as soon as it is extracted, while it extracts
// the next ones, and then finds the outcome of each ready.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vmx {

class ControlliArchivi {
public:
    // At most `thread` checks at once, each with its archive open; 0: as
    // many as the processors leave to a caller that works beside them (the
    // store's checks of many archives at once gain little past six).
    explicit ControlliArchivi(std::size_t thread = 0);
    // The checks not begun are dropped, those under way waited for.
    ~ControlliArchivi();
    ControlliArchivi(const ControlliArchivi&) = delete;
    ControlliArchivi& operator=(const ControlliArchivi&) = delete;

    // The archive whose database is the file `ism`, written whole, to be
    // checked as VmxCheck checks it.
    void Aggiungi(const std::string& ism);

    // The outcome of the check of `ism` as VmxCheck gives it, once it is
    // made (waiting for it, or making it on the calling thread when no
    // thread has begun it yet); false for an archive never given.
    bool Esito(const std::string& ism, int16_t& stato, std::string& risposta, int& chiave, int& flags,
               std::string& layout);

private:
    struct Controllo {
        std::string ism;
        enum class Stato { Attesa, InCorso, Fatto } stato = Stato::Attesa;
        int16_t esito = 0;
        std::string risposta, layout;
        int chiave = 0, flags = 0;
    };
    // Makes the check of `c` (mutex_ not held).
    static void Esegui(Controllo& c);
    // Makes the check of `c`, waiting in Attesa, on this thread (`lock`
    // holds mutex_, let go meanwhile), and tells those waiting for it.
    void EseguiQui(Controllo& c, std::unique_lock<std::mutex>& lock);
    void Lavora();

    const std::size_t massimo_;
    std::mutex mutex_;
    std::condition_variable nuovi_, fatti_;
    std::deque<Controllo> controlli_; // never moved once given
    std::map<std::string, std::size_t> indici_;
    std::size_t prossimo_ = 0; // the first not begun, in the order given
    bool fine_ = false;
    std::vector<std::thread> thread_;
};

} // namespace vmx
