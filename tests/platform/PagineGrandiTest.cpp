// The program's memory policy: the room the heap grows into is marked for
// large pages, so that a command's records and units fault in 2 MB at once.
#include "platform/PagineGrandi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

// The VmFlags of the mapping holding `indirizzo`, from /proc/self/smaps.
std::string FlagsDellaMappa(std::uintptr_t indirizzo)
{
    std::ifstream smaps("/proc/self/smaps");
    std::string riga;
    bool dentro = false;
    while (std::getline(smaps, riga)) {
        std::uintptr_t da = 0, a = 0;
        char trattino = 0;
        std::istringstream in(riga);
        if (in >> std::hex >> da >> trattino >> a && trattino == '-' && riga.find(':') > riga.find(' ')) {
            dentro = indirizzo >= da && indirizzo < a;
            continue;
        }
        if (dentro && riga.rfind("VmFlags:", 0) == 0) return riga;
    }
    return {};
}

TEST(PagineGrandi, TheHeapGrowsIntoRoomMarkedForLargePages)
{
    struct stat st{};
    const bool sistemaConPagineGrandi = ::stat("/sys/kernel/mm/transparent_hugepage", &st) == 0;
    zp::PoliticaMemoria();
    // What a command builds after the start: blocks under the threshold of
    // their own mappings, from the heap.
    constexpr std::size_t kBlocco = std::size_t{6} << 20;
    auto* p = static_cast<char*>(std::malloc(kBlocco));
    ASSERT_NE(p, nullptr);
    std::memset(p, 1, kBlocco);
    const std::string flags = FlagsDellaMappa(reinterpret_cast<std::uintptr_t>(p) + kBlocco / 2);
    ASSERT_FALSE(flags.empty()) << "the block is in no mapping of the process";
    if (sistemaConPagineGrandi)
        EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
    else
        EXPECT_EQ(flags.find(" hg"), std::string::npos) << flags;
    // The heap works as before: the block is used and given back, and the
    // next ones come from it.
    EXPECT_EQ(p[kBlocco - 1], 1);
    std::free(p);
    void* q = std::malloc(1024);
    ASSERT_NE(q, nullptr);
    std::free(q);
}

} // namespace
