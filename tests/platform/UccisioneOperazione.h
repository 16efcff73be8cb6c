// Kills an operation on many files at each sync it makes: the operation
// runs in a forked copy of the test process with the store's crash hook set
// to the N-th sync, for N = 1, 2, ... until it ends by itself. After every
// kill the caller looks at the folder (after the start-up's recovery): it
// must be as before the operation or as after it.
#pragma once

#include "platform/vmx/VmxDetail.h"
#include "platform/vmx/VmxOperazione.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace uccisione {

// Runs `operazione` in a child killed just before its sync `n`. True when
// the child was killed, false when the operation ended before that sync.
inline bool UccisaAlSync(int n, const std::function<void()>& operazione)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        vmx::detail::crashAtSync(n);
        operazione();
        ::_exit(0);
    }
    int stato = 0;
    while (::waitpid(pid, &stato, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL;
}

// The number of syncs `operazione` makes, on the folder as `prepara` leaves
// it each time: found by killing it at chosen syncs (it is killed at the
// sync n when n is at most that number).
inline int NumeroSync(const std::function<void()>& prepara, const std::function<void()>& operazione)
{
    int uccisa = 0, finita = 1; // killed at `uccisa` (0: none tried), ended before `finita`
    for (;;) {
        prepara();
        if (!UccisaAlSync(finita, operazione)) break;
        uccisa = finita;
        finita *= 2;
    }
    while (finita - uccisa > 1) {
        const int n = (uccisa + finita) / 2;
        prepara();
        (UccisaAlSync(n, operazione) ? uccisa : finita) = n;
    }
    return uccisa;
}

struct Conteggio {
    int uccisioni = 0; // kill points tried
    int prima = 0;     // folder found as before the operation
    int dopo = 0;      // folder found as after it
    int senza_avvio = 0; // of the kills, those followed by the command again without the start-up
};

// The whole walk: for every sync, `prepara` sets the folder up, the
// operation is killed there, the recovery of the start-up runs on
// `cartella`, and `stato` answers "prima", "dopo" or what it found instead
// (which fails the test); `ripeti` then runs the command again in this
// process and must leave the folder "dopo". With `senza_avvio`, at every
// other sync the start-up is left out instead: `senza_avvio` runs the
// command again as the user would (it must deal with what the kill left by
// itself) and the folder must then be "dopo". Stops at the first sync the
// operation does not reach.
inline Conteggio OgniSync(const QString& cartella, const std::function<void()>& prepara,
                          const std::function<void()>& operazione, const std::function<std::string()>& stato,
                          const std::function<void()>& ripeti, const std::function<void()>& senza_avvio = {},
                          int limite = 2000)
{
    Conteggio c;
    for (int n = 1; n < limite; ++n) {
        SCOPED_TRACE(n);
        prepara();
        const bool uccisa = UccisaAlSync(n, operazione);
        if (uccisa && senza_avvio && n % 2 == 0) {
            ++c.uccisioni;
            ++c.senza_avvio;
            senza_avvio();
            EXPECT_EQ(stato(), "dopo") << "the command again after a kill at sync " << n;
            for (const QString& f : QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
                EXPECT_FALSE(f.startsWith(QLatin1String(".zpop-"))) << f.toStdString();
            continue;
        }
        vmx::VmxRecuperaOperazioni(cartella.toStdString());
        const std::string trovato = stato();
        if (!uccisa) {
            EXPECT_EQ(trovato, "dopo");
            return c;
        }
        ++c.uccisioni;
        if (trovato == "prima")
            ++c.prima;
        else if (trovato == "dopo")
            ++c.dopo;
        else
            ADD_FAILURE() << "torn at sync " << n << ": " << trovato;
        // Nothing of the operation is left beside the data.
        for (const QString& f : QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            EXPECT_FALSE(f.startsWith(QLatin1String(".zpop-"))) << f.toStdString();
        ripeti();
        EXPECT_EQ(stato(), "dopo");
    }
    ADD_FAILURE() << "the operation never ended";
    return c;
}

} // namespace uccisione
