/*
 * Runs VmxCheck on queued archives in background threads and hands each outcome back by file name.
 * Aggiungi appends an entry and may start a worker; Lavora takes entries in order, while Esito
 * makes the check itself if nobody has begun it. One mutex guards the queue, its index and each
 * entry's state, and is let go while a check runs.
 */
#include "platform/vmx/VmxControlli.h"

#include "platform/vmx/Vmx.h"

#include <algorithm>
#include <system_error>

namespace vmx {

namespace {

std::size_t ThreadDeiControlli(std::size_t chiesti)
{
    if (chiesti > 0)
        return chiesti;
    const std::size_t processori = std::thread::hardware_concurrency();
    // With 8 processors this gives 5 threads, with 16 the cap of 6; an unknown count, reported as
    // 0, gives 2.
    return std::clamp<std::size_t>(processori > 3 ? processori - 3 : 2, 2, 6);
}

} // namespace

ControlliArchivi::ControlliArchivi(std::size_t thread) : massimo_(ThreadDeiControlli(thread)) {}

ControlliArchivi::~ControlliArchivi()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        fine_ = true;
    }
    nuovi_.notify_all();
    for (std::thread& t : thread_)
        t.join();
}

void ControlliArchivi::Esegui(Controllo& c)
{
    c.esito = VmxCheck(c.ism, c.risposta, c.chiave, c.flags, c.layout);
}

void ControlliArchivi::Aggiungi(const std::string& ism)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (indici_.count(ism))
            return;
        indici_.emplace(ism, controlli_.size());
        controlli_.emplace_back().ism = ism;
        // A thread more while there are fewer than the checks waiting.
        if (thread_.size() < massimo_ && thread_.size() < controlli_.size() - prossimo_) {
            try {
                thread_.emplace_back([this] { Lavora(); });
            } catch (const std::system_error&) {
                // Those running, or the caller of Esito, make it.
            }
        }
    }
    nuovi_.notify_one();
}

void ControlliArchivi::EseguiQui(Controllo& c, std::unique_lock<std::mutex>& lock)
{
    // Marked before the mutex is released, so that no other thread takes the same entry.
    c.stato = Controllo::Stato::InCorso;
    lock.unlock();
    Esegui(c);
    lock.lock();
    c.stato = Controllo::Stato::Fatto;
    fatti_.notify_all();
}

void ControlliArchivi::Lavora()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // Esito may have taken entries out of order, so those no longer in Attesa are passed over.
        while (prossimo_ < controlli_.size() && controlli_[prossimo_].stato != Controllo::Stato::Attesa)
            ++prossimo_;
        // Tested before each new entry, which is how the destructor drops those not begun.
        if (fine_)
            return;
        if (prossimo_ == controlli_.size()) {
            nuovi_.wait(lock);
            continue;
        }
        EseguiQui(controlli_[prossimo_++], lock);
    }
}

bool ControlliArchivi::Esito(const std::string& ism, int16_t& stato, std::string& risposta, int& chiave, int& flags,
                             std::string& layout)
{
    std::unique_lock<std::mutex> lock(mutex_);
    const auto it = indici_.find(ism);
    if (it == indici_.end())
        return false;
    Controllo& c = controlli_[it->second];
    if (c.stato == Controllo::Stato::Attesa)
        EseguiQui(c, lock); // made here rather than waited for
    // The reference outlasts the wait because a deque keeps its elements in place when more are
    // appended.
    fatti_.wait(lock, [&] { return c.stato == Controllo::Stato::Fatto; });
    stato = c.esito;
    risposta = c.risposta;
    chiave = c.chiave;
    flags = c.flags;
    layout = c.layout;
    return true;
}

} // namespace vmx
