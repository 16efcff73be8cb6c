// Several workstations started at one moment: each job runs in a forked
// process, all of them held on a pipe until every one exists, then released
// together.
#pragma once

#include "support/AttesaFiglio.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace zp::test {

// Runs each job in a process of its own, released together, and returns
// their exit statuses in order (-1 for a process that did not exit by
// itself). The caller closes what it holds of the store first: a forked
// process must share no connection with its parent.
inline std::vector<int> ProcessiInsieme(const std::vector<std::function<int()>>& lavori)
{
    std::vector<int> esiti(lavori.size(), -1);
    int via[2];
    if (::pipe(via) != 0)
        return esiti;
    std::fflush(nullptr);
    std::vector<pid_t> processi;
    for (const std::function<int()>& lavoro : lavori) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(via[1]);
            if (!LeggiByte(via[0]))
                ::_exit(100);
            ::_exit(lavoro());
        }
        processi.push_back(pid);
    }
    ::close(via[0]);
    // Each process takes one byte; closing the pipe releases any left.
    for (size_t i = 0; i < processi.size(); ++i)
        (void)ScriviByte(via[1]);
    ::close(via[1]);
    for (size_t i = 0; i < processi.size(); ++i)
        if (processi[i] > 0)
            esiti[i] = AttendiFine(processi[i]);
    return esiti;
}

} // namespace zp::test
