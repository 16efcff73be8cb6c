// The final-balance computation: what each registration adds to which
// unit's totals, the split of changed units, the previous balances, and the
// amounts that no unit receives.
#include "closing/Consuntivo.h"
#include "support/ArchivioGrezzo.h"
#include "closing/FixtureConsuntivo.h"

#include "storage/Messaggio.h"

#include <QFile>
#include <bit>
#include <limits>

namespace zp::test {

namespace {

// Three units of one building: 125, 375 and 500 thousandths; 2, 3 and 3
// persons. The first and the third have a tenant.
class CalcoloConsuntivoTest : public FixtureConsuntivo {
protected:
    // Stores three units whose shares are easy to follow by hand. An expense of 1000 gives them
    // 125, 375 and 500 by table 1, and 250, 375 and 375 by persons (2, 3 and 3 of 8). Table 3
    // splits 20 % equally and the other 80 % by the values of table 1. Table 4 has values as well,
    // so when its expenses are not allocated the reason is its kind and not a lack of values.
    void SetUp() override
    {
        FixtureConsuntivo::SetUp();
        Tabella(1, "Generale", TipoTabella_Millesimale);
        Tabella(2, "Persone", TipoTabella_Persone);
        Tabella(3, "Mista", TipoTabella_Mista, 20, "001");
        Tabella(4, "Acqua", TipoTabella_Contatori);
        u1 = Unita(1, 1, "Appartamento 1", "00100", "00200", {{1, 125}, {4, 10}}, 2);
        Unita(1, 2, "Appartamento 2", "00300", "", {{1, 375}, {4, 20}}, 3);
        Unita(1, 3, "Appartamento 3", "00400", "00500", {{1, 500}, {4, 30}}, 3);
    }
    // Owner from 01/04/2015 (90 days before), tenant from 01/07/2015 (181).
    void CambiaTitolari()
    {
        // The old codes stay where they are: after the change 00100 and 00200 are the previous
        // holders, 00600 and 00700 the new ones. Tests rely on this when they name a person in a
        // registration.
        u1.subentro_proprietario = 1;
        u1.codice_nuovo_proprietario = "00600";
        u1.data_subentro_proprietario = "20150401";
        u1.subentro_inquilino = 1;
        u1.codice_nuovo_inquilino = "00700";
        u1.data_subentro_inquilino = "20150701";
        // The computation reads the stored record, so a change to u1 counts only once it has been
        // put back.
        MettiUnita(u1, 1);
    }
    // Runs the whole computation, the writing of the units included, which is why tests can check
    // the outcome either in the returned result or with LeggiUnita. The defaults split changed
    // units and allocate the expenses.
    static EsitoConsuntivo Calcola(bool dividi = true, bool ripartisci = true)
    {
        OpzioniConsuntivo o;
        o.dividi_subentri = dividi;
        o.ripartisci_spese = ripartisci;
        return CalcolaConsuntivo(o);
    }
    // Unit 01001 as last stored by the fixture. The computation does not update this copy, so
    // putting it back also puts back the totals it holds.
    DatiUnita u1;
};

TEST_F(CalcoloConsuntivoTest, SpesaPerMillesimiConEInquilino)
{
    // The item charges 70 % to the owner and 30 % to the tenant: unit 1 has 125 of the 1000, hence
    // 87.5 and 37.5.
    Voce("Pulizie", 1, 70, 30);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Pulizie", 1000);
    const EsitoConsuntivo e = Calcola();
    ASSERT_TRUE(e.scritto);
    EXPECT_TRUE(e.non_ripartiti.empty());
    const DatiUnita a = LeggiUnita("01001"), b = LeggiUnita("01002"), c = LeggiUnita("01003");
    EXPECT_DOUBLE_EQ(a.ripartite_proprietario, 87.5);
    EXPECT_DOUBLE_EQ(a.ripartite_inquilino, 37.5);
    // Without a tenant the owner bears the whole share.
    EXPECT_DOUBLE_EQ(b.ripartite_proprietario, 375);
    EXPECT_DOUBLE_EQ(b.ripartite_inquilino, 0);
    EXPECT_DOUBLE_EQ(c.ripartite_proprietario, 350);
    EXPECT_DOUBLE_EQ(c.ripartite_inquilino, 150);
    // What the statement reads: the same in memory.
    ASSERT_EQ(e.unita.size(), 3u);
    EXPECT_EQ(e.unita[0].chiave, QStringLiteral("01001"));
    EXPECT_DOUBLE_EQ(e.unita[0].unita.ripartite_proprietario, 87.5);
}

// One row of the table of cases: how the item is allocated, how a change of holder divides it, and
// the four amounts expected for unit 01001.
struct CasoSubentro {
    int tabella;       // 1 thousandths, 2 persons, 3 mixed
    int divisione;     // 0 no change, 1 change split by days, 2 by the registration's date
    // When false, a change of holder is disregarded whatever the item says, and the whole share
    // goes into the fields of the owner and the tenant, with the previous holders at 0.
    bool dividi;       // the box of the windows
    double proprietario, prec_proprietario, inquilino, prec_inquilino;
};

// Adds the parameter to the three units of the base fixture, so SetUp builds fresh data for each
// case.
class SubentroConsuntivoTest : public CalcoloConsuntivoTest, public ::testing::WithParamInterface<CasoSubentro> {
};

TEST_P(SubentroConsuntivoTest, QuoteDivisePerGiorniOPerData)
{
    const CasoSubentro c = GetParam();
    Voce("Spesa", static_cast<int16_t>(c.tabella), 70, 30, c.divisione == 2 ? 1.0 : 0.0);
    if (c.divisione != 0) CambiaTitolari();
    // The first of May falls after the owner's change (01/04) but before the tenant's (01/07). By
    // date the two sides therefore go opposite ways, which would expose a swap of the two dates.
    Movimento(TipoMovimento_SpesaDaRipartire, "20150501", "Spesa", 1000);
    ASSERT_TRUE(Calcola(c.dividi).scritto);
    const DatiUnita u = LeggiUnita("01001");
    // The tolerance is far below the fourth decimal, so the rounding of the split is checked too:
    // 87.5 * 90 / 365 = 21.57534 becomes 21.5753 for the previous owner, and the new one has the
    // remaining 65.9247.
    EXPECT_NEAR(u.ripartite_proprietario, c.proprietario, 1e-9);
    EXPECT_NEAR(u.ripartite_prec_proprietario, c.prec_proprietario, 1e-9);
    EXPECT_NEAR(u.ripartite_inquilino, c.inquilino, 1e-9);
    EXPECT_NEAR(u.ripartite_prec_inquilino, c.prec_inquilino, 1e-9);
}

// Shares of unit 1: 125 (owner 87.5, tenant 37.5) by thousandths, 250 (175,
// 75) by persons, 66.6667 + 100 by the mixed table (owner 116.66669
// unrounded, tenant 50). By days the previous owner has 90/365 and the
// previous tenant 181/365; by date (registration of 01/05) the new owner
// and the previous tenant take all.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, SubentroConsuntivoTest,
    ::testing::Values(CasoSubentro{1, 0, true, 87.5, 0, 37.5, 0}, CasoSubentro{1, 0, false, 87.5, 0, 37.5, 0},
                      CasoSubentro{1, 1, true, 65.9247, 21.5753, 18.9041, 18.5959},
                      CasoSubentro{1, 1, false, 87.5, 0, 37.5, 0}, CasoSubentro{1, 2, true, 87.5, 0, 0, 37.5},
                      CasoSubentro{1, 2, false, 87.5, 0, 37.5, 0}, CasoSubentro{2, 0, true, 175, 0, 75, 0},
                      CasoSubentro{2, 1, true, 131.8493, 43.1507, 37.8082, 37.1918},
                      CasoSubentro{2, 1, false, 175, 0, 75, 0}, CasoSubentro{2, 2, true, 175, 0, 0, 75},
                      CasoSubentro{3, 0, true, 116.66669, 0, 50, 0}, CasoSubentro{3, 0, false, 116.66669, 0, 50, 0},
                      CasoSubentro{3, 1, true, 87.8996, 28.7671, 25.2055, 24.7945},
                      CasoSubentro{3, 1, false, 116.66669, 0, 50, 0}, CasoSubentro{3, 2, true, 116.66669, 0, 0, 50},
                      CasoSubentro{3, 2, false, 116.66669, 0, 50, 0}));

TEST_F(CalcoloConsuntivoTest, DataDiSubentroFuoriPeriodoTenutaAlPeriodo)
{
    Voce("Spesa", 1, 100, 0);
    CambiaTitolari();
    struct Caso {
        const char* data;
        double nuovo, precedente;
    };
    // A change before the period leaves the whole share to the new owner and one after it the
    // whole share to the previous owner. On the first day of the period no day precedes the
    // change, so the new owner has everything again.
    for (const Caso& k : {Caso{"20141201", 125, 0}, Caso{"20160301", 0, 125}, Caso{"20150101", 125, 0}}) {
        u1.data_subentro_proprietario = k.data;
        MettiUnita(u1, 1);
        // The expense is stored in the first round only. Another 1000 in each round would double
        // and then triple the expected 125.
        if (movimenti == 0) Movimento(TipoMovimento_SpesaDaRipartire, "20150501", "Spesa", 1000);
        ASSERT_TRUE(Calcola().scritto);
        const DatiUnita u = LeggiUnita("01001");
        EXPECT_DOUBLE_EQ(u.ripartite_proprietario, k.nuovo) << k.data;
        EXPECT_DOUBLE_EQ(u.ripartite_prec_proprietario, k.precedente) << k.data;
    }
    // The function gives the previous holder's part of an amount from the first and last day of
    // the period and the date of change: 90 of 365 days here.
    EXPECT_EQ(ParteTitolarePrecedente(87.5, QStringLiteral("20150101"), QStringLiteral("20151231"),
                                      QStringLiteral("20150401")),
              Currency(21.5753));
    // By date: a registration on the day of the change is the new owner's.
    Voce("Spesa", 1, 100, 0, 1.0);
    u1.data_subentro_proprietario = "20150501";
    MettiUnita(u1, 1);
    ASSERT_TRUE(Calcola().scritto);
    EXPECT_DOUBLE_EQ(LeggiUnita("01001").ripartite_proprietario, 125);
}

TEST_F(CalcoloConsuntivoTest, AddebitiIncassiEAccreditiIndividuali)
{
    // With both holders changed, the person's code decides between new and previous holder, and
    // the side decides between owner and tenant.
    CambiaTitolari();
    struct Caso {
        int16_t tipo;
        double avere, dare;
        int16_t soggetto;
        const char* nominativo;
    };
    // The order matters: registrations are numbered as they are stored, and the ninth case is
    // looked up below as 00000009. For receipts, sides 3 and 4 lead to the owner and the tenant,
    // while an expense accepts only 1 and 2 in these cases.
    const Caso casi[] = {
        {TipoMovimento_SpesaIndividuale, 10, 0, 1, "00600"},         // new owner: individuali_proprietario
        {TipoMovimento_SpesaIndividualeCollettiva, 20, 0, 1, "00100"}, // previous owner: preventivo_proprietario
        {TipoMovimento_SpesaIndividuale, 30, 0, 2, "00200"},         // previous tenant: preventivo_inquilino
        {TipoMovimento_Incasso, 0, 40, 3, "00600"},                  // pagato_proprietario
        {TipoMovimento_IncassoAcconto, 0, 50, 1, "00100"},           // straordinario_proprietario
        {TipoMovimento_Incasso, 0, 60, 4, "00700"},                  // pagato_inquilino
        {TipoMovimento_AccreditoIndividuale, 0, 70, 2, "00200"},     // accrediti_prec_inquilino
        {TipoMovimento_AccreditoIndividuale, 0, 80, 1, "00600"},     // accrediti_proprietario
        {TipoMovimento_SpesaIndividuale, 90, 0, 1, "09999"},         // another person: nowhere
        {TipoMovimento_SpesaIndividuale, 5, 0, 3, "00600"},          // side 3 is no side of an expense
        {TipoMovimento_SpesaIndividuale, 0, 15, 1, "00600"},         // an expense in the credit column
    };
    for (const Caso& c : casi)
        Movimento(c.tipo, "20150601", "", c.avere, c.dare, "01001", c.soggetto, c.nominativo);
    const EsitoConsuntivo e = Calcola();
    DatiUnita u = LeggiUnita("01001");
    EXPECT_DOUBLE_EQ(u.individuali_proprietario, 10);
    EXPECT_DOUBLE_EQ(u.preventivo_proprietario, 20);
    EXPECT_DOUBLE_EQ(u.preventivo_inquilino, 30);
    EXPECT_DOUBLE_EQ(u.pagato_proprietario, 40);
    EXPECT_DOUBLE_EQ(u.straordinario_proprietario, 50);
    EXPECT_DOUBLE_EQ(u.pagato_inquilino, 60);
    EXPECT_DOUBLE_EQ(u.accrediti_prec_inquilino, 70);
    EXPECT_DOUBLE_EQ(u.accrediti_proprietario, 80);
    // The tenant's expense of 30 names the previous tenant, so it went to preventivo_inquilino and
    // nothing is left for the new one.
    EXPECT_DOUBLE_EQ(u.individuali_inquilino, 0);
    // Only the expense of an unknown person is reported. The one with side 3 and the one in the
    // credit column are passed over without an entry, so the list must hold exactly one amount.
    ASSERT_EQ(e.non_ripartiti.size(), 1u);
    EXPECT_EQ(e.non_ripartiti[0].importo, Currency(90));
    EXPECT_EQ(e.non_ripartiti[0].movimento, QStringLiteral("00000009"));

    // Without the split every amount is the holders'.
    Calcola(false);
    u = LeggiUnita("01001");
    // Without the split the person's code is not compared, so even the 90 of 09999 lands on the
    // owner: 10 + 20 + 90 = 120. The two receipts join in the same way, 40 + 50 = 90.
    EXPECT_DOUBLE_EQ(u.individuali_proprietario, 10 + 20 + 90);
    EXPECT_DOUBLE_EQ(u.individuali_inquilino, 30);
    EXPECT_DOUBLE_EQ(u.pagato_proprietario, 90);
    EXPECT_DOUBLE_EQ(u.pagato_inquilino, 60);
    EXPECT_DOUBLE_EQ(u.accrediti_inquilino, 70);
    // These fields hold the previous holders' amounts in a split run. The second run must set them
    // back to 0, or the 20, 30 and 50 of the first would remain in the record.
    for (double v : {u.preventivo_proprietario, u.preventivo_inquilino, u.straordinario_proprietario,
                     u.straordinario_inquilino, u.ripartite_prec_proprietario, u.ripartite_prec_inquilino,
                     u.accrediti_prec_proprietario, u.accrediti_prec_inquilino})
        EXPECT_EQ(v, 0.0);
}

TEST_F(CalcoloConsuntivoTest, AccreditoDaRipartireEFuoriDalConsuntivo)
{
    Voce("Pulizie", 1, 70, 30);
    // A credit to allocate takes its amount from the second column and is divided like an expense:
    // unit 1 has 25 of the 200, that is 17.5 and 7.5 at 70 and 30 %.
    Movimento(TipoMovimento_AccreditoDaRipartire, "20150301", "Pulizie", 0, 200);
    Movimento(2, "20150301", "Pulizie", 500);
    Movimento(TipoMovimento_UtilizzoFondo, "20150301", "Pulizie", 700);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Pulizie", 0, 300); // in the credit column
    Movimento(TipoMovimento_Incasso, "20150301", "", 0, 0, "01001", 1);      // a zero amount
    int letti = 0;
    OpzioniConsuntivo o;
    // The callback is called once for each registration read, including those that add nothing to
    // any unit, so a progress bar can be sized by the number of registrations.
    o.avanzamento = [&] { ++letti; };
    const EsitoConsuntivo e = CalcolaConsuntivo(o);
    EXPECT_EQ(letti, 5);
    EXPECT_EQ(e.registrazioni, 5);
    const DatiUnita u = LeggiUnita("01001");
    EXPECT_DOUBLE_EQ(u.accrediti_proprietario, 17.5);
    EXPECT_DOUBLE_EQ(u.accrediti_inquilino, 7.5);
    // The 500, the 700 and the 300 in the wrong column must leave no trace: even one of them
    // allocated would make these totals differ from 0.
    EXPECT_DOUBLE_EQ(u.ripartite_proprietario, 0);
    EXPECT_DOUBLE_EQ(u.ripartite_inquilino, 0);
    EXPECT_DOUBLE_EQ(u.individuali_proprietario, 0);
    EXPECT_DOUBLE_EQ(u.pagato_proprietario, 0);
}

TEST_F(CalcoloConsuntivoTest, SaldiPrecedentiDalloScadenzario)
{
    CambiaTitolari();
    Scadenza(TipoScadenza_SaldoPrecedenteProprietario, "01001", "00600", 100);
    // A settled row still counts: adding TipoScadenza_Compensata to the kind does not exclude it.
    // The balance is the first amount less the second, 50 - 20 = 30, and the tenant's row of 0 and
    // 15 gives -15.
    Scadenza(TipoScadenza_SaldoPrecedenteProprietario + TipoScadenza_Compensata, "01001", "00100", 50, 20);
    // No holder of the unit has this code, so the split run gives the 999 to nobody; the run
    // without the split adds it to the owner.
    Scadenza(TipoScadenza_SaldoPrecedenteProprietario, "01001", "09999", 999);
    Scadenza(TipoScadenza_SaldoPrecedenteInquilino, "01001", "00700", 40);
    Scadenza(TipoScadenza_SaldoPrecedenteInquilino + TipoScadenza_Compensata, "01001", "00200", 0, 15);
    // An ordinary instalment is no previous balance, and its 1000 must appear in none of the sums
    // below.
    Scadenza(TipoScadenza_Addebito, "01001", "00600", 1000);
    Scadenza(TipoScadenza_SaldoPrecedenteProprietario, "01002", "00300", 12.5);

    EsitoConsuntivo e = Calcola(true);
    const UnitaConsuntivo& a = e.unita[0];
    EXPECT_EQ(a.saldo_precedente_proprietario, Currency(100));
    EXPECT_EQ(a.saldo_precedente_prec_proprietario, Currency(30));
    EXPECT_EQ(a.saldo_precedente_inquilino, Currency(40));
    EXPECT_EQ(a.saldo_precedente_prec_inquilino, Currency(-15));
    EXPECT_EQ(e.unita[1].saldo_precedente_proprietario, Currency(12.5));
    EXPECT_EQ(e.unita[2].saldo_precedente_proprietario, Currency());

    // The rows of the statement: new holders first, then the previous ones.
    const std::vector<RigaTitolare> righe = RigheTitolari(a, true);
    ASSERT_EQ(righe.size(), 4u);
    EXPECT_EQ(righe[0].codice_nominativo, QStringLiteral("00600"));
    EXPECT_EQ(righe[1].codice_nominativo, QStringLiteral("00700"));
    EXPECT_EQ(righe[2].titolare, Titolare::PrecedenteProprietario);
    EXPECT_EQ(righe[2].codice_nominativo, QStringLiteral("00100"));
    EXPECT_EQ(righe[3].codice_nominativo, QStringLiteral("00200"));
    EXPECT_EQ(righe[3].Saldo(), Currency(-15));

    // Assigning a new result replaces the units that the reference a points into, so from here on
    // the unit is read again through e.
    e = Calcola(false);
    EXPECT_EQ(e.unita[0].saldo_precedente_proprietario, Currency(100 + 30 + 999));
    // The two tenants' balances come together as 40 - 15 = 25, and the unit has only two rows, one
    // for each side.
    EXPECT_EQ(e.unita[0].saldo_precedente_inquilino, Currency(25));
    EXPECT_EQ(RigheTitolari(e.unita[0], false).size(), 2u);
}

TEST_F(CalcoloConsuntivoTest, ImportiANessunoSegnalatiConLaSomma)
{
    // Each item below fails for a different reason: a meters table, a table where every unit has
    // 0, a table number that was never stored, and a number above 900. The item Nessuna and the
    // unit 09001 do not exist at all.
    Tabella(5, "Vuota", TipoTabella_Millesimale);
    Tabella(950, "Oltre", TipoTabella_Millesimale);
    Voce("Acqua", 4);
    Voce("Vuota", 5);
    Voce("Sparita", 7);
    Voce("Oltre", 950);
    Voce("Pulizie", 1);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Acqua", 100);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Vuota", 200);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Sparita", 300);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Sparita", 400);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Oltre", 500);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Nessuna", 600);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Pulizie", 1000);
    Movimento(TipoMovimento_SpesaIndividuale, "20150301", "", 700, 0, "09001", 1);
    const EsitoConsuntivo e = Calcola();
    // The reported amounts run from 100 to 700 in the order of the registrations and add up to
    // 2800. Pulizie, placed among them, proves that a failed allocation does not stop the
    // following ones.
    ASSERT_EQ(e.non_ripartiti.size(), 7u);
    EXPECT_EQ(e.totale_non_ripartito, Currency(2800));
    EXPECT_EQ(e.non_ripartiti[0].motivo, QStringLiteral("tabella a contatori"));
    EXPECT_EQ(e.non_ripartiti[1].motivo, QStringLiteral("totale della tabella nell'edificio uguale a zero"));
    EXPECT_EQ(e.non_ripartiti[4].motivo, QStringLiteral("numero di tabella oltre 900"));
    // One message per registration whose table is missing.
    const QString sparita = QStringLiteral("Sparita: La tabella corrispondente non risulta più registrata");
    EXPECT_EQ(e.tabelle_mancanti, (QStringList{sparita, sparita}));
    // Nothing of them reached a unit; the last expense went as usual.
    Currency ripartito;
    // Adding as Currency avoids the small errors of a sum of doubles, so the total can be compared
    // exactly.
    for (const UnitaConsuntivo& u : e.unita)
        ripartito += Currency(u.unita.ripartite_proprietario) + Currency(u.unita.ripartite_inquilino);
    EXPECT_EQ(ripartito, Currency(1000));

    MostraAvvisiConsuntivo(e);
    // The computation itself shows no message for these cases. MostraAvvisiConsuntivo first gives
    // one for each missing table entry and then a single one listing the unallocated amounts with
    // their sum.
    ASSERT_EQ(messaggi.testi().size(), 3);
    EXPECT_EQ(messaggi.testi()[0], sparita);
    EXPECT_EQ(messaggi.testi()[1], sparita);
    const QString avviso = messaggi.testi()[2];
    EXPECT_TRUE(avviso.startsWith(QStringLiteral("Importi non ripartiti ad alcuna unità:"))) << avviso.toStdString();
    EXPECT_TRUE(avviso.contains(QStringLiteral("Reg. n. 00000001 Acqua: 100,00 - tabella a contatori")))
        << avviso.toStdString();
    EXPECT_TRUE(avviso.endsWith(QStringLiteral("Totale non ripartito: 2.800,00"))) << avviso.toStdString();
}

TEST_F(CalcoloConsuntivoTest, MistaConQuotaFissaESenzaValoriDiBase)
{
    // 4 units: each 5 % of the amount plus its part of the other 80 %.
    Unita(1, 4, "Box", "00800", "", {{1, 0}});
    Voce("Mista", 3);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Mista", 1000);
    EsitoConsuntivo e = Calcola();
    EXPECT_DOUBLE_EQ(e.unita[0].unita.ripartite_proprietario, 50 + 100);
    EXPECT_DOUBLE_EQ(e.unita[3].unita.ripartite_proprietario, 50);
    EXPECT_TRUE(e.non_ripartiti.empty());

    // A base table without values: only the fixed part is allocated.
    Tabella(3, "Mista", TipoTabella_Mista, 20, "006");
    e = Calcola();
    for (const UnitaConsuntivo& u : e.unita)
        EXPECT_DOUBLE_EQ(u.unita.ripartite_proprietario + u.unita.ripartite_inquilino, 50) << u.chiave.toStdString();
    ASSERT_EQ(e.non_ripartiti.size(), 1u);
    EXPECT_EQ(e.non_ripartiti[0].importo, Currency(800));
}

TEST_F(CalcoloConsuntivoTest, UnitaOltreIlNumeroDellEdificioSenzaQuote)
{
    // The copy keeps the 125 thousandths of unit 1, so the unit would receive a share if the
    // computation went by its values alone.
    DatiUnita extra = u1;
    extra.codice_inquilino.clear();
    MettiUnita(extra, 9); // not counted in the condominium's record
    Voce("Pulizie", 1);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Pulizie", 1000);
    Movimento(TipoMovimento_SpesaIndividuale, "20150301", "", 40, 0, "01009", 1);
    const EsitoConsuntivo e = Calcola();
    const DatiUnita u = LeggiUnita("01009");
    EXPECT_DOUBLE_EQ(u.ripartite_proprietario, 0);
    EXPECT_DOUBLE_EQ(u.individuali_proprietario, 40);
    // The uncounted unit must stay out of the divisor as well as out of the shares: with its 125
    // added to the total, unit 1 would get 1000 * 125 / 1125, about 111.11.
    EXPECT_DOUBLE_EQ(LeggiUnita("01001").ripartite_proprietario, 125);
}

TEST_F(CalcoloConsuntivoTest, DueCalcoliUgualiEAltriCampiIntatti)
{
    // The computation uses this field for amounts of the previous owner, so the 999 must be
    // overwritten. The other two fields are not among its totals and must survive both runs.
    u1.preventivo_proprietario = 999;  // a budget share
    u1.preventivo_inquilino_bis = 77;  // field 26
    u1.riserva29 = 66;                 // field 29
    MettiUnita(u1, 1);
    Voce("Pulizie", 1, 70, 30);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Pulizie", 333.33);
    Movimento(TipoMovimento_Incasso, "20150301", "", 0, 12.34, "01001", 1);
    Calcola();
    const DatiUnita primo = LeggiUnita("01001");
    Calcola();
    const DatiUnita secondo = LeggiUnita("01001");
    // Exact equality is intended: a second run starts again from zero, so nothing may be added to
    // the totals stored by the first.
    EXPECT_EQ(primo.ripartite_proprietario, secondo.ripartite_proprietario);
    EXPECT_EQ(primo.ripartite_inquilino, secondo.ripartite_inquilino);
    EXPECT_EQ(secondo.pagato_proprietario, 12.34);
    EXPECT_EQ(secondo.preventivo_proprietario, 0);
    EXPECT_EQ(secondo.preventivo_inquilino_bis, 77);
    EXPECT_EQ(secondo.riserva29, 66);
}

TEST_F(CalcoloConsuntivoTest, RiscritturaConservaICampiCambiatiNelFrattempo)
{
    Voce("Pulizie", 1);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Pulizie", 1000);
    // The three steps are called one by one so that the record can change between loading and
    // writing. Carica and Calcola work in memory; Scrivi stores the totals.
    Consuntivo c{OpzioniConsuntivo{}};
    c.Carica();
    c.Calcola();
    u1.descrizione = "Appartamento 1 bis";
    MettiUnita(u1, 1);
    // Scrivi has to put its totals into the record as it is now. Storing the unit as Carica found
    // it would bring back the old description.
    ASSERT_TRUE(c.Scrivi());
    const DatiUnita u = LeggiUnita("01001");
    EXPECT_EQ(u.descrizione, "Appartamento 1 bis");
    EXPECT_DOUBLE_EQ(u.ripartite_proprietario, 125);
}

TEST_F(CalcoloConsuntivoTest, SenzaSpeseDaRipartireETabellaPerTabella)
{
    CambiaTitolari();
    Voce("Pulizie", 1, 70, 30);
    // The 1.0 divides the persons item by date, while Pulizie keeps the split by days; the single
    // tables below must each follow their own item.
    Voce("Persone", 2, 70, 30, 1.0);
    Voce("Acqua", 4);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Pulizie", 1000);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Persone", 800);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Acqua", 50);
    OpzioniConsuntivo o;
    // Calcola then leaves the allocated expenses of the units at 0, and the caller asks for them
    // table by table with RipartisciTabella.
    o.ripartisci_spese = false;
    Consuntivo c(o);
    c.Carica();
    c.Calcola();
    ASSERT_TRUE(c.Scrivi());
    const DatiUnita u = LeggiUnita("01001");
    EXPECT_EQ(u.ripartite_proprietario, 0.0);
    EXPECT_EQ(u.ripartite_prec_inquilino, 0.0);
    // The meters table still counts among the amounts allocated to nobody.
    ASSERT_EQ(c.Esito().non_ripartiti.size(), 1u);
    EXPECT_EQ(c.Esito().non_ripartiti[0].importo, Currency(50));

    // Each call returns the shares of one table, one entry per unit in the order of the units,
    // without adding them to the stored totals.
    const std::vector<RipartiteUnita> t1 = c.RipartisciTabella(1), t2 = c.RipartisciTabella(2);
    ASSERT_EQ(t1.size(), 3u);
    EXPECT_NEAR(t1[0].proprietario, 65.9247, 1e-9);
    EXPECT_NEAR(t1[0].prec_proprietario, 21.5753, 1e-9);
    EXPECT_DOUBLE_EQ(t1[1].proprietario, 375);
    // 800 by persons: 200 to unit 1, all to the previous holders before 01/04.
    EXPECT_DOUBLE_EQ(t2[0].prec_proprietario, 140);
    EXPECT_DOUBLE_EQ(t2[0].prec_inquilino, 60);
    EXPECT_DOUBLE_EQ(t2[0].proprietario, 0);
    // The single-table allocations add nothing to the list of unallocated amounts, so the 50 of
    // the meters is still counted once.
    EXPECT_EQ(c.Esito().non_ripartiti.size(), 1u);
}

// Two buildings: the first 600, the second 400 of table 1.
class SupercondominioConsuntivoTest : public FixtureConsuntivo {
protected:
    // The value of a building says how much of a common expense it bears, and the values of the
    // units divide that part inside it. Table 2 has values in the units but none in the buildings,
    // which lets a test reach the case where the first division has nothing to go by.
    void SetUp() override
    {
        FixtureConsuntivo::SetUp();
        Supercondominio(2);
        Tabella(1, "Generale", TipoTabella_Millesimale);
        Tabella(2, "Scale", TipoTabella_Millesimale);
        Edificio(1, {{1, 600}});
        Edificio(2, {{1, 400}});
        Unita(1, 1, "A1", "00100", "", {{1, 500}, {2, 10}});
        Unita(1, 2, "A2", "00200", "", {{1, 500}, {2, 10}});
        Unita(2, 1, "B1", "00300", "", {{1, 1000}, {2, 10}});
    }
};

TEST_F(SupercondominioConsuntivoTest, DivisaFraEdificiPoiNelleUnita)
{
    // The last argument of the item chooses the way: 1 divides among the buildings first, 0
    // charges only the building named in the registration. Of 1000, the first building has 600, so
    // 300 for each of its two units, and the second has 400.
    Voce("Generale", 1, 100, 0, 0, 1);
    Voce("Scale", 2, 100, 0, 0, 1);  // no building has a value in table 2
    Voce("Ascensore", 1, 100, 0, 0, 0);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Generale", 1000);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Scale", 300);
    // The second building has one unit, which takes the whole 90 on top of its 400. The next
    // registration names no building, so its 70 is reported as unallocated.
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Ascensore", 90, 0, "", 0, "", "02");
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Ascensore", 70, 0, "", 0, "", "");
    OpzioniConsuntivo o;
    const EsitoConsuntivo e = CalcolaConsuntivo(o);
    EXPECT_DOUBLE_EQ(LeggiUnita("01001").ripartite_proprietario, 300);
    EXPECT_DOUBLE_EQ(LeggiUnita("01002").ripartite_proprietario, 300);
    EXPECT_DOUBLE_EQ(LeggiUnita("02001").ripartite_proprietario, 400 + 90);
    // The zero buildings' total gives nobody the whole amount.
    ASSERT_EQ(e.non_ripartiti.size(), 2u);
    EXPECT_EQ(e.non_ripartiti[0].importo, Currency(300));
    EXPECT_EQ(e.non_ripartiti[0].motivo, QStringLiteral("nessun edificio ha valori nella tabella"));
    EXPECT_EQ(e.non_ripartiti[1].motivo, QStringLiteral("edificio non indicato"));
    EXPECT_EQ(e.totale_non_ripartito, Currency(370));
}

TEST_F(SupercondominioConsuntivoTest, CondominioSempliceSempreNelPrimoEdificio)
{
    // With the flag cleared and the record stored, the building named in the registration no
    // longer counts: the 100 marked 02 is divided in the first one, 50 to each unit, and B1 gets
    // nothing.
    rec_condo.supercondominio = 0;
    SalvaCondominio();
    Voce("Ascensore", 1, 100, 0, 0, 0);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Ascensore", 100, 0, "", 0, "", "02");
    CalcolaConsuntivo(OpzioniConsuntivo{});
    EXPECT_DOUBLE_EQ(LeggiUnita("01001").ripartite_proprietario, 50);
    EXPECT_DOUBLE_EQ(LeggiUnita("02001").ripartite_proprietario, 0);
}

} // namespace

} // namespace zp::test

namespace zp::test {
namespace {

// Adds nothing to the base fixture except a name for the group of tests. The later block can use
// it because unnamed namespaces of one source file are the same namespace.
class ScritturaConsuntivoTest : public FixtureConsuntivo {};

TEST_F(ScritturaConsuntivoTest, ScritturaFallitaNonLasciaNulla)
{
    Tabella(1, "Generale", TipoTabella_Millesimale);
    Voce("Pulizie", 1);
    Unita(1, 1, "A", "00100", "", {{1, 500}});
    Unita(1, 2, "B", "00200", "", {{1, 500}});
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Pulizie", 1000);
    OpzioniConsuntivo o;
    o.posizione_errore = 8901;
    Consuntivo c(o);
    c.Carica();
    c.Calcola();
    // The second unit disappears meanwhile: the first is not written either.
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("edi")), h), 0);
    // Deleting the record after Calcola makes the failure come in the middle of the writing, at
    // the second unit, when the first could already have been updated.
    Cancella(h, QStringLiteral("01002"));
    ChiudiArchivio(h);
    EXPECT_FALSE(c.Scrivi());
    EXPECT_FALSE(c.Esito().scritto);
    EXPECT_FALSE(messaggi.testi().isEmpty());
    // All units are written or none: the 500 calculated for the first must not remain in its
    // record.
    EXPECT_EQ(LeggiUnita("01001").ripartite_proprietario, 0.0);
}

} // namespace
} // namespace zp::test

namespace zp::test {
namespace {

TEST_F(ScritturaConsuntivoTest, ArchivioIlleggibileNessunaScrittura)
{
    Tabella(1, "Generale", TipoTabella_Millesimale);
    Voce("Pulizie", 1);
    DatiUnita u = Unita(1, 1, "A", "00100", "", {{1, 500}});
    // A value other than 0 that the computation would reset makes an unwanted write visible.
    u.pagato_proprietario = 55; // from an earlier run
    MettiUnita(u, 1);
    // Both files of the registrations' archive go, so the computation cannot read it at all,
    // unlike the test below, where only one record is damaged.
    for (const char* estensione : {".ISF", ".ISM"})
        QFile::remove(NomeArchivio(QStringLiteral("mc")) + QLatin1String(estensione));
    const EsitoConsuntivo e = CalcolaConsuntivo(OpzioniConsuntivo{});
    EXPECT_FALSE(e.scritto);
    EXPECT_FALSE(messaggi.testi().isEmpty());
    EXPECT_EQ(LeggiUnita("01001").pagato_proprietario, 55.0);
}


// The parameter is the name of the archive to damage: mc for the registrations, sd for the dues.
class LetturaInterrottaTest : public FixtureConsuntivo, public ::testing::WithParamInterface<const char*> {};

TEST_P(LetturaInterrottaTest, NessunaScrittura)
{
    // A registration, or a row of the dues (an instalment, of which only
    // the kind is used), that cannot be read, after one that can: totals
    // of part of an archive are never stored.
    Tabella(1, "Generale", TipoTabella_Millesimale);
    Voce("Pulizie", 1);
    DatiUnita u = Unita(1, 1, "A", "00100", "", {{1, 500}});
    u.pagato_proprietario = 55; // from an earlier run
    MettiUnita(u, 1);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Pulizie", 1000);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150302", "Pulizie", 500);
    Scadenza(TipoScadenza_SaldoPrecedenteProprietario, "01001", "00100", 100);
    Scadenza(TipoScadenza_Addebito, "01001", "00100", 1000);
    // Both archives hold at least two rows with numbered keys, so the same statement suits either.
    // The count of 1 proves that a record was really changed; otherwise the test could pass for
    // the wrong reason.
    ASSERT_EQ(test::SqlSuArchivio(NomeArchivio(QLatin1String(GetParam())) + QStringLiteral(".ISM"),
                                  "UPDATE records SET data = x'01FFFF' WHERE pk = '00000002'"),
              1);

    const EsitoConsuntivo e = CalcolaConsuntivo(OpzioniConsuntivo{});
    EXPECT_FALSE(e.scritto);
    ASSERT_FALSE(messaggi.testi().isEmpty());
    EXPECT_TRUE(messaggi.testi().last().contains(QStringLiteral("lettura dati")));
    const DatiUnita dopo = LeggiUnita("01001");
    EXPECT_EQ(dopo.pagato_proprietario, 55.0);
    // The first registration was readable and would have given this unit 1000, so the 0 shows that
    // the partial total was dropped.
    EXPECT_EQ(dopo.ripartite_proprietario, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Archivi, LetturaInterrottaTest, ::testing::Values("mc", "sd"));

// What the computation keeps of each unit, read straight from its record,
// is the record's as a whole read gives it: the holders, the dates, the
// totals, and every value in the tables bit for bit (-0, a NaN, runs of
// zeros broken anywhere); a unit record damaged after the first one fails
// the read and nothing is written.
TEST_F(FixtureConsuntivo, ConsuntivoUnitaComeIlRecordIntero)
{
    // The values include the first and the last table, a negative zero and a very large number,
    // cases in which a shortened way of reading the record could go wrong.
    DatiUnita a = NuovaUnita(1, 1, "Appartamento con un nome più lungo di centoventisette caratteri, scritto perché "
                                   "la sua lunghezza prenda due byte nel record",
                             "00100", "00200", {{0, 250}, {7, -0.0}, {8, 0.1}, {900, 1e300}}, 3);
    a.scala = "B";
    a.piano = "2°";
    a.interno = "4";
    a.subentro_proprietario = 1;
    a.subentro_inquilino = 1;
    a.data_subentro_proprietario = "20150701";
    // A date of seven characters is deliberate: loading must hand it on unchanged and neither
    // correct nor reject it.
    a.data_subentro_inquilino = "2015071";
    a.codice_nuovo_proprietario = "00300";
    a.codice_nuovo_inquilino = "00400";
    a.codici_comproprietari[3] = "00500";
    a.dati_catastali = std::string(60, 'c');
    a.valori_tabelle[15] = std::numeric_limits<double>::quiet_NaN();
    // Every third table has a value, so the zeros come in runs of two between them, besides the
    // long runs elsewhere in the record.
    for (size_t t = 100; t < 200; t += 3)
        a.valori_tabelle[t] = -static_cast<double>(t);
    a.pagato_proprietario = 12.5;
    a.accrediti_prec_inquilino = -7;
    MettiUnita(a, 1);
    DatiUnita b = NuovaUnita(1, 2, "Box", "00600", "", {}, 0);
    // The opposite case to the first unit: no zero anywhere, so each of the values has to be kept.
    b.valori_tabelle.fill(1.0 / 3);
    MettiUnita(b, 2);
    // The units were stored directly, so their number must be entered in the condominium's record
    // too, before the computation loads them.
    ContaUnita(1, 2);
    SalvaCondominio();

    Consuntivo c{OpzioniConsuntivo{}};
    c.Carica();
    ASSERT_TRUE(c.Caricato());
    ASSERT_EQ(c.Esito().unita.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const DatiUnita stored = LeggiUnita(i == 0 ? "01001" : "01002");
        const UnitaConsuntivo& uc = c.Esito().unita[i];
        EXPECT_EQ(uc.chiave, i == 0 ? QStringLiteral("01001") : QStringLiteral("01002"));
        // The expected side is built from a complete read of the same record, so the two ways of
        // reading are compared with each other and not with the values typed above.
        const UnitaBilancio atteso(stored);
        const UnitaBilancio& u = uc.unita;
        // The pairs hold addresses, so no text is copied. Only the first is written as std::pair;
        // it fixes the element type for the braced ones after it.
        for (const auto& [letto, dovuto] :
             {std::pair(&u.codice_edificio, &atteso.codice_edificio), {&u.interno, &atteso.interno},
              {&u.scala, &atteso.scala}, {&u.piano, &atteso.piano}, {&u.descrizione, &atteso.descrizione},
              {&u.codice_proprietario, &atteso.codice_proprietario}, {&u.codice_inquilino, &atteso.codice_inquilino},
              {&u.data_subentro_proprietario, &atteso.data_subentro_proprietario},
              {&u.data_subentro_inquilino, &atteso.data_subentro_inquilino},
              {&u.codice_nuovo_proprietario, &atteso.codice_nuovo_proprietario},
              {&u.codice_nuovo_inquilino, &atteso.codice_nuovo_inquilino}})
            EXPECT_EQ(*letto, *dovuto) << i;
        EXPECT_EQ(u.numero_persone, atteso.numero_persone) << i;
        EXPECT_EQ(u.subentro_proprietario, atteso.subentro_proprietario) << i;
        EXPECT_EQ(u.subentro_inquilino, atteso.subentro_inquilino) << i;
        // Comparing the bits is stricter than comparing the numbers: -0.0 equals 0.0 and a NaN
        // differs even from itself, so a plain comparison would miss the first and fail on the
        // second.
        for (double UnitaBilancio::*t : kTotaliBilancio)
            EXPECT_EQ(std::bit_cast<uint64_t>(u.*t), std::bit_cast<uint64_t>(atteso.*t)) << i;
        // The bound is inclusive, because table 900 exists. An assertion that stops at the first
        // difference avoids hundreds of messages for a single shift.
        for (int t = 0; t <= 900; ++t)
            ASSERT_EQ(std::bit_cast<uint64_t>(c.ValoreTabella(i, t)),
                      std::bit_cast<uint64_t>(stored.valori_tabelle[static_cast<size_t>(t)]))
                << i << " " << t;
    }

    // The second unit in the earlier format without a checksum, its last
    // value cut off: only its reading finds it.
    ASSERT_EQ(test::SqlSuArchivio(NomeArchivio(QStringLiteral("edi")) + QStringLiteral(".ISM"),
                                  "UPDATE records SET data = x'01' || substr(data, 6, length(data) - 6) "
                                  "WHERE pk = '01002'"),
              1);
    const EsitoConsuntivo e = CalcolaConsuntivo(OpzioniConsuntivo{});
    EXPECT_FALSE(e.scritto);
    ASSERT_FALSE(messaggi.testi().isEmpty());
    EXPECT_TRUE(messaggi.testi().last().contains(QStringLiteral("lettura dati")));
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("edi")), h), 0);
    DatiUnita dopo;
    // The first unit is read directly and the return code is checked, so the record is shown to be
    // still readable before its total is compared.
    EXPECT_EQ(Leggi(h, 0, 0, QStringLiteral("01001"), dopo), 0);
    ChiudiArchivio(h);
    EXPECT_EQ(dopo.pagato_proprietario, 12.5); // the computation would have made it 0
}

// Each unit's values in the tables are kept apart from its record, only
// those other than 0: the first and the last table allocate by them, and
// each comes back as stored, 0 where the unit has none.
TEST_F(FixtureConsuntivo, ConsuntivoValoriDellaPrimaEDellUltimaTabella)
{
    Tabella(0, "Prima", TipoTabella_Millesimale);
    Tabella(900, "Ultima", TipoTabella_Millesimale);
    // Shares depend on the proportion and not on a total of 1000. In table 900 the values add up
    // to 0.5, so 0.125 of it gives 25 of the 100 and 0.375 gives 75.
    Unita(1, 1, "Appartamento 1", "00100", "", {{0, 250}, {900, 0.125}});
    Unita(1, 2, "Appartamento 2", "00200", "", {{900, 0.375}});
    // The value in table 1 belongs to no item here; it checks that a unit's own list is searched
    // by table number and not by position.
    Unita(1, 3, "Appartamento 3", "00300", "", {{0, 750}, {1, 3}});
    Voce("Prima", 0);
    Voce("Ultima", 900);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Prima", 1000);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Ultima", 100);
    Consuntivo c{OpzioniConsuntivo{}};
    c.Carica();
    c.Calcola();
    ASSERT_TRUE(c.Scrivi());
    const EsitoConsuntivo& e = c.Esito();
    ASSERT_EQ(e.unita.size(), 3u);
    EXPECT_TRUE(e.non_ripartiti.empty());
    EXPECT_DOUBLE_EQ(LeggiUnita("01001").ripartite_proprietario, 250 + 25);
    EXPECT_DOUBLE_EQ(LeggiUnita("01002").ripartite_proprietario, 75);
    EXPECT_DOUBLE_EQ(LeggiUnita("01003").ripartite_proprietario, 750);
    // The last two rows ask for tables 901 and -1, outside the range from 0 to 900: the answer
    // must be 0, as for a table in which the unit has no value.
    const struct {
        size_t unita;
        int tabella;
        double valore;
    } valori[] = {{0, 0, 250},   {1, 0, 0},   {2, 0, 750},   {0, 900, 0.125}, {1, 900, 0.375},
                  {2, 900, 0},   {2, 1, 3},   {0, 1, 0},     {0, 901, 0},     {2, -1, 0}};
    for (const auto& v : valori)
        EXPECT_EQ(c.ValoreTabella(v.unita, v.tabella), v.valore) << v.unita << " " << v.tabella;
}

} // namespace
} // namespace zp::test
