// Helper process of the tests of the names the store keeps of a folder:
// another workstation changing the data folder. One change per run, then
// "done <status>":
//   create <archive>          makes the archive (layout of VmxTestUtil.h)
//                             holding the record "K";
//   kill <archive>            deletes the archive's files;
//   rename <archive> <new>    renames the archive's files (".ISM", ".ISD",
//                             ".ISF" and its journal) to the new name.
#include "platform/VmxTestUtil.h"
#include "platform/vmx/Vmx.h"

#include <cerrno>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc < 3) return 64;
    const std::string cmd = argv[1];
    int status = -1;
    if (cmd == "create" && argc == 3) {
        status = vmxtest::archiveWithRecord(argv[2], "K");
    } else if (cmd == "kill" && argc == 3) {
        status = vmx::VmxKill(argv[2]);
    } else if (cmd == "rename" && argc == 4) {
        const std::string from = argv[2], to = argv[3];
        status = 0;
        for (const char* ext : {".ISD", ".ISF", ".ISM"})
            if (std::rename((from + ext).c_str(), (to + ext).c_str()) != 0) status = errno;
        std::rename(vmx::VmxJournalFile(from + ".ISM").c_str(), vmx::VmxJournalFile(to + ".ISM").c_str());
    } else {
        return 64;
    }
    std::printf("done %d\n", status);
    return 0;
}
