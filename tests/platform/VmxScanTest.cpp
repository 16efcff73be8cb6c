// A scan's reads under one read lock of each archive (VmxScan), as the
// other workstations and the command itself meet it: what the command
// writes is committed when the write returns, a group of the command
// writes an archive its scan has read, and another workstation commits
// while a message of the command waits for the user and once the scan has
// ended.
#include <gtest/gtest.h>

#include "platform/vmx/Vmx.h"
#include "platform/VmxTestUtil.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"

#include <string>

using namespace vmxtest;

namespace {

// Three archives as the group helper writes them ("&,$", keys of 10), each
// with "K0" at 0 and "K1" at 1, open in this process.
struct ArchiviScansione {
    MemoryDir dir;
    std::string nomi[3];
    int32_t h[3] = {};

    ArchiviScansione()
    {
        for (int i = 0; i < 3; ++i) {
            nomi[i] = dir.path() + "scan" + std::to_string(i);
            if (vmx::VmxCreate(nomi[i], 10, 0, 0, 0, "&,$") != 0 || vmx::VmxOpen(nomi[i], 0, 3, h[i]) != 0) return;
            vmx::VmxPut(h[i], "K0", vmx::Record{int32_t(0), std::string("zero")}, 1);
            vmx::VmxPut(h[i], "K1", vmx::Record{int32_t(1), std::string("uno")}, 1);
        }
    }
    ~ArchiviScansione()
    {
        for (int32_t x : h)
            if (x) vmx::VmxClose(x);
    }

    // Every archive read from its start, as a scan does; the number of "K0"
    // of the first one.
    int Scorri()
    {
        int primo = -1;
        for (int i = 0; i < 3; ++i) {
            vmx::VmxBOF(h[i], 0);
            std::string ik, pk;
            vmx::Record r;
            while (vmx::VmxGet(h[i], 0, 2, {}, ik, pk, r) == 0)
                if (i == 0 && pk == "K0") primo = std::get<int32_t>(r[0]);
        }
        return primo;
    }

    // Another workstation rewrites "K0" of the three archives in one group:
    // its answer ("committed <status>").
    std::string ScriveAltrove(int valore) const
    {
        Child altra({helper("group_helper"), "commit", std::to_string(valore), "-", nomi[0], nomi[1], nomi[2]});
        const std::string riga = altra.readLine();
        altra.wait();
        return riga;
    }
    // What another workstation reads of "K0" in the three archives.
    std::string LeggeAltrove() const
    {
        Child altra({helper("group_helper"), "show", "-", nomi[0], nomi[1], nomi[2]});
        const std::string riga = altra.readLine();
        altra.wait();
        return riga;
    }
};

TEST(VmxScansione, AWriteInsideAScanIsCommittedWhenItReturns)
{
    ArchiviScansione a;
    ASSERT_NE(a.h[2], 0);
    const vmx::VmxScan scansione;
    ASSERT_EQ(a.Scorri(), 0);
    // A lone write and a group's, between reads of the scan.
    ASSERT_EQ(vmx::VmxPut(a.h[0], "K0", vmx::Record{int32_t(42), std::string("scan")}, 2), 0);
    EXPECT_EQ(a.LeggeAltrove(), "42 0 0");
    EXPECT_EQ(a.Scorri(), 42);
    {
        zp::GruppoScritture gruppo;
        ASSERT_EQ(vmx::VmxPut(a.h[1], "K0", vmx::Record{int32_t(43), std::string("gruppo")}, 2), 0);
        ASSERT_EQ(vmx::VmxPut(a.h[2], "K0", vmx::Record{int32_t(44), std::string("gruppo")}, 2), 0);
        EXPECT_EQ(gruppo.Conferma(), 0);
    }
    EXPECT_EQ(a.LeggeAltrove(), "42 43 44");
    EXPECT_EQ(a.Scorri(), 42);
}

TEST(VmxScansione, AnotherWorkstationWritesWhileAMessageWaitsAndOnceTheScanEnds)
{
    ArchiviScansione a;
    ASSERT_NE(a.h[2], 0);
    {
        const vmx::VmxScan scansione;
        ASSERT_EQ(a.Scorri(), 0);
        // The command tells the user something in the middle of its scan:
        // meanwhile another workstation registers in every archive read.
        std::string altrove;
        zp::ImpostaRispostaMessaggio([&](const QString&, int16_t, const QString&) -> int16_t {
            altrove = a.ScriveAltrove(7);
            return 1;
        });
        zp::Messaggio(QStringLiteral("Attenzione"), 48, QStringLiteral("Errore"));
        zp::ImpostaRispostaMessaggio(nullptr);
        EXPECT_EQ(altrove, "committed 0");
        // The scan goes on, and reads what was registered.
        EXPECT_EQ(a.Scorri(), 7);
    }
    EXPECT_EQ(a.ScriveAltrove(8), "committed 0");
    EXPECT_EQ(a.Scorri(), 8);
}

} // namespace
