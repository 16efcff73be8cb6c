// The supplier card and statement, the unpaid items, the payment
// situations, the yearly amounts and the supplier list.
#include "FixtureFornitori.h"

#include "mainwindow/Comandi.h"
#include "mainwindow/Finestre.h"
#include "mainwindow/MDIForm1.h"
#include "output/Foglio.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "suppliers/SITSCAFF.h"
#include "suppliers/SITSCAFF2.h"
#include "suppliers/SITSCAFF3.h"
#include "suppliers/STAFORN.h"
#include "suppliers/STAFORN2.h"
#include "suppliers/STECFF.h"
#include "suppliers/SituazioniFornitori.h"
#include "suppliers/VISFORN.h"
#include "storage/Oggi.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

#include <QTabBar>

namespace zp::test {
namespace {

using SituazioniFornitori = FornitoriTest;

// Turns a printed document into one string per element. A page break takes a place of its own as
// "<pagina>", so the indexes and sizes checked in the tests below count breaks as well as lines.
QStringList Testi(const Documento& d)
{
    QStringList t;
    for (const ElementoDocumento& e : d)
        t << (e.nuova_pagina ? QStringLiteral("<pagina>") : e.testo);
    return t;
}

// Builds a ledger row in memory, without touching an archive. The amounts come in the order paid,
// then due, and the supplier is fixed to 00001; the walk takes the rows in the order of the
// vector, so a test can put the dates out of order.
RigaLedger R(const char* chiave, const char* data, double pagato, double dovuto)
{
    RigaLedger r;
    r.chiave = QString::fromLatin1(chiave);
    r.riga.codice_fornitore = "00001";
    r.riga.data = data;
    r.riga.descrizione = "Riga";
    r.riga.importo_pagato = pagato;
    r.riga.importo_dovuto = dovuto;
    return r;
}

// The dates run 10/01, 20/04, 01/02 and 01/05, so the walk has to step over the second row and
// still reach the third. A walk that stopped at the first date past the limit would lose the 100
// of row "3".
TEST_F(SituazioniFornitori, TheStatementWalkSkipsLaterRowsInsteadOfStopping)
{
    // A full payment dated after the limit stands among its item's rows.
    const std::vector<RigaLedger> righe = {R("1", "20240110", 0, 300), R("2", "20240420", 300, 0),
                                           R("3", "20240201", 0, 100), R("4", "20240501", 0, 7)};
    // The balance is paid minus due, so what is owed to the supplier comes out negative: rows "1"
    // and "3" give 0 - 300 - 100 = -400.
    const EstrattoFornitore fino = PercorriEstratto(righe, QStringLiteral("20240315"));
    ASSERT_EQ(fino.righe.size(), 2u);
    EXPECT_EQ(fino.righe[1].chiave, QStringLiteral("3"));
    EXPECT_EQ(fino.saldo, Currency(-400));
    // An empty limit lets all the rows in, whatever their date: 300 paid less 300 + 100 + 7 due
    // gives -107.
    EXPECT_EQ(PercorriEstratto(righe, QString()).saldo, Currency(-107));
    // A row dated on the limit is included.
    EXPECT_EQ(PercorriEstratto(righe, QStringLiteral("20240420")).righe.size(), 3u);

    // Pairs a balance with the caption of the card on screen (scheda) and with the whole total
    // line of the printed statement (stampa).
    struct Caso {
        double saldo;
        const char* scheda;
        const char* stampa;
    };
    // The formatting reads this global: at 1 amounts carry two decimals, at 0 none. It must be set
    // before the functions that format amounts are called.
    gestione_euro = 1;
    // The two functions agree on the side of a balance except at zero, where the card says "a
    // credito" and the print "a debito". The amount is printed without its sign, since the caption
    // already tells the side: -150 gives "Totale a credito: 150,00".
    for (const Caso& c : {Caso{150, "Totale a debito:", "Totale a debito: 150,00"},
                          Caso{0, "Totale a credito:", "Totale a debito: 0,00"},
                          Caso{-150, "Totale a credito:", "Totale a credito: 150,00"}}) {
        EXPECT_EQ(DidascaliaSchedaFornitore(Currency(c.saldo)), QString::fromUtf8(c.scheda));
        EXPECT_EQ(TotaleEstrattoFornitore(Currency(c.saldo)), QString::fromUtf8(c.stampa));
    }
    gestione_euro = 0;
    EXPECT_EQ(TotaleEstrattoFornitore(Currency(0)), QStringLiteral("Totale a debito: 0"));
}

// The line has fixed columns: 10 characters of date, a space, 40 of description, then 12 each for
// paid and due, right-aligned. An amount of zero is left as 12 blanks rather than printed as 0.
TEST_F(SituazioniFornitori, StatementLinesKeepEveryFigureWhole)
{
    DatiScadenzaFornitore r;
    r.data = "20240110";
    r.descrizione = "Fattura";
    gestione_euro = 0;
    r.importo_dovuto = 1234567;
    // "10/01/2024 Fattura" is 18 characters and 33 blanks bring it to 51, where the amounts start.
    // The first 12 blanks after that are the paid column, which is zero here.
    EXPECT_EQ(RigaEstrattoFornitore(r).toStdString(),
              "10/01/2024 Fattura" + std::string(33, ' ') + std::string(12, ' ') + "   1.234.567");
    gestione_euro = 1;
    r.importo_dovuto = 0;
    r.importo_pagato = 1234.5;
    // Cutting at 51 drops the date and description, so what is compared is the paid column
    // followed by the blank due column.
    EXPECT_EQ(RigaEstrattoFornitore(r).mid(51).toStdString(), "    1.234,50" + std::string(12, ' '));
    // Wider than its column: printed whole, the line grows.
    r.importo_pagato = 12345678901.25;
    // The figure takes 17 characters in a column of 12. Cutting it to fit would print a wrong
    // amount, so alignment gives way instead.
    EXPECT_TRUE(RigaEstrattoFornitore(r).contains(QStringLiteral("12.345.678.901,25")));
}

TEST_F(SituazioniFornitori, TheStatementBreaksPagesAfterTheLineCount)
{
    // The page length and the optional heading are globals read while the document is built, so
    // they are set before DocumentoEstrattoFornitore is called.
    righe_pagina = 20;
    rec_param.intestazione_stampe = 1;
    rec_param.intestazione1 = "Studio Neri";
    std::vector<RigaLedger> righe;
    for (int i = 0; i < 12; ++i)
        righe.push_back(R("1", "20240110", 0, 10));
    // The rows all share the key "1" and the walk still counts them one by one: 12 rows of 10 due
    // give the 120,00 in the total below.
    const EstrattoFornitore e = PercorriEstratto(righe, QString());
    const QStringList t = Testi(DocumentoEstrattoFornitore(QStringLiteral("Idraulica"), e));
    EXPECT_EQ(t[0], QStringLiteral("Studio Neri"));
    EXPECT_EQ(t[1], QString());
    EXPECT_EQ(t[2], QStringLiteral("Condominio Aurora"));
    EXPECT_EQ(t[7], QStringLiteral("ESTRATTO CONTO: Idraulica"));
    EXPECT_EQ(t[10], IntestazioneEstrattoFornitore);
    // 12 rows fill the first page: the total stands alone on the next.
    EXPECT_EQ(t[23], QStringLiteral("<pagina>"));
    // Elements 0 to 10 are headings, 11 to 22 the rows and 23 the break. The headings are not
    // repeated on a page that holds just the total; an empty line comes before it as usual.
    EXPECT_EQ(t.mid(24), (QStringList{QString(), QStringLiteral("Totale a credito: 120,00")}));
}

// The rows up to 31/05/2024 are an invoice of 300 and its payment of 300, so the balance is zero
// and takes the "a debito" caption of the print. The row of 01/06 falls after the day typed and
// must not add its 5.
TEST_F(SituazioniFornitori, StecffPrintsTheChosenSupplierUpToTheDay)
{
    Fornitore("00001", "Idraulica");
    Riga("00000001", "00001", "20240110", "Fattura", 0, 300);
    Riga("00000002", "00001", "20240110", "Pagamento Fattura", 300, 0, 2, 1);
    Riga("00000003", "00001", "20240601", "Dopo", 0, 5);
    STECFF w;
    MostraPerClic(&w);
    EXPECT_TRUE(w.Estratto().empty()); // no supplier chosen
    ScegliDallElenco(w.Combo1, QStringLiteral("Idraulica"));
    // Estratto() takes the last day from this box when it is called, so the date has to be typed
    // before the document is asked for.
    utente::Sostituisci(w.Text2, QStringLiteral("31/05/2024"));
    const QStringList t = Testi(w.Estratto());
    EXPECT_EQ(t.last(), QStringLiteral("Totale a debito: 0,00"));
    // The heading switch is not turned on in this test, so there are 9 heading lines here against
    // the 11 of the page break test.
    EXPECT_EQ(t.size(), 9 + 2 + 2); // headings, two rows, empty line and total
    // The button sends the statement to the printer, which the fixture records instead of
    // printing; one click must give one print.
    Clicca(w.Command1);
    EXPECT_EQ(stampe.conta(), 1);
}

TEST_F(SituazioniFornitori, VisfornShowsTheLedgerUpToTodayOrWhole)
{
    // The card cuts the ledger at today's date, so the day is fixed: the rows then fall before it,
    // on it and one day after it.
    ImpostaOggi(QDate(2024, 3, 15));
    Fornitore("00001", "Idraulica");
    // This supplier is written directly as a record because the test needs a telephone number to
    // find again on the card.
    DatiFornitore f;
    f.nominativo = "Vetreria";
    f.telefono = "011 555";
    Scrivi1(QStringLiteral("ff"), QStringLiteral("00002"), f);
    Riga("00000001", "00001", "20240110", "Fattura", 0, 300);
    Riga("00000002", "00001", "20240315", "Oggi", 150, 0);
    Riga("00000003", "00001", "20240316", "Domani", 0, 0);
    VISFORN w;
    MostraPerClic(&w);
    ASSERT_EQ(w.Combo1->count(), 2);
    ScegliDallElenco(w.Combo1, QStringLiteral("Idraulica"));
    // Today's own row is included and tomorrow's is not. The balance is 150 - 300 = -150, shown as
    // a credit of 150,00.
    EXPECT_EQ(w.Grid1->rowCount(), 2);
    EXPECT_EQ(w.Label30->text(), QStringLiteral("Totale a credito:"));
    EXPECT_EQ(w.Label20->text(), QStringLiteral("150,00"));
    // The options are on the "Contabile" tab.
    QTabBar* schede = w.TabPro1->tabBar();
    // The option can be clicked just when its page is in front, so the tab is clicked first, at
    // its centre.
    utente::Clic(schede, schede->tabRect(2).center());
    Clicca(w.Option1);
    ASSERT_EQ(w.Grid1->rowCount(), 3);
    // The third row has neither a paid nor a due amount, and zero amounts leave their cells empty
    // as in the printed statement.
    EXPECT_TRUE(w.Grid1->item(2, 2)->text().isEmpty());
    EXPECT_TRUE(w.Grid1->item(2, 3)->text().isEmpty());
    // Changing supplier must replace all that the card shows. Vetreria has no rows, so the grid is
    // emptied and the total goes back to zero, which the card captions as credit.
    ScegliDallElenco(w.Combo1, QStringLiteral("Vetreria"));
    EXPECT_EQ(w.Label17->text(), QStringLiteral("011 555"));
    EXPECT_EQ(w.Grid1->rowCount(), 0);
    EXPECT_EQ(w.Label30->text(), QStringLiteral("Totale a credito:"));
    EXPECT_EQ(w.Label20->text(), QStringLiteral("0,00"));
    // A null date takes the place of the day fixed at the top, so that 15/03/2024 does not carry
    // over to the tests that follow.
    ImpostaOggi(QDate());
}

// An item is listed with what is left of it after its payments on account: 1000 - 250 = 750 stays,
// 400 - 400 = 0 drops out, 50 - 70 = -20 stays as a negative amount. The payments themselves get
// no line, and neither does the row of kind 4 with an amount in favour.
TEST_F(SituazioniFornitori, UnpaidItemsLeaveOutWhatWasPaidOnAccount)
{
    Fornitore("00001", "Idraulica");
    Riga("00000001", "00001", "20240101", "Primo giorno", 0, 100);
    Riga("00000002", "00001", "20240110", "Pagata in acconto", 0, 400);
    Acconto("00000003", "00001", "20240111", "00000002", 400);
    Riga("00000004", "00001", "20240120", "Parziale", 0, 1000);
    Acconto("00000005", "00001", "20240121", "00000004", 250);
    // No supplier 00009 is registered. The item is still owed, so it is listed and counted in the
    // total, with an empty name.
    Riga("00000006", "00009", "20240122", "Fornitore sparito", 0, 10);
    Riga("00000007", "00001", "20240123", "Saldo a favore", 80, 0, 4);
    Riga("00000008", "00001", "20240124", "Troppo pagata", 0, 50);
    Acconto("00000009", "00001", "20240125", "00000008", 70);
    Riga("00000010", "00001", "20240315", "Ultimo giorno", 0, 5);
    Riga("00000011", "00001", "20240316", "Dopo", 0, 5);
    // Both ends of the range are included: the items dated 01/01 and 15/03 are in, the one of
    // 16/03 is out.
    const ElencoNonPagate e = ScadenzeNonPagate(QStringLiteral("20240101"), QStringLiteral("20240315"));
    ASSERT_EQ(e.voci.size(), 5u);
    EXPECT_EQ(e.voci[0].descrizione, QStringLiteral("Primo giorno"));
    EXPECT_EQ(e.voci[1].residuo, Currency(750));
    EXPECT_TRUE(e.voci[2].fornitore.isEmpty());
    EXPECT_EQ(e.voci[3].residuo, Currency(-20));
    EXPECT_EQ(e.totale, Currency(100 + 750 + 10 - 20 + 5));
    EXPECT_EQ(CelleNonPagata(e.voci[1]),
              (QStringList{QStringLiteral("20/01/2024"), QStringLiteral("Idraulica"), QStringLiteral("750,00"),
                           QStringLiteral("Parziale")}));

    const QStringList t = Testi(DocumentoNonPagate(e));
    EXPECT_EQ(t[4], QStringLiteral("                        ELENCO SCADENZE FORNITORI"));
    EXPECT_EQ(t[6], QStringLiteral("Data       Fornitore                           Importo Descrizione"));
    // The list starts at element 7, right under the column titles, so element 9 is the third item.
    // Its missing name is filled with 31 blanks, which keeps the amount and the description in
    // their columns.
    EXPECT_EQ(t[9].toStdString(), "22/01/2024" + std::string(" ") + std::string(31, ' ') + "       10,00 Fornitore sparito");
    EXPECT_EQ(t.last(), QStringLiteral("Totale: 845,00"));

    // A first date later than the last one is no error: it gives an empty list whose total is
    // zero.
    const ElencoNonPagate vuoto = ScadenzeNonPagate(QStringLiteral("20240401"), QStringLiteral("20240301"));
    EXPECT_TRUE(vuoto.voci.empty());
    gestione_euro = 0;
    EXPECT_EQ(TotaleNonPagate(vuoto.totale), QStringLiteral("0"));
}

// The grid is filled as soon as the window opens, and filled again when a date box is left.
TEST_F(SituazioniFornitori, SitscaffFillsItsGridAndCopiesIt)
{
    Fornitore("00001", "Idraulica");
    Riga("00000001", "00001", "20240110", "Fattura", 0, 100);
    SITSCAFF w;
    MostraPerClic(&w);
    EXPECT_EQ(w.Text1->Testo(), QStringLiteral("01/01/2024"));
    ASSERT_EQ(w.Grid1->rowCount(), 1);
    EXPECT_EQ(w.Label20->text(), QStringLiteral("100,00"));
    // Emptying the last date copies the first into it: that one day.
    utente::Sostituisci(w.Text1, QStringLiteral("11/01/2024"));
    // The box is emptied with real keys and then left with Tab, because it is leaving the empty
    // box that copies the first date. Both dates are then 11/01/2024, which shuts out the invoice
    // of 10/01.
    utente::Clic(w.Text2);
    utente::Premi(Qt::Key_A, Qt::ControlModifier);
    utente::Premi(Qt::Key_Delete);
    utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(w.Text2->Testo(), QStringLiteral("11/01/2024"));
    EXPECT_EQ(w.Grid1->rowCount(), 0);
    EXPECT_EQ(w.Label20->text(), QStringLiteral("0,00"));
}

// The rows come sorted by name, not by code. A supplier whose rows cancel out (Beta, 100 - 100)
// stays in the list, while one without rows (Zeta) is left out.
TEST_F(SituazioniFornitori, ThePaymentSituationCountsEveryRowOfEachSupplier)
{
    Fornitore("00001", "Beta");
    Fornitore("00002", "Alfa");
    Fornitore("00003", "Zeta senza righe");
    Fornitore("00004", "Pagato di piu");
    Riga("00000001", "00001", "20240110", "F", 0, 100);
    Riga("00000002", "00001", "20240111", "P", 100, 0, 2, 1);
    Riga("00000003", "00002", "20240110", "F", 0, 300.25);
    Acconto("00000004", "00002", "20240111", "00000003", 100);
    Riga("00000005", "00004", "20240110", "F", 50, 0, 4);
    const SituazionePagamenti s = SituazionePagamentiFornitori();
    ASSERT_EQ(s.righe.size(), 3u);
    EXPECT_EQ(s.righe[0].nominativo, QStringLiteral("Alfa"));
    // The balance here is due minus paid, the opposite sign of the statement walk: 300.25 - 100 =
    // 200.25 is still to pay, and -50 means paid in excess.
    EXPECT_EQ(s.righe[0].saldo(), Currency(200.25));
    EXPECT_EQ(s.righe[1].saldo(), Currency(0));
    EXPECT_EQ(s.righe[2].saldo(), Currency(-50));
    EXPECT_EQ(s.dovuto, Currency(400.25));
    // Payments on account and the row of kind 4 count as paid too: 100 + 100 + 50 = 250, so the
    // final balance is 400.25 - 250 = 150.25.
    EXPECT_EQ(s.pagato, Currency(250));
    const QStringList t = Testi(DocumentoSituazionePagamenti(s));
    EXPECT_EQ(t[6], QStringLiteral("Fornitore                         Da pagare      Pagato       Saldo"));
    EXPECT_EQ(t[7].size(), 67);
    EXPECT_EQ(t.last(), QStringLiteral("Totali:                              400,25      250,00      150,25"));

    // The list is filled by the constructor, so it can be checked before the window is shown;
    // showing it is needed just for the click on the button.
    SITSCAFF2 w;
    ASSERT_EQ(w.XPLV1->rowCount(), 3);
    // Red marks money still owed: Alfa with 200.25 is red, Beta with a balance of zero is not.
    EXPECT_EQ(w.XPLV1->item(0, 3)->foreground().color(), QColor(Qt::red));
    EXPECT_NE(w.XPLV1->item(1, 3)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(w.Label22->text(), QStringLiteral("150,25"));
    MostraPerClic(&w);
    Clicca(w.Command1);
    // The sheet counts rows and columns from 1. The titles are in row 1, the three suppliers in
    // rows 2 to 4 and the totals in row 6.
    FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("Fornitore"));
    EXPECT_EQ(f.Testo(2, 1), QStringLiteral("Alfa"));
    EXPECT_EQ(f.Testo(6, 1), QStringLiteral("Totali"));
    EXPECT_EQ(f.Testo(6, 4), QStringLiteral("150,25"));
    // The sheet is shared by the windows that export to it, so it is unloaded here rather than
    // left open with these figures.
    Scarica_foglio();
}

TEST_F(SituazioniFornitori, TheGeneralSituationSortsEveryCondominiumBySupplier)
{
    // 001 current (periods 01 and 02: the last is used), 002 in lire.
    CreaGestione(QStringLiteral("001"), QStringLiteral("02"), "Gestione 2025");
    DatiCondominio c;
    c.descrizione = "Condominio Betulla";
    Scrivi(arch_condo, QStringLiteral("002"), c, 0);
    CreaGestione(QStringLiteral("002"), QStringLiteral("01"), "Lire", 0);
    // Writes one record into the archive of a given condominium and period, opening and closing it
    // through its own handle. The record type is left open because both suppliers and ledger rows
    // are written with it.
    auto scrivi = [](const char* cond, const char* ges, const char* breve, const char* chiave, auto rec) {
        int32_t h = 0;
        ApriArchivio(NomeArchivio(QString::fromLatin1(breve), QString::fromLatin1(cond), QString::fromLatin1(ges)), h);
        Scrivi(h, QString::fromLatin1(chiave), rec, 0);
        ChiudiArchivio(h);
    };
    auto fornitore = [](const char* nome) {
        DatiFornitore f;
        f.nominativo = nome;
        return f;
    };
    auto riga = [](const char* cod, double dovuto, double pagato) {
        DatiScadenzaFornitore r;
        r.codice_fornitore = cod;
        r.data = "20240101";
        // This field is the supplier code followed by the date, such as 0000120240101, and has to
        // agree with the two fields it is made from.
        r.fornitore_data = std::string(cod) + r.data;
        r.importo_dovuto = dovuto;
        r.importo_pagato = pagato;
        return r;
    };
    scrivi("001", "01", "ff", "00001", fornitore("Idraulica")); // not the last period
    scrivi("001", "01", "sf", "00000001", riga("00001", 999, 0));
    scrivi("001", "02", "ff", "00001", fornitore("Idraulica"));
    scrivi("001", "02", "ff", "00002", fornitore("acqua"));
    scrivi("001", "02", "ff", "00003", fornitore("Nulla"));
    scrivi("001", "02", "sf", "00000001", riga("00001", 100, 40));
    scrivi("001", "02", "sf", "00000002", riga("00002", 5, 0));
    scrivi("002", "01", "ff", "00007", fornitore("Idraulica"));
    scrivi("002", "01", "sf", "00000001", riga("00007", 150000, 0));
    // The current condominium's record is blanked so that the check after the call proves it was
    // read again: going through the other condominiums must end with the current one back in
    // rec_condo.
    rec_condo = DatiCondominio{};

    const auto righe = SituazioneGeneralePagamenti();
    // The 999 of period 01 is not there because a later period exists, and "Nulla" is missing
    // because it has no rows.
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0].nominativo, QStringLiteral("Idraulica"));
    EXPECT_EQ(righe[0].condominio, QStringLiteral("Condominio Aurora"));
    EXPECT_EQ(righe[0].saldo, QStringLiteral("60,00"));
    EXPECT_TRUE(righe[0].rosso);
    EXPECT_EQ(righe[1].condominio, QStringLiteral("Condominio Betulla"));
    // The lire amount is shown as stored, not converted, though written with two decimals like the
    // others.
    EXPECT_EQ(righe[1].dovuto, QStringLiteral("150.000,00"));
    EXPECT_EQ(righe[2].nominativo, QStringLiteral("acqua")); // small letters after capitals
    EXPECT_EQ(rec_condo.descrizione, "Condominio Aurora");

    SITSCAFF3 w;
    ASSERT_EQ(w.Grid1->rowCount(), 3);
    // The two Idraulica rows share one name cell, which spans both. This relies on the rows being
    // sorted by supplier, so that equal names are next to each other.
    EXPECT_EQ(w.Grid1->rowSpan(0, 0), 2);
    EXPECT_EQ(w.Grid1->rowSpan(2, 0), 1);
}

// Every condominium of the registry is looked at: one with a blank
// description is listed (with its blank name), one without any period is
// named as left out; the free codes are none.
TEST_F(SituazioniFornitori, TheGeneralSituationListsEveryCondominiumAndNamesOneWithoutPeriods)
{
    // Gives a condominium one supplier and one row due in period 01. That period must have been
    // created first, since the archives are opened by a name built from condominium and period.
    auto fornitore_con_riga = [](const char* cond, const char* nome, double dovuto) {
        int32_t h = 0;
        DatiFornitore f;
        f.nominativo = nome;
        ApriArchivio(NomeArchivio(QStringLiteral("ff"), QString::fromLatin1(cond), QStringLiteral("01")), h);
        Scrivi(h, QStringLiteral("00001"), f, 0);
        ChiudiArchivio(h);
        DatiScadenzaFornitore r;
        r.codice_fornitore = "00001";
        r.data = "20240101";
        r.fornitore_data = "0000120240101";
        r.importo_dovuto = dovuto;
        ApriArchivio(NomeArchivio(QStringLiteral("sf"), QString::fromLatin1(cond), QStringLiteral("01")), h);
        Scrivi(h, QStringLiteral("00000001"), r, 0);
        ChiudiArchivio(h);
    };
    DatiCondominio c;
    c.descrizione = "   "; // blanks only
    // The record is reused for the condominiums below, so this flag stays 1 for 003 and 004 while
    // their description changes.
    c.attivo = 1;
    Scrivi(arch_condo, QStringLiteral("002"), c, 0);
    CreaGestione(QStringLiteral("002"), QStringLiteral("01"), "Gestione 2024");
    fornitore_con_riga("002", "Zeta", 70);
    c.descrizione = "Condominio Cedro"; // no period
    Scrivi(arch_condo, QStringLiteral("003"), c, 0);
    // With the description empty, the flag still set to 1 is what tells this condominium from a
    // free code.
    c.descrizione.clear(); // a live condominium without a description
    Scrivi(arch_condo, QStringLiteral("004"), c, 0);
    CreaGestione(QStringLiteral("004"), QStringLiteral("01"), "Gestione 2024");
    fornitore_con_riga("004", "Omega", 30);
    messaggi.azzera();

    SITSCAFF3 w;
    // Omega comes before Zeta because the order is by supplier name, not by condominium code (004
    // and 002). Condominio Aurora adds no line, having no supplier rows.
    ASSERT_EQ(w.Grid1->rowCount(), 2);
    EXPECT_EQ(w.Grid1->item(0, 0)->text(), QStringLiteral("Omega"));
    EXPECT_EQ(w.Grid1->item(0, 1)->text(), QStringLiteral("30,00"));
    EXPECT_EQ(w.Grid1->item(0, 4)->text(), QString());
    EXPECT_EQ(w.Grid1->item(1, 0)->text(), QStringLiteral("Zeta"));
    EXPECT_EQ(w.Grid1->item(1, 4)->text(), QString());
    // Condominio Cedro, and it alone (the free codes are no condominiums):
    // it has no period, as after another workstation deleted it: said once,
    // in words, with no bare report after it.
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().titolo, QStringLiteral("Attenzione"));
    // The text searched for runs from the dash of the entry to the first words of the next
    // sentence, so it would not match if another condominium were listed after Cedro.
    EXPECT_TRUE(messaggi.ultimo().testo.contains(QStringLiteral(
        "\n- Condominio Cedro (codice 003): nella cartella dei dati non c'è nessuna sua gestione completa\nGli altri")))
        << messaggi.ultimo().testo.toStdString();
    EXPECT_EQ(rec_condo.descrizione, "Condominio Aurora");
}

// The amount is the sum of what was due in the year, and it has to be above the threshold, not
// equal to it. "Sopra" has 600 - 99.99 = 500.01 and gets in; "Uguale" has exactly 500 and stays
// out, its 700 paid not counting.
TEST_F(SituazioniFornitori, YearlyAmountsAboveTheThreshold)
{
    Fornitore("00001", "Sopra");
    Fornitore("00002", "Uguale");
    Fornitore("00003", "Solo altra gestione");
    Riga("00000001", "00001", "20240110", "F", 0, 600);
    Riga("00000002", "00001", "20230110", "Anno prima", 0, 9000);
    Riga("00000003", "00001", "20240210", "Credito", 0, -99.99);
    Riga("00000004", "00002", "20240210", "F", 0, 500);
    Riga("00000005", "00002", "20240211", "Pagato", 700, 0);
    const std::vector<FatturatoFornitore> e = FornitoriOltre(QStringLiteral("2024"), Currency(500), QString());
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].fornitore.nominativo, "Sopra");
    EXPECT_EQ(e[0].importo, Currency(500.01));
    // The year must be given with four digits: "24" matches no row, even with a threshold of 1.
    EXPECT_TRUE(FornitoriOltre(QStringLiteral("24"), Currency(1), QString()).empty());
    // The current period chosen as the further one counts twice.
    const auto doppio = FornitoriOltre(QStringLiteral("2024"), Currency(500), QStringLiteral("01"));
    // Reading the same rows twice doubles both sums, 500.01 to 1000.02 and 500 to 1000, so
    // "Uguale" now passes the threshold as well.
    ASSERT_EQ(doppio.size(), 2u);
    EXPECT_EQ(doppio[0].importo, Currency(1000.02));

    STAFORN2 w;
    // The current period is itself offered as a further one. Nothing is chosen from the box here,
    // so the amounts are counted once.
    ASSERT_EQ(w.combo2->count(), 1);
    w.Text1->setText(QStringLiteral("2024"));
    w.Text2->setText(QStringLiteral("500"));
    MostraPerClic(&w);
    Clicca(w.command1);
    FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("Elenco fornitori"));
    EXPECT_EQ(f.Testo(3, 10), QStringLiteral("Importo"));
    EXPECT_EQ(f.Testo(4, 2), QStringLiteral("Sopra"));
    // The amount goes into the sheet as a number, not as text. The suppliers start at row 4, under
    // a title in row 1 and column titles in row 3, and the empty row 5 shows that one alone was
    // written.
    EXPECT_DOUBLE_EQ(f.Numero(4, 10), 500.01);
    EXPECT_TRUE(f.Testo(5, 2).isEmpty());
    Scarica_foglio();
}

// Amounts of two periods can be summed just when both are in the same currency, so choosing a
// period in lire beside the current one ends in a message.
TEST_F(SituazioniFornitori, Staforn2RefusesAFurtherPeriodInAnotherCurrency)
{
    CreaGestione(QStringLiteral("001"), QStringLiteral("02"), "In lire", 0);
    STAFORN2 w;
    ASSERT_EQ(w.combo2->count(), 2);
    MostraPerClic(&w);
    ScegliDallElenco(w.combo2, QStringLiteral("In lire"));
    w.Text2->setText(QStringLiteral("1"));
    Clicca(w.command1);
    EXPECT_EQ(messaggi.ultimo().testo,
              QStringLiteral("La valuta della gestione precedente è diversa dall'attuale. Non è possibile effettuare "
                             "l'operazione richiesta."));
}

// A further period another user broke is listed saying what is wrong with
// it; chosen, it is not read: one box says why and what to do, and no list
// is made.
TEST_F(SituazioniFornitori, Staforn2ListsAFurtherPeriodAnotherUserBrokeAndSaysWhyItIsNotRead)
{
    CreaGestione(QStringLiteral("001"), QStringLiteral("02"), "Gestione 2025");
    // The period is created whole and then loses one file of its ledger, as if deleted from
    // outside. The name is made of condominium 001, period 02 and the archive's short name, hence
    // "00102sf.ISM" in the texts below.
    ASSERT_TRUE(QFile::remove(NomeArchivio(QStringLiteral("sf"), QStringLiteral("001"), QStringLiteral("02")) +
                              QStringLiteral(".ISM")));
    STAFORN2 w;
    const QString voce = QStringLiteral("Gestione 2025 (incompleta: manca \"00102sf.ISM\")");
    ASSERT_EQ(w.combo2->count(), 2);
    EXPECT_EQ(w.combo2->itemText(1), voce);
    MostraPerClic(&w);
    ScegliDallElenco(w.combo2, voce);
    w.Text1->setText(QStringLiteral("2024"));
    w.Text2->setText(QStringLiteral("1"));
    // No sheet may be left open before the click, otherwise the last check could not tell that
    // this click made none.
    ASSERT_TRUE(Scarica_foglio());
    messaggi.azzera();
    Clicca(w.command1);
    // The whole list of messages is compared, so a second box after the first would fail the test
    // too.
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("La gestione \"Gestione 2025\" del condominio \"%1\" (codice 001, gestione 02) non "
                                  "si può usare: manca il file \"00102sf.ISM\" (archivio \"scadenze fornitori\"), "
                                  "eliminato o spostato da un altro utente o da un altro programma. Il programma non la "
                                  "apre finché non è completa. Per rimediare, rimettere al loro posto i file mancanti, "
                                  "se se ne ha una copia, oppure ripristinare il backup della gestione con \"Ripristino "
                                  "archivi\" (menu Varie); se non c'è un backup e la gestione non serve più, eliminarla "
                                  "con \"Cancellazione archivi\" (menu Varie) (i dati che ne restano saranno "
                                  "cancellati).")
                       .arg(QString::fromStdString(rec_condo.descrizione).trimmed()),
                   48, QStringLiteral("Errore")}}));
    EXPECT_FALSE(Foglio_visibile());
}

TEST_F(SituazioniFornitori, TheSupplierListPrintsTheTickedColumns)
{
    DatiFornitore f;
    f.nominativo = std::string(30, 'N');
    f.cap = "10100";
    f.provincia = "TO";
    f.fax = "011";
    ColonneElencoFornitori c{};
    // The ticks stand for name, postcode, province and fax, in the order in which the columns come
    // out.
    c[0] = c[2] = c[4] = c[8] = true;
    // The printed heading gives the province no title of its own, while the sheet has "Prov.". The
    // blanks after "C.a.p." cover its place, so "Fax" starts at character 41, just where the fax
    // number starts in the row.
    EXPECT_EQ(IntestazioneElencoFornitori(c), QStringLiteral("Ragione sociale                C.a.p.    Fax"));
    EXPECT_EQ(RigaElencoFornitori(f, c).toStdString(), std::string(30, 'N') + " 10100  TO 011");
    EXPECT_EQ(IntestazioniFoglioFornitori(c),
              (QStringList{QStringLiteral("Ragione sociale"), QStringLiteral("C.a.p. "), QStringLiteral("Prov."),
                           QStringLiteral("Fax")}));
    righe_pagina = 40;
    // With 40 lines to a page, 7 headings come first and the 34 suppliers fill elements 7 to 40.
    // The break at 41 follows the last row at once, without looking whether more rows come, and
    // the 7 headings are then repeated.
    const std::vector<DatiFornitore> tanti(34, f);
    const QStringList t = Testi(DocumentoElencoFornitori(tanti, c));
    EXPECT_EQ(t[4], QString(40, QLatin1Char(' ')) + QStringLiteral("ELENCO FORNITORI"));
    // 34 lines fill a page: a further page holds the heading alone.
    EXPECT_EQ(t.size(), 7 + 34 + 1 + 7);
    EXPECT_EQ(t[41], QStringLiteral("<pagina>"));

    STAFORN w;
    MostraPerClic(&w);
    // The two boxes exclude each other: ticking one disables the other. The second click on
    // Check10 unticks it, which must enable check11 again before it can be clicked.
    Clicca(w.Check10);
    EXPECT_FALSE(w.check11->isEnabled());
    Clicca(w.Check10);
    Clicca(w.check11);
    EXPECT_FALSE(w.Check10->isEnabled());
}

// Every supplier window opens from its command key: modeless ones as child
// windows, modal ones as modal windows.
TEST_F(SituazioniFornitori, EveryWindowOpensFromItsCommandKey)
{
    // The main window must exist and the windows must be registered before a command is run, since
    // the modeless ones open as its children.
    MDIForm1 principale;
    principale.show();
    RegistraTutteLeFinestre();
    struct Chiave {
        const char* chiave;
        const char* finestra;
        bool modale;
    };
    const Chiave chiavi[] = {
        {"e1", "VISFORN", false},    {"e2", "REGFORN", false},   {"e3", "VARFORN", false},
        {"e4", "ANNFORN", true},     {"e5", "STAFORN", false},   {"e6", "STECFF", false},
        {"e7", "STAFORN2", false},   {"e8", "SITSCAFF", false},  {"e8x", "SITSCAFF2", false},
        {"e8y", "SITSCAFF3", false}, {"e9", "REGPAG", false},    {"e10", "REGPAG2", false},
        {"e11", "ANNSCAFO3", true},  {"e12", "ANNSCAFO2", true}, {"e13", "REGSCAFO", false},
        {"e14", "REGSCAF2", false},  {"e15", "ANNSCAFO", true},  {"e16", "COPIAFF", true},
        {"e17", "INSALDO", true},
    };
    for (const Chiave& c : chiavi) {
        SCOPED_TRACE(c.chiave);
        const QString nome = QString::fromLatin1(c.finestra);
        if (c.modale) {
            bool visto = false;
            // A modal window holds Esegui_comando until it is closed, so the check is queued
            // beforehand and runs inside the window's own event loop. Closing the window there is
            // what lets the command return; without it the test would hang.
            QTimer::singleShot(0, [&] {
                if (QWidget* w = Finestra(nome)) {
                    visto = w->isVisible() && w->isModal();
                    w->close();
                }
            });
            Esegui_comando(QString::fromLatin1(c.chiave));
            // Stays false if the timer found no window, or found one that was hidden or not modal.
            EXPECT_TRUE(visto);
            EXPECT_EQ(Finestra(nome), nullptr);
        } else {
            // A modeless window does not hold the command, so it can be looked up by name as soon
            // as the call returns.
            Esegui_comando(QString::fromLatin1(c.chiave));
            QWidget* w = Finestra(nome);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->objectName(), nome);
            w->close();
            // A closed window is deleted through a posted event, and no event loop runs between
            // one round and the next. Sending those events now keeps closed windows from piling up
            // under the main window.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace
} // namespace zp::test
