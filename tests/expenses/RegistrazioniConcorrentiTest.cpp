// Two workstations registering at the same moment: each registration holds
// the "mc" lock to its last row, so their numbers never collide and every
// balance ends exact.
#include "FixtureSpese.h"
#include "platform/Currency.h"
#include "platform/VmxTestUtil.h"

#include <algorithm>

#include <set>

namespace zp::test {
namespace {

class RegistrazioniConcorrenti : public FixtureSpese {};

TEST_F(RegistrazioniConcorrenti, TwoProcessesRegistering200EachEndWith400DistinctRegistrationsAndExactBalances)
{
    vmxtest::MemoryDir memoria; // 400 registrations flush their counters some 2,400 times
    ASSERT_FALSE(memoria.path().empty());
    ChiudiArchivio(arch_pr);
    cartella_dati = QString::fromStdString(memoria.path());
    Prepara();
    ChiudiArchivio(arch_pr); // the two processes alone work on the archives

    const std::string go = memoria.path() + "go";
    const std::string prog = vmxtest::helper("registrazioni_helper");
    vmxtest::Child a({prog, memoria.path(), "tabella", "200", go});
    vmxtest::Child b({prog, memoria.path(), "individuale", "200", go});
    ASSERT_TRUE(a.started() && b.started());
    ASSERT_EQ(a.readLine(), "ready");
    ASSERT_EQ(b.readLine(), "ready");
    vmxtest::writeFile(go, "");
    const std::vector<std::string> la = a.readAll(120000), lb = b.readAll(120000);
    EXPECT_EQ(a.wait(), 0);
    EXPECT_EQ(b.wait(), 0);
    ASSERT_EQ(la.size(), 200u) << (la.empty() ? "" : la.back());
    ASSERT_EQ(lb.size(), 200u) << (lb.empty() ? "" : lb.back());

    std::set<std::string> chiavi(la.begin(), la.end());
    chiavi.insert(lb.begin(), lb.end());
    EXPECT_EQ(chiavi.size(), 400u);
    EXPECT_EQ(*chiavi.begin(), "00000001");
    EXPECT_EQ(*chiavi.rbegin(), "00000400");
    // Whether their numbers interleaved depends on how the machine ran the
    // two processes: recorded, not judged.
    RecordProperty("interleaved",
                   *std::min_element(la.begin(), la.end()) < *std::max_element(lb.begin(), lb.end()) &&
                           *std::min_element(lb.begin(), lb.end()) < *std::max_element(la.begin(), la.end())
                       ? 1
                       : 0);

    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
    EXPECT_EQ(Contatore("mc"), 400);
    EXPECT_EQ(Contatore("sf"), 800);
    EXPECT_EQ(Contatore("mca"), 400);
    EXPECT_EQ(Contatore("mcc"), 400);
    EXPECT_EQ(Contatore("sd"), 400);

    const auto mc = Tutti<DatiMovimento>("mc");
    ASSERT_EQ(mc.size(), 400u);
    std::set<std::string> fatture, pagamenti, cassa, conto, scadenze;
    for (const auto& [chiave, m] : mc) {
        fatture.insert(m.numero_fattura);
        pagamenti.insert(m.numero_pagamento);
        cassa.insert(m.numero_movimento_cassa);
        conto.insert(m.numero_movimento_conto);
        if (m.tipo == TipoMovimento_SpesaIndividuale) {
            scadenze.insert(m.numero_scadenza);
            scadenze.insert(m.numero_scadenza_bis);
        }
    }
    EXPECT_EQ(fatture.size(), 400u);
    EXPECT_EQ(pagamenti.size(), 400u);
    EXPECT_EQ(cassa.size(), 400u);
    EXPECT_EQ(conto.size(), 400u);
    EXPECT_EQ(scadenze.size(), 400u);
    EXPECT_EQ(Tutti<DatiScadenzaFornitore>("sf").size(), 800u);
    EXPECT_EQ(Tutti<DatiMovimentoCassa>("mca").size(), 400u);
    EXPECT_EQ(Tutti<DatiMovimentoConto>("mcc").size(), 400u);
    const auto sd = Tutti<DatiScadenza>("sd");
    ASSERT_EQ(sd.size(), 400u);
    // Every charge names its own registration.
    for (const auto& [chiave, s] : sd) {
        DatiMovimento m;
        ASSERT_TRUE(Prendi("mc", QString::fromStdString(s.numero_movimento), m)) << chiave.toStdString();
        EXPECT_TRUE(m.numero_scadenza == chiave.toStdString() || m.numero_scadenza_bis == chiave.toStdString());
    }
    // 400 payments of 1.25 each, to the cent.
    EXPECT_EQ(Currency(SaldoCassa()), Currency(0));
    EXPECT_EQ(Currency(SaldoConto("00001")), Currency(500));
}

} // namespace
} // namespace zp::test
