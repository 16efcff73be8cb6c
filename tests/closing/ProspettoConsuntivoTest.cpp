// The statement per owner and tenant: the printed lines, the sheet and the
// window that runs the computation first.
#include "closing/FixtureConsuntivo.h"
#include "closing/STACONS1.h"

#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "support/ClicFinestra.h"

namespace zp::test {
namespace {

// Two units: the first with owner and tenant, the second without tenant
// and sold on 01/07/2015 (Bianchi to Neri). Expenses by the date of the
// registration, 70 % owner and 30 % tenant (DueUnitaConSubentro).
class ProspettoConsuntivoTest : public FixtureConsuntivo {
protected:
    // The base SetUp has to run first: it sets the period and creates the archives that the units,
    // registrations and ledger rows below are written to.
    void SetUp() override
    {
        FixtureConsuntivo::SetUp();
        RegistraTutteLeFinestre();
        DueUnitaConSubentro();
        // Dated before the sale of 1 July. Unit 1 bears 600 of the 1000, 420 to the owner and 180
        // to the tenant; unit 2's 400 falls to Bianchi, who still owned it.
        Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Pulizie", 1000);
        // Dated after the sale. Unit 1 bears 300, split 210 and 90, and unit 2's 200 falls to
        // Neri. With the first registration this gives 630 for Rossi and 270 for Verdi.
        Movimento(TipoMovimento_SpesaDaRipartire, "20150801", "Pulizie", 500);
        // A payment is entered in dare, while the expenses are entered in avere. Subject 1 with
        // code 00100 puts it on the owner's row; the next registration uses subject 2 for the
        // tenant.
        Movimento(TipoMovimento_Incasso, "20150401", "", 0, 300, "01001", 1, "00100");
        // The four decimals bring the tenant's expenses to 270 + 12.3456 = 282.3456, a value on
        // which rounding, rounding down and no rounding at all give different results.
        Movimento(TipoMovimento_SpesaIndividuale, "20150401", "", 12.3456, 0, "01001", 2, "00200");
        Scadenza(TipoScadenza_SaldoPrecedenteProprietario, "01001", "00100", 100);
    }
    // Runs the whole computation at each call, so registrations and units that a test adds
    // beforehand are counted. Options other than the split keep their defaults.
    static EsitoConsuntivo Calcola(bool dividi)
    {
        OpzioniConsuntivo o;
        o.dividi_subentri = dividi;
        return CalcolaConsuntivo(o);
    }
    // Reduces the rows to their texts. A page break becomes a marker that takes one position, so
    // the indices used in the tests count breaks as well as printed lines.
    static std::vector<QString> Testi(const std::vector<RigaReport>& r)
    {
        std::vector<QString> t;
        for (const auto& l : r)
            t.push_back(l.nuova_pagina ? QStringLiteral("<pagina>") : l.testo);
        return t;
    }
    // Builds an expected row: 38 columns of name and five amounts of 12 make 98, the width of the
    // rule. Justifying pads but does not cut, so an amount longer than 12 characters makes the row
    // longer instead of losing digits.
    static QString Persona5(const char* nome, std::initializer_list<const char*> importi)
    {
        QString r = QString::fromUtf8(nome).leftJustified(38, u' ');
        for (const char* i : importi)
            r += QString::fromUtf8(i).rightJustified(12, u' ');
        return r;
    }
    const QString titolo = QStringLiteral("Bilancio consuntivo dal 01/01/2015 al 31/12/2015");
};

const QString kIntestazione1Consuntivo =
    QStringLiteral("Unità           Scala Piano Interno     Saldo           Totale      Totale                       ");
const QString kIntestazione2Consuntivo =
    QStringLiteral("Proprietario/Inquilino                  Precedente      Spese       Pagato   Accrediti       Saldo");

TEST_F(ProspettoConsuntivoTest, StampaPerUnitaConSubentroETotali)
{
    const EsitoConsuntivo e = Calcola(true);
    const auto report = ReportConsuntivo(e, true, titolo, NomiPersone());
    const QString regola(98, u'-');
    const std::vector<QString> attese = {
        QStringLiteral("Condominio Aurora"), QStringLiteral("Via Roma 1"), QStringLiteral("Torino"), QString(),
        QString(16, u' ') + titolo, QString(), kIntestazione1Consuntivo, kIntestazione2Consuntivo, regola,
        QStringLiteral("Appartamento 1  A     1     1"),
        Persona5("Rossi Mario", {"100,00", "630,00", "300,00", "0,00", "430,00"}),
        // The tenant's balance is rounded down to the cent, his expenses by the format.
        Persona5("Verdi Luca", {"0,00", "282,35", "0,00", "0,00", "282,34"}), regola,
        QStringLiteral("Appartamento 2  A     1     2"),
        Persona5("Neri Paolo (sub.)", {"0,00", "200,00", "0,00", "0,00", "200,00"}),
        Persona5("Bianchi Anna (prec.)", {"0,00", "400,00", "0,00", "0,00", "400,00"}), regola, QString(),
        Persona5("Totali", {"100,00", "1.512,35", "300,00", "0,00", "1.312,35"})};
    // The balance in the totals is not the sum of the printed balances: 430 + 282,34 + 200 + 400
    // would give 1.312,34, while the unrounded 1312.3456 is printed as 1.312,35.
    EXPECT_EQ(Testi(report), attese);
    EXPECT_TRUE(report[4].grassetto);
    EXPECT_TRUE(report[7].grassetto);
    EXPECT_FALSE(report[8].grassetto);
    EXPECT_FALSE(report[10].grassetto);

    // Without the split the new owner carries everything, without a mark.
    const auto senza = Testi(ReportConsuntivo(Calcola(false), false, titolo, NomiPersone()));
    // Neri gets 400 + 200 = 600, the share dated before the sale included, and the rule follows at
    // once because Bianchi has no row.
    EXPECT_EQ(senza[14], Persona5("Neri Paolo", {"0,00", "600,00", "0,00", "0,00", "600,00"}));
    EXPECT_EQ(senza[15], regola);
}

TEST_F(ProspettoConsuntivoTest, ImportiMaiTagliatiEPagineDopoIlBlocco)
{
    Movimento(TipoMovimento_SpesaIndividuale, "20150401", "", 123456789.12, 0, "01002", 1, "00600");
    // The limit is already passed inside the first block, as 9 heading lines and 4 block lines
    // make 13, yet the break waits for the block to end.
    righe_pagina = 10;
    const auto report = Testi(ReportConsuntivo(Calcola(true), true, titolo, NomiPersone()));
    // 9 lines of headings, a block of 4: the new page comes after the block.
    EXPECT_EQ(report[13], QStringLiteral("<pagina>"));
    const std::vector<QString> pagina = {QStringLiteral("Condominio Aurora"), QStringLiteral("Via Roma 1"),
                                         QStringLiteral("Torino"), QString(), QString(16, u' ') + titolo, QString(),
                                         kIntestazione1Consuntivo, kIntestazione2Consuntivo};
    // The heading repeated on a new page has 8 lines, without the rule that closes it on the first
    // page. The unit's line is therefore at 22 and its new owner's at 23.
    EXPECT_EQ(std::vector<QString>(report.begin() + 14, report.begin() + 22), pagina);
    // 123456789.12 of individual expense plus the 200 allocated after the sale. The amount takes
    // 14 characters, two more than its column, and must still appear whole.
    EXPECT_EQ(report[23], Persona5("Neri Paolo (sub.)", {"0,00", "123.456.989,12", "0,00", "0,00", "123.456.989,12"}));
    // The second block (8 + 4 lines) ends its page too; the totals follow.
    EXPECT_EQ(report[26], QStringLiteral("<pagina>"));
    EXPECT_TRUE(report.back().startsWith(QStringLiteral("Totali")));

    // In a lira period the figures have no decimals.
    gestione_euro = 0;
    const auto lire = Testi(ReportConsuntivo(Calcola(true), true, titolo, NomiPersone()));
    // The lira figures are checked on the first block, which the large expense of unit 2 does not
    // touch; the tenant's 282.3456 shows as 282 in both columns.
    EXPECT_EQ(lire[10], Persona5("Rossi Mario", {"100", "630", "300", "0", "430"}));
    EXPECT_EQ(lire[11], Persona5("Verdi Luca", {"0", "282", "0", "0", "282"}));
    gestione_euro = 1;
}

TEST_F(ProspettoConsuntivoTest, StampaDelSupercondominioConIntestazioneDelloStudio)
{
    rec_param.intestazione_stampe = 1;
    rec_param.intestazione1 = "Studio Bianchi";
    Supercondominio(2);
    // A unit given no table values: it bears no share, but its owner must still get a row of
    // zeros.
    Unita(2, 1, "Negozio", "00300", "");
    const auto report = ReportConsuntivo(Calcola(true), true, titolo, NomiPersone());
    const auto t = Testi(report);
    const QString regola(98, u'-');
    const std::vector<QString> inizio = {QStringLiteral("Studio Bianchi"), QString(), QStringLiteral("Condominio Aurora"),
                                         QStringLiteral("Via Roma 1"), QStringLiteral("Torino"), QString(),
                                         QString(16, u' ') + titolo, QString(), QStringLiteral("Edificio A"),
                                         kIntestazione1Consuntivo, kIntestazione2Consuntivo, regola};
    EXPECT_EQ(std::vector<QString>(t.begin(), t.begin() + 12), inizio);
    EXPECT_TRUE(report[8].grassetto);
    // Building 1's units, then the heading of building 2.
    const std::vector<QString> edificio2 = {QString(), QStringLiteral("Edificio B"), kIntestazione1Consuntivo,
                                            kIntestazione2Consuntivo, regola, QStringLiteral("Negozio         A     1     1"),
                                            Persona5("Bianchi Anna", {"0,00", "0,00", "0,00", "0,00", "0,00"}), regola};
    // The first 20 rows are 12 of heading and two blocks of 4, so building 2 starts at index 20
    // with an empty line. Bianchi has no mark here, since this unit did not change owner.
    EXPECT_EQ(std::vector<QString>(t.begin() + 20, t.begin() + 28), edificio2);
    rec_param = Parametri{};
}

TEST_F(ProspettoConsuntivoTest, FoglioConRighePerPersonaESegni)
{
    const EsitoConsuntivo e = Calcola(true);
    FoglioModello& f = Inizia_foglio();
    // The value returned is the row of the totals, checked below against the text in that row.
    const int totali = FoglioConsuntivo(f, e, true, titolo, NomiPersone());
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("Condominio Aurora  ") + titolo);
    EXPECT_EQ(f.Testo(3, 1), QStringLiteral("Unità"));
    EXPECT_EQ(f.Testo(3, 10), QString());
    EXPECT_EQ(f.Testo(4, 6), QStringLiteral("Ripartite"));
    EXPECT_EQ(f.Testo(4, 10), QStringLiteral("Saldo"));
    EXPECT_EQ(f.Testo(5, 1), QStringLiteral("Appartamento 1"));
    EXPECT_EQ(f.Testo(6, 1), QStringLiteral("Rossi Mario"));
    // Columns 5 to 10. Unlike the printed statement, the sheet keeps allocated and individual
    // expenses in separate columns, 6 and 7; the balance is 100 + 630 - 300 = 430.
    const double proprietario[] = {100, 630, 0, 300, 0, 430};
    for (int c = 0; c < 6; ++c)
        EXPECT_DOUBLE_EQ(f.Numero(6, 5 + c), proprietario[c]) << c;
    EXPECT_DOUBLE_EQ(f.Numero(7, 7), 12.3456);
    EXPECT_DOUBLE_EQ(f.Numero(7, 10), 282.3456); // not rounded in the sheet
    EXPECT_EQ(f.Testo(9, 1), QStringLiteral("Neri Paolo (subentro 01/07/2015)"));
    EXPECT_EQ(f.Testo(10, 1), QStringLiteral("Bianchi Anna (precedente prop.)"));
    EXPECT_EQ(totali, 12);
    EXPECT_EQ(f.Testo(12, 1), QStringLiteral("Totali"));
    // The allocated total of 1500 is the two registrations, 1000 and 500, shared out in full; the
    // balance is 100 + 1500 + 12.3456 - 300.
    const double somme[] = {100, 1500, 12.3456, 300, 0, 1312.3456};
    for (int c = 0; c < 6; ++c)
        EXPECT_DOUBLE_EQ(f.Numero(12, 5 + c), somme[c]) << c;
}

TEST_F(ProspettoConsuntivoTest, FoglioDelSupercondominioConEdificioUnoVuoto)
{
    Supercondominio(2);
    Unita(2, 1, "Negozio", "00300", "");
    const EsitoConsuntivo e = Calcola(true);
    EsitoConsuntivo solo_b;
    // Keeps just the last unit, the shop of building 2, so that building 1 reaches the sheet with
    // no units.
    solo_b.unita.push_back(e.unita.back());
    FoglioModello& f = Inizia_foglio();
    const int totali = FoglioConsuntivo(f, solo_b, true, titolo, NomiPersone());
    // A building without units still gets its name and column headings, which moves building 2
    // down to row 7.
    EXPECT_EQ(f.Testo(3, 1), QStringLiteral("Edificio A"));
    EXPECT_EQ(f.Testo(4, 10), QStringLiteral("Totale"));
    EXPECT_EQ(f.Testo(5, 10), QStringLiteral("da pagare"));
    EXPECT_EQ(f.Testo(7, 1), QStringLiteral("Edificio B"));
    EXPECT_EQ(f.Testo(8, 1), QStringLiteral("Unità"));
    EXPECT_EQ(f.Testo(10, 1), QStringLiteral("Negozio"));
    EXPECT_EQ(f.Testo(11, 1), QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(f.Testo(12, 1), QString()); // no tenant, nothing to show: no row
    EXPECT_EQ(totali, 13);
}

TEST_F(ProspettoConsuntivoTest, FinestraDalMenuStampaOFoglio)
{
    Esegui_comando(QStringLiteral("cmf1"));
    auto* w = qobject_cast<STACONS1*>(Finestra(QStringLiteral("STACONS1")));
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    // The window proposes the title from the period, and the split between old and new holders
    // starts ticked.
    EXPECT_EQ(w->Text1->text(), titolo);
    EXPECT_TRUE(w->Check1->isChecked());
    EXPECT_EQ(w->Label2->text(), AvvisoTempoConsuntivo());
    ASSERT_FALSE(w->Check10->isChecked());
    // Check10 and Check3 exclude each other: ticking one disables the other, and clearing it
    // enables the other again.
    Clicca(w->Check10);
    EXPECT_TRUE(w->Check10->isChecked());
    EXPECT_FALSE(w->Check3->isEnabled());
    Clicca(w->Check10);
    EXPECT_FALSE(w->Check10->isChecked());
    EXPECT_TRUE(w->Check3->isEnabled());
    EXPECT_FALSE(w->Check3->isChecked());

    // With neither box ticked, the statement goes straight to the printer, which counts one print.
    Clicca(w->Command1);
    ASSERT_EQ(stampe.conta(), 1);
    EXPECT_EQ(w->ProgressBar1->maximum(), 4);
    EXPECT_EQ(w->ProgressBar1->value(), 0);
    // The window has run the computation and stored its shares in the unit's record: Bianchi's 400
    // appears there because the split was ticked.
    EXPECT_DOUBLE_EQ(LeggiUnita("01002").ripartite_prec_proprietario, 400);
    EXPECT_TRUE(messaggi.testi().isEmpty());

    Clicca(w->Check3);
    EXPECT_TRUE(w->Check3->isChecked());
    EXPECT_FALSE(w->Check10->isEnabled());
    Clicca(w->Command1);
    // With Check3 ticked the result goes to the sheet, so the count of prints stays at one.
    EXPECT_EQ(stampe.conta(), 1);
    EXPECT_EQ(F1Book1().Testo(9, 1), QStringLiteral("Neri Paolo (subentro 01/07/2015)"));
}

} // namespace
} // namespace zp::test
