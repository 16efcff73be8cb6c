// Helper process of the tests of groups of writes. Archives have the layout
// "&,$" (a number and a text) and keys of 10 characters. Commands:
//   create <a>  creates the archive <a> and prints "created <status>";
//   abandon <n> <a> <b> <c>   in one group writes n records, the i-th into
//       archive i % 3 (inserts "N<i>", and rewrites of "K<i>" that exist),
//       prints "written" and waits to be killed;
//   hold <first> <second> <go>  in one group writes "H" into <first>,
//       prints "holding", waits for the file <go>, writes "H" into
//       <second> and commits; prints the group's status;
//   groups <tag> <n> <pr> <a> <b> <go>  prints "ready", waits for <go>, then
//       n times: in one group takes a number from the counter "mc" of <pr>
//       and inserts "<tag><number>" into <a> and into <b>, commits; a group
//       answered 85 is done again; prints each committed number, then
//       "retries <count>";
//   commit <value> <shared> <a> <b> <c>  names <shared> as the shared data
//       folder ("-": none), in one group rewrites "K0" of the three
//       archives with <value>, commits and prints "committed <status>"
//       (run with ZEPLANO_VMX_CRASH_AT_SYNC to die inside the commit);
//   show <shared> <a> <b> <c>  names <shared> as the shared folder, prints
//       the number of "K0" of each archive, or the status of a failed read;
//   number <pr> [nobody]  answers messages by printing them, takes a number
//       from the counter "mc" (as the user nobody when asked) and prints
//       "number <value> <status>".
#include "platform/vmx/Vmx.h"
#include "storage/Contatori.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

void waitFor(const std::string& file)
{
    while (::access(file.c_str(), F_OK) != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int32_t open(const std::string& name)
{
    int32_t h = 0;
    if (vmx::VmxOpen(name, 0, 3, h) != 0) std::exit(2);
    return h;
}

vmx::Record rec(int32_t n, const std::string& t) { return vmx::Record{n, t}; }

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc < 3) return 64;
    const std::string cmd = argv[1];
    if (cmd == "create" && argc == 3) {
        std::printf("created %d\n", vmx::VmxCreate(argv[2], 10, 0, 0, 0, "&,$"));
        return 0;
    }
    if (cmd == "abandon" && argc == 6) {
        const int n = std::atoi(argv[2]);
        int32_t h[3] = {open(argv[3]), open(argv[4]), open(argv[5])};
        zp::GruppoScritture gruppo;
        for (int i = 0; i < n; ++i) {
            const std::string k = "K" + std::to_string(i);
            int16_t st = i % 2 ? vmx::VmxPut(h[i % 3], k, rec(1000 + i, "changed"), 2)
                               : vmx::VmxPut(h[i % 3], "N" + std::to_string(i), rec(i, "new"), 1);
            if (st != 0) {
                std::printf("failed %d\n", st);
                return 1;
            }
        }
        std::printf("written\n");
        for (;;) ::pause();
    }
    if (cmd == "hold" && argc == 5) {
        int32_t first = open(argv[2]), second = open(argv[3]);
        zp::GruppoScritture gruppo;
        int16_t st = vmx::VmxPut(first, "H", rec(1, "held"), 0);
        std::printf("holding\n");
        waitFor(argv[4]);
        if (st == 0) st = vmx::VmxPut(second, "H", rec(1, "held"), 0);
        if (st == 0) st = gruppo.Conferma();
        std::printf("%d\n", st);
        return 0;
    }
    if (cmd == "groups" && argc == 8) {
        const std::string tag = argv[2];
        const int n = std::atoi(argv[3]);
        int32_t pr = open(argv[4]), a = open(argv[5]), b = open(argv[6]);
        zp::ImpostaRispostaMessaggio([](const QString& t, int16_t, const QString&) {
            std::printf("message %s\n", t.toStdString().c_str());
            return int16_t(1);
        });
        std::printf("ready\n");
        waitFor(argv[7]);
        int retries = 0;
        for (int i = 0; i < n;) {
            zp::GruppoScritture gruppo;
            const int32_t number = zp::PrendiNumero(pr, QStringLiteral("mc"), 1, 2);
            if (number < 0) return 3;
            const std::string k = tag + std::to_string(number);
            int16_t st = vmx::VmxPut(a, k, rec(number, tag), 1);
            if (st == 0) st = vmx::VmxPut(b, k, rec(number, tag), 1);
            if (st == 0) st = gruppo.Conferma();
            if (st == vmx::kBusy) {
                ++retries;
                continue;
            }
            if (st != 0) {
                std::printf("failed %d\n", st);
                return 1;
            }
            std::printf("%d\n", number);
            ++i;
        }
        std::printf("retries %d\n", retries);
        return 0;
    }
    if (cmd == "commit" && argc == 7) {
        if (std::string(argv[3]) != "-") vmx::VmxSharedFolder(argv[3]);
        int32_t h[3] = {open(argv[4]), open(argv[5]), open(argv[6])};
        zp::GruppoScritture gruppo;
        int16_t st = 0;
        for (int i = 0; i < 3 && st == 0; ++i) st = vmx::VmxPut(h[i], "K0", rec(std::atoi(argv[2]), "new"), 2);
        if (st == 0) st = gruppo.Conferma();
        std::printf("committed %d\n", st);
        return 0;
    }
    if (cmd == "show" && argc == 6) {
        if (std::string(argv[2]) != "-") vmx::VmxSharedFolder(argv[2]);
        for (int i = 3; i < 6; ++i) {
            int32_t h = 0;
            int16_t st = vmx::VmxOpen(argv[i], 0, 3, h);
            std::string ik, pk;
            vmx::Record r;
            if (st == 0) st = vmx::VmxGet(h, 0, 0, "K0", ik, pk, r);
            if (st == 0) std::printf("%d%s", std::get<int32_t>(r[0]), i < 5 ? " " : "\n");
            else std::printf("status%d%s", st, i < 5 ? " " : "\n");
            vmx::VmxClose(h);
        }
        return 0;
    }
    if (cmd == "number") {
        if (argc == 4 && std::string(argv[3]) == "nobody" && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 4;
        zp::ImpostaRispostaMessaggio([](const QString& t, int16_t, const QString&) {
            QString s = t;
            s.replace(QChar(13), QLatin1Char('|'));
            std::printf("message %s\n", s.toStdString().c_str());
            return int16_t(1);
        });
        int32_t h = 0;
        int16_t st = vmx::VmxOpen(argv[2], 0, 3, h);
        if (st != 0) {
            std::printf("open %d\n", st);
            return 0;
        }
        const int32_t number = zp::PrendiNumero(h, QStringLiteral("mc"), 1, 2);
        std::printf("number %d %d\n", number, zp::stato_archivi);
        return 0;
    }
    return 64;
}
