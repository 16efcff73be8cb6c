// Shared pieces of the record store tests: a small ledger-like archive and
// child processes running the helper programs.
#pragma once

#include "platform/vmx/Vmx.h"
#include "support/TestSupport.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vmxtest {

// Index 1: code + date (13), index 2: code (5); then a text, a 16-bit, a
// 32-bit integer and a double. Primary key length 8.
inline const char* kLayout = "x13$,x5$,$,%,&,#";
constexpr int kKeyLength = 8;

inline vmx::Record row(const std::string& code, const std::string& date, const std::string& text = "",
                       int16_t small = 0, int32_t big = 0, double amount = 0.0)
{
    return vmx::Record{code + date, code, text, small, big, amount};
}

// Makes the archive `name` with the layout above, holding one record of
// key `key`: 0, or the first status that failed.
inline int16_t archiveWithRecord(const std::string& name, const std::string& key)
{
    int32_t h = 0;
    int16_t st = vmx::VmxCreate(name, kKeyLength, 0, 0, 0, kLayout);
    if (st == 0) st = vmx::VmxOpen(name, 0, 0, h);
    if (st == 0) st = vmx::VmxPut(h, key, row("C", "20250101"), 0);
    if (h != 0) vmx::VmxClose(h);
    return st;
}

inline std::string textOf(const vmx::Record& r, std::size_t i)
{
    if (i >= r.size()) return "<missing>";
    if (const std::string* s = std::get_if<std::string>(&r[i])) return *s;
    return "<not text>";
}

inline std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline bool fileExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// A helper program running as a child process, its standard output piped.
class Child {
public:
    explicit Child(const std::vector<std::string>& args)
    {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            ::close(fds[1]);
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~Child()
    {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        if (out_ >= 0) ::close(out_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0 && out_ >= 0; }
    pid_t pid() const { return pid_; }

    // The next line of output (without the newline); empty on end or timeout
    // (long by default: a busy machine may be slow to start a program).
    std::string readLine(int timeoutMs = 60000)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            auto nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return {};
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
            char b[4096];
            ssize_t n = ::read(out_, b, sizeof b);
            if (n <= 0) return {};
            buffer_.append(b, static_cast<std::size_t>(n));
        }
    }

    // Every remaining line until the child closes its output.
    std::vector<std::string> readAll(int timeoutMs = 30000)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char b[4096];
            ssize_t n = ::read(out_, b, sizeof b);
            if (n <= 0) break;
            buffer_.append(b, static_cast<std::size_t>(n));
        }
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t nl; (nl = buffer_.find('\n', start)) != std::string::npos; start = nl + 1)
            lines.push_back(buffer_.substr(start, nl - start));
        buffer_.erase(0, start);
        return lines;
    }

    // Waits until the child stops (SIGSTOP) or ends: true when it stopped.
    // The child stays waitable either way.
    bool stoppedOrEnded()
    {
        if (pid_ <= 0 || reaped_) return false;
        siginfo_t info{};
        while (::waitid(P_PID, static_cast<id_t>(pid_), &info, WSTOPPED | WEXITED | WNOWAIT) < 0 && errno == EINTR) {
        }
        return info.si_code == CLD_STOPPED;
    }
    void resume()
    {
        if (pid_ > 0 && !reaped_) ::kill(pid_, SIGCONT);
    }

    void killHard()
    {
        if (pid_ > 0 && !reaped_) ::kill(pid_, SIGKILL);
    }

    // Waits for the child; its exit status (or 128 + signal).
    int wait()
    {
        if (pid_ <= 0 || reaped_) return status_;
        int st = 0;
        while (::waitpid(pid_, &st, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        return status_;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool reaped_ = false;
    int status_ = -1;
    std::string buffer_;
};

// A fresh directory in memory (/dev/shm) where there is one, else in the
// temporary folder; removed at the end. For tests that flush thousands of
// times and check logic, not the disk: an fsync on a busy disk can take
// milliseconds.
class MemoryDir {
public:
    MemoryDir()
    {
        std::string base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::filesystem::temp_directory_path().string();
        std::string templ = base + "/zeplano-XXXXXX";
        if (::mkdtemp(templ.data())) path_ = templ + "/";
    }
    ~MemoryDir()
    {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    MemoryDir(const MemoryDir&) = delete;
    MemoryDir& operator=(const MemoryDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline std::string helper(const std::string& name) { return zp::test::helperBinDir() + "/" + name; }

} // namespace vmxtest
