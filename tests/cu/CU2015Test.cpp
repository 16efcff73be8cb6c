// The CU window: its load, the rows typed and shown again, the file, the
// saving and reopening of a compilation.
#include "cu/CU2015.h"
#include "cu/ELAPRIK.h"
#include "cu/FinestreCU.h"
#include "cu/RigheCU.h"
#include "output/ANTEP.h"
#include "output/Modali.h"
#include "platform/widgets/CampoData.h"
#include "shell/RegistroFinestre.h"
#include "storage/Archivi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiRitenuta.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/Tastiera.h"
#include "support/TestSupport.h"
#include "support/Utente.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace zp::test {
namespace {

class CU2015Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        rec_param = Parametri{};
        rec_condo = DatiCondominio{};
        rec_condo.codice_fiscale = "80012345676";
        rec_condo.descrizione = "Condominio Aurora";
        rec_condo.citta = "Torino";
        rec_condo.provincia = "TO";
        rec_condo.cap = "10100";
        rec_condo.indirizzo = "Via Roma 1";
        for (const char* b : {"ff", "mra"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QString::fromLatin1(b)), QString::fromLatin1(b)), 0);
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ff")), h), 0);
        DatiFornitore f;
        f.nominativo = "Impianti srl";
        f.codice_fiscale = "01234567890";
        Scrivi(h, QStringLiteral("00001"), f, 0);
        ChiudiArchivio(h);
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("mra")), h), 0);
        DatiRitenuta r;
        r.data = "20140310";
        r.codice_fornitore = "00001";
        r.imponibile = 1000;
        r.ritenuta = 200;
        Scrivi(h, QStringLiteral("00000001"), r, 0);
        ChiudiArchivio(h);
    }

    // The payee's fiscal code and surname typed over what their fields hold.
    void Scrivi701(CU2015& w, const char* cf, const char* cognome)
    {
        utente::Sostituisci(w.testi[0], QString::fromLatin1(cf));
        utente::Sostituisci(w.testi[1], QString::fromLatin1(cognome));
    }

    // A click on the tab `i` of the shown window.
    static void ApriScheda(CU2015& w, int i)
    {
        QTabBar* barra = w.TabPro1->tabBar();
        utente::Clic(barra, barra->tabRect(i).center());
        ASSERT_EQ(w.TabPro1->currentIndex(), i);
    }

    TempDir dir;
    MessaggiRegistrati messaggi;
};

TEST_F(CU2015Test, TheWindowIsRegisteredAndLoadsTheCondominiumAsAgent)
{
    RegistraFinestreCU();
    EXPECT_TRUE(FinestraRegistrata(QStringLiteral("CU2015")));
    CU2015 w;
    EXPECT_TRUE(w.Option10->isChecked());
    EXPECT_FALSE(w.Text650->isEnabled());
    EXPECT_EQ(w.Text1->text(), QStringLiteral("80012345676"));
    EXPECT_EQ(w.text3->text(), QStringLiteral("Condominio Aurora"));
    EXPECT_EQ(w.Text6->text(), QStringLiteral("10100"));
    EXPECT_EQ(w.Text8->text(), QString()); // the address is not taken over
    EXPECT_EQ(w.Combo601->currentText(), QStringLiteral("13 Amministratore di condominio"));
    EXPECT_EQ(w.combo2->currentIndex(), -1);
    EXPECT_EQ(w.liste[20]->currentIndex(), 1);
    EXPECT_EQ(w.liste[3]->currentText(), QStringLiteral(" "));
    EXPECT_EQ(w.liste[21]->currentIndex(), -1);
    EXPECT_EQ(w.Combo1->itemText(0), QStringLiteral("Impianti srl") + QString(30, u' ') + QStringLiteral("00001"));
    EXPECT_EQ(w.XPLV1->columnCount(), 44);
    EXPECT_EQ(w.testi[23]->text(), QStringLiteral("0,00"));
    utente::Attiva(&w);

    Clicca(w.Option12);
    EXPECT_TRUE(w.Option12->isChecked());
    EXPECT_TRUE(w.Text650->isEnabled());
    utente::Sostituisci(w.Text650, QStringLiteral("123"));
    Clicca(w.Option10);
    EXPECT_EQ(w.Text650->text(), QString());
    EXPECT_FALSE(w.Text650->isEnabled());

    // An 11-digit code: the numeric check; the path of the file shows.
    // The code is left with Tab each time.
    utente::Clic(w.Text1);
    utente::Premi(Qt::Key_Tab);
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_TRUE(!w.Label555->isHidden());
    EXPECT_TRUE(w.Label555->text().endsWith(QStringLiteral("80012345676.cur")));
    utente::Sostituisci(w.Text1, QStringLiteral("123456789012"));
    utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Il codice fiscale è errato"));
    utente::Clic(w.Text1);
    utente::Premi(Qt::Key_A, Qt::ControlModifier);
    utente::Premi(Qt::Key_Delete);
    utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(w.Text1->text(), QString());
    EXPECT_FALSE(!w.Label555->isHidden());
}

TEST_F(CU2015Test, TheDigitOnlyFieldsRefuseOtherCharactersTypedOrPasted)
{
    CU2015 w;
    MostraAttiva(&w);
    Clicca(w.Option12); // the protocol fields open
    for (QLineEdit* campo : {w.Text650, w.Text6, w.Text602, w.Text651, w.Text8b, w.Text9a}) {
        SCOPED_TRACE(campo->objectName().toStdString());
        campo->clear();
        messaggi.azzera();
        Incolla(campo, QStringLiteral("12AB-3"));
        EXPECT_EQ(campo->text(), QString());
        Digita(campo, QStringLiteral("12AB-3"));
        EXPECT_EQ(campo->text(), QStringLiteral("123"));
        Incolla(campo, QStringLiteral("45"));
        EXPECT_EQ(campo->text(), QStringLiteral("12345").left(campo->maxLength()));
        EXPECT_GE(messaggi.beep(), 4); // the refused paste and the three refused keys
        // Enter, the main one and the keypad's, is refused as the other keys.
        const QString prima = campo->text();
        utente::Clic(campo);
        messaggi.azzera();
        utente::Premi(Qt::Key_Return);
        utente::Premi(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(messaggi.beep(), 2);
        EXPECT_EQ(campo->text(), prima);
        EXPECT_EQ(QApplication::focusWidget(), campo);
    }
}

TEST_F(CU2015Test, RowsAreInsertedShownChangedAndDeleted)
{
    CU2015 w;
    utente::Attiva(&w);
    ApriScheda(w, 1);
    Clicca(w.Command3);
    // (A code that passes its check: leaving the field tells nothing.)
    Scrivi701(w, "vrdnna75e52l219q", "");
    Clicca(w.Command3);
    utente::Sostituisci(w.testi[1], QStringLiteral("Verdi"));
    ScegliDallElenco(w.liste[20], QString()); // the blank causale
    Clicca(w.Command3);
    EXPECT_EQ(messaggi.testi(), (QStringList{QStringLiteral("Non è stata inserito il codice fiscale"),
                                             QStringLiteral("Non è stato inserito il cognome"),
                                             QStringLiteral("Non è stata inserita la causale")}));
    EXPECT_EQ(w.XPLV1->rowCount(), 0);

    ScegliDallElenco(w.liste[20], w.liste[20]->itemText(10)); // L1
    ScegliDallElenco(w.liste[3], QStringLiteral("F"));
    // "Anticipaz." lies on the panel never shown: ticked as a row shown or
    // a compilation reopened leaves it.
    w.Check803->setChecked(true);
    utente::Sostituisci(w.testi[23], QStringLiteral("1250,00"));
    Clicca(w.Check1xx);
    ASSERT_TRUE(w.Check1xx->isChecked());
    Clicca(w.Command3);
    ASSERT_EQ(w.XPLV1->rowCount(), 1);
    RigaCU r = w.Riga(0);
    EXPECT_EQ(r[0], QStringLiteral("VRDNNA75E52L219Q"));
    EXPECT_EQ(r[3], QStringLiteral("F"));
    EXPECT_EQ(r[4], QString());
    EXPECT_EQ(r[20], QStringLiteral("L1"));
    EXPECT_EQ(r[22], QStringLiteral("X"));
    EXPECT_EQ(r[23], QStringLiteral("1250,00"));
    // The personal data stay, the payment is cleared; sex and causale stay.
    EXPECT_EQ(w.testi[0]->text(), QStringLiteral("vrdnna75e52l219q"));
    EXPECT_EQ(w.testi[23]->text(), QString());
    EXPECT_FALSE(w.Check803->isChecked());
    EXPECT_EQ(w.liste[20]->currentIndex(), 10);

    Clicca(w.Check1xx);
    ASSERT_FALSE(w.Check1xx->isChecked());
    ScegliDallElenco(w.liste[20], w.liste[20]->itemText(1));
    Clicca(w.Command3);
    EXPECT_EQ(w.testi[0]->text(), QString());
    EXPECT_EQ(w.Riga(1)[20], QStringLiteral("A "));

    // Selecting the first row brings its data back.
    utente::ClicRiga(w.XPLV1, 0);
    EXPECT_EQ(w.testi[1]->text(), QStringLiteral("VERDI"));
    EXPECT_EQ(w.liste[20]->currentIndex(), 10);
    EXPECT_TRUE(w.Check803->isChecked());
    EXPECT_EQ(w.liste[3]->currentIndex(), 2);

    // Varia dati rewrites the selected row (the one clicked); No changes
    // nothing.
    ASSERT_TRUE(w.XPLV1->item(0, 0)->isSelected());
    utente::Sostituisci(w.testi[1], QStringLiteral("Verdi Bianchi"));
    w.Check803->setChecked(false); // (on the panel never shown)
    messaggi.azzera();
    messaggi.rispondi(7);
    Clicca(w.Command4);
    EXPECT_EQ(w.Riga(0)[1], QStringLiteral("VERDI"));
    utente::Sostituisci(w.testi[1], QStringLiteral("Verdi Bianchi"));
    Clicca(w.Command4);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Variare i dati della riga selezionata? "), 292,
                                                      QStringLiteral("Attenzione")}));
    EXPECT_EQ(w.Riga(0)[1], QStringLiteral("VERDI BIANCHI"));
    EXPECT_EQ(w.Riga(0)[22], QString());

    // Elimina riga removes the selected row and clears every field.
    utente::ClicRiga(w.XPLV1, 1);
    ASSERT_FALSE(w.XPLV1->item(0, 0)->isSelected());
    Clicca(w.Check1xx);
    ASSERT_TRUE(w.Check1xx->isChecked());
    utente::Sostituisci(w.testi[0], QStringLiteral("X"));
    Clicca(w.Command5);
    ASSERT_EQ(w.XPLV1->rowCount(), 1);
    EXPECT_EQ(w.Riga(0)[1], QStringLiteral("VERDI BIANCHI"));
    EXPECT_EQ(w.testi[0]->text(), QString());
}

TEST_F(CU2015Test, TheRowChosenWithTheArrowKeysIsTheOneChanged)
{
    CU2015 w;
    w.TabPro1->setCurrentIndex(1);
    utente::Attiva(&w);
    // Two payees typed and inserted.
    w.liste[20]->setCurrentIndex(10); // L1
    for (const auto& [cf, cognome] : {std::pair{"VRDNNA75E52L219K", "Verdi"}, std::pair{"RSSMRA80A01L219X", "Rossi"}}) {
        utente::Sostituisci(w.testi[0], QLatin1String(cf));
        utente::Sostituisci(w.testi[1], QLatin1String(cognome));
        utente::Sostituisci(w.testi[23], QStringLiteral("100"));
        utente::Clic(w.Command3);
    }
    ASSERT_EQ(w.XPLV1->rowCount(), 2);
    messaggi.azzera();

    // The first row clicked, then Down: the second payee comes back.
    utente::ClicRiga(w.XPLV1, 0);
    EXPECT_EQ(w.testi[1]->text(), QStringLiteral("VERDI"));
    utente::Premi(Qt::Key_Down);
    EXPECT_EQ(w.testi[0]->text(), QStringLiteral("RSSMRA80A01L219X"));
    EXPECT_EQ(w.testi[1]->text(), QStringLiteral("ROSSI"));
    // "Varia dati" rewrites the second row with its own data and the change.
    utente::Sostituisci(w.testi[23], QStringLiteral("250"));
    utente::Clic(w.Command4);
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Variare i dati della riga selezionata? ")});
    EXPECT_EQ(w.Riga(0)[0], QStringLiteral("VRDNNA75E52L219K"));
    EXPECT_EQ(w.Riga(0)[1], QStringLiteral("VERDI"));
    EXPECT_EQ(w.Riga(1)[0], QStringLiteral("RSSMRA80A01L219X"));
    EXPECT_EQ(w.Riga(1)[1], QStringLiteral("ROSSI"));
    EXPECT_TRUE(w.Riga(1)[23].startsWith(QStringLiteral("250"))) << w.Riga(1)[23].toStdString();
    EXPECT_TRUE(w.Riga(0)[23].startsWith(QStringLiteral("100"))) << w.Riga(0)[23].toStdString();
}

TEST_F(CU2015Test, ImportThenWriteTheFileThenSaveAndOpenAgain)
{
    CU2015 w;
    utente::Attiva(&w);
    ApriScheda(w, 1);
    ScegliDallElenco(w.liste[20], w.liste[20]->itemText(11)); // M
    messaggi.rispondi(7);
    Clicca(w.command6);
    EXPECT_EQ(w.XPLV1->rowCount(), 0);
    Clicca(w.command6);
    ASSERT_EQ(w.XPLV1->rowCount(), 1);
    EXPECT_EQ(w.Riga(0)[0], QStringLiteral("01234567890"));
    EXPECT_EQ(w.Riga(0)[1], QStringLiteral("IMPIANTI SRL"));
    EXPECT_EQ(w.Riga(0)[20], QStringLiteral("M "));
    EXPECT_EQ(w.Riga(0)[28], QStringLiteral("200,00"));

    // The file: the date of the certification is missing, then written.
    messaggi.azzera();
    ApriScheda(w, 2);
    Clicca(w.Command50);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Non è stata inserita la data della certificazione"),
                                                      48, QString()}));
    ApriScheda(w, 0);
    utente::Sostituisci(w.Text9x, QStringLiteral("28022015"));
    ASSERT_EQ(w.Text9x->Testo(), QStringLiteral("28/02/2015"));
    ApriScheda(w, 2);
    Clicca(w.Command50);
    EXPECT_EQ(messaggi.ultimo().stile, 64);
    const QString file = cartella_dati + QStringLiteral("CU2015/80012345676.cur");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 5 * 1900);
    f.close();
    EXPECT_FALSE(w.Label999->text().isEmpty());
    // "Stampa" shows the file's pages in the preview.
    int anteprime = 0;
    QTimer chiudi;
    QObject::connect(&chiudi, &QTimer::timeout, [&anteprime] {
        if (auto* antep = qobject_cast<ANTEP*>(QApplication::activeModalWidget())) {
            EXPECT_EQ(antep->Documento().numeroPagine(), 3);
            ++anteprime;
            antep->close();
        }
    });
    chiudi.start(5);
    messaggi.azzera();
    ApriScheda(w, 3);
    Clicca(w.XXButton);
    EXPECT_EQ(anteprime, 1);
    EXPECT_TRUE(messaggi.vuoto());
    chiudi.stop();
    utente::Attiva(&w); // back from the preview to the window
    // An existing file: No leaves it as it was.
    w.XPLV1->setRowCount(2);
    messaggi.rispondi(7);
    ApriScheda(w, 2);
    Clicca(w.Command50);
    EXPECT_EQ(QFileInfo(file).size(), 5 * 1900);
    w.XPLV1->setRowCount(1);

    // Saving needs the fiscal code; saved then opened gives the same data.
    ApriScheda(w, 0);
    Clicca(w.Option11);
    EXPECT_TRUE(w.Option11->isChecked());
    utente::Sostituisci(w.Text650, QStringLiteral("42"));
    ScegliDallElenco(w.combo2, w.combo2->itemText(1));
    Clicca(w.XPButton202);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Salvataggio effettuato"));
    const CompilazioneCU salvata = w.Compilazione();

    // "Apri", the compilation chosen from the list and "OK"; No to the
    // question leaves the window as it is.
    CU2015 altra;
    utente::Attiva(&altra);
    const auto apri = [&altra] {
        AlProssimoModale<ELAPRIK>([](ELAPRIK* d) {
            const auto voci = d->List1->findItems(QStringLiteral("80012345676"), Qt::MatchExactly);
            EXPECT_EQ(voci.size(), 1);
            if (voci.size() == 1) ClicRiga(d->List1, d->List1->row(voci[0]));
            Clicca(voci.size() == 1 ? d->command51 : d->command52);
        });
        Clicca(altra.XPButton201);
    };
    messaggi.rispondi(7);
    apri();
    EXPECT_EQ(altra.XPLV1->rowCount(), 0);
    apri();
    EXPECT_EQ(LineeTestataCU(altra.Compilazione()), LineeTestataCU(salvata));
    EXPECT_EQ(altra.Righe(), salvata.righe);
    EXPECT_TRUE(altra.Option11->isChecked());
    EXPECT_TRUE(altra.Text650->isEnabled());
    EXPECT_TRUE(!altra.Label555->isHidden());

    utente::Attiva(&w);
    utente::Sostituisci(w.Text1, QStringLiteral("  "));
    Clicca(w.XPButton202);
    EXPECT_EQ(messaggi.ultimo().testo,
              QStringLiteral("Deve essere inserito il codice fiscale del contribuente per poter salvare la comunicazione"));
}

// The agent's code typed in the window: one that fails its check names no
// file (a code like "../../x" once wrote outside the folder); a right one
// shows its path beside "Il file sarà salvato nella cartella: " and the file
// is written at exactly that path. A denomination pasted with line breaks
// and a tab keeps every record on one line.
TEST_F(CU2015Test, TheFileIsWrittenOnlyUnderACheckedCodeAndWhereTheLabelSays)
{
    // The folder of the files, as the start-up makes it.
    ASSERT_TRUE(QDir().mkpath(cartella_dati + QStringLiteral("CU2015")));
    CU2015 w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    QApplication::processEvents();
    const auto Scheda = [&w](int i) {
        QTabBar* barra = w.TabPro1->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
        ASSERT_EQ(w.TabPro1->currentIndex(), i);
    };
    const auto Scrivi = [](QLineEdit* campo, const QString& testo) {
        QTest::mouseClick(campo, Qt::LeftButton);
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(campo, testo);
    };
    // One row from last year's withholdings.
    Scheda(1);
    messaggi.rispondi(6);
    QTest::mouseClick(w.command6, Qt::LeftButton);
    ASSERT_EQ(w.XPLV1->rowCount(), 1);
    Scheda(0);
    Scrivi(w.Text9x, QStringLiteral("28022015"));
    ASSERT_EQ(w.Text9x->text(), QStringLiteral("28/02/2015"));
    QApplication::clipboard()->setText(QStringLiteral("Condominio\r\nAurora\tEst"));
    QTest::mouseClick(w.text3, Qt::LeftButton);
    QTest::keyClick(w.text3, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.text3, Qt::Key_V, Qt::ControlModifier);

    Scrivi(w.Text1, QStringLiteral("../../x"));
    QTest::keyClick(w.Text1, Qt::Key_Tab);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Il codice fiscale è errato"));
    EXPECT_TRUE(w.Label555->isHidden());
    Scheda(2);
    messaggi.azzera();
    QTest::mouseClick(w.Command50, Qt::LeftButton);
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Il codice fiscale non è corretto. Il file non viene generato.")});
    const QDir cartella(cartella_dati);
    EXPECT_FALSE(QFile::exists(cartella.absoluteFilePath(QStringLiteral("../x.cur"))));
    EXPECT_TRUE(QDir(cartella_dati + QStringLiteral("CU2015")).entryList(QDir::Files).isEmpty());

    Scheda(0);
    Scrivi(w.Text1, QStringLiteral("80012345676"));
    QTest::keyClick(w.Text1, Qt::Key_Tab);
    Scheda(2);
    ASSERT_TRUE(w.Label555->isVisible());
    EXPECT_EQ(w.Label555->text(), QDir::toNativeSeparators(cartella_dati + QStringLiteral("CU2015/80012345676.cur")));
    messaggi.azzera();
    QTest::mouseClick(w.Command50, Qt::LeftButton);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Operazione effettuata. Il file è stato salvato "
                                                                     "nel percorso indicato."),
                                                      64, QString()}));
    QFile f(QDir::fromNativeSeparators(w.Label555->text()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray contenuto = f.readAll();
    ASSERT_EQ(contenuto.size(), 5 * 1900);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(contenuto.mid(i * 1900, 1897).indexOf('\r'), -1) << i;
        EXPECT_EQ(contenuto.mid(i * 1900, 1897).indexOf('\n'), -1) << i;
        EXPECT_EQ(contenuto.mid(i * 1900, 1897).indexOf('\t'), -1) << i;
    }
    EXPECT_EQ(contenuto.mid(1900 + 136, 24), QByteArray("CONDOMINIO  AURORA EST  "));
    EXPECT_EQ(w.Label999->text(), w.Label555->text());
}

// A replacement's protocol of 17 digits (16, 5 alike) is typed into
// "Protocollo della comunicazione da sostituire o annullare:" and left with
// Tab without a word, the focus going on; the file carries it at positions
// 47 to 63 of each D record, right-aligned and padded with zeros.
TEST_F(CU2015Test, TheProtocolTakesItsSeventeenDigitsAndTheFileCarriesThem)
{
    ASSERT_TRUE(QDir().mkpath(cartella_dati + QStringLiteral("CU2015")));
    CU2015 w;
    utente::Attiva(&w);
    ApriScheda(w, 1);
    messaggi.rispondi(6);
    Clicca(w.command6); // last year's withholdings: one row
    ASSERT_EQ(w.XPLV1->rowCount(), 1);
    ApriScheda(w, 0);
    utente::Sostituisci(w.Text9x, QStringLiteral("28022015"));
    utente::Clic(w.Text1); // the agent's code left: the file's path shows
    utente::Premi(Qt::Key_Tab);
    Clicca(w.Option11);
    const struct {
        const char* digitato;
        const char* nel_file;
    } casi[] = {
        {"12345678901234567", "12345678901234567"},
        {"9876543210987654", "09876543210987654"},
        {"12345", "00000000000012345"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato);
        ApriScheda(w, 0);
        messaggi.azzera();
        utente::Clic(w.Text650);
        utente::Premi(Qt::Key_A, Qt::ControlModifier);
        utente::Digita(QString::fromLatin1(c.digitato));
        utente::Premi(Qt::Key_Tab);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), w.Text651);
        EXPECT_EQ(w.Text650->text(), QLatin1String(c.digitato));
        utente::Digita(QStringLiteral("7"));
        // A click elsewhere leaves it without a word as well.
        utente::Clic(w.Text650);
        utente::Clic(w.text3);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        EXPECT_EQ(w.Text650->text(), QLatin1String(c.digitato));

        ApriScheda(w, 2);
        messaggi.azzera();
        Clicca(w.Command50); // an existing file is written again
        ASSERT_FALSE(messaggi.vuoto());
        EXPECT_EQ(messaggi.ultimo().testo,
                  QStringLiteral("Operazione effettuata. Il file è stato salvato nel percorso indicato."));
        QFile f(QDir::fromNativeSeparators(w.Label555->text()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray contenuto = f.readAll();
        ASSERT_EQ(contenuto.size(), 5 * 1900);
        const QByteArray d = contenuto.mid(2 * 1900, 1900);
        ASSERT_EQ(d.left(1), QByteArray("D"));
        EXPECT_EQ(d.mid(46, 17), QByteArray(c.nel_file));
        EXPECT_EQ(d.mid(63, 6), QByteArray("000007"));
    }
}

// An amount is taken again when its field is left, and the field then
// shows its figure from the start: the caret at the start, nothing
// selected, however the field is left.
TEST_F(CU2015Test, TheCommitmentDateIsPlainAndEmptyUntilItFirstHasTheFocus)
{
    RegistraFinestreCU();
    auto* w = qobject_cast<CU2015*>(MostraFinestra(QStringLiteral("CU2015"), Apertura::FinestraPropria));
    ASSERT_NE(w, nullptr);
    utente::Attiva(w);
    EXPECT_EQ(w->text9->displayText(), QString());
    EXPECT_EQ(w->Text9x->displayText(), QStringLiteral("__/__/____")); // the other dates have their mask
    utente::Clic(w->text9);
    ASSERT_EQ(utente::Fuoco(), w->text9);
    EXPECT_EQ(w->text9->displayText(), QStringLiteral("__/__/____"));
    Digita(w->text9, QStringLiteral("10022015"));
    EXPECT_EQ(w->text9->Testo(), QStringLiteral("10/02/2015"));
    utente::Premi(Qt::Key_Tab);
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_EQ(w->text9->Testo(), QStringLiteral("10/02/2015"));
    delete w;
}

// Every edit box of the window, on each page, and the help are in the
// fixed-pitch "Courier New": the texts, the digit-only fields, the dates and
// the amounts alike (and those of the rows that the window never shows).
// The captions keep the window's font.
TEST_F(CU2015Test, EveryEditBoxAndTheHelpAreInCourierNew)
{
    RegistraFinestreCU();
    auto* w = qobject_cast<CU2015*>(MostraFinestra(QStringLiteral("CU2015"), Apertura::FinestraPropria));
    ASSERT_NE(w, nullptr);
    utente::Attiva(w);
    const struct {
        int pagina; // the tab showing it; -1 none
        std::vector<const char*> campi;
    } pagine[] = {
        {0, {"Text650", "Text651", "Text1", "text3", "text500", "Text501", "Text4", "Text5", "Text6", "Text8",
             "Text9a", "Text9b", "Text8A", "Text8b", "Text601", "Text602", "Text605", "Text606", "text7", "text9",
             "Text9x"}},
        {1, {"Text701", "Text702", "Text703", "Text704", "Text705", "Text706", "Text804", "Text805", "Text807",
             "Text808", "Text809"}},
        {-1, {"Text709", "Text710", "Text711", "Text712", "Text713", "Text714", "Text715", "Text716", "Text717",
              "Text718", "Text719", "Text810", "Text811", "Text812", "Text813", "Text814", "Text815", "Text816",
              "Text817", "Text818", "Text819", "Text820", "Text821", "Text822", "Text823"}},
        {4, {"Text1ww"}},
    };
    QStringList nella_tabella;
    for (const auto& p : pagine) {
        if (p.pagina >= 0)
            ApriScheda(*w, p.pagina);
        for (const char* nome : p.campi) {
            SCOPED_TRACE(nome);
            nella_tabella << QLatin1String(nome);
            auto* campo = w->findChild<QWidget*>(QLatin1String(nome));
            ASSERT_NE(campo, nullptr);
            EXPECT_EQ(campo->isVisible(), p.pagina >= 0);
            EXPECT_EQ(campo->font().family().toStdString(), "Courier New");
            EXPECT_TRUE(QFontInfo(campo->font()).fixedPitch());
        }
    }
    // No edit box of the window is left out of the table.
    QStringList campi;
    for (QLineEdit* campo : w->findChildren<QLineEdit*>())
        if (qobject_cast<QComboBox*>(campo->parentWidget()) == nullptr)
            campi << campo->objectName();
    campi << QStringLiteral("Text1ww");
    campi.sort();
    nella_tabella.sort();
    EXPECT_EQ(campi, nella_tabella);
    for (QLabel* didascalia : w->findChildren<QLabel*>())
        EXPECT_FALSE(QFontInfo(didascalia->font()).fixedPitch()) << didascalia->text().toStdString();
    delete w;
}

TEST_F(CU2015Test, LeavingAnAmountLeavesTheCaretAtItsStart)
{
    RegistraFinestreCU();
    auto* w = qobject_cast<CU2015*>(MostraFinestra(QStringLiteral("CU2015"), Apertura::FinestraPropria));
    ASSERT_NE(w, nullptr);
    utente::Attiva(w);
    QTabBar* barra = w->TabPro1->tabBar();
    utente::Clic(barra, barra->tabRect(1).center());
    ASSERT_EQ(w->TabPro1->currentIndex(), 1);
    const struct {
        const char* campo;
        const char* testo;  // "\x01": the keypad's decimal key
        const char* come;
        std::function<void(CU2015&)> esci;
        const char* mostrato;
    } casi[] = {
        {"Text804", "1234,5", "Tab", [](CU2015&) { utente::Premi(Qt::Key_Tab); }, "1234,50"},
        {"Text808", "1.000", "a click on another amount", [](CU2015& f) { utente::Clic(f.Campo("Text809")); },
         "1000,00"},
        {"Text809", "200\x01" "5", "Shift+Tab", [](CU2015&) { utente::Premi(Qt::Key_Backtab, Qt::ShiftModifier); },
         "200,50"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.campo) + ", " + c.come);
        QLineEdit* campo = w->Campo(c.campo);
        ASSERT_NE(campo, nullptr);
        // (A field entered by the click that left the one before is typed
        // into at once.)
        if (utente::Fuoco() != campo)
            utente::Clic(campo);
        Digita(campo, QString::fromLatin1(c.testo));
        c.esci(*w);
        EXPECT_NE(utente::Fuoco(), campo);
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.mostrato));
        EXPECT_EQ(campo->cursorPosition(), 0);
        EXPECT_FALSE(campo->hasSelectedText());
    }
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    delete w;
}

} // namespace
} // namespace zp::test
