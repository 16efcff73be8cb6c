// Another workstation of a test: a forked process the test tells and hears
// through two pipes, that can be halted (SIGSTOP) at one sync of the store.
#pragma once

#include "platform/vmx/VmxDetail.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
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
        ASSERT_GT(pid, 0);
    }
    // In the child: tells the parent, or waits for its word.
    void Dice() { (void)!::write(dal_figlio[1], "x", 1); }
    void Aspetta()
    {
        char c = 0;
        if (::read(al_figlio[0], &c, 1) != 1)
            ::_exit(fallito);
    }
    // In the parent: hears the child, gives it the word, sees it halted at
    // its sync, waits for its end (its exit status, -1 when killed).
    bool Ascolta()
    {
        char c = 0;
        return ::read(dal_figlio[0], &c, 1) == 1;
    }
    void Via() { (void)!::write(al_figlio[1], "x", 1); }
    bool Fermo()
    {
        int stato = 0;
        return ::waitpid(pid, &stato, WUNTRACED) == pid && WIFSTOPPED(stato);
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
            siginfo_t info{};
            if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    int Fine()
    {
        int stato = 0;
        if (::waitpid(pid, &stato, 0) != pid)
            return -1;
        for (int f : {al_figlio[0], al_figlio[1], dal_figlio[0], dal_figlio[1]})
            ::close(f);
        return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    }
};

} // namespace zp::test
