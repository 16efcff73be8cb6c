// The economic and patrimonial situation: sums read from the archives and
// the lines that set them side by side.
#include "output/StampeRegistrate.h"
#include "reports/SITECON.h"
#include "reports/SituazioneContabile.h"
#include "storage/Archivi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiScadenzaFornitore.h"
#include "support/TestSupport.h"
#include "support/ClicFinestra.h"

#include <gtest/gtest.h>

namespace zp::test {

// Checks the economic and patrimonial situation, first as lines built from figures set by hand,
// then from records stored in the archives and shown in a window. The lines hold two halves side
// by side: the left one takes 41 characters, seven blanks follow, and the right one starts at 48,
// which is why the tests cut lines at those positions. Amount formats depend on the global
// gestione_euro, so it has to be set before any lines are built. The archive test goes on to the
// window and its print, to show that the printed lines are those of the list.
static QString SitBl(int n) { return QString(n, QLatin1Char(' ')); }

// With every figure at zero no surplus or deficit line appears, yet the balancing line of the
// lower part is present at 0,00. Totals end at columns 41 and 89 in both parts, although the rules
// are 12 dashes wide above and 11 below.
TEST(SituazioneContabileRighe, EmptyPeriodBalancesWithZeroLines)
{
    gestione_euro = 1;
    const QStringList r = RigheSituazioneContabile(SituazioneContabile{});
    const QStringList attese = {
        SitBl(35) + "Situazione Economica",
        "Entrate                                         Uscite   ",
        "Incassi Condomini                    0,00       Totale Spese                         0,00",
        "Accrediti                            0,00",
        SitBl(29) + "------------" + SitBl(7) + SitBl(29) + "------------",
        SitBl(28) + "         0,00" + SitBl(35) + "         0,00",
        "", "",
        SitBl(35) + "Situazione Patrimoniale",
        QStringLiteral("Attività                                        Passività"),
        "Crediti verso condomini              0,00       Debiti v/condomini (accrediti)       0,00",
        "Crediti verso fornitori              0,00       " + SitBl(30) + "-----------",
        SitBl(30) + "-----------       " + SitBl(30) + "       0,00",
        SitBl(30) + "       0,00       Pareggio di bilancio                 0,00",
        SitBl(48) + SitBl(30) + "-----------",
        SitBl(48) + SitBl(30) + "       0,00"};
    ASSERT_EQ(r.size(), attese.size());
    for (int i = 0; i < attese.size(); ++i) EXPECT_EQ(r[i], attese[i]) << i;
}

// Surplus and deficit fill the smaller column so that both totals agree: 1000 + 200 - 900 = 300
// goes beside the expenses for 1.200,00, and 800 - 500 = 300 goes beside the receipts for 800. In
// lira the patrimonial part keeps its two decimals.
TEST(SituazioneContabileRighe, SurplusDeficitAndColumnsOfAccountsAndFunds)
{
    struct Caso {
        double incassi, accrediti, spese;
        int16_t euro;
        QStringList contiene;
    };
    const std::vector<Caso> casi = {
        // surplus balances the expenses column
        {1000, 200, 900, 1,
         {SitBl(48) + "Avanzo di gestione" + SitBl(17) + "300,00", SitBl(76) + "     1.200,00"}},
        // deficit balances the receipts column; lira: no decimals in the economic part
        {500, 0, 800, 0,
         {"Disavanzo di gestione                 300", SitBl(28) + "          800",
          "Crediti verso condomini            300,00       Debiti v/condomini (accrediti)       0,00"}},
        // owners paid more than spent: a debt towards them
        {900, 0, 800, 1, {"Debiti verso condomini             100,00"}},
        // a figure wider than its field keeps every digit
        {0, 0, 123456789012.5, 1, {"Totale Spese" + SitBl(16) + "123.456.789.012,50"}},
    };
    for (const Caso& c : casi) {
        gestione_euro = c.euro;
        SituazioneContabile s;
        s.incassi = Currency(c.incassi);
        s.accrediti = Currency(c.accrediti);
        s.spese = Currency(c.spese);
        const QString testo = RigheSituazioneContabile(s).join(QLatin1Char('\n'));
        // The lines are searched as one text, so a fragment may stand anywhere; the blanks written
        // into some fragments are what fixes their column.
        for (const QString& atteso : c.contiene) EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString() << "\n" << testo.toStdString();
    }
    // Plain TEST cases have no fixture to reset the global, so it is put back to euro whatever the
    // last case used.
    gestione_euro = 1;
}

// Accounts sit with the assets and move to the liabilities when negative; funds do the reverse.
// Zero stays on the usual side, as Banca A and Fondo lavori show, and a moved entry loses its
// sign. Suppliers at -50 appear only as a debt, so Banca A follows directly after the owners'
// line.
TEST(SituazioneContabileRighe, AccountsAndFundsGoToOppositeColumnsBySign)
{
    gestione_euro = 1;
    SituazioneContabile s;
    s.fornitori = Currency(-50.0);
    s.conti = {{"Banca A", Currency(0.0)}, {"Banca B", Currency(-20.0)}};
    s.fondi = {{"Fondo lavori", Currency(0.0)}, {"Fondo scoperto", Currency(-5.0)}};
    // The 25 funds of 1 bring the liabilities to 50 + 20 + 0 + 25 = 95; the only asset is the
    // overdrawn fund, 5, which leaves 90 to balance.
    for (int i = 0; i < 25; ++i) s.fondi.push_back({QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')), Currency(1.0)});
    const QStringList r = RigheSituazioneContabile(s);
    // Index 10 is the first entry below the column headings; it is a fixed position here because
    // the economic part is all zero and has its shortest form.
    auto attivo = [&](int i) { return r[10 + i].left(41).trimmed(); };
    auto passivo = [&](int i) { return r[10 + i].mid(48).trimmed(); };
    EXPECT_EQ(attivo(0), QStringLiteral("Crediti verso condomini              0,00"));
    EXPECT_EQ(attivo(1), QStringLiteral("Banca A                              0,00"));
    EXPECT_EQ(attivo(2), QStringLiteral("Fondo scoperto                       5,00"));
    EXPECT_EQ(passivo(1), QStringLiteral("Debiti verso fornitori              50,00"));
    EXPECT_EQ(passivo(2), QStringLiteral("Banca B                             20,00"));
    EXPECT_EQ(passivo(3), QStringLiteral("Fondo lavori                         0,00"));
    EXPECT_EQ(passivo(4 + 24), QStringLiteral("F24                                  1,00")); // no limit of entries
    // assets 5,00 against liabilities 95,00: the assets column balances
    EXPECT_TRUE(r.join('\n').contains(QStringLiteral("Pareggio di bilancio                90,00")));
}

// An amount of a million or more, wider than its 11 characters, keeps every
// digit in both columns and in their totals: the label gives up its end, each
// assets entry is 41 characters and the liabilities stay in their columns.
TEST(SituazioneContabileRighe, AWideAmountKeepsEveryDigitAndTheColumnsInPlace)
{
    gestione_euro = 1;
    SituazioneContabile s;
    s.spese = Currency(1234567.89);
    s.incassi = Currency(0.0);
    s.conti = {{"Conto corrente ordinario presso Banca", Currency(98765432.10)}};
    s.fondi = {{"Fondo riserva straordinaria", Currency(12345678.90)}};
    const QStringList r = RigheSituazioneContabile(s);
    // The heading is found by its text instead of by a fixed row, so the check does not depend on
    // how many lines the economic part takes; if it is missing, indexOf gives -1 and the test
    // stops.
    const qsizetype inizio = r.indexOf(QStringLiteral("Attività                                        Passività"));
    ASSERT_GE(inizio, 0);
    QStringList attivita, passivita;
    for (qsizetype i = inizio + 1; i < r.size(); ++i) {
        const QString riga = r[i];
        EXPECT_EQ(riga.mid(41, 7), SitBl(7)) << riga.toStdString();
        attivita << riga.left(41);
        passivita << riga.mid(48);
    }
    const QString trattini = SitBl(30) + QString(11, QLatin1Char('-'));
    // An amount of 13 characters and one blank leave 27 of the 41 for the label, so the account
    // name stops at "pr". The sum is 1.234.567,89 + 98.765.432,10 = 99.999.999,99. The liabilities
    // run two rows longer, and the assets side fills those with 41 blanks.
    EXPECT_EQ(attivita, (QStringList{QStringLiteral("Crediti verso condomini      1.234.567,89"),
                                     QStringLiteral("Crediti verso fornitori              0,00"),
                                     QStringLiteral("Conto corrente ordinario pr 98.765.432,10"), trattini,
                                     SitBl(28) + QStringLiteral("99.999.999,99"), SitBl(41), SitBl(41)}));
    // The fund name has exactly 27 characters and stays whole. The balancing entry is
    // 99.999.999,99 - 12.345.678,90 = 87.654.321,09, which makes the two totals equal.
    EXPECT_EQ(passivita, (QStringList{QStringLiteral("Debiti v/condomini (accrediti)       0,00"),
                                      QStringLiteral("Fondo riserva straordinaria 12.345.678,90"), trattini,
                                      SitBl(28) + QStringLiteral("12.345.678,90"),
                                      QStringLiteral("Pareggio di bilancio        87.654.321,09"), trattini,
                                      SitBl(28) + QStringLiteral("99.999.999,99")}));
}

class SituazioneArchiviTest : public ::testing::Test {
protected:
    // Folder, codes and dates are globals read by the code under test, so they are set before the
    // archives are created. Only the four archives used by the sums are made.
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir_.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        gestione_euro = 1;
        rec_param = Parametri{};
        rec_condo = DatiCondominio{};
        rec_condo.descrizione = "Condominio Aurora";
        rec_ges = DatiGestione{};
        rec_ges.data_inizio = "20240101";
        rec_ges.data_fine = "20241231";
        data_oggi = QStringLiteral("15/03/2024");
        for (const char* b : {"mc", "sf", "cc", "fon"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(b)), QLatin1String(b)), 0) << b;
    }
    // Closes the archive after each record so that the calculation can open it afresh; a failed
    // ASSERT ends this helper but not the calling test.
    template <class R> static void Metti(const char* breve, const QString& chiave, const R& rec)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0) << breve;
        ASSERT_EQ(Scrivi(h, chiave, rec, 0), 0);
        ChiudiArchivio(h);
    }
    TempDir dir_;
};

TEST_F(SituazioneArchiviTest, SumsByKindAndPrintOfTheLinesShown)
{
    // Each entry is kind, dare and avere. Expenses take avere of kinds 1, 3 and 4: 100 + 20 + 5 =
    // 125. Receipts take dare of 5 and 6, 80 + 10 = 90, and credits dare of 7 and 8, 7 + 3 = 10.
    // Kind 9 enters no sum, and its 999 would show at once if it did.
    const std::vector<std::tuple<int16_t, double, double>> movimenti = {
        {1, 0, 100}, {3, 0, 20}, {4, 0, 5}, {5, 80, 0}, {6, 10, 0}, {7, 7, 0}, {8, 3, 0}, {9, 0, 999}};
    int n = 0;
    for (const auto& [tipo, dare, avere] : movimenti) {
        DatiMovimento m;
        m.data = "20240110";
        m.tipo = tipo;
        m.dare = dare;
        m.avere = avere;
        Metti("mc", QStringLiteral("%1").arg(++n, 8, 10, QLatin1Char('0')), m);
    }
    DatiScadenzaFornitore f1, f2;
    // One record only owes and the other only pays, so the suppliers' figure is the sum over all
    // records of paid minus due: 60 - 100 = -40.
    f1.importo_dovuto = 100;
    f2.importo_pagato = 60;
    Metti("sf", QStringLiteral("00000001"), f1);
    Metti("sf", QStringLiteral("00000002"), f2);
    DatiContoCorrente c;
    c.descrizione = "Banca";
    c.saldo_precedente = 10;
    c.saldo_movimenti = 2.5;
    Metti("cc", QStringLiteral("001"), c);
    DatiFondo fo;
    fo.descrizione = "Fondo";
    fo.saldo_movimenti = -3;
    Metti("fon", QStringLiteral("Fondo"), fo);
    const SituazioneContabile s = CalcolaSituazioneContabile();
    EXPECT_EQ(s.spese, Currency(125.0));
    EXPECT_EQ(s.incassi, Currency(90.0));
    EXPECT_EQ(s.accrediti, Currency(10.0));
    EXPECT_EQ(s.fornitori, Currency(-40.0));
    ASSERT_EQ(s.conti.size(), 1u);
    EXPECT_EQ(s.conti[0].second, Currency(12.5));
    ASSERT_EQ(s.fondi.size(), 1u);
    EXPECT_EQ(s.fondi[0].second, Currency(-3.0));

    StampeRegistrate stampe;
    SITECON w;
    MostraPerClic(&w);
    EXPECT_TRUE(w.List1->item(2)->text().startsWith(QStringLiteral("Incassi Condomini           ")));
    // A row that no calculation could produce is added by hand, so finding it on paper proves that
    // the print takes the list and does not compute the lines again.
    w.List1->addItem(QStringLiteral("riga aggiunta"));
    Clicca(w.Command1);
    ASSERT_EQ(stampe.conta(), 1);
    const QStringList p = stampe.ultima().pagine.at(0).righe();
    ASSERT_GE(p.size(), 12);
    EXPECT_EQ(p[0], QStringLiteral("Condominio Aurora"));
    EXPECT_EQ(p[4], QStringLiteral("Gestione dal 01/01/2024 al 31/12/2024"));
    EXPECT_EQ(p[7], QStringLiteral("Data: 15/03/2024"));
    QStringList tutte;
    // Gathers the lines of every page, because the added row comes last and need not be on the
    // first one.
    for (const auto& pg : stampe.ultima().pagine) tutte << pg.righe();
    EXPECT_TRUE(tutte.contains(QStringLiteral("riga aggiunta"))); // prints what is shown
}

} // namespace zp::test
