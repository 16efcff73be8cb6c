// Helper process of the record store tests. Commands:
//   count <archive> <counter> <n> <goFile>  prints "ready", waits until the
//       file <goFile> exists, takes n numbers from the counter by the
//       lock/read/add/write/flush/unlock protocol and prints each on a line;
//       half-way it waits (at most 30 s) for a second taker to be half-way
//       too, so that two takers surely take their numbers at the same time;
//   fill <archive> <prefix> <n> <goFile>  prints "ready", waits for <goFile>,
//       inserts n records "<prefix>0000000".. (first text = the key) and
//       prints the count of inserts that failed;
//   hold <archive> <key>    locks the record, prints "locked", waits to be killed;
//   try <archive> <key>     prints the status of one VmxLock attempt (and releases it);
//   put <archive> <key> <text>  writes (mode 0) a record whose first text is
//       <text>, flushes, prints the status;
//   get <archive> <key>     prints the status of a read by primary key and the
//       record's first text.
// Every command exits with status 2 when the archive does not open.
#include "platform/vmx/Vmx.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Marks this process half-way (the file <goFile>.half.<pid>) and waits until
// another taker has marked itself too.
void meetHalfWay(const std::string& goFile)
{
    const std::string mine = goFile + ".half." + std::to_string(::getpid());
    if (FILE* f = std::fopen(mine.c_str(), "w")) std::fclose(f);
    const std::filesystem::path dir = std::filesystem::path(goFile).parent_path();
    const std::string prefix = std::filesystem::path(goFile).filename().string() + ".half.";
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < limit) {
        int marked = 0;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir, ec))
            if (e.path().filename().string().rfind(prefix, 0) == 0) ++marked;
        if (marked >= 2) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

int takeNumbers(int32_t h, const std::string& counter, int n, const std::string& goFile)
{
    std::printf("ready\n");
    while (::access(goFile.c_str(), F_OK) != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    vmx::Record rec, out;
    std::string ik, pk;
    for (int i = 0; i < n; ++i) {
        if (i == n / 2) meetHalfWay(goFile);
        while (vmx::VmxLock(h, counter) != 0) {
        }
        int16_t st = vmx::VmxGet(h, 0, 1, counter, ik, pk, rec);
        int32_t value = 0;
        if (st == 0) value = std::get<int32_t>(rec[0]);
        else rec = vmx::emptyRecord(*vmx::VmxLayout(h));
        ++value;
        out = rec;
        out[0] = value;
        st = vmx::VmxPut(h, counter, out, 0);
        if (st != 0) {
            std::printf("put failed %d\n", st);
            return 1;
        }
        vmx::VmxFlush(h);
        vmx::VmxUnlock(h, counter);
        std::printf("%d\n", value);
    }
    return 0;
}

vmx::Record withText(int32_t h, const std::string& text)
{
    const vmx::Layout* l = vmx::VmxLayout(h);
    vmx::Record r = vmx::emptyRecord(*l);
    for (std::size_t i = 0; i < l->types.size(); ++i)
        if (l->types[i] == vmx::FieldType::Text) {
            r[i] = text;
            break;
        }
    return r;
}

std::string firstText(const vmx::Record& r)
{
    for (const auto& v : r)
        if (const std::string* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc < 4) return 64;
    const std::string cmd = argv[1];
    int32_t h = 0;
    if (vmx::VmxOpen(argv[2], 0, 3, h) != 0) return 2;
    const std::string key = argv[3];
    if (cmd == "count" && argc == 6) return takeNumbers(h, key, std::atoi(argv[4]), argv[5]);
    if (cmd == "fill" && argc == 6) {
        std::printf("ready\n");
        while (::access(argv[5], F_OK) != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        int failed = 0;
        for (int i = 0, n = std::atoi(argv[4]); i < n; ++i) {
            char k[32];
            std::snprintf(k, sizeof k, "%s%07d", key.c_str(), i);
            if (vmx::VmxPut(h, k, withText(h, k), 1) != 0) ++failed;
        }
        std::printf("%d\n", failed);
        return vmx::VmxClose(h);
    }
    if (cmd == "hold") {
        int16_t st;
        while ((st = vmx::VmxLock(h, key)) == vmx::kLocked) {
        }
        std::printf(st == 0 ? "locked\n" : "failed %d\n", st);
        for (;;) ::pause();
    }
    if (cmd == "try") {
        int16_t st = vmx::VmxLock(h, key);
        std::printf("%d\n", st);
        if (st == 0) vmx::VmxUnlock(h, key);
        return 0;
    }
    if (cmd == "put" && argc == 5) {
        int16_t st = vmx::VmxPut(h, key, withText(h, argv[4]), 0);
        if (st == 0) st = vmx::VmxFlush(h);
        std::printf("%d\n", st);
        return vmx::VmxClose(h);
    }
    if (cmd == "get") {
        vmx::Record r;
        std::string ik, pk;
        int16_t st = vmx::VmxGet(h, 0, 1, key, ik, pk, r);
        std::printf("%d %s\n", st, st == 0 ? firstText(r).c_str() : "");
        return vmx::VmxClose(h);
    }
    return 64;
}
