// The settings dialog: what it shows of the stored record, the check of the
// network path, the save with its conversions, the file "rr", the lists and
// the small editing rules of its fields.
#include "storage/Archivi.h"
#include "storage/FileRR.h"
#include "storage/Parametri.h"
#include "storage/ParametriApplica.h"
#include "storage/Parges.h"
#include "storage/QRB1.h"
#include "support/MessaggiRegistrati.h"
#include "support/SceltaFile.h"
#include "support/ClicFinestra.h"
#include "support/ScritturaDuranteComando.h"
#include "support/TestSupport.h"
#include "support/Utente.h"

#include <QFileInfo>
#include <QApplication>
#include <QTest>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QAbstractProxyModel>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace zp {
namespace {

// A record with a value in every field the dialog shows and in the fields
// it keeps or clears, so that a save shows what it changed.
Parametri recordPieno()
{
    // The values differ from the defaults, and the reserve fields mostly carry their own field
    // number, as in riserva22 = 22, so a mix-up between two of them shows in the number found.
    Parametri r;
    r.descrizioni_unita[0] = "Negozio";
    // The entries stand at 0, 3 and 100, with gaps between them and out of alphabetical order.
    // Loading has to look through the whole array and not stop at the first empty element.
    r.descrizioni_unita[3] = "Appartamento";
    r.descrizioni_unita[100] = "Box";
    r.categorie_spese[1] = "Pulizie";
    r.categorie_spese[7] = "Ascensore";
    // Red 10, green 20 and blue 30 packed into one number: 10 + 5120 + 1966080 = 1971210.
    r.colore_sfondo = 10 + 256 * 20 + 65536 * 30;
    r.carattere = "Liberation Mono";
    r.riserva5 = "r5";
    r.riserva8 = "r8";
    r.riserva9 = 9.5;
    r.riserva21 = 21.5;
    r.riserva22 = 22;
    r.mostra_toolbar = 1;
    r.mostra_barra_stato = 0;
    r.riserva25 = 25;
    r.riserva36 = 36;
    r.dimensione = 12;
    r.righe_per_pagina = 58;
    r.agenda_avvio = 1;
    r.riserva40 = 40;
    r.riserva42 = 42;
    r.modo_stampa_moduli = 1;
    r.riserva44 = 30;
    r.riserva45 = 45;
    r.riserva46 = 46;
    r.riserva49 = 49;
    r.tipo_composizione = 2;
    r.porta_com = 3;
    r.cifre_esclusione = 4;
    r.riserva53 = 53;
    r.riserva54 = 54.25;
    r.margine_sup_mm = 7.5;
    r.margine_sin_mm = 12;
    r.riserva57 = 57.5;
    r.riserva63 = 63.5;
    r.zoom_anteprima = "85";
    r.testo_sollecito[1] = "Gentile condomino,";
    r.testo_sollecito[12] = "Distinti saluti";
    r.riserva66 = "r66";
    r.riserva73 = "r73";
    r.accesso_centralino = "0";
    r.prefisso_numero = "02";
    r.cifre_escluse = "02";
    r.intestazione1 = "Studio Rossi";
    r.intestazione2 = "Via Roma 1 - Milano";
    r.percorso_email = "/usr/bin/thunderbird";
    r.oggetto_email_sollecito = "Sollecito";
    r.testo_email_sollecito = "Si prega di pagare";
    r.riserva82 = "r82";
    r.riserva86 = "r86";
    r.immagine_sfondo = "/tmp/sfondo.bmp";
    r.percorso_foglio = "/usr/bin/localc";
    r.usa_immagine_sfondo = 1;
    r.riserva90 = 90;
    r.riserva91 = 91;
    r.giorni_backup = 15;
    r.foglio_esterno = 1;
    r.orientamento = 1;
    r.stile_sfondo = 2;
    r.intestazione_stampe = 1;
    r.modo_email = 2;
    return r;
}

// Gives each test a data folder of its own, freshly made archives, a recorder in place of message
// boxes and a pointer to the dialog under test. The data folder, the two record buffers, the two
// hooks and the file "rr" are shared by the whole process, so SetUp and TearDown have to bring
// them back to a known state around each test.
class PargesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The data folder has to be set before the archives are opened by any helper, since
        // registra and registrato call Apri_param without naming a folder.
        cartella_dati = QString::fromStdString(dati_.path());
        ASSERT_TRUE(PreparaArchiviIniziali(cartella_dati));
        rec_param = Parametri{};
        recw_param = Parametri{};
        QFile rr(Percorso_file_rr());
        // An "rr" that is already there is held in memory and put back by TearDown. If there was
        // none, rr_precedente_ stays without a value and TearDown just removes what the test
        // wrote.
        if (rr.open(QIODevice::ReadOnly)) rr_precedente_ = rr.readAll();
        QFile::remove(Percorso_file_rr());
    }

    void TearDown() override
    {
        // The QPointer is null when the dialog has already deleted itself, so this reaches just a
        // dialog that a test left open.
        if (dialogo_) delete dialogo_.data();
        // The hooks outlive a test, while a function given to them may hold references to that
        // test's local variables. They have to be cleared before the next test runs.
        Imposta_applica_aspetto(nullptr);
        ImpostaFonteSfondo(nullptr);
        QFile::remove(Percorso_file_rr());
        if (rr_precedente_) {
            QFile rr(Percorso_file_rr());
            if (rr.open(QIODevice::WriteOnly)) rr.write(*rr_precedente_);
        }
    }

    // Stores the record under the key "1", where the dialog looks for it, so it must be called
    // before apri. A failed ASSERT in here leaves this helper but not the calling test, which goes
    // on with the failure recorded.
    static void registra(const Parametri& r)
    {
        Apri_param();
        Scrivi(arch_param, "1", r, 0);
        ASSERT_EQ(stato_archivi, 0);
        Chiudi_param();
    }

    // Reads into a local record and not into rec_param, so a test sees what is really in the
    // archive and leaves the dialog's read buffer alone.
    static Parametri registrato()
    {
        Parametri r;
        Apri_param();
        Leggi(arch_param, 0, 1, "1", r);
        EXPECT_EQ(stato_archivi, 0);
        Chiudi_param();
        return r;
    }

    // The text goes out unchanged, so the caller supplies the line ending, or leaves it out to
    // test a file without one.
    static void scriviRR(const QString& testo)
    {
        QFile f(Percorso_file_rr());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo.toUtf8());
    }

    // No value means that the file could not be opened. It compares unequal to any QByteArray, so
    // a missing "rr" is not mistaken for an empty one.
    static std::optional<QByteArray> contenutoRR()
    {
        QFile f(Percorso_file_rr());
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        return f.readAll();
    }

    // Creates the dialog without showing it; portaDavanti shows it when a click needs it. The
    // pointer is overwritten, so a test that opens a second dialog first has to see the previous
    // one gone, through chiuso() or by deleting it.
    Parges* apri()
    {
        dialogo_ = new Parges;
        return dialogo_.data();
    }

    // Both the type and the name must match, and names are case-sensitive: "command1" and
    // "Command2" are spelled just so. With no match the failure is recorded with the name, and
    // null is returned.
    template <class T> T* c(const char* nome)
    {
        T* w = dialogo_->findChild<T*>(QLatin1String(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }

    // The dialog on screen and the tab holding the control brought to the
    // front by a click on its tab, as a user gets to the control.
    void portaDavanti(QAbstractButton* controllo)
    {
        ASSERT_NE(controllo, nullptr);
        if (!dialogo_->isVisible()) test::MostraPerClic(dialogo_);
        // Climbs from the control to the dialog and notes each tab widget on the way with the page
        // that holds the control. A QTabWidget keeps its pages in an inner stacked widget, so the
        // tab widget is the parent of the page's parent.
        std::vector<std::pair<QTabWidget*, QWidget*>> pagine;
        for (QWidget* w = controllo; w && w != dialogo_; w = w->parentWidget()) {
            QWidget* pila = w->parentWidget();
            auto* schede = pila ? qobject_cast<QTabWidget*>(pila->parentWidget()) : nullptr;
            if (schede && schede->indexOf(w) >= 0) pagine.emplace_back(schede, w);
        }
        // The pages were gathered from the inside out and are opened from the outside in, because
        // an inner tab bar can be clicked only once the page around it is in front.
        for (auto it = pagine.rbegin(); it != pagine.rend(); ++it) {
            QTabWidget* schede = it->first;
            const int indice = schede->indexOf(it->second);
            if (schede->currentIndex() != indice) {
                QTest::mouseClick(schede->tabBar(), Qt::LeftButton, {}, schede->tabBar()->tabRect(indice).center());
                QApplication::processEvents();
            }
            ASSERT_EQ(schede->currentIndex(), indice) << controllo->objectName().toStdString();
        }
    }
    // A user's click on a control of the dialog.
    void clicca(QAbstractButton* controllo)
    {
        portaDavanti(controllo);
        test::Clicca(controllo);
    }
    // Searching by the base class lets one helper serve radio buttons, check boxes and push
    // buttons alike.
    void clicca(const char* nome) { clicca(c<QAbstractButton>(nome)); }
    void premi(const char* nome) { clicca(c<QPushButton>(nome)); }
    // Ticks or unticks a check box with a click, where it is not so yet.
    void spunta(const char* nome, bool spuntata)
    {
        auto* casella = c<QCheckBox>(nome);
        ASSERT_NE(casella, nullptr);
        // A click toggles the box, so clicking one that is already as wanted would turn it the
        // wrong way.
        if (casella->isChecked() != spuntata) clicca(casella);
        EXPECT_EQ(casella->isChecked(), spuntata) << nome;
    }

    // True when the dialog has been closed and unloaded.
    bool chiuso()
    {
        // A dialog closed with deleteLater lives on until the event loop deletes it, and no loop
        // is running between the steps of a test. Sending the deferred deletes by hand carries
        // them out now, after which the QPointer is null if the dialog was among them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialogo_.isNull();
    }

    static QStringList voci(QListWidget* l)
    {
        QStringList v;
        for (int i = 0; i < l->count(); ++i) v << l->item(i)->text();
        return v;
    }

    test::TempDir dati_;
    test::MessaggiRegistrati messaggi_;
    QPointer<Parges> dialogo_;
    std::optional<QByteArray> rr_precedente_;
};

TEST_F(PargesTest, ShowsTheStoredRecord)
{
    registra(recordPieno());
    Parges* d = apri();

    EXPECT_EQ(d->windowTitle(), QStringLiteral("Parametri gestione"));
    auto* schede = c<QTabWidget>("TabPro1");
    ASSERT_EQ(schede->count(), 9);
    const QStringList titoli = {"Ambiente", "Stampante", "Telefono", "Rete", "Unità immob.",
                                "Categoria spese", "Excel", "Intestazione", "Posta elettronica"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(schede->tabText(i), titoli[i]);
    EXPECT_EQ(schede->currentIndex(), 0);
    EXPECT_EQ(c<QPushButton>("command1")->text(), "OK");
    EXPECT_EQ(c<QPushButton>("Command2")->text(), "&Annulla");

    // The stored number is split back into its parts: 10 + 256 * 20 + 65536 * 30 gives red 10,
    // green 20, blue 30.
    EXPECT_EQ(c<QLabel>("Label22")->palette().color(QPalette::Window), QColor(10, 20, 30));
    // Style 2 selects Option19x. The numbers in the buttons' names are not the stored values:
    // Option6x goes with 1 and Option20x with 3.
    EXPECT_TRUE(c<QRadioButton>("Option19x")->isChecked());
    EXPECT_TRUE(c<QCheckBox>("Check10")->isChecked());
    EXPECT_FALSE(c<QCheckBox>("Check11")->isChecked());
    EXPECT_TRUE(c<QCheckBox>("Check21")->isChecked());
    EXPECT_TRUE(c<QCheckBox>("Check12")->isChecked());
    EXPECT_EQ(c<QLineEdit>("text800")->text(), "15");

    EXPECT_EQ(c<QComboBox>("Combo77")->currentText(), "Liberation Mono");
    EXPECT_EQ(c<QLineEdit>("text50")->text(), "12");
    EXPECT_EQ(c<QLineEdit>("text51")->text(), "58");
    EXPECT_EQ(c<QComboBox>("combo5")->currentText(), "85");
    EXPECT_EQ(c<QComboBox>("combo5")->count(), 12);
    // Numbers are shown with a decimal comma, and without decimals when there are none: 7.5
    // becomes "7,5" while 12 stays "12".
    EXPECT_EQ(c<QLineEdit>("text801")->text(), "7,5");
    EXPECT_EQ(c<QLineEdit>("text802")->text(), "12");
    EXPECT_TRUE(c<QRadioButton>("Option111")->isChecked());

    // For tipo_composizione Option3 stands for 1 and option4 for 2. For porta_com Option5, Option6
    // and Option7 stand for 1, 2 and 3.
    EXPECT_TRUE(c<QRadioButton>("option4")->isChecked());
    EXPECT_TRUE(c<QRadioButton>("Option7")->isChecked());
    EXPECT_EQ(c<QLineEdit>("text400")->text(), "0");
    EXPECT_EQ(c<QLineEdit>("text401")->text(), "02");
    EXPECT_EQ(c<QLineEdit>("text402")->text(), "4");
    EXPECT_EQ(c<QLineEdit>("text403")->text(), "02");

    // No file "rr": working on the program folder.
    EXPECT_TRUE(c<QRadioButton>("Option1")->isChecked());
    EXPECT_TRUE(c<QLabel>("Label29")->text().isEmpty());
    EXPECT_FALSE(c<QLabel>("Label29")->isEnabled());
    EXPECT_FALSE(c<QLabel>("Label28")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("Command9")->isEnabled());

    // The entries come from positions 0, 3 and 100; the empty ones between them are dropped and
    // the rest is shown in alphabetical order.
    EXPECT_EQ(voci(c<QListWidget>("List2")), QStringList({"Appartamento", "Box", "Negozio"}));
    EXPECT_EQ(voci(c<QListWidget>("List4")), QStringList({"Ascensore", "Pulizie"}));

    EXPECT_EQ(c<QLabel>("Label32")->text(), "/usr/bin/localc");
    EXPECT_TRUE(c<QCheckBox>("check25")->isChecked());
    EXPECT_EQ(c<QLineEdit>("text1")->text(), "Studio Rossi");
    EXPECT_EQ(c<QLineEdit>("text2")->text(), "Via Roma 1 - Milano");
    EXPECT_TRUE(c<QCheckBox>("Check50")->isChecked());
    // For modo_email the buttons do not follow the order of the values: Option244 is 0, Option242
    // is 1 and Option243 is 2.
    EXPECT_TRUE(c<QRadioButton>("Option243")->isChecked());
    EXPECT_EQ(c<QLabel>("Label38")->text(), "/usr/bin/thunderbird");

    // The record is in the read buffer.
    EXPECT_EQ(rec_param.intestazione1, "Studio Rossi");
}

TEST_F(PargesTest, OddStoredValuesShowTheDefaultsAndAreStoredAsShown)
{
    Parametri r = recordPieno();
    // Each value below lies outside what its control can show, so the dialog has to choose
    // something itself. Radio groups fall back to a default button, while the two combo boxes are
    // left with nothing selected.
    r.stile_sfondo = 7;
    r.orientamento = 5;
    r.tipo_composizione = 0;
    r.porta_com = 9;
    r.modo_email = 4;
    r.zoom_anteprima = "33";
    r.carattere = "Carattere che non esiste";
    r.righe_per_pagina = 0;
    registra(r);
    Parges* d = apri();
    (void)d;

    EXPECT_TRUE(c<QRadioButton>("Option6x")->isChecked());
    EXPECT_TRUE(c<QRadioButton>("Option110")->isChecked());
    EXPECT_TRUE(c<QRadioButton>("Option3")->isChecked());
    EXPECT_TRUE(c<QRadioButton>("Option6")->isChecked());
    EXPECT_TRUE(c<QRadioButton>("Option244")->isChecked());
    EXPECT_EQ(c<QComboBox>("combo5")->currentIndex(), -1);
    EXPECT_EQ(c<QComboBox>("Combo77")->currentIndex(), -1);

    premi("command1");
    const Parametri s = registrato();
    EXPECT_EQ(s.stile_sfondo, 1);
    EXPECT_EQ(s.orientamento, 0);
    EXPECT_EQ(s.tipo_composizione, 1);
    // The default of this group is 2, the button Option6, and not the lowest value.
    EXPECT_EQ(s.porta_com, 2);
    EXPECT_EQ(s.modo_email, 0);
    // The two empty combo boxes are saved differently: a zoom without a selection is stored as
    // empty text, a font without one becomes "Courier New". In the same way 0 lines per page is
    // replaced by 65.
    EXPECT_EQ(s.zoom_anteprima, "");
    EXPECT_EQ(s.carattere, "Courier New");
    EXPECT_EQ(s.righe_per_pagina, 65);
}

// The program's own file name, which the network choice points at.
QString NomeProgramma()
{
    // Taken from the running executable, so in these tests it is the name of the test program.
    // Expected paths have to be built from it and cannot be written out as fixed text.
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

struct CasoRete {
    const char* percorso;  // "%1": the program's file name
    bool accettato;
};

// Adds a parameter to the fixture, so each row runs with its own SetUp and TearDown and starts
// from fresh archives and no "rr".
class PargesReteTest : public PargesTest, public ::testing::WithParamInterface<CasoRete> {};

TEST_P(PargesReteTest, NetworkPathMustNameTheProgram)
{
    const CasoRete caso = GetParam();
    const Parametri prima = recordPieno();
    registra(prima);
    scriviRR(QStringLiteral("mono\r\n"));
    Parges* d = apri();
    d->show();
    d->activateWindow();
    // The focus is checked at the end, and a widget gets the keyboard focus only in an active
    // window. Activation is up to the window system and may take a while, hence the long limit.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d, 60000));
    QTabWidget* schede = c<QTabWidget>("TabPro1");
    auto scheda = [&](int indice) {
        QTest::mouseClick(schede->tabBar(), Qt::LeftButton, {}, schede->tabBar()->tabRect(indice).center());
        QApplication::processEvents();
    };
    // Tabs are counted from 0: 3 is "Rete" and 7, used below, is "Intestazione".
    scheda(3);
    clicca("Option2");
    // A row without "%1" passes through arg unchanged; Qt merely prints a warning.
    const QString percorso = QString::fromUtf8(caso.percorso).arg(NomeProgramma());
    // The path is put straight into the label, past the file chooser, which offers no name but the
    // program's own. That is how the wrong paths reach the check made by "OK".
    c<QLabel>("Label29")->setText(percorso);
    // The heading typed on the tab "Intestazione", then "OK" clicked.
    scheda(7);
    QLineEdit* intestazione = c<QLineEdit>("text1");
    QTest::mouseClick(intestazione, Qt::LeftButton);
    // Selecting the whole text first makes the typed heading replace the stored one; otherwise it
    // would be added to it.
    QTest::keyClick(intestazione, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(intestazione, QStringLiteral("Cambiata"));
    QTest::mouseClick(c<QPushButton>("command1"), Qt::LeftButton);

    if (caso.accettato) {
        EXPECT_TRUE(messaggi_.vuoto());
        EXPECT_TRUE(chiuso());
        EXPECT_EQ(registrato().intestazione1, "Cambiata");
        QString cartella = percorso;
        // Taking the program's name off the end leaves the folder with its separator:
        // "/srv/zeplano/" followed by the name becomes "/srv/zeplano/", and that is the line "rr"
        // must hold.
        cartella.chop(NomeProgramma().size());
        EXPECT_EQ(contenutoRR(), (cartella + QStringLiteral("\r\n")).toUtf8());
    } else {
        ASSERT_EQ(messaggi_.conta(), 1);
        EXPECT_EQ(messaggi_.ultimo(),
                  (test::MessaggioRegistrato{QStringLiteral("Non è stato inserito il percorso di rete"), 48,
                                             QStringLiteral("Errore")}));
        // The message's own beep alone; the dialog stays as the user left
        // it: the same tab in front, the focus on the button clicked.
        EXPECT_EQ(messaggi_.beep(), 1);
        EXPECT_FALSE(chiuso());
        EXPECT_EQ(schede->currentIndex(), 7);
        EXPECT_EQ(d->focusWidget(), c<QPushButton>("command1"));
        EXPECT_EQ(intestazione->text(), QStringLiteral("Cambiata"));
        // A refused path stops the whole save: neither the heading, which has nothing to do with
        // the network, nor "rr" has changed.
        EXPECT_EQ(registrato().intestazione1, prima.intestazione1);
        EXPECT_EQ(contenutoRR(), QByteArray("mono\r\n"));
    }
}

// To be accepted, a path must end with the program's exact name and have a separator right before
// it. So the name with ".bak" after it, with "altro" before it or with no folder at all is
// refused. Both "/" and "\" count as separators, as the last two rows show.
INSTANTIATE_TEST_SUITE_P(Percorsi, PargesReteTest,
                         ::testing::Values(CasoRete{"", false}, CasoRete{"/srv/zeplano/altro.exe", false},
                                           CasoRete{"/srv/zeplano/%1.bak", false},
                                           CasoRete{"/srv/zeplano/altro%1", false},
                                           CasoRete{"%1", false},
                                           // The name of the other platform names no program here.
                                           CasoRete{"/srv/zeplano/Zeplano8.exe", false},
                                           CasoRete{"/srv/zeplano/%1", true},
                                           CasoRete{"\\\\server\\zeplano\\%1", true}));

// What "rr" holds as an office writes it by hand, what the tab "Rete" shows
// of it, and what "rr" holds after "OK" with nothing changed there.
struct CasoFileRR {
    const char* rr;
    bool rete;          // the network choice selected
    const char* mostra; // the path shown ("%1": the program's file name)
    // The exact bytes expected in "rr" after "OK", line ending included.
    const char* scritto;
};

class PargesFileRRTest : public PargesTest, public ::testing::WithParamInterface<CasoFileRR> {};

// The settings saved on the folder named in "rr" as the start reads it: a
// folder written without its separator shows the program inside it, and
// "OK" saves the settings and leaves "rr" naming that folder.
TEST_P(PargesFileRRTest, OkSavesAndRrNamesTheFolderItNamed)
{
    const CasoFileRR caso = GetParam();
    registra(recordPieno());
    scriviRR(QString::fromUtf8(caso.rr));
    apri();
    test::MostraPerClic(dialogo_);

    EXPECT_EQ(c<QRadioButton>("Option2")->isChecked(), caso.rete);
    EXPECT_EQ(c<QRadioButton>("Option1")->isChecked(), !caso.rete);
    const QString mostra = QString::fromUtf8(caso.mostra);
    // An empty text has no "%1" to fill in, and calling arg on it would just print a warning.
    EXPECT_EQ(c<QLabel>("Label29")->text(), mostra.isEmpty() ? mostra : mostra.arg(NomeProgramma()));

    // A heading typed, then "OK" clicked.
    QLineEdit* intestazione = c<QLineEdit>("text1");
    // portaDavanti takes a button, and text1 is a line edit, so Check50, which sits on the same
    // tab, is used to bring that tab to the front.
    portaDavanti(c<QCheckBox>("Check50"));
    QTest::mouseClick(intestazione, Qt::LeftButton);
    QTest::keyClick(intestazione, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(intestazione, QStringLiteral("Studio Bianchi"));
    premi("command1");

    EXPECT_TRUE(messaggi_.vuoto()) << messaggi_.testi().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(chiuso());
    EXPECT_EQ(registrato().intestazione1, "Studio Bianchi");
    EXPECT_EQ(contenutoRR(), QByteArray(caso.scritto));
}

// Whatever form "rr" had, it is written back in one form: the folder gains its separator if it
// lacked one, the line gains its ending, and an empty value, which means the program folder,
// becomes "mono".
INSTANTIATE_TEST_SUITE_P(
    Contenuti, PargesFileRRTest,
    ::testing::Values(CasoFileRR{"/srv/studio\r\n", true, "/srv/studio/%1", "/srv/studio/\r\n"},
                      CasoFileRR{"/srv/studio", true, "/srv/studio/%1", "/srv/studio/\r\n"},
                      CasoFileRR{"/srv/studio/\r\n", true, "/srv/studio/%1", "/srv/studio/\r\n"},
                      CasoFileRR{"mono\r\n", false, "", "mono\r\n"},
                      CasoFileRR{"\r\n", false, "", "mono\r\n"}));

TEST_F(PargesTest, SaveWritesTheRecordKeepsWhatItDoesNotEditAndAppliesIt)
{
    const Parametri prima = recordPieno();
    registra(prima);
    std::optional<Parametri> applicato;
    // Keeps the record handed to the main window. The lambda refers to a local variable, so it
    // must not be called after this test; TearDown removes it.
    Imposta_applica_aspetto([&](const Parametri& p) { applicato = p; });
    Parges* d = apri();
    (void)d;

    clicca("Option20x");
    spunta("Check10", false);
    spunta("Check11", true);
    spunta("Check21", false);
    spunta("Check12", false);
    c<QLineEdit>("text800")->setText("30");
    // findText gives -1 when the font is not installed, and a combo box with no selection is saved
    // as "Courier New". The test therefore needs Liberation Sans on the machine.
    c<QComboBox>("Combo77")->setCurrentIndex(c<QComboBox>("Combo77")->findText("Liberation Sans"));
    c<QLineEdit>("text50")->setText("9");
    c<QLineEdit>("text51")->setText("70");
    c<QComboBox>("combo5")->setCurrentIndex(c<QComboBox>("combo5")->findText("120"));
    c<QLineEdit>("text801")->setText("0,5");
    c<QLineEdit>("text802")->setText("10");
    clicca("Option110");
    clicca("Option3");
    clicca("Option5");
    // The three texts with blanks around them are not treated alike: " 9 " is stored as typed,
    // while "  031 " and " 031  " both become "031".
    c<QLineEdit>("text400")->setText(" 9 ");
    c<QLineEdit>("text401")->setText("  031 ");
    c<QLineEdit>("text402")->setText("3");
    c<QLineEdit>("text403")->setText(" 031  ");
    spunta("check25", false);
    c<QLineEdit>("text1")->setText("Studio Bianchi ");
    c<QLineEdit>("text2")->setText("");
    spunta("Check50", false);
    clicca("Option242");

    premi("command1");
    EXPECT_TRUE(messaggi_.vuoto());
    EXPECT_TRUE(chiuso());

    const Parametri s = registrato();
    // What the dialog shows.
    EXPECT_EQ(s.colore_sfondo, prima.colore_sfondo);
    EXPECT_EQ(s.stile_sfondo, 3);
    EXPECT_EQ(s.mostra_toolbar, 0);
    EXPECT_EQ(s.mostra_barra_stato, 1);
    EXPECT_EQ(s.usa_immagine_sfondo, 0);
    EXPECT_EQ(s.agenda_avvio, 0);
    EXPECT_EQ(s.giorni_backup, 30);
    EXPECT_EQ(s.carattere, "Liberation Sans");
    EXPECT_EQ(s.dimensione, 9);
    EXPECT_EQ(s.righe_per_pagina, 70);
    EXPECT_EQ(s.zoom_anteprima, "120");
    EXPECT_EQ(s.margine_sup_mm, 0.5);
    EXPECT_EQ(s.margine_sin_mm, 10.0);
    EXPECT_EQ(s.orientamento, 0);
    EXPECT_EQ(s.tipo_composizione, 1);
    EXPECT_EQ(s.porta_com, 1);
    EXPECT_EQ(s.accesso_centralino, " 9 ");
    EXPECT_EQ(s.prefisso_numero, "031");
    EXPECT_EQ(s.cifre_esclusione, 3);
    EXPECT_EQ(s.cifre_escluse, "031");
    EXPECT_EQ(s.foglio_esterno, 0);
    EXPECT_EQ(s.percorso_foglio, prima.percorso_foglio);
    // The trailing blank of the heading is kept too; trimming applies to the two fields of digits
    // checked above.
    EXPECT_EQ(s.intestazione1, "Studio Bianchi ");
    EXPECT_EQ(s.intestazione2, "");
    EXPECT_EQ(s.intestazione_stampe, 0);
    EXPECT_EQ(s.modo_email, 1);
    EXPECT_EQ(s.percorso_email, prima.percorso_email);
    // The lists are written back as shown, sorted and packed from index 0. The old places 3 and
    // 100 have to be emptied, or "Appartamento" and "Box" would be in the record twice.
    EXPECT_EQ(s.descrizioni_unita[0], "Appartamento");
    EXPECT_EQ(s.descrizioni_unita[1], "Box");
    EXPECT_EQ(s.descrizioni_unita[2], "Negozio");
    EXPECT_EQ(s.descrizioni_unita[3], "");
    EXPECT_EQ(s.descrizioni_unita[100], "");
    EXPECT_EQ(s.categorie_spese[0], "Ascensore");
    EXPECT_EQ(s.categorie_spese[1], "Pulizie");
    EXPECT_EQ(s.categorie_spese[7], "");

    // Stored empty or 0.
    EXPECT_EQ(s.riserva5, "");
    EXPECT_EQ(s.riserva8, "");
    EXPECT_EQ(s.riserva9, 0.0);
    EXPECT_EQ(s.riserva21, 0.0);
    EXPECT_EQ(s.riserva22, 0);
    EXPECT_EQ(s.riserva25, 0);
    EXPECT_EQ(s.riserva36, 0);
    EXPECT_EQ(s.modo_stampa_moduli, 0);
    EXPECT_EQ(s.riserva45, 0);
    EXPECT_EQ(s.riserva49, 0);
    EXPECT_EQ(s.immagine_sfondo, "");

    // Kept as stored.
    EXPECT_EQ(s.riserva40, prima.riserva40);
    EXPECT_EQ(s.riserva42, prima.riserva42);
    EXPECT_EQ(s.riserva44, prima.riserva44);
    EXPECT_EQ(s.riserva46, prima.riserva46);
    EXPECT_EQ(s.riserva53, prima.riserva53);
    EXPECT_EQ(s.riserva54, prima.riserva54);
    EXPECT_EQ(s.riserva57, prima.riserva57);
    EXPECT_EQ(s.riserva63, prima.riserva63);
    // Compared as a whole array: the dialog has no control for these lines, so its save must carry
    // them over from the stored record.
    EXPECT_EQ(s.testo_sollecito, prima.testo_sollecito);
    EXPECT_EQ(s.riserva66, prima.riserva66);
    EXPECT_EQ(s.riserva73, prima.riserva73);
    EXPECT_EQ(s.oggetto_email_sollecito, prima.oggetto_email_sollecito);
    EXPECT_EQ(s.testo_email_sollecito, prima.testo_email_sollecito);
    EXPECT_EQ(s.riserva82, prima.riserva82);
    EXPECT_EQ(s.riserva86, prima.riserva86);
    EXPECT_EQ(s.riserva90, prima.riserva90);
    EXPECT_EQ(s.riserva91, prima.riserva91);

    // Read back, applied to the main window and to the print settings.
    EXPECT_EQ(rec_param.carattere, "Liberation Sans");
    EXPECT_EQ(rec_param.stile_sfondo, 3);
    ASSERT_TRUE(applicato.has_value());
    EXPECT_EQ(applicato->mostra_barra_stato, 1);
    EXPECT_EQ(applicato->usa_immagine_sfondo, 0);
    EXPECT_EQ(applicato->colore_sfondo, prima.colore_sfondo);
    EXPECT_EQ(carattere_stampa, "Liberation Sans");
    EXPECT_EQ(dimensione_carattere, 9);
    EXPECT_EQ(righe_pagina, 70);
    // The margins for printing are built as text with a decimal point and no leading zero: the
    // field's "0,5" is stored as 0.5 and becomes ".5mm".
    EXPECT_EQ(margine_alto, ".5mm");
    EXPECT_EQ(margine_sinistro, "10mm");

    // There was no "rr" when the dialog opened, which counts as working on the program folder, so
    // saving creates the file with "mono".
    EXPECT_EQ(contenutoRR(), QByteArray("mono\r\n"));
}

// Four texts as they stand in the fields, followed by the four numbers that must be stored for
// them, in the same order.
struct CasoNumero {
    const char* dimensione;
    const char* righe;
    const char* giorni;
    const char* cifre;
    int16_t dimensione_salvata;
    int16_t righe_salvate;
    int16_t giorni_salvati;
    int16_t cifre_salvate;
};

class PargesNumeriTest : public PargesTest, public ::testing::WithParamInterface<CasoNumero> {};

TEST_P(PargesNumeriTest, NumberFieldsAreConvertedAndCorrected)
{
    const CasoNumero caso = GetParam();
    registra(recordPieno());
    apri();
    // setText goes past the filtering of keys and the check made on leaving a field, so what is
    // tested here is the conversion done by the save itself. That is how "99999" can get this far.
    c<QLineEdit>("text50")->setText(QString::fromUtf8(caso.dimensione));
    c<QLineEdit>("text51")->setText(QString::fromUtf8(caso.righe));
    c<QLineEdit>("text800")->setText(QString::fromUtf8(caso.giorni));
    c<QLineEdit>("text402")->setText(QString::fromUtf8(caso.cifre));
    premi("command1");
    const Parametri s = registrato();
    EXPECT_EQ(s.dimensione, caso.dimensione_salvata);
    EXPECT_EQ(s.righe_per_pagina, caso.righe_salvate);
    EXPECT_EQ(s.giorni_backup, caso.giorni_salvati);
    EXPECT_EQ(s.cifre_esclusione, caso.cifre_salvate);
}

// Halves round to the even neighbour: 10,5 gives 10 but 11,5 gives 12, and 2,5 gives 2 but 3,5
// gives 4. The limits are applied after that: a size under 7 becomes 7, 0 lines become 65, 0 days
// become 1, so 0,4 is stored as 1, and 99999 is brought down to 32767. An empty field counts as 0.
INSTANTIATE_TEST_SUITE_P(Casi, PargesNumeriTest,
                         ::testing::Values(CasoNumero{"3", "0", "0", "0", 7, 65, 1, 0},
                                           CasoNumero{"", "", "", "", 7, 65, 1, 0},
                                           CasoNumero{"7", "99", "99999", "9", 7, 99, 32767, 9},
                                           CasoNumero{"10,5", "60,5", "2,5", "3,5", 10, 60, 2, 4},
                                           CasoNumero{"11,5", "61,5", "1,49", "8,51", 12, 62, 1, 9},
                                           CasoNumero{"6,9", "1", "0,4", "0", 7, 1, 1, 0}));

TEST_F(PargesTest, NumberFieldsRefuseWhatTheyCannotHold)
{
    registra(recordPieno());
    Parges* d = apri();
    d->show();
    // Leaving a field is noticed through the change of focus, which works only in the active
    // window.
    QApplication::setActiveWindow(d);
    // Typed and left with Tab: keys other than digits and separators, and
    // digits beyond the field's, are refused as typed; the text is judged
    // when the field is left, and a number the field cannot hold is refused
    // with a message, kept as typed (a print size below 7 becomes 7 on
    // leaving). The counts speak in whole numbers.
    const char* const fuori_16bit = "Il numero inserito deve essere compreso tra 0 e 32767";
    const char* const fuori_99 = "Il numero inserito deve essere compreso tra 0 e 99";
    struct Caso {
        const char* campo;
        const char* testo;
        const char* mostrato;
        const char* messaggio; // nullptr: none
    };
    // Two limits are at work. Keys are refused while typing, as with "100", which stays "10"; a
    // number that can be typed but is too large, such as "40000" or "99,5", is refused on leaving
    // the field and stays visible. A typed point turns into a comma, and "7," is accepted as it
    // stands.
    const Caso casi[] = {
        {"text50", "12", "12", nullptr},
        {"text50", "12,25", "12,25", nullptr},
        {"text50", "12,255", "12,25", nullptr},  // the third decimal refused as it is typed
        {"text50", "12.5", "12,5", nullptr},
        {"text50", "ab12", "12", nullptr},
        {"text50", "-13", "13", nullptr},
        {"text50", "32767", "32767", nullptr},
        {"text50", "40000", "40000", fuori_16bit},
        {"text51", "99", "99", nullptr},
        {"text51", "100", "10", nullptr},  // the third digit refused as it is typed
        {"text801", "99", "99", nullptr},
        {"text801", "99,5", "99,5", fuori_99},
        {"text801", "7,", "7,", nullptr},
        {"text402", "9", "9", nullptr},
        {"text402", "10", "1", nullptr},
        {"text800", "32767", "32767", nullptr},
        {"text800", "99999", "99999", fuori_16bit},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(std::string(caso.campo) + " " + caso.testo);
        // Messages are counted for one row at a time. Clearing has to come before the typing,
        // since a leftover message would fail a row that expects none.
        messaggi_.azzera();
        auto* campo = c<QLineEdit>(caso.campo);
        campo->setFocus(Qt::MouseFocusReason);
        campo->clear();
        QTest::keyClicks(campo, QString::fromUtf8(caso.testo));
        QTest::keyClick(campo, Qt::Key_Tab);
        EXPECT_EQ(campo->text(), QString::fromUtf8(caso.mostrato));
        if (caso.messaggio) {
            EXPECT_EQ(messaggi_.testi(), QStringList{QString::fromUtf8(caso.messaggio)});
        } else {
            EXPECT_TRUE(messaggi_.vuoto()) << messaggi_.testi().join(u'|').toStdString();
        }
        // The field refused keeps the focus: the user types another number.
        campo->clear();
    }
}

TEST_F(PargesTest, KeypadDecimalKeyTypesAComma)
{
    registra(recordPieno());
    apri();
    auto* margine = c<QLineEdit>("text801");
    margine->clear();
    QKeyEvent sette(QEvent::KeyPress, Qt::Key_7, Qt::KeypadModifier, QStringLiteral("7"));
    QCoreApplication::sendEvent(margine, &sette);
    // The key carries the text "." and the keypad modifier. The modifier is what sets it apart
    // from the point of the main keyboard, sent further down without it.
    QKeyEvent punto(QEvent::KeyPress, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
    QCoreApplication::sendEvent(margine, &punto);
    QKeyEvent cinque(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"));
    QCoreApplication::sendEvent(margine, &cinque);
    EXPECT_EQ(margine->text(), "7,5");

    // In a text field too, and the main keyboard's point stays a point.
    auto* intestazione = c<QLineEdit>("text1");
    intestazione->clear();
    // The same event object is sent a second time, which works because sendEvent does not take
    // ownership of the event.
    QCoreApplication::sendEvent(intestazione, &punto);
    QKeyEvent puntoTastiera(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
    QCoreApplication::sendEvent(intestazione, &puntoTastiera);
    EXPECT_EQ(intestazione->text(), ",.");
}

TEST_F(PargesTest, FontSizeUnderSevenBecomesSevenWhenLeft)
{
    registra(recordPieno());
    apri();
    auto* dimensione = c<QLineEdit>("text50");
    auto* schede = c<QTabWidget>("TabPro1");
    // Finds the page that holds the field and brings it to the front, since a field on a hidden
    // page cannot take the focus.
    for (int i = 0; i < schede->count(); ++i)
        if (schede->widget(i)->isAncestorOf(dimensione))
            schede->setCurrentIndex(i);
    test::utente::Attiva(dialogo_);
    // Typed, then Tab to the next field.
    for (auto [scritto, atteso] : {std::pair{"3", "7"}, std::pair{"8", "8"}}) {
        test::utente::Sostituisci(dimensione, QString::fromLatin1(scritto));
        // The key goes to whatever has the focus, so the check after it matters: if the focus had
        // not moved, the correction made on leaving would not have been tried.
        test::utente::Premi(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), dimensione);
        // "3" is raised to 7 while "8" stays, so the correction is a lower limit and not a fixed
        // value.
        EXPECT_EQ(dimensione->text(), atteso) << scritto;
    }
}

TEST_F(PargesTest, ListsKeepAlphabeticalOrderAndAtMost101Entries)
{
    Parametri r = recordPieno();
    // Clears the three entries of the filled record, so the counts below start from 0.
    r.descrizioni_unita.fill(std::string());
    registra(r);
    apri();
    auto* lista = c<QListWidget>("List2");
    auto* testo = c<QLineEdit>("text200");
    EXPECT_EQ(testo->maxLength(), 15);
    EXPECT_EQ(c<QLineEdit>("text201")->maxLength(), 20);

    // An empty text adds nothing.
    premi("Command6");
    EXPECT_EQ(lista->count(), 0);

    for (const char* v : {"negozio", "Box", "Appartamento", "cantina"}) {
        testo->setText(QString::fromUtf8(v));
        premi("Command6");
        // An accepted entry leaves the field empty. A refused one stays in it, as the end of this
        // test shows.
        EXPECT_TRUE(testo->text().isEmpty());
    }
    EXPECT_EQ(voci(lista), QStringList({"Appartamento", "Box", "cantina", "negozio"}));

    // "Elimina" without a selection does nothing; with one, removes it.
    lista->clearSelection();
    // A QListWidget can keep a current item while nothing is selected, so both are cleared to have
    // the button find nothing to remove.
    lista->setCurrentItem(nullptr);
    premi("Command7");
    EXPECT_EQ(lista->count(), 4);
    lista->setCurrentRow(1);
    premi("Command7");
    EXPECT_EQ(voci(lista), QStringList({"Appartamento", "cantina", "negozio"}));

    // The list takes 101 entries and no more.
    auto* categorie = c<QListWidget>("List4");
    categorie->clear();
    auto* testoCategoria = c<QLineEdit>("text201");
    // Tries 102 entries, from 000 to 101. The first 101 fill the list, one for each element of the
    // stored array; the last is refused and its text remains in the field.
    for (int i = 0; i < 102; ++i) {
        // Padding the number to three digits makes alphabetical order the same as numeric order.
        // Without it "Categoria 10" would come before "Categoria 2", and the entry stored at index
        // 100 would not be "Categoria 100".
        testoCategoria->setText(QStringLiteral("Categoria %1").arg(i, 3, 10, QLatin1Char('0')));
        premi("Command10");
    }
    EXPECT_EQ(categorie->count(), 101);
    EXPECT_EQ(testoCategoria->text(), "Categoria 101");

    premi("command1");
    const Parametri s = registrato();
    EXPECT_EQ(s.descrizioni_unita[0], "Appartamento");
    EXPECT_EQ(s.descrizioni_unita[1], "cantina");
    EXPECT_EQ(s.descrizioni_unita[2], "negozio");
    EXPECT_EQ(s.descrizioni_unita[3], "");
    EXPECT_EQ(s.categorie_spese[0], "Categoria 000");
    EXPECT_EQ(s.categorie_spese[100], "Categoria 100");
}

TEST_F(PargesTest, FileRRChoosesTheNetworkPath)
{
    registra(recordPieno());

    // A directory in "rr" shows the network choice with the program's path.
    scriviRR(QStringLiteral("/srv/zeplano/\r\n"));
    apri();
    EXPECT_TRUE(c<QRadioButton>("Option2")->isChecked());
    // "rr" holds just the folder, so the dialog adds the program's name for display and takes it
    // off again when saving.
    EXPECT_EQ(c<QLabel>("Label29")->text(), QStringLiteral("/srv/zeplano/") + NomeProgramma());
    EXPECT_EQ(c<QLabel>("Label28")->text(),
              QStringLiteral("Percorso completo del programma (%1) sul server").arg(NomeProgramma()));
    EXPECT_TRUE(c<QPushButton>("Command9")->isEnabled());
    EXPECT_TRUE(c<QLabel>("Label28")->isEnabled());

    // Choosing the single-user mode disables the path; "OK" writes "mono".
    clicca("Option1");
    EXPECT_FALSE(c<QPushButton>("Command9")->isEnabled());
    EXPECT_FALSE(c<QLabel>("Label29")->isEnabled());
    premi("command1");
    EXPECT_TRUE(chiuso());
    EXPECT_EQ(contenutoRR(), QByteArray("mono\r\n"));
    // The running program keeps its data directory.
    EXPECT_EQ(cartella_dati, QString::fromStdString(dati_.path()));

    // Network again: "rr" gets the folder of the program, separator included.
    scriviRR(QStringLiteral("/srv/altra/\r\n"));
    apri();
    premi("command1");
    EXPECT_TRUE(chiuso());
    EXPECT_EQ(contenutoRR(), QByteArray("/srv/altra/\r\n"));

    // "mono" and an empty value mean the program folder.
    for (const char* contenuto : {"mono\r\n", "\r\n"}) {
        scriviRR(QString::fromUtf8(contenuto));
        apri();
        EXPECT_TRUE(c<QRadioButton>("Option1")->isChecked()) << contenuto;
        EXPECT_TRUE(c<QLabel>("Label29")->text().isEmpty());
        // Deleted directly and not closed with a button, so nothing is saved. It also leaves the
        // pointer null for the dialog opened in the next round.
        delete dialogo_.data();
    }
}

TEST_F(PargesTest, CancelClosesWithoutSaving)
{
    const Parametri prima = recordPieno();
    registra(prima);
    scriviRR(QStringLiteral("/srv/zeplano/\r\n"));
    apri();
    c<QLineEdit>("text1")->setText("Altro");
    // The network choice is changed as well as a text field, so that cancelling is seen to leave
    // both the record and "rr" as they were.
    clicca("Option1");
    premi("Command2");
    EXPECT_TRUE(chiuso());
    EXPECT_EQ(registrato().intestazione1, prima.intestazione1);
    EXPECT_EQ(contenutoRR(), QByteArray("/srv/zeplano/\r\n"));
    EXPECT_TRUE(messaggi_.vuoto());
}

TEST_F(PargesTest, MissingArchiveIsReportedAndTheDialogGoesOn)
{
    // SetUp has created the archive, so it is removed here, before the dialog tries to open it.
    ASSERT_EQ(vmx::VmxKill(NomeArchivio(QStringLiteral("param")).toStdString()), 0);
    // Filled by hand, since the read is going to fail. The heading found below shows that a failed
    // read leaves the buffer as it was.
    rec_param = recordPieno();
    apri();
    // The failed open, read and close are reported; the dialog shows what
    // the read buffer holds.
    EXPECT_FALSE(messaggi_.vuoto());
    EXPECT_EQ(c<QLineEdit>("text1")->text(), "Studio Rossi");

    messaggi_.azzera();
    premi("command1");
    EXPECT_FALSE(messaggi_.vuoto());
    EXPECT_TRUE(chiuso());
    // "rr" is separate from the archive and is written even though the record could not be saved.
    EXPECT_EQ(contenutoRR(), QByteArray("mono\r\n"));
}

// Answers the next modal dialog that opens with the given function.
template <class Dialogo> void rispondiAlDialogo(std::function<void(Dialogo*)> risposta)
{
    // Must be called before the click that opens the dialog, because that click does not return
    // until the dialog is closed. The timer then fires in the dialog's own event loop. If events
    // are processed in between, it fires too early and finds no modal window, so the right tab has
    // to be in front beforehand.
    QTimer::singleShot(0, [risposta] {
        auto* d = qobject_cast<Dialogo*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        risposta(d);
    });
}

TEST_F(PargesTest, ColourDialogSetsTheSwatchAndCancelKeepsIt)
{
    registra(recordPieno());
    apri();
    dialogo_->show();
    rispondiAlDialogo<QColorDialog>([](QColorDialog* d) {
        d->setCurrentColor(QColor(1, 2, 3));
        d->accept();
    });
    premi("command8");
    EXPECT_EQ(c<QLabel>("Label22")->palette().color(QPalette::Window), QColor(1, 2, 3));

    rispondiAlDialogo<QColorDialog>([](QColorDialog* d) {
        // A different colour is chosen before rejecting, so a swatch that followed the selection
        // and not the result would be caught.
        d->setCurrentColor(QColor(200, 200, 200));
        d->reject();
    });
    premi("command8");
    EXPECT_EQ(c<QLabel>("Label22")->palette().color(QPalette::Window), QColor(1, 2, 3));

    premi("command1");
    // The swatch is packed again on saving: 1 + 512 + 196608 = 197121.
    EXPECT_EQ(registrato().colore_sfondo, 1 + 256 * 2 + 65536 * 3);
}

TEST_F(PargesTest, FileDialogsSetThePathsAndCancelKeepsThem)
{
    registra(recordPieno());
    const QString programmi = QString::fromStdString(dati_.path());
    // The chooser is asked to select existing files, so empty ones with the right names are put
    // into the data folder first.
    for (const QString& nome : {NomeProgramma(), QStringLiteral("Excel.exe"), QStringLiteral("posta.exe")}) {
        QFile f(programmi + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // With a folder in "rr" the network choice is on, and Command9 can be clicked only then.
    scriviRR(QStringLiteral("/srv/zeplano/\r\n"));
    apri();
    dialogo_->show();

    struct Caso {
        const char* pulsante;
        const char* etichetta;
        QString file;
    };
    for (const Caso& caso : {Caso{"Command9", "Label29", NomeProgramma()}, Caso{"Command12", "Label32", "Excel.exe"},
                             Caso{"XPButton203", "Label38", "posta.exe"}}) {
        // The tab first: the answer below waits for the dialog the click opens.
        portaDavanti(c<QPushButton>(caso.pulsante));
        const QString prima = c<QLabel>(caso.etichetta)->text();
        QStringList filtri;
        // Taking filtri by reference is fine here: the click that runs this answer returns before
        // the variable goes out of scope.
        rispondiAlDialogo<QFileDialog>([&filtri](QFileDialog* d) {
            filtri = d->nameFilters();
            d->reject();
        });
        premi(caso.pulsante);
        EXPECT_EQ(c<QLabel>(caso.etichetta)->text(), prima) << caso.pulsante;
        // "Sfoglia" of the network choice shows the program's own file only.
        if (QLatin1String(caso.pulsante) == QLatin1String("Command9"))
            EXPECT_EQ(filtri, QStringList{QStringLiteral("(%1) (%1)").arg(NomeProgramma())});

        const QString scelto = programmi + caso.file;
        rispondiAlDialogo<QFileDialog>([scelto](QFileDialog* d) {
            test::ScegliFile(d, scelto);
            // QFileDialog declares accept as protected, so it is called through the base class,
            // where it is public. The call is virtual and still runs the file dialog's own
            // version.
            static_cast<QDialog*>(d)->accept();
        });
        premi(caso.pulsante);
        EXPECT_EQ(c<QLabel>(caso.etichetta)->text(), scelto) << caso.pulsante;
    }

    premi("command1");
    EXPECT_TRUE(chiuso());
    const Parametri s = registrato();
    EXPECT_EQ(QString::fromStdString(s.percorso_foglio), programmi + "Excel.exe");
    EXPECT_EQ(QString::fromStdString(s.percorso_email), programmi + "posta.exe");
    // The folder is what remains of the chosen path without the program's name. The name itself is
    // not written to "rr".
    EXPECT_EQ(contenutoRR(), (programmi + QStringLiteral("\r\n")).toUtf8());
}

// The names that the open file dialog lists in its folder, once the
// folder's `voci` entries are all read.
QStringList voci_elencate(QFileDialog* d, int voci)
{
    // The dialog shows its files through a proxy model laid over the file system model. The source
    // tells when the folder has been read, the view what is left after filtering.
    auto* filtro = qobject_cast<QAbstractProxyModel*>(d->proxyModel());
    auto* file = qobject_cast<QFileSystemModel*>(filtro ? filtro->sourceModel() : nullptr);
    auto* vista = d->findChild<QListView*>(QStringLiteral("listView"));
    // If the dialog is not built this way, a text that matches no file name is returned, so the
    // caller's comparison fails with a readable reason.
    if (file == nullptr || vista == nullptr) return {QStringLiteral("<nessun elenco filtrato>")};
    const QModelIndex cartella = file->index(d->directory().absolutePath());
    // QFileSystemModel reads a folder in the background, so its rows appear after a delay. The
    // expected count is that of the entries before filtering; waiting for the filtered number
    // could end too early or never.
    EXPECT_TRUE(QTest::qWaitFor([&] { return file->rowCount(cartella) == voci; }, 60000));
    QApplication::processEvents();
    QStringList nomi;
    const QAbstractItemModel* elenco = vista->model();
    for (int i = 0; i < elenco->rowCount(vista->rootIndex()); ++i)
        nomi << elenco->index(i, 0, vista->rootIndex()).data().toString();
    // Sorted so that the result does not depend on the order in which the view shows the files.
    nomi.sort();
    return nomi;
}

// The choosers of the mail and of the spreadsheet program list the programs
// of the system: the files this user may run, whatever their name, and the
// folders; not the other files, nor anything by a Windows extension.
TEST_F(PargesTest, ProgramChoosersListTheFilesThatCanBeRun)
{
    registra(recordPieno());
    // A subfolder of its own keeps the archives in the data folder out of the count of entries.
    const QString programmi = QString::fromStdString(dati_.path()) + QStringLiteral("programmi/");
    ASSERT_TRUE(QDir().mkpath(programmi + QStringLiteral("bin")));
    // Names and permissions are set against each other: "thunderbird" has no extension but may be
    // run, "posta.exe" has the extension but may not. A chooser that went by names would list the
    // wrong one.
    for (const auto& [nome, eseguibile] : {std::pair{"thunderbird", true}, std::pair{"posta.exe", false},
                                           std::pair{"leggimi.txt", false}}) {
        QFile f(programmi + QLatin1String(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.setPermissions(eseguibile ? QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                      QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                      QFileDevice::ExeOther
                                                : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    apri();
    dialogo_->show();

    for (const auto& [pulsante, etichetta] : {std::pair{"XPButton203", "Label38"}, std::pair{"Command12", "Label32"}}) {
        SCOPED_TRACE(pulsante);
        portaDavanti(c<QPushButton>(pulsante));
        QStringList elencati, filtri;
        const QString scelto = programmi + QStringLiteral("thunderbird");
        rispondiAlDialogo<QFileDialog>([&](QFileDialog* d) {
            filtri = d->nameFilters();
            d->setDirectory(programmi);
            // Four entries are in the folder, "bin" and the three files, although just two of them
            // should be listed.
            elencati = voci_elencate(d, 4);
            test::ScegliFile(d, scelto);
            static_cast<QDialog*>(d)->accept();
        });
        premi(pulsante);
        EXPECT_EQ(elencati, QStringList({QStringLiteral("bin"), QStringLiteral("thunderbird")}));
        for (const QString& f : filtri) EXPECT_FALSE(f.contains(QLatin1String(".exe"), Qt::CaseInsensitive)) << f.toStdString();
        EXPECT_EQ(c<QLabel>(etichetta)->text(), scelto);
    }

    premi("command1");
    EXPECT_TRUE(chiuso());
    EXPECT_EQ(QString::fromStdString(registrato().percorso_email), programmi + QStringLiteral("thunderbird"));
    EXPECT_EQ(QString::fromStdString(registrato().percorso_foglio), programmi + QStringLiteral("thunderbird"));
}

TEST_F(PargesTest, BackgroundStyleColoursTheTabs)
{
    Parametri r = recordPieno();
    r.stile_sfondo = 2;
    registra(r);
    // The buffer is given the style before the dialog is created, because the background follows
    // what rec_param holds at that moment. The last part of this test shows it.
    rec_param = r;
    apri();
    auto* schede = c<QTabWidget>("TabPro1");
    for (int i = 0; i < schede->count(); ++i)
        EXPECT_EQ(schede->widget(i)->palette().color(QPalette::Window), QColor(0xBD, 0xD3, 0xFF));
    delete dialogo_.data();

    QPixmap immagine(8, 8);
    immagine.fill(Qt::red);
    // The image is captured by value, so the source keeps its own copy for as long as it is set.
    ImpostaFonteSfondo([immagine] { return immagine; });
    apri();
    EXPECT_FALSE(dialogo_->palette().brush(QPalette::Window).texture().isNull());
    EXPECT_FALSE(c<QTabWidget>("TabPro1")->widget(0)->palette().brush(QPalette::Window).texture().isNull());
    delete dialogo_.data();

    // The archive still holds style 2 and the image source is still set, yet no texture is
    // expected: the background is chosen from the buffer as it stood before the dialog read the
    // record.
    rec_param.stile_sfondo = 0;
    apri();
    EXPECT_TRUE(dialogo_->palette().brush(QPalette::Window).texture().isNull());
}

TEST_F(PargesTest, NoCaptionIsClipped)
{
    registra(recordPieno());
    apri();
    dialogo_->show();
    auto* schede = c<QTabWidget>("TabPro1");
    for (int i = 0; i < schede->count(); ++i) {
        // Controls on a page that is not in front are not visible and would be skipped below, so
        // each page is shown and its layout carried out before measuring.
        schede->setCurrentIndex(i);
        QCoreApplication::processEvents();
        for (QWidget* w : schede->widget(i)->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            // A label with the Ignored policy tells the layout to disregard the width of its text,
            // so it may well be narrower than the text and is left out of the check.
            if (qobject_cast<QLabel*>(w) && w->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored) continue;
            if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
                EXPECT_GE(w->width(), w->minimumSizeHint().width())
                    << schede->tabText(i).toStdString() << ": " << w->objectName().toStdString();
                EXPECT_GE(w->height(), w->minimumSizeHint().height())
                    << schede->tabText(i).toStdString() << ": " << w->objectName().toStdString();
            }
        }
    }
}

} // namespace
} // namespace zp

// Another workstation saves the reminders' texts (fields of the same
// record that this dialog does not show) while the dialog's save waits for
// the archive: they stay, and the dialog's fields are stored.
TEST_F(PargesTest, TextsSavedMeanwhileAtAnotherWorkstationAreKept)
{
    registra(recordPieno());
    Parges* d = apri();
    test::MostraPerClic(d);
    test::ScriviNelCampo(c<QLineEdit>("text51"), QStringLiteral("70"));
    QPushButton* salva = c<QPushButton>("command1");
    const int esito = test::ScritturaDuranteComando(
        [] {
            // This part plays the other workstation. It reads the stored record into a local one,
            // changes a single text and writes it back, so the dialog's buffers are not touched.
            // It returns false if any step fails.
            Apri_param();
            Parametri r;
            if (stato_archivi != 0 || Leggi(arch_param, 0, 1, "1", r) != 0) return false;
            r.testo_sollecito[1] = "Sollecito da un'altra postazione";
            return Scrivi(arch_param, "1", r, 2) == 0;
        },
        [salva] { test::Clicca(salva); });
    EXPECT_EQ(esito, 0);
    EXPECT_TRUE(messaggi_.vuoto()) << messaggi_.testi().join(u'|').toStdString();
    EXPECT_TRUE(chiuso());
    const Parametri s = registrato();
    // Both changes must be in the record. The dialog was opened before the other text was stored,
    // so its save cannot rely on the record it read then for the fields it does not edit; it has
    // to take them as they stand in the archive when it writes.
    EXPECT_EQ(s.righe_per_pagina, 70);
    EXPECT_EQ(s.testo_sollecito[1], "Sollecito da un'altra postazione") << "the other workstation's texts lost";
}
