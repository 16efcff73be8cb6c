// Another workstation that changes records while this process runs a
// command: it writes them inside its group and confirms the group only when
// this process's main thread is waiting for an archive it holds (or the
// command ended without waiting). Whatever the command read before it began
// to wait is then stale: a command that reads what it rewrites under its
// own hold sees the other workstation's change; one that read it before
// writes the old values back. No timing decides which: the wait is seen in
// the thread's system call.
#pragma once

#include "storage/Archivi.h"
#include "storage/GruppoScritture.h"
#include "support/PostazioneFiglia.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace zp::test {

// Whether the thread `filo` of this process sleeps in a timed wait (the
// store waiting for a lock that another workstation holds).
inline bool FiloInAttesa(pid_t filo)
{
    return InAttesaNelSistema("/proc/self/task/" + std::to_string(filo) + "/syscall");
}

// Runs `comando` here and, from another thread, `sveglia` once this thread
// sleeps waiting for what another workstation holds (or `comando` has ended
// without waiting): another workstation halted in the middle of a command
// is let go while this one waits for it.
inline void SvegliaQuandoAttende(const std::function<void()>& sveglia, const std::function<void()>& comando)
{
    const pid_t filo = static_cast<pid_t>(::syscall(SYS_gettid));
    std::atomic<bool> finito{false};
    std::thread attesa([&sveglia, &finito, filo] {
        while (!finito.load() && !FiloInAttesa(filo))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        sveglia();
    });
    comando();
    finito = true;
    attesa.join();
}

// Runs `scrittura` in another process, inside a group of its own (the store
// opened anew there; it returns false when it could not write), then
// `comando` here; the other's group is confirmed once `comando` waits for it.
// Returns the other workstation's exit status: 0 when its change was
// confirmed. The registry and the counters this process keeps open are
// closed around the fork and opened again.
inline int ScritturaDuranteComando(const std::function<bool()>& scrittura, const std::function<void()>& comando)
{
    // A handle left from an archive closed before is not one to open again.
    const bool registro = arch_condo != 0 && ChiudiArchivio(arch_condo) == 0;
    const bool contatori = arch_pr != 0 && ChiudiArchivio(arch_pr) == 0;
    arch_condo = arch_pr = 0;
    stato_archivi = 0;
    PostazioneFiglia altra(2);
    altra.Avvia([&scrittura](PostazioneFiglia& f) -> int {
        GruppoScritture gruppo;
        if (!scrittura() || gruppo.Stato() != 0)
            return 3;
        f.Dice();
        f.Aspetta();
        return gruppo.Conferma() == 0 ? 0 : 4;
    });
    if (registro)
        Apri_condo();
    if (contatori)
        ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
    // Its end is heard too when it fails before its word.
    ::close(altra.dal_figlio[1]);
    altra.dal_figlio[1] = -1;
    if (!altra.Ascolta())
        return altra.Fine();
    SvegliaQuandoAttende([&altra] { altra.Via(); }, comando);
    return altra.Fine();
}

} // namespace zp::test
