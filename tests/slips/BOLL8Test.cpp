// The summary slip: which instalments of a person fall in the period, the
// checks of "&Stampa", the text-grid slip with its list and total, the
// visual and postal slips.
#include "FixturePersone.h"

#include "slips/BOLL8.h"
#include "slips/ScadenzePersona.h"
#include "support/ClicFinestra.h"
#include "support/SpiaAvanzamento.h"

#include <QCheckBox>
#include <QPushButton>

namespace zp::test {
namespace {

// Seeds a small archive of three people, then drives the dialog as a user would: the tests fill
// its fields, mostly through Periodo, click Command1 and read the outcome from recorders of
// messages and print jobs. The first test skips the dialog and calls the selection functions
// directly. The message and print recorders are created before the dialog, so they are in place
// for the click and are destroyed after it. Some tests also read the global boll_ variables, which
// after a run still hold the last person printed.
class BOLL8Test : public FixturePersone {
protected:
    // The rows are chosen so that a wrong selection changes a figure. In the first quarter Rossi
    // keeps keys 10 and 12, 150,50 + 1.234.567,89 = 1.234.718,39; letting in the paid key 11 would
    // give 1.234.868,89. Tests that add rows use keys from 1000 up and person codes from 100 up,
    // clear of these.
    void SetUp() override
    {
        FixturePersone::SetUp();
        MettiPersona(QStringLiteral("00001"), "Rossi Mario");
        MettiPersona(QStringLiteral("00002"), "Bianchi Anna");
        MettiPersona(QStringLiteral("00003"), "Verdi Luca");
        MettiUnita({"01001", "00001", "00002"}, "Appartamento");
        MettiUnita({"01002", "00003"}, "Negozio");
        // Rossi: three instalments in the first quarter, one paid, one later.
        MettiScadenza(QStringLiteral("00000010"), "00001", "01001", "20240131", 150.5, "Rata 1 preventivo");
        MettiScadenza(QStringLiteral("00000011"), "00001", "01001", "20240229", 150.5, "Rata 2 preventivo", 1, 1);
        MettiScadenza(QStringLiteral("00000012"), "00001", "01001", "20240331", 1234567.89, "Rata 3 preventivo");
        MettiScadenza(QStringLiteral("00000013"), "00001", "01001", "20240430", 150.5, "Rata 4 preventivo");
        // Bianchi: one instalment on the first day of the period.
        MettiScadenza(QStringLiteral("00000020"), "00002", "01001", "20240101", 80, "Rata 1 inquilino");
        // Verdi: nothing to pay in the period.
        MettiScadenza(QStringLiteral("00000030"), "00003", "01002", "20240115", 99, "Compensata",
                      TipoScadenza_RataPreventivo + TipoScadenza_Compensata);
        // The total stands above and below the list, so it must be known before the first list row
        // is printed. The "[01]" after "[50]" lies in positions the list row covers, which is why
        // no expected row ends with the person's name.
        MettiModuloTesto(QStringLiteral("Riepilogo"),
                         {QStringLiteral("[01]..........................| [20]......"),
                          QStringLiteral("Totale: [51]......"),
                          QStringLiteral("  [50] [01]"),
                          QStringLiteral("Totale: [51]......")},
                         120);
        MettiModuloTesto(QStringLiteral("Senza elenco"), {QStringLiteral("[01] [51]")});
        MettiModuloVisuale(QStringLiteral("Visuale"), 3);
    }

    // Dates go in as the window shows them, dd/mm/yyyy, while Cerca_scadenze takes yyyymmdd. A
    // visual form must be named with its leading underscore, as the combo lists it.
    static void Periodo(BOLL8& f, const QString& dal, const QString& al, const QString& modulo)
    {
        f.Text1()->ImpostaTesto(dal);
        f.Text2()->ImpostaTesto(al);
        // findText gives -1 for a name not in the list, and setCurrentIndex(-1) leaves no form
        // selected; tests pass QString() to get that state.
        f.combo2()->setCurrentIndex(f.combo2()->findText(modulo));
    }

    // The "[50]" line of an instalment at column 3.
    static QString RigaElenco(const QString& data, const QString& importo, const QString& causale,
                              const QString& unita, const QString& interno, const QString& numero)
    {
        // After the two blanks the row is 10+10+1+41+16+6+8+7 = 99 characters. The justifying
        // calls pad but do not cut, so "1.234.567,89" takes 12 places instead of 10 and moves the
        // rest two columns right.
        return QStringLiteral("  ") + data + importo.rightJustified(10) + QStringLiteral(" ") + causale.leftJustified(41)
               + unita.leftJustified(16) + QStringLiteral("A     ") + interno.leftJustified(8) + numero.rightJustified(7);
    }
};

TEST_F(BOLL8Test, ThePeriodTakesUnpaidInstalmentsDueWithinItsDates)
{
    // The keys are compared as lists, so their order counts as well as their presence.
    struct Caso {
        const char* persona;
        const char* dal;
        const char* al;
        QStringList chiavi;
    } casi[] = {
        // The paid one stays out; both ends are inside.
        {"00001", "20240131", "20240331", {"00000010", "00000012"}},
        {"00001", "20240101", "20241231", {"00000010", "00000012", "00000013"}},
        {"00002", "20240101", "20240101", {"00000020"}},
        // A period whose start follows its end takes nothing.
        {"00001", "20240430", "20240101", {}},
        // A row netted against a previous credit never counts.
        {"00003", "20240101", "20241231", {}},
        {"09999", "20240101", "20241231", {}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Cerca_scadenze(QString::fromLatin1(c.persona), QString::fromLatin1(c.dal), QString::fromLatin1(c.al)),
                  c.chiavi)
            << c.persona << " " << c.dal;
    // Rows without an amount due (payments) or of the kinds 9 and above.
    DatiScadenza r;
    r.addebito = 10;
    // The due date stays inside the period for all the rows below, leaving the kind, the amount
    // due and the paid flag to decide.
    r.data_scadenza = "20240115";
    struct Riga {
        int16_t tipo;
        double addebito;
        int16_t saldata;
        bool presa;
    } righe[] = {{1, 10, 0, true}, {8, 10, 0, true}, {9, 10, 0, false}, {4, 0, 0, false}, {2, 10, 1, false}};
    // One record serves all the rows; each turn sets all three deciding fields, so nothing carries
    // over from the row before.
    for (const Riga& x : righe) {
        r.tipo = x.tipo;
        r.addebito = x.addebito;
        r.saldata = x.saldata;
        EXPECT_EQ(Scadenza_da_pagare(r, QStringLiteral("20240101"), QStringLiteral("20240131")), x.presa) << x.tipo;
    }
}

TEST_F(BOLL8Test, OpensWithTodayTheFormsOneCopyAndEveryPersonByName)
{
    BOLL8 f;
    MostraPerClic(&f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Stampa bollettino riepilogativo"));
    EXPECT_EQ(f.Text6()->Testo(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(f.combo2()->itemText(0), QStringLiteral("_Visuale"));
    EXPECT_EQ(f.Combo3()->currentText(), QStringLiteral("1"));
    ASSERT_EQ(f.Combo4()->count(), 3);
    // The items are codes but the order is that of the names: 00002 comes before 00001 because
    // Bianchi precedes Rossi.
    EXPECT_EQ(f.Combo4()->itemText(0), QStringLiteral("00002")); // Bianchi Anna
    EXPECT_TRUE(f.Combo4()->isHidden());
    // The postal slip needs no form: ticking it clears the choice.
    f.combo2()->setCurrentIndex(1);
    // A form is selected just before this click, so the -1 below is the effect of ticking and not
    // a leftover starting state.
    Clicca(f.Check95());
    EXPECT_EQ(f.combo2()->currentIndex(), -1);
}

TEST_F(BOLL8Test, TheChecksOfStampaComeInOrderAndPrintNothing)
{
    // Each case has a single thing wrong, so its message can be traced to that one check.
    // 31/02/2024 is complete but no real day, and is refused with the same text as an unfilled
    // date.
    struct Caso {
        const char* dal;
        const char* al;
        QString modulo;
        QString messaggio;
    } casi[] = {
        {"__/__/____", "31/03/2024", QStringLiteral("Riepilogo"), QStringLiteral("La data inserita non è valida")},
        {"01/01/2024", "31/02/2024", QStringLiteral("Riepilogo"), QStringLiteral("La data inserita non è valida")},
        {"01/01/2024", "31/03/2024", QString(), QStringLiteral("Non è stato inserito il modulo di stampa")},
        {"01/01/2024", "31/03/2024", QStringLiteral("Senza elenco"),
         QStringLiteral("Il modulo di stampa selezionato non include il codice [50] indispensabile per la stampa di "
                        "più scadenze dello stesso nominativo")},
    };
    for (const Caso& c : casi) {
        // New recorders for each case keep the counts below from including earlier cases.
        MessaggiRegistrati m;
        StampeRegistrate stampe;
        BOLL8 f;
        MostraPerClic(&f);
        Periodo(f, QString::fromLatin1(c.dal), QString::fromLatin1(c.al), c.modulo);
        Clicca(f.Command1());
        ASSERT_EQ(m.conta(), 1) << c.dal << c.modulo.toStdString();
        EXPECT_EQ(m.ultimo().testo, c.messaggio);
        // With the form that lacks "[50]" this also shows that the form is refused before the run
        // starts: Bianchi comes first and has only one instalment, yet her slip is not printed
        // either.
        EXPECT_EQ(stampe.conta(), 0);
    }
}

TEST_F(BOLL8Test, ATextGridSlipListsThePersonsInstalmentsWithTheirTotalAboveAndBelow)
{
    MessaggiRegistrati m;
    StampeRegistrate stampe;
    BOLL8 f;
    MostraPerClic(&f);
    Periodo(f, QStringLiteral("01/01/2024"), QStringLiteral("31/03/2024"), QStringLiteral("Riepilogo"));
    Clicca(f.Command1());
    EXPECT_TRUE(m.vuoto()) << m.testi().join('|').toStdString();
    // Both persons go out as pages of one job, unlike the visual and postal slips, where each
    // person and copy adds to the count.
    ASSERT_EQ(stampe.conta(), 1);
    const std::vector<QStringList> pagine = PagineStampate(stampe);
    // An ASSERT, because the lines below index pages 0 and 1.
    ASSERT_EQ(pagine.size(), 2u); // Bianchi, then Rossi; Verdi has nothing
    EXPECT_EQ(pagine[0], (QStringList{QStringLiteral("Bianchi Anna").leftJustified(30) + QStringLiteral("| 15/03/2024"),
                                      QStringLiteral("Totale:      80,00"),
                                      RigaElenco(QStringLiteral("01/01/2024"), QStringLiteral("80,00"),
                                                 QStringLiteral("Rata 1 inquilino"), QStringLiteral("Appartamento"),
                                                 QStringLiteral("001"), QStringLiteral("20")),
                                      QStringLiteral("Totale:      80,00")}));
    // The total above the list is this slip's, and a figure wider than its
    // column keeps every digit.
    EXPECT_EQ(pagine[1], (QStringList{QStringLiteral("Rossi Mario").leftJustified(30) + QStringLiteral("| 15/03/2024"),
                                      QStringLiteral("Totale: 1.234.718,39"),
                                      RigaElenco(QStringLiteral("31/01/2024"), QStringLiteral("150,50"),
                                                 QStringLiteral("Rata 1 preventivo"), QStringLiteral("Appartamento"),
                                                 QStringLiteral("001"), QStringLiteral("10")),
                                      RigaElenco(QStringLiteral("31/03/2024"), QStringLiteral("1.234.567,89"),
                                                 QStringLiteral("Rata 3 preventivo"), QStringLiteral("Appartamento"),
                                                 QStringLiteral("001"), QStringLiteral("12")),
                                      QStringLiteral("Totale: 1.234.718,39")}));
}

TEST_F(BOLL8Test, AnEmptyPeriodPrintsNothingAndSaysNothing)
{
    MessaggiRegistrati m;
    StampeRegistrate stampe;
    BOLL8 f;
    MostraPerClic(&f);
    // Both dates are valid by themselves, so the date check lets them through; the reversed period
    // simply selects no one.
    Periodo(f, QStringLiteral("01/06/2024"), QStringLiteral("01/01/2024"), QStringLiteral("Riepilogo"));
    Clicca(f.Command1());
    EXPECT_EQ(stampe.conta(), 0);
    EXPECT_TRUE(m.vuoto());
}

TEST_F(BOLL8Test, VisualAndPostalSlipsFillTheBufferPerPersonAndCopy)
{
    MessaggiRegistrati m;
    {
        StampeRegistrate stampe;
        BOLL8 f;
        MostraPerClic(&f);
        Periodo(f, QStringLiteral("01/01/2024"), QStringLiteral("31/03/2024"), QStringLiteral("_Visuale"));
        f.Combo3()->setCurrentText(QStringLiteral("2"));
        Clicca(f.Command1());
        // Two persons by two copies make four jobs, in the order Bianchi, Bianchi, Rossi, Rossi;
        // index 2 is therefore Rossi's first copy.
        ASSERT_EQ(stampe.conta(), 4);
        const QStringList rossi = PagineStampate(stampe)[2];
        EXPECT_TRUE(rossi.contains(QStringLiteral("Rossi Mario")));
        EXPECT_TRUE(rossi.contains(QStringLiteral("1.234.718,39")));
        // The buffer is refilled for each person, so these globals describe Rossi, the last one.
        // EXPECT_EQ compares doubles exactly: the sum has to give the very same value as the
        // literal.
        EXPECT_EQ(boll_totale, 1234718.39);
        // The rows count from 1: Rossi's second instalment in the period is key 00000012, stored
        // as the number 12.
        EXPECT_EQ(boll_numero[2], 12.0);
        EXPECT_EQ(boll_data_emissione, QStringLiteral("15/03/2024"));
    }
    {
        // The first recorder and dialog ended with their block, so this count starts from zero,
        // while the message recorder spans both runs and is checked once at the end.
        StampeRegistrate stampe;
        BOLL8 f;
        MostraPerClic(&f);
        Periodo(f, QStringLiteral("01/01/2024"), QStringLiteral("31/03/2024"), QString());
        Clicca(f.Check95());
        Clicca(f.Command1());
        ASSERT_EQ(stampe.conta(), 2);
        const QStringList testi = PagineStampate(stampe)[0];
        EXPECT_TRUE(testi.join(QLatin1Char('\n')).contains(QStringLiteral("ESTRATTO CONTO IMPORTI DA PAGARE")));
        EXPECT_TRUE(testi.join(QLatin1Char('\n')).contains(QStringLiteral("Bianchi Anna")));
    }
    EXPECT_TRUE(m.vuoto());
}

// A run over many persons shows the hourglass only, no progress window.
TEST_F(BOLL8Test, ALongRunShowsNoProgressWindow)
{
    // Codes 00100 to 00159 and keys 00002000 to 00002059, one instalment of 10 each, all due
    // inside the period.
    for (int i = 0; i < 60; ++i) {
        const QString codice = QStringLiteral("%1").arg(100 + i, 5, 10, QLatin1Char('0'));
        MettiPersona(codice, "Persona " + std::to_string(i));
        MettiScadenza(QStringLiteral("%1").arg(2000 + i, 8, 10, QLatin1Char('0')), codice.toStdString(), "01002",
                      "20240201", 10, "Rata");
    }
    MessaggiRegistrati m;
    StampeRegistrate stampe;
    BOLL8 f;
    MostraPerClic(&f);
    Periodo(f, QStringLiteral("01/01/2024"), QStringLiteral("31/03/2024"), QString());
    Clicca(f.Check95());
    // Set up after the dialog is shown and right before the click, so that it watches the print
    // run alone.
    SpiaAvanzamento avanzamento;
    Clicca(f.Command1());
    EXPECT_TRUE(m.vuoto()) << m.testi().join('|').toStdString();
    // The 60 new persons plus Bianchi and Rossi; Verdi still has only the netted row, which gives
    // no slip.
    EXPECT_EQ(stampe.conta(), 62);
    EXPECT_FALSE(avanzamento.Vista());
}

TEST_F(BOLL8Test, MoreThanAHundredInstalmentsFillTheFirstHundredAfterAWarning)
{
    // Days run from 1 to 28 so that each date exists in its month: i = 0 is 20240501, i = 28 is
    // 20240601 and i = 100 is 20240817.
    for (int i = 0; i < 101; ++i)
        MettiScadenza(QStringLiteral("%1").arg(1000 + i, 8, 10, QLatin1Char('0')), "00003", "01002",
                      QStringLiteral("2024%1%2").arg(5 + i / 28, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10,
                                                                                            QLatin1Char('0')).toStdString(),
                      1, "Rata");
    MessaggiRegistrati m;
    StampeRegistrate stampe;
    BOLL8 f;
    MostraPerClic(&f);
    // The period starts after the last SetUp instalment, 20240430, so Verdi alone has something to
    // pay and one slip is expected.
    Periodo(f, QStringLiteral("01/05/2024"), QStringLiteral("31/12/2024"), QStringLiteral("_Visuale"));
    Clicca(f.Command1());
    // The whole list is compared, so a second warning would fail the test as well.
    EXPECT_EQ(m.messaggi(), (std::vector<MessaggioRegistrato>{
                                {QStringLiteral("Superato il numero di righe stampabili per il modulo tipo 2"), 48,
                                 QString()}}));
    EXPECT_EQ(stampe.conta(), 1);
    // 101 rows of 1 each give 100, not 101: the row left out of the slip is left out of its total
    // too.
    EXPECT_EQ(boll_totale, 100.0);
    EXPECT_EQ(boll_importo[100], 1.0);
}

TEST_F(BOLL8Test, ThePauseComesBeforeEachCopyAndCanStopTheRun)
{
    MessaggiRegistrati m;
    StampeRegistrate stampe;
    BOLL8 f;
    MostraPerClic(&f);
    Periodo(f, QStringLiteral("01/01/2024"), QStringLiteral("31/03/2024"), QStringLiteral("Riepilogo"));
    f.Combo3()->setCurrentText(QStringLiteral("3"));
    f.Check1()->setChecked(true);
    // Bianchi: OK, "Annulla" and No, OK; Rossi: "Annulla" and Yes.
    m.rispondi({6, 7, 7, 6, 7, 6});
    // The answers must be queued before this click, which uses them up in order. Answering No to
    // stopping still prints the copy: Bianchi's second copy takes two answers and comes out like
    // the other two.
    Clicca(f.Command1());
    // 1 + 2 + 1 messages for Bianchi's three copies and 2 for Rossi's first, where the Yes ends
    // the run before he gets any page.
    EXPECT_EQ(m.conta(), 6);
    // Each copy a print job of its own.
    EXPECT_EQ(stampe.conta(), 3);
}

} // namespace
} // namespace zp::test
