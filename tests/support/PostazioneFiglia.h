// Another workstation of a test: a forked process the test tells and hears
// through two pipes, that can be halted (SIGSTOP) at one sync of the store.
#pragma once

#include "platform/vmx/VmxDetail.h"
#include "support/AttesaFiglio.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

namespace zp::test {

// Whether the thread whose "/proc/.../syscall" file is `file` sleeps in a
// timed wait (the store waiting for a hold or a lock that another
// workstation keeps).
inline bool InAttesaNelSistema(const std::string& file)
{
    std::ifstream f(file);
    long numero = -1;
    if (!(f >> numero))
        return false;
#ifdef SYS_nanosleep
    if (numero == SYS_nanosleep)
        return true;
#endif
    return numero == SYS_clock_nanosleep;
}

struct PostazioneFiglia {
    pid_t pid = -1;
    int al_figlio[2] = {-1, -1};
    int dal_figlio[2] = {-1, -1};
    // The exit status of a child whose body ended without giving one, or
    // that lost the test's word.
    int fallito;
    // How the child ended when it did not exit by itself (Fine), or why it
    // was not seen halted (Fermo): empty otherwise.
    std::string come;

    explicit PostazioneFiglia(int esito_fallito = 1) : fallito(esito_fallito) {}

    // Starts `corpo` (called with this workstation; what it returns, if
    // anything, is the child's exit status) in a forked process; `fermo` > 0
    // halts it at that sync of the store.
    template <class Corpo>
    void Avvia(Corpo corpo, int fermo = 0)
    {
        ASSERT_EQ(::pipe(al_figlio), 0);
        ASSERT_EQ(::pipe(dal_figlio), 0);
        std::fflush(nullptr);
        pid = ::fork();
        if (pid == 0) {
            if (fermo > 0)
                vmx::detail::crashAtSync(fermo, true);
            if constexpr (std::is_void_v<std::invoke_result_t<Corpo&, PostazioneFiglia&>>) {
                corpo(*this);
                ::_exit(fallito);
            } else {
                ::_exit(corpo(*this));
            }
        }
        ASSERT_GT(pid, 0) << "fork: " << std::strerror(errno);
    }
    // In the child: tells the parent, or waits for its word.
    void Dice() { (void)ScriviByte(dal_figlio[1]); }
    void Aspetta()
    {
        if (!LeggiByte(al_figlio[0]))
            ::_exit(fallito);
    }
    // In the child: makes round after round of `giro` (given the number of
    // rounds made before it), tells the parent once the first is made, and
    // stops at the end of the round during which the parent gave the word
    // (Via); the parent hears how many were made (Giri). 0.
    template <class Giro>
    int GiraFinoAlVia(Giro giro)
    {
        int32_t giri = 0;
        for (;;) {
            giro(giri);
            if (++giri == 1)
                Dice();
            pollfd fine{al_figlio[0], POLLIN, 0};
            if (::poll(&fine, 1, 0) > 0)
                break;
        }
        ssize_t n;
        do
            n = ::write(dal_figlio[1], &giri, sizeof giri);
        while (n < 0 && errno == EINTR);
        return 0;
    }
    // In the parent: gives the word to a child of GiraFinoAlVia and hears how
    // many rounds it made (-1 when it could not be heard).
    int32_t Giri()
    {
        Via();
        int32_t giri = 0;
        ssize_t n;
        do
            n = ::read(dal_figlio[0], &giri, sizeof giri);
        while (n < 0 && errno == EINTR);
        return n == static_cast<ssize_t>(sizeof giri) ? giri : -1;
    }
    // In the parent: hears the child, gives it the word, sees it halted at
    // its sync, waits for its end (its exit status, -1 when killed).
    bool Ascolta() { return LeggiByte(dal_figlio[0]); }
    void Via() { (void)ScriviByte(al_figlio[1]); }
    bool Fermo()
    {
        int stato = 0;
        const pid_t r = AttendiFiglio(pid, &stato, WUNTRACED);
        const int errore = errno;
        if (r == pid && WIFSTOPPED(stato)) {
            come.clear();
            return true;
        }
        // Ended instead: waited for already.
        come = ComeFinito(pid, r, stato, errore);
        if (r == pid)
            Raccolto(WIFEXITED(stato) ? WEXITSTATUS(stato) : -1);
        return false;
    }
    // In the parent: whether the child has ended (it stays waitable), halted
    // or not: one halted at its sync ends only when something kills it.
    bool Terminato()
    {
        if (raccolto_)
            return true;
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
    }
    // In the parent: lets a child halted at its sync go on. Nothing is sent
    // to a child already waited for: its number may be another process's
    // by now.
    void Continua()
    {
        if (pid > 0 && !raccolto_)
            ::kill(pid, SIGCONT);
    }
    // In the parent: waits until the child sleeps waiting for what another
    // workstation holds, or has ended (it stays waitable); true when it
    // waits. Seen in its system call, not timed.
    bool AttendeOFinisce()
    {
        const std::string file = "/proc/" + std::to_string(pid) + "/syscall";
        for (;;) {
            if (InAttesaNelSistema(file))
                return true;
            if (Terminato())
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // Its end: the exit status, or -1 when it did not exit by itself (`come`
    // says how it ended, and the standard error too). Once waited for, the
    // same answer again.
    int Fine()
    {
        if (!raccolto_)
            Raccolto(AttendiFine(pid, &come));
        return esito_;
    }

private:
    void Raccolto(int esito)
    {
        raccolto_ = true;
        esito_ = esito;
        for (int f : {al_figlio[0], al_figlio[1], dal_figlio[0], dal_figlio[1]})
            ::close(f);
    }
    bool raccolto_ = false;
    int esito_ = -1;
};

} // namespace zp::test
