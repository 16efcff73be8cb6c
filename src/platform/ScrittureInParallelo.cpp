/*
 * Writes new files on threads fed by one queue and keeps the failure of the lowest index. Scrivi
 * queues a file and adds a thread when needed, Lavora takes the files in order and writes them
 * through ScriviUno, and Attendi waits for the end and reports. The queue, the counters and the
 * failure are guarded by mutex_, which is released while a file is written. lavori_ wakes the
 * threads; spazio_ wakes callers waiting in Scrivi or Attendi.
 */
#include "platform/ScrittureInParallelo.h"

#include "platform/ScritturaFile.h"

#include <system_error>
#include <utility>

namespace zp {

namespace {

// The bytes handed and not yet written, at most (but for one file larger).
constexpr std::size_t kInAttesaMassimi = std::size_t(32) << 20;

} // namespace

ScrittureInParallelo::ScrittureInParallelo(std::function<void(int)> fatto, std::size_t thread)
    : fatto_(std::move(fatto)), massimo_(thread == 0 ? 1 : thread)
{
}

ScrittureInParallelo::~ScrittureInParallelo()
{
    {
        // fine_ is set under the lock so that a thread about to sleep cannot miss it; the lock
        // must be free again before the joins, since the threads need it to finish.
        std::lock_guard<std::mutex> lock(mutex_);
        fine_ = true;
        coda_.clear();
    }
    lavori_.notify_all();
    spazio_.notify_all();
    for (std::thread& t : thread_)
        t.join();
}

void ScrittureInParallelo::Scrivi(int indice, const QString& percorso, QByteArray dati)
{
    const std::size_t byte = static_cast<std::size_t>(dati.size());
    std::unique_lock<std::mutex> lock(mutex_);
    // With 30 MiB pending, a 3 MiB file waits; one above the limit enters only when in_attesa_ is
    // 0, or it would wait for ever.
    spazio_.wait(lock, [&] { return fallita_ >= 0 || in_attesa_ == 0 || in_attesa_ + byte <= kInAttesaMassimi; });
    if (fallita_ >= 0)
        return;
    coda_.push_back({indice, percorso, std::move(dati)});
    in_attesa_ += byte;
    // A thread more while the files waiting outnumber them.
    if (thread_.size() < massimo_ && coda_.size() + in_corso_ > thread_.size()) {
        try {
            thread_.emplace_back([this] { Lavora(); });
        } catch (const std::system_error&) {
            if (thread_.empty()) {
                // No thread at all: written here.
                Lavoro l = std::move(coda_.back());
                coda_.pop_back();
                in_attesa_ -= byte;
                ++in_corso_;
                lock.unlock();
                QString errore;
                bool pieno = false;
                const bool scritto = ScriviUno(l, errore, pieno);
                lock.lock();
                --in_corso_;
                if (!scritto && (fallita_ < 0 || l.indice < fallita_)) {
                    fallita_ = l.indice;
                    errore_ = errore;
                    pieno_ = pieno;
                }
                spazio_.notify_all();
                return;
            }
        }
    }
    lock.unlock();
    lavori_.notify_one();
}

bool ScrittureInParallelo::ScriviUno(const Lavoro& l, QString& errore, bool& pieno)
{
    ScritturaFile f(l.percorso);
    f.CollegamentoRifiutato();
    f.FileNuovo();
    if (!(f.apri() && f.scrivi(l.dati) && f.concludi())) {
        errore = f.errore();
        pieno = f.DiscoPieno();
        return false;
    }
    // Runs without the mutex, possibly on several threads at once, and before in_corso_ falls, so
    // Attendi cannot return during the call.
    if (fatto_)
        fatto_(l.indice);
    return true;
}

void ScrittureInParallelo::Lavora()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        lavori_.wait(lock, [&] { return fine_ || !coda_.empty(); });
        if (fine_)
            return;
        Lavoro l = std::move(coda_.front());
        coda_.pop_front();
        ++in_corso_;
        const bool salta = fallita_ >= 0;
        lock.unlock();
        bool scritto = false;
        QString errore;
        bool pieno = false;
        if (!salta)
            scritto = ScriviUno(l, errore, pieno);
        const std::size_t byte = static_cast<std::size_t>(l.dati.size());
        l.dati = QByteArray();
        lock.lock();
        --in_corso_;
        in_attesa_ -= byte;
        // Files may finish out of order: if 5 fails and then 4, the failure kept moves from 5 to
        // 4.
        if (!salta && !scritto && (fallita_ < 0 || l.indice < fallita_)) {
            fallita_ = l.indice;
            errore_ = errore;
            pieno_ = pieno;
        }
        spazio_.notify_all();
    }
}

bool ScrittureInParallelo::Fallita()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return fallita_ >= 0;
}

bool ScrittureInParallelo::Attendi(int* indice, QString* errore, bool* pieno)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Files leave the queue in index order, so after a failure every lower index has already been
    // taken, and in_corso_ at 0 means the lowest failure is known.
    spazio_.wait(lock, [&] { return (coda_.empty() || fallita_ >= 0) && in_corso_ == 0; });
    if (fallita_ < 0)
        return true;
    coda_.clear();
    in_attesa_ = 0;
    if (indice)
        *indice = fallita_;
    if (errore)
        *errore = errore_;
    if (pieno)
        *pieno = pieno_;
    return false;
}

} // namespace zp
