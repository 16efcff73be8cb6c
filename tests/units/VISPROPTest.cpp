// The person card: the person's ledger (which rows, in which order, with
// which unit, up to which day) and its total, the data shown for the person
// chosen, the reload of the names, the dialling and the e-mail labels, and
// its opening from the main window's toolbar.
#include "mainwindow/Comandi.h"
#include "mainwindow/MDIForm1.h"
#include "units/FinestreUnita.h"
#include "units/FixtureSchede.h"
#include "units/VISPROP.h"
#include "support/ClicFinestra.h"
#include "support/Tastiera.h"
#include "support/Utente.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QUrlQuery>

using namespace zp;

namespace {

// Gives the tests three persons, two units and ten ledger rows. A row carries its date, the
// person's code, the unit's key, the description, the debit and the credit, then optionally its
// type, the kind of payer and a settled flag. Tests add records of their own where they need them,
// then either call Estratto_nominativo directly or drive a VISPROP. Many expected totals depend on
// the rows here, so a changed amount or date has to be carried through them.
class VispropTest : public zp::test::FixtureSchede {
protected:
    void SetUp() override
    {
        FixtureSchede::SetUp();
        // Buildings count from 1 and are the first two digits of a unit's key; the last three are
        // the unit. 01009, used by a row below, has no record at all.
        rec_condo.unita_per_edificio[1] = 3;
        MettiPersonaCompleta("00052", "Rossi Mario", "011 555123", "rossi@example.it", "011 555124");
        MettiPersona(QStringLiteral("00053"), "Bianchi Anna");
        MettiPersona(QStringLiteral("00051"), "Verdi Luca");
        MettiUnita("01001", "Appartamento", "A", "1", "2", "00052");
        MettiUnita("01002", "Box", "B", "T", "7", "00053", "00052");

        // Rossi: owner of 01001, tenant of 01002; the neighbours' codes sort
        // on either side of his and their rows interleave his by date.
        MettiRiga("20240110", "00052", "01001", "Rata 1 ordinaria", 100.5, 0);
        // Same day, person and unit as the row before, so only its type, 11, can keep it out. If
        // it were counted, Rossi's total would be 1.094,25 instead of 95,25 at 15 May.
        MettiRiga("20240110", "00052", "01001", "Rata annullata", 999, 0, 11);
        MettiRiga("20240111", "00051", "01001", "Rata di Verdi", 7, 0);
        MettiRiga("20240201", "00052", "01001", "Versamento", 0, 50.25, TipoScadenza_Pagamento);
        MettiRiga("20240301", "00052", "01002", "Rata inquilino", 30, 0, TipoScadenza_RataPreventivo,
                  TipoPagante_Inquilino, 1);
        MettiRiga("20240302", "00053", "01002", "Rata di Bianchi", 8, 0);
        MettiRiga("20240401", "00052", "01009", "Unità soppressa", 10, 0, TipoScadenza_Addebito);
        // The card takes 15/05/2024 as today. This row and the next one pin the limit from both
        // sides: a row of the day itself is listed, one of the day after is not.
        MettiRiga("20240515", "00052", "01001", "Oggi", 5, 0, TipoScadenza_Manuale);
        MettiRiga("20240516", "00052", "01001", "Domani", 1000, 0);
        MettiRiga("20240601", "00052", "01001", "Conguaglio", 0, 1, TipoScadenza_Accredito);
    }

    static QComboBox* Nomi(VISPROP& w) { return w.findChild<QComboBox*>(QStringLiteral("Combo1")); }
    static QLabel* Etichetta(VISPROP& w, const char* nome) { return w.findChild<QLabel*>(QLatin1String(nome)); }
    static QTableWidget* Griglia(VISPROP& w) { return w.findChild<QTableWidget*>(QStringLiteral("Grid1")); }

    // Chooses a person as a user would. setCurrentIndex alone does not emit activated, which Qt
    // keeps for the user's own choice, so the signal is emitted by hand after the index is set.
    // The ASSERT leaves only this helper, not the test that called it.
    static void Scegli(VISPROP& w, const QString& nome)
    {
        QComboBox* nomi = Nomi(w);
        const int i = nomi->findText(nome);
        ASSERT_GE(i, 0) << nome.toStdString();
        nomi->setCurrentIndex(i);
        emit nomi->activated(i);
    }
};

} // namespace

TEST_F(VispropTest, TheLedgerListsThePersonsRowsUpToTheDayAsked)
{
    // The column count comes from the headings themselves and tells Righe how many cells to join
    // with "|" for each row. Without the building there are eight; the supercondominium adds a
    // ninth.
    const int colonne = static_cast<int>(Colonne_visprop(false).size());
    ASSERT_EQ(colonne, 8);
    struct Caso {
        const char* fino_a;
        QStringList righe;
        const char* didascalia;
        const char* importo;
    };
    const QStringList fino_a_oggi{
        "10/01/2024|Rata 1 ordinaria|100,50||Appartamento|A|1|2",
        "01/02/2024|Versamento||50,25|Appartamento|A|1|2",
        // As tenant of another unit, settled: listed and counted all the same.
        "01/03/2024|Rata inquilino|30,00||Box|B|T|7",
        // The unit is gone: the row stays, without its unit.
        "01/04/2024|Unità soppressa|10,00|||||",
        "15/05/2024|Oggi|5,00||Appartamento|A|1|2",
    };
    // Up to 15 May: 100,50 - 50,25 + 30 + 10 + 5 = 95,25. An empty limit means no limit, which
    // brings in 1.000 of debit and 1 of credit: 1.094,25. The last case stops a day before Rossi's
    // first row and still has to give a caption and a zero.
    const Caso casi[] = {
        {"20240515", fino_a_oggi, "Totale a debito:", "95,25"},
        {"", fino_a_oggi + QStringList{"16/05/2024|Domani|1.000,00||Appartamento|A|1|2",
                                       "01/06/2024|Conguaglio||1,00|Appartamento|A|1|2"},
         "Totale a debito:", "1.094,25"},
        // Before the first row: nothing.
        {"20240109", {}, "Totale a debito:", "0,00"},
    };
    for (const Caso& c : casi) {
        const EstrattoNominativo e = Estratto_nominativo(QStringLiteral("00052"), QLatin1String(c.fino_a), false);
        EXPECT_EQ(Righe(e.righe, colonne), c.righe) << c.fino_a;
        EXPECT_EQ(e.totale.Didascalia(), QLatin1String(c.didascalia)) << c.fino_a;
        EXPECT_EQ(e.totale.Importo(), QLatin1String(c.importo)) << c.fino_a;
    }
    // The neighbours keep to their own rows.
    EXPECT_EQ(Righe(Estratto_nominativo(QStringLiteral("00051"), QString(), false).righe, 4),
              (QStringList{"11/01/2024|Rata di Verdi|7,00|"}));
    // No row carries this code, and an unmatched code gives an empty ledger rather than the rows
    // of the nearest one.
    EXPECT_TRUE(Estratto_nominativo(QStringLiteral("00054"), QString(), false).righe.empty());
}

// The ledger takes no typing: Tab goes from it to the next control at once,
// from any row, Shift+Tab to the one before. The person is chosen by typing
// the name.
TEST_F(VispropTest, TheLedgerGivesTabToTheNextControlAtOnce)
{
    VISPROP w;
    // Key presses go to the focus widget of the active window, so the card has to be shown and
    // active before anything is typed.
    zp::test::MostraAttiva(&w);
    Nomi(w)->setFocus(Qt::TabFocusReason);
    // Only part of the name is typed; the combo box completes it to the one name that fits. The
    // choice also has to fill the ledger, because cell 1,3 used below needs a second row.
    zp::test::utente::Digita(QStringLiteral("Rossi M"));
    ASSERT_EQ(Nomi(w)->currentText(), QStringLiteral("Rossi Mario"));
    QTableWidget* libro = Griglia(w);
    ASSERT_GE(libro->rowCount(), 2);
    // A table with Qt's own Tab navigation would move from 0,0 to 0,1 and keep the focus. The
    // second cell lies inside the table, with neighbours on both sides, so neither key may depend
    // on being at an edge.
    for (const auto& [riga, colonna] : {std::pair{0, 0}, std::pair{1, 3}}) {
        libro->setFocus(Qt::TabFocusReason);
        libro->setCurrentCell(riga, colonna);
        zp::test::utente::Premi(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), libro);
        // With no focus widget at all the check above would pass too. isAncestorOf gives false for
        // null, so this also proves that the focus went to another control of the card.
        EXPECT_TRUE(w.isAncestorOf(QApplication::focusWidget()));
        // Tab has just taken the focus away, so the starting point is set again for the opposite
        // direction.
        libro->setFocus(Qt::TabFocusReason);
        libro->setCurrentCell(riga, colonna);
        zp::test::utente::Premi(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_NE(QApplication::focusWidget(), libro);
    }
}

TEST_F(VispropTest, InASupercondominiumEachRowNamesItsBuilding)
{
    // The building data is set before the card is built, since the card's headings are checked
    // straight after its construction. Estratto_nominativo is told by its last argument whether to
    // fill the building column.
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 2;
    rec_condo.nomi_edifici[1] = "Palazzina A";
    rec_condo.nomi_edifici[2] = "Palazzina B";
    rec_condo.unita_per_edificio[2] = 1;
    MettiUnita("02001", "Negozio", "", "T", "1", "00053");
    // A unit whose building the condominium does not list.
    MettiUnita("07001", "Cantina", "", "S", "", "00053");
    MettiRiga("20240102", "00053", "02001", "Affitto", 20, 0);
    MettiRiga("20240103", "00053", "07001", "Cantina", 3, 0);

    // Bianchi's row of 2 March was stored first, in SetUp, yet comes last: the order is by date,
    // not by insertion. Key 07001 points to building 7 while only two are declared, so its row
    // keeps the unit's data and leaves the building blank.
    EXPECT_EQ(Righe(Estratto_nominativo(QStringLiteral("00053"), QString(), true).righe, 9),
              (QStringList{"02/01/2024|Affitto|20,00||Negozio||T|1|Palazzina B",
                           "03/01/2024|Cantina|3,00||Cantina||S||",
                           "02/03/2024|Rata di Bianchi|8,00||Box|B|T|7|Palazzina A"}));

    VISPROP w;
    EXPECT_EQ(Intestazioni(Griglia(w)), (QStringList{"Data", "Descrizione", "Dare", "Avere", "Unità", "Scala",
                                                      "Piano", "Interno", "Edificio"}));
    Scegli(w, QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(Griglia(w)->item(0, 8)->text(), QStringLiteral("Palazzina B"));
}

TEST_F(VispropTest, TheCardShowsThePersonChosenAndTheLedgerByTheOption)
{
    VISPROP w;
    test::MostraPerClic(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Scheda proprietario/inquilino"));
    QComboBox* nomi = Nomi(w);
    // Combo100 runs parallel to the list of names: the code at a position belongs to the name at
    // that position. Anything that reorders or refills one has to do the same to the other.
    auto* codici = w.findChild<QComboBox*>(QStringLiteral("Combo100"));
    ASSERT_NE(codici, nullptr);
    // Names in name order, each with its code at the same position.
    QStringList elenco;
    for (int i = 0; i < nomi->count(); ++i)
        elenco << nomi->itemText(i) + QLatin1Char('=') + codici->itemText(i);
    // Name order is here the exact reverse of code order (00053, 00052, 00051), so a list left in
    // key order would fail.
    EXPECT_EQ(elenco, (QStringList{"Bianchi Anna=00053", "Rossi Mario=00052", "Verdi Luca=00051"}));
    EXPECT_TRUE(codici->isHidden());

    // Opened: nothing chosen, headings only, "Fino ad oggi".
    auto* tutte = w.findChild<QRadioButton*>(QStringLiteral("Option1"));
    auto* oggi = w.findChild<QRadioButton*>(QStringLiteral("Option2"));
    EXPECT_TRUE(oggi->isChecked());
    EXPECT_EQ(nomi->currentText(), QString());
    EXPECT_EQ(Intestazioni(Griglia(w)),
              (QStringList{"Data", "Descrizione", "Dare", "Avere", "Unità", "Scala", "Piano", "Interno"}));
    EXPECT_EQ(Griglia(w)->rowCount(), 0);
    // An option clicked with no name chosen does nothing.
    test::CliccaNellaScheda(tutte);
    EXPECT_EQ(Griglia(w)->rowCount(), 0);
    EXPECT_EQ(Etichetta(w, "Label30")->text(), QString());
    // Goes back to "Fino ad oggi", so that the first choice of a person is made under the option
    // the card opens with.
    test::CliccaNellaScheda(oggi);

    Scegli(w, QStringLiteral("Rossi Mario"));
    struct Atteso {
        const char* etichetta;
        const char* testo;
    };
    // Label17 and Label19 take the two telephone numbers and Label18 the e-mail address, in the
    // order of MettiPersonaCompleta's arguments except that the address comes before the second
    // number there.
    for (const Atteso& a : {Atteso{"Label5", "Rossi Mario"}, Atteso{"Label17", "011 555123"},
                            Atteso{"Label19", "011 555124"}, Atteso{"Label18", "rossi@example.it"},
                            Atteso{"Label6", ""}})
        EXPECT_EQ(Etichetta(w, a.etichetta)->text(), QLatin1String(a.testo)) << a.etichetta;
    EXPECT_EQ(Etichetta(w, "Label18")->toolTip(), QStringLiteral("Doppio clic per inviare email"));
    EXPECT_EQ(Griglia(w)->rowCount(), 5);
    EXPECT_EQ(Etichetta(w, "Label30")->text(), QStringLiteral("Totale a debito:"));
    EXPECT_EQ(Etichetta(w, "Label20")->text(), QStringLiteral("95,25"));
    // Row 1 is the payment of 50,25, so column 3 holds a figure. The mask drops the vertical flags
    // that textAlignment may carry as well.
    EXPECT_EQ(Griglia(w)->item(1, 3)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(Griglia(w)->item(1, 1)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    test::CliccaNellaScheda(tutte);
    EXPECT_EQ(Griglia(w)->rowCount(), 7);
    EXPECT_EQ(Etichetta(w, "Label20")->text(), QStringLiteral("1.094,25"));
    test::CliccaNellaScheda(oggi);
    EXPECT_EQ(Griglia(w)->rowCount(), 5);

    // Another person replaces everything; a choice keeps the option.
    test::CliccaNellaScheda(tutte);
    // Verdi was registered without a telephone number, so an empty Label17 shows that Rossi's
    // number was cleared and not just left where there was nothing to replace it.
    Scegli(w, QStringLiteral("Verdi Luca"));
    EXPECT_EQ(Etichetta(w, "Label17")->text(), QString());
    EXPECT_EQ(Righe(Griglia(w)), (QStringList{"11/01/2024|Rata di Verdi|7,00||Appartamento|A|1|2"}));
    EXPECT_EQ(Etichetta(w, "Label20")->text(), QStringLiteral("7,00"));
}

TEST_F(VispropTest, TotalsReadAsDebtOrCreditInTheFormatOfThePeriod)
{
    // Bianchi: payments over dues; Verdi: exactly even, in tenths that a
    // sum of doubles would leave just below zero.
    MettiRiga("20240105", "00053", "01002", "Versamento", 0, 987654321.8, TipoScadenza_Pagamento);
    MettiRiga("20240101", "00051", "01001", "Saldo", 0.3, 0, TipoScadenza_SaldoPrecedenteProprietario);
    for (const char* data : {"20240102", "20240103", "20240104"})
        MettiRiga(data, "00051", "01001", "Acconto", 0, 0.1, TipoScadenza_Pagamento);
    struct Caso {
        int16_t euro;
        const char* persona;
        const char* didascalia;
        const char* importo;
    };
    // Bianchi: 8 - 987.654.321,80 = -987.654.313,80, shown without its sign because the caption
    // already says credit. With gestione_euro at 0 the same total is rounded to whole units,
    // 987.654.314. Verdi: 0,30 - 3 x 0,10 + 7 = 7,00.
    const Caso casi[] = {
        {1, "Bianchi Anna", "Totale a credito:", "987.654.313,80"},
        {0, "Bianchi Anna", "Totale a credito:", "987.654.314"},
        {1, "Verdi Luca", "Totale a debito:", "7,00"},
    };
    for (const Caso& c : casi) {
        // A global that the formatting reads. It is set before a new card is built on each pass,
        // so no figure formatted for the other period is left on show.
        gestione_euro = c.euro;
        VISPROP w;
        test::MostraPerClic(&w);
        test::CliccaNellaScheda(w.findChild<QRadioButton*>(QStringLiteral("Option1")));
        Scegli(w, QLatin1String(c.persona));
        EXPECT_EQ(Etichetta(w, "Label30")->text(), QLatin1String(c.didascalia)) << c.persona << c.euro;
        EXPECT_EQ(Etichetta(w, "Label20")->text(), QLatin1String(c.importo)) << c.persona << c.euro;
        // Every figure fits its column whole.
        const QTableWidget* griglia = Griglia(w);
        for (int r = 0; r < griglia->rowCount(); ++r)
            for (int col : {2, 3})
                EXPECT_GT(griglia->columnWidth(col), griglia->fontMetrics().horizontalAdvance(griglia->item(r, col)->text()))
                    << c.persona << " row " << r;
    }
    // Up to the last payment Verdi owes exactly nothing: a debt of zero.
    const EstrattoNominativo pari = Estratto_nominativo(QStringLiteral("00051"), QStringLiteral("20240104"), false);
    EXPECT_EQ(pari.totale.Valore(), Currency());
    EXPECT_EQ(pari.totale.Didascalia(), QStringLiteral("Totale a debito:"));
    EXPECT_EQ(pari.totale.Importo(), QStringLiteral("0,00"));

    // A person with no rows: debt, zero, in both periods.
    MettiPersona(QStringLiteral("00060"), "Neri Carla");
    for (const auto& [euro, zero] : {std::pair{1, "0,00"}, std::pair{0, "0"}}) {
        gestione_euro = static_cast<int16_t>(euro);
        VISPROP w;
        Scegli(w, QStringLiteral("Neri Carla"));
        EXPECT_EQ(Griglia(w)->rowCount(), 0);
        EXPECT_EQ(Etichetta(w, "Label30")->text(), QStringLiteral("Totale a debito:"));
        EXPECT_EQ(Etichetta(w, "Label20")->text(), QLatin1String(zero));
    }
}

TEST_F(VispropTest, CtrlAReadsTheNamesAgain)
{
    VISPROP w;
    QComboBox* nomi = Nomi(w);
    EXPECT_EQ(nomi->findText(QStringLiteral("Gialli Piero")), -1);
    MettiPersonaCompleta("00061", "Gialli Piero", "333 1", "");
    MettiRiga("20240220", "00061", "01001", "Rata", 12, 0);
    // QChar(1) is the control character that a keyboard sends as the text of Ctrl+A. The new
    // person was stored after the card had read its names, hence the -1 above.
    Tasto(nomi, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    // Three names from SetUp and the new one. A reload that appended without clearing first would
    // give seven.
    EXPECT_EQ(nomi->count(), 4);
    Scegli(w, QStringLiteral("Gialli Piero"));
    EXPECT_EQ(Etichetta(w, "Label17")->text(), QStringLiteral("333 1"));
    EXPECT_EQ(Righe(Griglia(w)), (QStringList{"20/02/2024|Rata|12,00||Appartamento|A|1|2"}));
}

TEST_F(VispropTest, APersonRemovedSinceTheListShowsNoOtherPersonsData)
{
    VISPROP w;
    // Rossi is chosen first so that the labels hold data that could wrongly stay behind.
    Scegli(w, QStringLiteral("Rossi Mario"));
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pp")), h), 0);
    // The record goes while the card's list still holds the name, so the choice below finds a code
    // that leads to no person. The labels must then be emptied, while the ledger is still found,
    // since its rows are matched by the code they carry.
    Cancella(h, QStringLiteral("00053"));
    ChiudiArchivio(h);
    Scegli(w, QStringLiteral("Bianchi Anna"));
    for (const char* nome : {"Label5", "Label17", "Label18", "Label19"})
        EXPECT_EQ(Etichetta(w, nome)->text(), QString()) << nome;
    // Her rows are still hers.
    EXPECT_EQ(Righe(Griglia(w)), (QStringList{"02/03/2024|Rata di Bianchi|8,00||Box|B|T|7"}));
}

TEST_F(VispropTest, DoubleClicksDialAndHandTheAddressOver)
{
    VISPROP w;
    // Nothing chosen: an empty number is dialled as it is, an empty address
    // hands nothing over.
    numero_telefono = QStringLiteral("prima");
    DoppioClic(Etichetta(w, "Label17"));
    EXPECT_EQ(numero_telefono, QString());
    DoppioClic(Etichetta(w, "Label18"));
    EXPECT_TRUE(aperti.empty());

    Scegli(w, QStringLiteral("Rossi Mario"));
    DoppioClic(Etichetta(w, "Label17"));
    EXPECT_EQ(numero_telefono, QStringLiteral("011 555123"));
    DoppioClic(Etichetta(w, "Label19"));
    EXPECT_EQ(numero_telefono, QStringLiteral("011 555124"));
    // A single click does nothing.
    numero_telefono.clear();
    Clic(Etichetta(w, "Label17"));
    EXPECT_EQ(numero_telefono, QString());

    DoppioClic(Etichetta(w, "Label18"));
    // aperti collects the addresses handed over. One entry here also confirms that the double
    // click on the empty label added none.
    ASSERT_EQ(aperti.size(), 1u);
    EXPECT_EQ(aperti[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(aperti[0].path(), QStringLiteral("rossi@example.it"));
}

TEST_F(VispropTest, EscapeClosesTheCard)
{
    // Created with new because WA_DeleteOnClose makes Qt delete the card when it closes; an object
    // on the stack would be destroyed twice.
    auto* w = new VISPROP;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QPointer<VISPROP> guardia(w);
    PremiEsc(w);
    // The deletion is deferred and no event loop is running, so the pending event is delivered by
    // hand. Only then does the QPointer become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guardia.isNull());
}

TEST_F(VispropTest, TheToolbarButtonAndTheMenuOpenTheCard)
{
    MDIForm1 principale;
    test::MostraPerClic(&principale);
    // The unit windows are registered before the click, so that the toolbar's command can find the
    // card to open.
    RegistraFinestreUnita();
    QToolButton* pulsante = principale.Button(20);
    ASSERT_NE(pulsante, nullptr);
    test::Clicca(pulsante);
    QWidget* finestra = Finestra(QStringLiteral("VISPROP"));
    ASSERT_NE(qobject_cast<VISPROP*>(finestra), nullptr);
    // The menu's command shows the same card.
    Esegui_comando(QStringLiteral("h3"));
    // The pointers are compared, not just the type: a second command has to bring back the card
    // already open instead of building another.
    EXPECT_EQ(Finestra(QStringLiteral("VISPROP")), finestra);
    const RigaComando* riga = TrovaComando(QStringLiteral("h3"));
    ASSERT_NE(riga, nullptr);
    EXPECT_EQ(riga->apertura, Apertura::NonModale);
    finestra->close();
    // Carries out the deferred deletions while the main window still exists, so no closed card is
    // left over for a later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
