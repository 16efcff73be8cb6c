// Registration of allocation tables: the checks of "Registra" in their
// order, the numbering from the condominium's counter and its limit, the
// mixed-table fields, the check on leaving the description, and the way the
// command table reaches the windows of the tables.
#include "support/UscitaFinestra.h"
#include "condominium/FinestreCondominio.h"
#include "condominium/REGTAB.h"
#include "mainwindow/Comandi.h"
#include "mainwindow/MDIForm1.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiTabella.h"
#include "storage/QRB1.h"
#include "support/MessaggiRegistrati.h"
#include "condominium/Tabelle.h"
#include "support/ScritturaDuranteComando.h"
#include "support/ClicFinestra.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

namespace zp {
namespace {

using test::MessaggioRegistrato;

// Fixture for tests that drive a REGTAB window through its own controls and then read the archives
// back. Each test gets a temporary folder with the condo, tab and spe archives and the record of
// condominium 001, whose table counter starts at 0. The archive on disk and the global rec_condo
// must agree before a window is built, so changes to the record go through ScriviCondominio.
class RegTab : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder and the codes are set first: the archive calls below are given only short
        // names, so the rest has to come from these globals.
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        for (const char* breve : {"condo", "tab", "spe"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(breve)), QLatin1String(breve)), 0);
        // Leaves the condominium archive open in arch_condo, the handle that ScriviCondominio and
        // CondominioRegistrato use until TearDown closes it.
        Apri_condo();
        ASSERT_EQ(stato_archivi, 0);
        // These fields are filled, riserva20 included, so that the comparison of whole records in
        // the numbering test would show a registration that loses one of them.
        condominio.descrizione = "Condominio Aurora";
        condominio.indirizzo = "Via dei Mille 4";
        condominio.citta = "Bologna";
        condominio.password = "x9";
        condominio.attivo = 1;
        condominio.codice_usato = 1;
        condominio.numero_edifici = 1;
        condominio.nomi_edifici[1] = "Unico";
        condominio.unita_per_edificio[1] = 12;
        condominio.riserva20 = 3.5;
        // With the counter at 0 the next table registered is 001.
        ScriviCondominio(0);
    }

    // arch_condo and rec_condo are globals that outlive the fixture; without the reset the next
    // test would start with a stale handle and the previous condominium in memory.
    void TearDown() override
    {
        ChiudiArchivio(arch_condo);
        arch_condo = 0; // closed: the next test opens its own
        rec_condo = DatiCondominio{};
    }

    // Sets the counter in the fixture's own record, stores it under 001 and copies it to
    // rec_condo. The copy comes after the ASSERT, so a failed write leaves rec_condo as it was;
    // that ASSERT leaves only this helper, and the test itself goes on.
    void ScriviCondominio(int16_t ultima)
    {
        condominio.ultima_tabella = ultima;
        ASSERT_EQ(Scrivi(arch_condo, QStringLiteral("001"), condominio, 0), 0);
        rec_condo = condominio;
    }

    // Reads the archive and not rec_condo, so a counter changed only in memory would be noticed.
    // It uses EXPECT because ASSERT cannot be used in a function that returns a value; after a
    // failed read the result is whatever the local record holds.
    DatiCondominio CondominioRegistrato()
    {
        DatiCondominio letto;
        EXPECT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("001"), letto), 0);
        return letto;
    }

    // Opens and closes a handle of its own and does not touch the condominium's counter: a test
    // whose tables must count as already numbered also calls ScriviCondominio, as with table 004
    // and counter 4.
    void ScriviTabella(const QString& chiave, const std::string& descrizione, int16_t tipo)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("tab")), h), 0);
        DatiTabella t;
        t.descrizione = descrizione;
        t.tipo = tipo;
        ASSERT_EQ(Scrivi(h, chiave, t, 1), 0);
        ChiudiArchivio(h);
    }

    // Walks the archive until LeggiSuccessivo returns something other than 0. The result is keyed
    // by table number, so a test can look up "005" directly and see both what was written and
    // under which number.
    std::map<QString, DatiTabella> Tabelle()
    {
        std::map<QString, DatiTabella> tabelle;
        int32_t h = 0;
        EXPECT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("tab")), h), 0);
        DatiTabella t;
        QString chiave;
        while (LeggiSuccessivo(h, 0, t, &chiave) == 0)
            tabelle[chiave] = t;
        ChiudiArchivio(h);
        return tabelle;
    }

    // Returns the texts in the order shown, so comparing the result with a list checks the sorting
    // as well as the content.
    static QStringList Voci(const QListWidget* lista)
    {
        QStringList voci;
        for (int i = 0; i < lista->count(); ++i)
            voci << lista->item(i)->text();
        return voci;
    }

    // Needs exactly one entry with this very text: "Scale A" does not match "Scale A bis". The
    // ASSERT also keeps first() from running on an empty list.
    static void SelezionaBase(REGTAB& w, const QString& descrizione)
    {
        const auto trovate = w.List2()->findItems(descrizione, Qt::MatchExactly);
        ASSERT_EQ(trovate.size(), 1);
        trovate.first()->setSelected(true);
    }

    // The window is activated and its pending events handled before a test looks at the focus.
    static void Mostra(QWidget& w)
    {
        w.show();
        w.activateWindow();
        QApplication::processEvents();
    }

    test::TempDir dir;
    test::MessaggiRegistrati messaggi;
    // The record as last written by ScriviCondominio, from which the numbering test builds the
    // record it expects.
    DatiCondominio condominio;
};

TEST_F(RegTab, AtOpeningTheListsHoldTheTablesByDescriptionAndOnlyMistaOpensItsFields)
{
    // The numbers deliberately do not follow the alphabet: a list in number order would begin with
    // Riscaldamento, so the expected order can only come from sorting by description.
    ScriviTabella("001", "Riscaldamento", TipoTabella_Millesimale);
    ScriviTabella("002", "Acqua", TipoTabella_Contatori);
    ScriviTabella("003", "Proprietà", TipoTabella_Millesimale);
    REGTAB w;
    EXPECT_EQ(Voci(w.List1()), QStringList({"Acqua", "Proprietà", "Riscaldamento"}));
    EXPECT_EQ(Voci(w.List2()), Voci(w.List1()));
    EXPECT_TRUE(w.Option(1)->isChecked());
    EXPECT_EQ(w.Text1()->maxLength(), 30);
    EXPECT_EQ(w.Option(5)->text(), "Contatore");
    for (QWidget* campo : {static_cast<QWidget*>(w.Text2()), static_cast<QWidget*>(w.List2()),
                           static_cast<QWidget*>(w.LabelQuota()), static_cast<QWidget*>(w.LabelBase())})
        EXPECT_FALSE(campo->isEnabled()) << campo->objectName().toStdString();
    EXPECT_EQ(w.Text2()->palette().color(QPalette::Base), QColor(224, 224, 224));

    w.Option(6)->setChecked(true);
    EXPECT_TRUE(w.Text2()->isEnabled());
    EXPECT_TRUE(w.List2()->isEnabled());
    EXPECT_NE(w.Text2()->palette().color(QPalette::Base), QColor(224, 224, 224));
    w.Text2()->setValue(30);
    // A share and a base are put in first, since otherwise the clearing checked below would pass
    // on fields that were empty anyway.
    SelezionaBase(w, "Acqua");

    // Leaving "Mista" clears the share and the base: a table of another
    // type is always stored with neither.
    w.Option(3)->setChecked(true);
    EXPECT_FALSE(w.Text2()->isEnabled());
    EXPECT_EQ(w.Text2()->value(), 0.0);
    EXPECT_TRUE(w.List2()->selectedItems().isEmpty());
}

// One refused registration: what is put in the window, the single message expected, and where the
// focus must be afterwards. With fuoco_alla_descrizione true that is the description field,
// otherwise the button.
struct CasoErrato {
    const char* nome;
    const char* descrizione;
    int opzione;
    double quota;
    const char* base; // nullptr: no base chosen
    MessaggioRegistrato atteso;
    bool fuoco_alla_descrizione;
};

class RegTabErrori : public RegTab, public ::testing::WithParamInterface<CasoErrato> {};

TEST_P(RegTabErrori, RegistraRefusesWithItsMessageAndWritesNothing)
{
    const CasoErrato& caso = GetParam();
    ScriviTabella("001", "Scale", TipoTabella_Millesimale);
    // One table and a counter of 1: a registration that went through by mistake would show as a
    // second table or as a counter of 2.
    ScriviCondominio(1);
    REGTAB w;
    Mostra(w);
    w.Text1()->setText(QString::fromUtf8(caso.descrizione));
    // The type comes before the share and the base because a change away from the mixed type
    // clears both.
    w.Option(caso.opzione)->setChecked(true);
    w.Text2()->setValue(caso.quota);
    if (caso.base)
        SelezionaBase(w, QString::fromUtf8(caso.base));
    w.Command1()->setFocus();
    // Cleared after the focus has moved, because leaving the description field can itself report a
    // registered description; only what the click causes is to be counted.
    messaggi.azzera();

    test::Clicca(w.Command1());

    EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{caso.atteso});
    EXPECT_EQ(messaggi.beep(), 2); // the window's beep and the message's own
    QWidget* fuoco = caso.fuoco_alla_descrizione ? static_cast<QWidget*>(w.Text1()) : w.Command1();
    EXPECT_EQ(w.focusWidget(), fuoco);
    EXPECT_EQ(Tabelle().size(), 1u);
    EXPECT_EQ(CondominioRegistrato().ultima_tabella, 1);
    EXPECT_EQ(w.List1()->count(), 1);
    EXPECT_EQ(w.Text1()->text(), QString::fromUtf8(caso.descrizione)); // left for correction
}

const MessaggioRegistrato kSenzaDescrizione{"Non è stata inserita la descrizione della tabella", 48, "Errore"};
const MessaggioRegistrato kMistaIncompleta{"Non sono stati inseriti i dati della tabella mista", 48, "Errore"};
// Shared by the refusal of "Registra" and by the check on leaving the description. Unlike the two
// messages above, its last field is empty.
const MessaggioRegistrato kGiaRegistrata{"Tabella già registrata", 48, ""};

// The last case fixes the order of the checks: a blank description together with missing mixed
// data gives the description message. "  Scale " counts as a duplicate of "Scale", so outer spaces
// are ignored. The nome field becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casi, RegTabErrori,
    ::testing::Values(CasoErrato{"vuota", "", 1, 0, nullptr, kSenzaDescrizione, false},
                      CasoErrato{"soli_spazi", "    ", 2, 0, nullptr, kSenzaDescrizione, false},
                      CasoErrato{"mista_senza_quota", "Ascensore", 6, 0, "Scale", kMistaIncompleta, false},
                      CasoErrato{"mista_senza_base", "Ascensore", 6, 25, nullptr, kMistaIncompleta, false},
                      CasoErrato{"doppione", "Scale", 1, 0, nullptr, kGiaRegistrata, true},
                      CasoErrato{"doppione_con_spazi", "  Scale ", 4, 0, nullptr, kGiaRegistrata, true},
                      CasoErrato{"vuota_prima_di_mista", " ", 6, 0, nullptr, kSenzaDescrizione, false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(RegTab, TablesTakeTheNextNumbersAndTheCounterIsRewrittenWithTheRestOfTheRecord)
{
    ScriviTabella("004", "Proprietà", TipoTabella_Millesimale);
    ScriviCondominio(4); // tables 1 to 3 were deleted: their numbers stay used
    REGTAB w;
    Mostra(w);

    // The outer spaces must not reach the archive: "Scale A" is what is expected in record 005,
    // the counter's 4 plus one.
    w.Text1()->setText("  Scale A  ");
    w.Option(4)->setChecked(true);
    test::Clicca(w.Command1());

    w.Text1()->setText("Ascensore");
    w.Option(6)->setChecked(true);
    w.Text2()->setValue(12.5);
    SelezionaBase(w, "Proprietà");
    test::Clicca(w.Command1());
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();

    const auto tabelle = Tabelle();
    ASSERT_EQ(tabelle.size(), 3u);
    const DatiTabella& scale = tabelle.at("005");
    EXPECT_EQ(scale.descrizione, "Scale A");
    EXPECT_EQ(scale.tipo, TipoTabella_Persone);
    EXPECT_EQ(scale.quota_fissa, 0.0);
    EXPECT_EQ(scale.tabella_base, "");
    const DatiTabella& ascensore = tabelle.at("006");
    EXPECT_EQ(ascensore.descrizione, "Ascensore");
    EXPECT_EQ(ascensore.tipo, TipoTabella_Mista);
    EXPECT_EQ(ascensore.quota_fissa, 12.5);
    // The base is stored as the number of the chosen table, not as its description: "Proprietà"
    // was written under 004.
    EXPECT_EQ(ascensore.tabella_base, "004");

    // The expected record is the fixture's with only the counter changed from 4 to 6, for the two
    // registrations. Comparing the toRecord forms covers the remaining fields too.
    DatiCondominio atteso = condominio;
    atteso.ultima_tabella = 6;
    const DatiCondominio registrato = CondominioRegistrato();
    EXPECT_EQ(toRecord(registrato), toRecord(atteso));
    // The copy in memory must advance with the archive, or the two would disagree about the last
    // number used.
    EXPECT_EQ(rec_condo.ultima_tabella, 6);

    // Both lists take the new tables in description order; the window is
    // ready for the next one, in the type last chosen.
    EXPECT_EQ(Voci(w.List1()), QStringList({"Ascensore", "Proprietà", "Scale A"}));
    EXPECT_EQ(Voci(w.List2()), Voci(w.List1()));
    EXPECT_EQ(w.Text1()->text(), "");
    EXPECT_EQ(w.Text2()->value(), 0.0);
    EXPECT_TRUE(w.List2()->selectedItems().isEmpty());
    EXPECT_TRUE(w.Option(6)->isChecked());
    EXPECT_EQ(w.focusWidget(), w.Text1());

    // A table registered in this window can be the base of the next one.
    w.Text1()->setText("Scale A bis");
    w.Text2()->setValue(10);
    SelezionaBase(w, "Scale A");
    test::Clicca(w.Command1());
    // The counter stood at 6, so this table is 007, and its base is the 005 given to "Scale A" a
    // few steps earlier. The mixed type did not have to be chosen again.
    EXPECT_EQ(Tabelle().at("007").tabella_base, "005");
}

// Counter 0 plus one, padded to three digits. No type is chosen, so the record also shows that the
// option checked at opening stands for the millesimal type.
TEST_F(RegTab, TheFirstTableOfANewCondominiumIs001)
{
    REGTAB w;
    Mostra(w);
    w.Text1()->setText("Generale");
    test::Clicca(w.Command1());
    const auto tabelle = Tabelle();
    ASSERT_EQ(tabelle.size(), 1u);
    EXPECT_EQ(tabelle.begin()->first, "001");
    EXPECT_EQ(tabelle.begin()->second.tipo, TipoTabella_Millesimale);
}

TEST_F(RegTab, NumbersStopAt900)
{
    // 899 leaves room for exactly one more: the first registration takes 900 and the second is
    // refused.
    ScriviCondominio(899);
    REGTAB w;
    Mostra(w);
    w.Text1()->setText("Ultima");
    test::Clicca(w.Command1());
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_EQ(Tabelle().count("900"), 1u);

    w.Text1()->setText("Oltre");
    w.Command1()->setFocus();
    test::Clicca(w.Command1());
    EXPECT_EQ(messaggi.messaggi(),
              std::vector<MessaggioRegistrato>({{"Non è possibile registrare altre tabelle: è stato raggiunto il "
                                                 "numero massimo di 900 tabelle",
                                                 48, "Errore"}}));
    // The archive holds a single table and the second registration is still refused: the limit is
    // on the number reached by the counter, not on how many tables exist.
    EXPECT_EQ(Tabelle().size(), 1u);
    EXPECT_EQ(CondominioRegistrato().ultima_tabella, 900);
    EXPECT_EQ(w.Text1()->text(), "Oltre");
}

TEST_F(RegTab, LeavingTheDescriptionOfARegisteredTableBringsTheFocusBack)
{
    ScriviTabella("001", "Scale", TipoTabella_Millesimale);
    REGTAB w;
    // The check depends on real focus changes, so the window is shown ready for input and the keys
    // are sent to the field itself.
    test::MostraPerClic(&w);
    for (const char* testo : {"Scale", " Scale"}) {
        messaggi.azzera();
        test::ScriviNelCampo(w.Text1(), QString::fromUtf8(testo));
        // Tab goes on to another control of the window.
        QTest::keyClick(w.Text1(), Qt::Key_Tab);
        EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{kGiaRegistrata}) << testo;
        // Asks the application, not the window, for the focus: the field must really have it again
        // after Tab moved on.
        EXPECT_EQ(QApplication::focusWidget(), w.Text1()) << testo;
    }
    // A new description passes.
    messaggi.azzera();
    test::ScriviNelCampo(w.Text1(), QStringLiteral("Ascensore"));
    QTest::keyClick(w.Text1(), Qt::Key_Tab);
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_NE(QApplication::focusWidget(), w.Text1());
    // So does the focus going to another window.
    test::ScriviNelCampo(w.Text1(), QStringLiteral("Scale"));
    messaggi.azzera();
    QWidget altra;
    test::MostraPerClic(&altra);
    EXPECT_TRUE(messaggi.vuoto());
    // The window still remembers its own focus widget while another window is active, so the user
    // comes back to the same field.
    EXPECT_EQ(w.focusWidget(), w.Text1());
}

// A table description already registered never keeps the user in the
// window: "Annulla" and the close box leave it without the check, and Esc
// (which this window does not answer) runs no check either.
TEST_F(RegTab, ARegisteredDescriptionDoesNotKeepTheUserInTheWindow)
{
    ScriviTabella("001", "Scale", TipoTabella_Millesimale);
    // A new window for each way out, because some of them close it. test::Chiude says which ones,
    // and the visibility expected below follows from it.
    for (test::ModoUscita modo : test::kModiUscita) {
        REGTAB w;
        test::MostraConFuoco(w, w.Text1());
        w.Text1()->setText(QStringLiteral("Scale"));
        messaggi.azzera();
        test::EsciDallaFinestra(w, w.Text1(), w.Command2(), modo);
        EXPECT_TRUE(messaggi.vuoto()) << test::NomeUscita(modo);
        EXPECT_EQ(w.isVisible(), !test::Chiude(w, modo)) << test::NomeUscita(modo);
    }
    EXPECT_EQ(Tabelle().size(), 1u);
}

TEST_F(RegTab, TheKeypadDecimalKeyTypesACommaInTheShare)
{
    REGTAB w;
    Mostra(w);
    // The share field is disabled for the other types and could not take the focus.
    w.Option(6)->setChecked(true);
    w.Text2()->setFocus();
    // Emptied first, so that the digits are not added to the value already shown.
    w.Text2()->clear();
    // Sends press and release straight to the field, with the text the key would carry. The keypad
    // modifier is what tells the keypad's decimal key from the ordinary point: 1, 2, point, 7, 5
    // must give "12,75".
    auto premi = [&](int tasto, const QString& testo, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QKeyEvent giu(QEvent::KeyPress, tasto, mod, testo);
        QApplication::sendEvent(w.Text2(), &giu);
        QKeyEvent su(QEvent::KeyRelease, tasto, mod, testo);
        QApplication::sendEvent(w.Text2(), &su);
    };
    premi(Qt::Key_1, "1", Qt::KeypadModifier);
    premi(Qt::Key_2, "2", Qt::KeypadModifier);
    premi(Qt::Key_Period, ".", Qt::KeypadModifier);
    premi(Qt::Key_7, "7", Qt::KeypadModifier);
    premi(Qt::Key_5, "5", Qt::KeypadModifier);
    EXPECT_EQ(w.Text2()->text(), "12,75");
    EXPECT_DOUBLE_EQ(w.Text2()->value(), 12.75);
}

// Adds the main window and the registration of the condominium windows, which the tests of
// commands need on top of the archives.
class ComandiTabelle : public RegTab {
protected:
    void SetUp() override
    {
        RegTab::SetUp();
        // The period in use is in the folder: its windows open on it.
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("ges")), QStringLiteral("ges")), 0);
        principale = std::make_unique<MDIForm1>();
        principale->show();
        RegistraFinestreCondominio();
    }
    // The main window goes first, while the archives its child windows may use are still open; the
    // base fixture closes them last.
    void TearDown() override
    {
        principale.reset();
        QApplication::processEvents();
        RegTab::TearDown();
    }
    std::unique_ptr<MDIForm1> principale;
};

TEST_F(ComandiTabelle, TheCommandsOpenTheirWindowsAsTheCommandTableSays)
{
    for (const char* nome : {"REGTAB", "VISTAB", "REGTED", "ANNTAB", "ELCOND"})
        EXPECT_TRUE(FinestraRegistrata(QLatin1String(nome))) << nome;

    for (auto [chiave, nome] : {std::pair{"c1", "REGTAB"}, std::pair{"c2", "VISTAB"}, std::pair{"c4", "REGTED"},
                                std::pair{"b3a", "ELCOND"}}) {
        Esegui_comando(QLatin1String(chiave));
        QWidget* w = Finestra(QLatin1String(nome));
        ASSERT_NE(w, nullptr) << nome;
        // Qt's class name includes the namespace, hence the prefix.
        EXPECT_EQ(w->metaObject()->className(), std::string("zp::") + nome);
        // These windows live inside the main window's MDI area, so their parent must be a
        // subwindow.
        EXPECT_NE(qobject_cast<QMdiSubWindow*>(w->parentWidget()), nullptr) << nome;
        w->close();
        QApplication::processEvents();
    }
    // processEvents does not deliver deferred deletions, so they are sent explicitly; the windows
    // closed above must be gone before the modal one opens.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The deletion of a table: modal, with every other window closed.
    bool modale = false;
    // Queued before the command because a modal window keeps Esegui_comando from returning: the
    // timer fires inside that window's event loop, notes the modality and closes it. If ANNTAB
    // never opens, modale stays false and the test fails.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = Finestra(QStringLiteral("ANNTAB"))) {
            modale = w->isModal() || w->windowModality() != Qt::NonModal;
            w->close();
        }
    });
    Esegui_comando(QStringLiteral("c3"));
    EXPECT_TRUE(modale);
    EXPECT_EQ(Finestra(QStringLiteral("ANNTAB")), nullptr);
}

// Another workstation registers a table of the same description, or
// deletes the base the window chose for a mixed table, and confirms it once
// the window's "Registra" waits for the tables: nothing is registered, and
// the window says why.
TEST_F(RegTab, ATableRegisteredOrABaseDeletedMeanwhileAtAnotherWorkstationIsNotRegisteredAgain)
{
    for (const bool base : {false, true}) {
        SCOPED_TRACE(base ? "base deleted" : "same description");
        // Created anew in each round: the second round expects no table at the end, so none may be
        // left from the first.
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("tab")), QStringLiteral("tab")), 0);
        ScriviCondominio(1);
        ScriviTabella(QStringLiteral("001"), "Proprietà", TipoTabella_Millesimale);
        // Built before the other workstation writes, so its lists show the tables as they were:
        // only "Proprietà", which is therefore row 0 when the base is clicked.
        REGTAB w;
        test::MostraPerClic(&w);
        test::ScriviNelCampo(w.Text1(), QStringLiteral("Scale"));
        if (base) {
            test::Clicca(w.Option(6));
            w.Text2()->setFocus();
            w.Text2()->selectAll();
            QTest::keyClicks(w.Text2(), QStringLiteral("20"));
            test::ClicRiga(w.List2(), 0);
        }
        messaggi.azzera();
        // The first function plays the other workstation and the second is the command under way;
        // the helper brings in the write while the command waits for the tables.
        const int esito = test::ScritturaDuranteComando(
            [base] {
                int32_t h = 0;
                if (ApriArchivio(NomeArchivio(QStringLiteral("tab")), h) != 0) return false;
                if (base) return Cancella(h, QStringLiteral("001")) == 0;
                DatiTabella t;
                t.descrizione = "Scale";
                t.tipo = TipoTabella_Millesimale;
                // Key 005 is not the number this window would take, which is 002 after a counter
                // of 1. The refusal must therefore come from the description, not from a clash of
                // keys.
                return Scrivi(h, QStringLiteral("005"), t, 1) == 0;
            },
            [&w] { test::Clicca(w.Command1()); });
        EXPECT_EQ(esito, 0);
        ASSERT_EQ(messaggi.conta(), 1) << messaggi.testi().join('|').toStdString();
        EXPECT_EQ(messaggi.ultimo().testo,
                  base ? QStringLiteral("La tabella base scelta è stata eliminata da un'altra postazione: la tabella "
                                        "non è stata registrata.")
                       : QStringLiteral("Tabella già registrata"));
        int scale = 0, tabelle = 0;
        for (const TabellaRegistrata& t : Tabelle_per_numero()) {
            ++tabelle;
            scale += t.dati.descrizione == "Scale" ? 1 : 0;
        }
        EXPECT_EQ(scale, base ? 0 : 1);
        // With the base deleted, 001 is gone and nothing replaces it: 0. In the other round 001
        // and the other workstation's 005 remain: 2.
        EXPECT_EQ(tabelle, base ? 0 : 2);
    }
}

} // namespace
} // namespace zp
