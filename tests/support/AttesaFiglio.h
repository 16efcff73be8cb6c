// Waiting for a forked process of a test, and saying how it ended.
//
// A signal caught by the test's process (one with a handler that does not
// restart the call) interrupts a wait, a read or a write of a pipe: each is
// made again, so an interruption is never taken for the child's end.
// A child that did not exit by itself is told in words (the signal that
// ended it, or why it could not be waited for): a signal the test did not
// send comes from outside the test (the system, short of memory, or another
// program that signalled a process number it no longer owns).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace zp::test {

// waitpid, made again when a signal interrupts it.
inline pid_t AttendiFiglio(pid_t pid, int* stato, int opzioni)
{
    pid_t r;
    do
        r = ::waitpid(pid, stato, opzioni);
    while (r < 0 && errno == EINTR);
    return r;
}

// read and write of one byte of a pipe, made again when a signal interrupts
// them: true when the byte passed.
inline bool LeggiByte(int fd)
{
    char c = 0;
    ssize_t n;
    do
        n = ::read(fd, &c, 1);
    while (n < 0 && errno == EINTR);
    return n == 1;
}
inline bool ScriviByte(int fd)
{
    ssize_t n;
    do
        n = ::write(fd, "x", 1);
    while (n < 0 && errno == EINTR);
    return n == 1;
}

// How the child `pid` ended, as `AttendiFiglio` answered `r` (and errno
// `errore` when it failed) with `stato`.
inline std::string ComeFinito(pid_t pid, pid_t r, int stato, int errore)
{
    const std::string chi = "the child " + std::to_string(pid);
    if (r != pid)
        return chi + " could not be waited for: " + std::strerror(errore);
    if (WIFEXITED(stato))
        return chi + " exited with " + std::to_string(WEXITSTATUS(stato));
    if (WIFSIGNALED(stato)) {
        const int s = WTERMSIG(stato);
        const char* nome = ::strsignal(s);
        return chi + " was killed by signal " + std::to_string(s) + " (" + (nome ? nome : "?") + ")" +
               (WCOREDUMP(stato) ? ", core dumped" : "");
    }
    if (WIFSTOPPED(stato))
        return chi + " was halted by signal " + std::to_string(WSTOPSIG(stato));
    return chi + " ended with status " + std::to_string(stato);
}

// Waits for the end of the child `pid`: its exit status, or -1 when it did
// not exit by itself (then `come` says how it ended, also written on the
// standard error, where the test's log keeps it).
inline int AttendiFine(pid_t pid, std::string* come = nullptr)
{
    int stato = 0;
    const pid_t r = AttendiFiglio(pid, &stato, 0);
    const int errore = errno;
    if (r == pid && WIFEXITED(stato)) {
        if (come)
            come->clear();
        return WEXITSTATUS(stato);
    }
    const std::string detto = ComeFinito(pid, r, stato, errore);
    std::fprintf(stderr, "%s\n", detto.c_str());
    if (come)
        *come = detto;
    return -1;
}

} // namespace zp::test
