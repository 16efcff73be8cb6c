// A full disk met anywhere in a write of the store answers 11, whatever
// file (database, journal, marker, temporary copy) the write was making.
#include "platform/VmxTestUtil.h"
#include "platform/vmx/Vmx.h"
#include "support/LimiteFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace vmxtest;

// The file size limit stands in for a full disk, met at every 256 bytes of
// a creation, a group writing two archives (database and journal growing),
// a write outside groups and the closes: each call answers 0 or 11 (20 for
// a handle whose open the full disk refused), never the bare disk error.
TEST(VmxDiscoPieno, EveryWriteCutShortByAFullDiskAnswers11)
{
    std::map<std::string, int> visti;
    for (int passo = 0; passo < 320; ++passo) {
        zp::test::TempDir dir;
        const std::string a = dir.path() + "aa";
        const std::string b = dir.path() + "bb";
        ASSERT_EQ(vmx::VmxCreate(a, kKeyLength, 0, 0, 0, kLayout), 0);
        ASSERT_EQ(vmx::VmxCreate(b, kKeyLength, 0, 0, 0, kLayout), 0);
        {
            int32_t h = 0;
            ASSERT_EQ(vmx::VmxOpen(a, 0, 3, h), 0);
            for (int i = 0; i < 20; ++i)
                ASSERT_EQ(vmx::VmxPut(h, "P" + std::to_string(1000000 + i), row("00001", "20240101", std::string(700, 'p')), 1), 0);
            vmx::VmxClose(h);
        }
        const rlim_t limite = static_cast<rlim_t>(passo) * 256;
        std::vector<std::pair<std::string, int16_t>> esiti;
        {
            zp::test::LimiteFile l(limite);
            ASSERT_TRUE(l.ok());
            esiti.push_back({"create", vmx::VmxCreate(dir.path() + "cc", kKeyLength, 0, 0, 0, kLayout)});
            int32_t ha = 0, hb = 0;
            esiti.push_back({"openA", vmx::VmxOpen(a, 0, 3, ha)});
            esiti.push_back({"openB", vmx::VmxOpen(b, 0, 3, hb)});
            vmx::VmxGroupBegin();
            for (int i = 0; i < 30; ++i) {
                esiti.push_back({"putA", vmx::VmxPut(ha, "K" + std::to_string(1000000 + i), row("00002", "20240101", std::string(900, 'a')), 1)});
                esiti.push_back({"putB", vmx::VmxPut(hb, "K" + std::to_string(1000000 + i), row("00002", "20240101", std::string(900, 'b')), 1)});
            }
            esiti.push_back({"commit", vmx::VmxGroupCommit()});
            esiti.push_back({"put", vmx::VmxPut(ha, "Z0000001", row("00003", "20240101", std::string(3000, 'z')), 1)});
            esiti.push_back({"closeA", vmx::VmxClose(ha)});
            esiti.push_back({"closeB", vmx::VmxClose(hb)});
        }
        for (const auto& [op, st] : esiti)
            if (st != 0 && st != 11 && st != 20) {
                const std::string k = op + " " + std::to_string(st);
                if (visti[k]++ == 0) ADD_FAILURE() << "limit " << limite << ": " << k;
            }
    }
}

} // namespace
