// Two workstations registering at the same moment: each registration holds
// the "mc" lock to its last row, so their numbers never collide and every
// balance ends exact.
#include "FixtureSpese.h"
#include "platform/Currency.h"
#include "platform/VmxTestUtil.h"

#include <algorithm>

#include <csignal>
#include <set>
#include <string>
#include <utility>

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

// Rows already standing at keys the counters give (written past them): the
// registration that meets one, at one workstation or the other, goes past
// it with the counter moved 1000 on, and the other workstation goes on
// after that; every registration is written whole and names its rows.
TEST_F(RegistrazioniConcorrenti, TwoProcessesRegisteringPastRowsAlreadyAtTheirKeysWriteEveryRegistrationWhole)
{
    vmxtest::MemoryDir memoria;
    ASSERT_FALSE(memoria.path().empty());
    ChiudiArchivio(arch_pr);
    cartella_dati = QString::fromStdString(memoria.path());
    Prepara();
    DatiScadenza scadenza{};
    scadenza.descrizione = "fuori dal contatore";
    Metti("sd", QStringLiteral("00000003"), scadenza);
    DatiScadenzaFornitore fornitore{};
    fornitore.descrizione = "fuori dal contatore";
    Metti("sf", QStringLiteral("00000004"), fornitore);
    DatiMovimentoCassa cassa{};
    cassa.descrizione = "fuori dal contatore";
    Metti("mca", QStringLiteral("00000002"), cassa);
    DatiMovimentoConto conto{};
    conto.descrizione = "fuori dal contatore";
    Metti("mcc", QStringLiteral("00000005"), conto);
    ChiudiArchivio(arch_pr);

    const std::string go = memoria.path() + "go";
    const std::string prog = vmxtest::helper("registrazioni_helper");
    vmxtest::Child a({prog, memoria.path(), "tabella", "50", go});
    vmxtest::Child b({prog, memoria.path(), "individuale", "50", go});
    ASSERT_TRUE(a.started() && b.started());
    ASSERT_EQ(a.readLine(), "ready");
    ASSERT_EQ(b.readLine(), "ready");
    vmxtest::writeFile(go, "");
    const std::vector<std::string> la = a.readAll(120000), lb = b.readAll(120000);
    EXPECT_EQ(a.wait(), 0);
    EXPECT_EQ(b.wait(), 0);
    ASSERT_EQ(la.size(), 50u) << (la.empty() ? "" : la.back());
    ASSERT_EQ(lb.size(), 50u) << (lb.empty() ? "" : lb.back());
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);

    // Each row named by one registration, where it says, none of them on a
    // row that was there; the rows that were there as they were.
    const auto mc = Tutti<DatiMovimento>("mc");
    ASSERT_EQ(mc.size(), 100u);
    std::set<std::string> nominate_sf, nominate_mca, nominate_mcc, nominate_sd;
    for (const auto& [chiave, m] : mc) {
        SCOPED_TRACE(chiave.toStdString());
        DatiScadenzaFornitore f;
        ASSERT_TRUE(Prendi("sf", QString::fromStdString(m.numero_fattura), f));
        EXPECT_EQ(f.importo_dovuto, 1.25);
        ASSERT_TRUE(Prendi("sf", QString::fromStdString(m.numero_pagamento), f));
        EXPECT_EQ(f.importo_pagato, 1.25);
        DatiMovimentoCassa c;
        ASSERT_TRUE(Prendi("mca", QString::fromStdString(m.numero_movimento_cassa), c));
        EXPECT_EQ(c.avere, 1.25);
        DatiMovimentoConto cc;
        ASSERT_TRUE(Prendi("mcc", QString::fromStdString(m.numero_movimento_conto), cc));
        EXPECT_EQ(cc.avere, 1.25);
        nominate_sf.insert({m.numero_fattura, m.numero_pagamento});
        nominate_mca.insert(m.numero_movimento_cassa);
        nominate_mcc.insert(m.numero_movimento_conto);
        if (m.tipo == TipoMovimento_SpesaIndividuale) {
            for (const std::string& k : {m.numero_scadenza, m.numero_scadenza_bis}) {
                DatiScadenza s;
                ASSERT_TRUE(Prendi("sd", QString::fromStdString(k), s)) << k;
                EXPECT_EQ(s.numero_movimento, chiave.toStdString());
                nominate_sd.insert(k);
            }
        }
    }
    EXPECT_EQ(nominate_sf.size(), 200u);
    EXPECT_EQ(nominate_mca.size(), 100u);
    EXPECT_EQ(nominate_mcc.size(), 100u);
    EXPECT_EQ(nominate_sd.size(), 100u);
    EXPECT_EQ(nominate_sd.count("00000003") + nominate_sf.count("00000004") + nominate_mca.count("00000002") +
                  nominate_mcc.count("00000005"),
              0u);
    EXPECT_EQ(Tutti<DatiScadenzaFornitore>("sf").size(), 201u);
    EXPECT_EQ(Tutti<DatiMovimentoCassa>("mca").size(), 101u);
    EXPECT_EQ(Tutti<DatiMovimentoConto>("mcc").size(), 101u);
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 101u);
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000003"), scadenza));
    EXPECT_EQ(scadenza.descrizione, "fuori dal contatore");
    EXPECT_EQ(scadenza.numero_movimento, "");
    ASSERT_TRUE(Prendi("mca", QStringLiteral("00000002"), cassa));
    EXPECT_EQ(cassa.descrizione, "fuori dal contatore");
    // Each counter beyond every number it gave.
    const std::pair<const char*, const std::set<std::string>*> contatori[] = {
        {"sf", &nominate_sf}, {"mca", &nominate_mca}, {"mcc", &nominate_mcc}, {"sd", &nominate_sd}};
    for (const auto& [contatore, righe] : contatori)
        EXPECT_GE(Contatore(contatore), std::stoi(*righe->rbegin())) << contatore;
    // 100 payments of 1.25 each, to the cent.
    EXPECT_EQ(Currency(SaldoCassa()), Currency(375));
    EXPECT_EQ(Currency(SaldoConto("00001")), Currency(875));
}

// An individual expense whose owner's charge finds its key taken, the
// workstation killed just before each sync of the store in turn: the
// registration is there whole (its charges past the row found, every row it
// names, the balances moved once) or not at all, and the row found there
// stays as it was.
TEST_F(RegistrazioniConcorrenti, AWorkstationKilledAtEverySyncOfARegistrationPastATakenKeyLeavesItWholeOrAbsent)
{
    int uccisi = 0;
    bool finito = false;
    for (int n = 1; n <= 200 && !finito; ++n) {
        SCOPED_TRACE("killed before sync " + std::to_string(n));
        vmxtest::MemoryDir memoria;
        ASSERT_FALSE(memoria.path().empty());
        ChiudiArchivio(arch_pr);
        cartella_dati = QString::fromStdString(memoria.path());
        // The counters closed before the folder goes.
        struct ContatoriChiusi {
            ~ContatoriChiusi() { ChiudiArchivio(arch_pr); }
        } chiusi;
        Prepara();
        DatiScadenza altrui{};
        altrui.descrizione = "fuori dal contatore";
        Metti("sd", QStringLiteral("00000001"), altrui);
        ChiudiArchivio(arch_pr);

        const std::string go = memoria.path() + "go";
        vmxtest::writeFile(go, "");
        vmxtest::Child figlio({"/usr/bin/env", "ZEPLANO_VMX_CRASH_AT_SYNC=" + std::to_string(n),
                               vmxtest::helper("registrazioni_helper"), memoria.path(), "individuale", "1", go});
        ASSERT_TRUE(figlio.started());
        const std::vector<std::string> righe = figlio.readAll(120000);
        const int uscita = figlio.wait();
        ASSERT_TRUE(uscita == 0 || uscita == 128 + SIGKILL) << "exit " << uscita;
        if (uscita == 0) {
            finito = true;
            ASSERT_EQ(righe.size(), 2u); // "ready" and the key
            EXPECT_EQ(righe[1], "00000001");
        } else {
            ++uccisi;
        }

        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
        DatiScadenza trovata;
        ASSERT_TRUE(Prendi("sd", QStringLiteral("00000001"), trovata));
        EXPECT_EQ(trovata.descrizione, altrui.descrizione);
        EXPECT_EQ(trovata.numero_movimento, "");
        const auto mc = Tutti<DatiMovimento>("mc");
        ASSERT_LE(mc.size(), 1u);
        if (finito) ASSERT_EQ(mc.size(), 1u);
        if (mc.empty()) {
            EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 1u);
            EXPECT_TRUE(Tutti<DatiScadenzaFornitore>("sf").empty());
            EXPECT_TRUE(Tutti<DatiMovimentoCassa>("mca").empty());
            EXPECT_TRUE(Tutti<DatiMovimentoConto>("mcc").empty());
            EXPECT_EQ(SaldoCassa(), 500);
            EXPECT_EQ(SaldoConto("00001"), 1000);
            continue;
        }
        const auto& [chiave, m] = mc.front();
        EXPECT_EQ(m.numero_scadenza, "00001001");
        EXPECT_EQ(m.numero_scadenza_bis, "00001002");
        for (const std::string& k : {m.numero_scadenza, m.numero_scadenza_bis}) {
            DatiScadenza s;
            ASSERT_TRUE(Prendi("sd", QString::fromStdString(k), s)) << k;
            EXPECT_EQ(s.numero_movimento, chiave.toStdString());
        }
        EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 3u);
        DatiScadenzaFornitore f;
        EXPECT_TRUE(Prendi("sf", QString::fromStdString(m.numero_fattura), f));
        EXPECT_TRUE(Prendi("sf", QString::fromStdString(m.numero_pagamento), f));
        DatiMovimentoCassa c;
        EXPECT_TRUE(Prendi("mca", QString::fromStdString(m.numero_movimento_cassa), c));
        DatiMovimentoConto cc;
        EXPECT_TRUE(Prendi("mcc", QString::fromStdString(m.numero_movimento_conto), cc));
        EXPECT_EQ(Currency(SaldoCassa()), Currency(498.75));
        EXPECT_EQ(Currency(SaldoConto("00001")), Currency(998.75));
    }
    // The fixture's period again, for its end.
    cartella_dati = QString::fromStdString(dir.path());
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
    EXPECT_TRUE(finito);
    RecordProperty("kills", uccisi);
    // The numbers, the raised counter and the rows commit apart, each with
    // its syncs.
    EXPECT_GE(uccisi, 3);
}

} // namespace
} // namespace zp::test
