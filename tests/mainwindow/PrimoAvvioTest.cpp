// The first start on a fresh data folder: the first-start question, then the
// new-condominium window or the restore of a backup before the choice, the
// program ended when the question is closed, and the application's own
// settings (titles, Qt's dialogs in Italian).
#include <gtest/gtest.h>

#include "ArchiviProva.h"
#include "CompilaCondominio.h"
#include "condominium/APRICONDO.h"
#include "condominium/PianoRate.h"
#include "mainwindow/Avvio.h"
#include "mainwindow/Comandi.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/PRIMOAVVIO.h"
#include "mainwindow/SCELTA.h"
#include "mainwindow/SUGGER9.h"
#include "maintenance/BACK2.h"
#include "maintenance/Manutenzione.h"
#include "output/Modali.h"
#include "platform/widgets/CampoData.h"
#include "storage/Archivi.h"
#include "storage/FileRR.h"
#include "storage/Oggi.h"
#include "storage/QRB1.h"
#include "support/ClicFinestra.h"
#include "support/GestioniIntere.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <memory>

namespace {

using zp::test::AlProssimoModale;
using zp::test::MessaggioRegistrato;


using zp::test::CompilaCondominio;

// The next choice window confirms what it preselected; the condominiums it
// offered go into `offerti`.
void ScegliAnnotando(QStringList& offerti)
{
    AlProssimoModale<zp::SCELTA>([&offerti](zp::SCELTA* s) {
        for (int i = 0; i < s->combo1->count(); ++i)
            offerti << s->combo1->itemText(i);
        zp::test::Clicca(s->command1);
    });
}

// While it lives, closes every modal window of class T as soon as it is
// shown, and counts them.
template <class T> class Chiusura {
public:
    Chiusura()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* finestra = qobject_cast<T*>(QApplication::activeModalWidget())) {
                ++volte;
                finestra->close();
            }
        });
        timer_.start(5);
    }
    int volte = 0;

private:
    QTimer timer_;
};
using ChiusuraNotizia = Chiusura<zp::SUGGER9>;

// A fresh program folder (the data folder too), the main window loaded as
// the start-up loads it, and the end of the program intercepted.
class PrimoAvvio : public ::testing::Test {
protected:
    void SetUp() override
    {
        zp::Imposta_fine_programma([this](int codice) { fine.push_back(codice); });
        zp::ImpostaOggi(QDate(2025, 3, 9));
        zp::rec_param = zp::Parametri{};
        zp::arch_condo = 0;
        zp::arch_pr = 0;
        zp::codice_condominio.clear();
        zp::codice_gestione.clear();
        principale = std::make_unique<zp::MDIForm1>();
        PrimaDelCaricamento();
        ASSERT_TRUE(zp::Carica_MDIForm1(programma));
        // The real window, whatever the tests of the command table left.
        zp::RegistraFinestra(QStringLiteral("APRICONDO"), zp::InUso::Nessuno, [] { return new zp::APRICONDO; });
        zp::RegistraFinestra(QStringLiteral("BACK2"), zp::InUso::Nessuno, [] { return new zp::BACK2; });
        messaggi.azzera();
    }
    void TearDown() override
    {
        zp::Imposta_fine_programma(nullptr);
        zp::ImpostaOggi(QDate());
        if (zp::arch_pr != 0)
            zp::ChiudiArchivio(zp::arch_pr);
        zp::arch_pr = 0;
        if (zp::arch_condo != 0)
            zp::ChiudiArchivio(zp::arch_condo);
        zp::arch_condo = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<zp::SUGGER9*>(w))
                delete w;
        principale.reset();
    }

    // What the program folder holds before the start (nothing but the
    // program).
    virtual void PrimaDelCaricamento() {}

    zp::test::TempDir dir;
    const QString programma = QString::fromStdString(dir.path());
    std::unique_ptr<zp::MDIForm1> principale;
    zp::test::MessaggiRegistrati messaggi;
    std::vector<int> fine;
};

// The same start with the data folder named by "rr": an empty folder of the
// mode given (an office's shared folder of its group, the user's own).
class PrimoAvvioCartellaRr : public PrimoAvvio, public ::testing::WithParamInterface<unsigned> {
protected:
    void PrimaDelCaricamento() override
    {
        ASSERT_EQ(::chmod(dati_dir.path().c_str(), GetParam()), 0);
        ASSERT_TRUE(zp::ScriviPrimoValore(programma + QStringLiteral("rr"), dati));
    }

    zp::test::TempDir dati_dir;
    const QString dati = QString::fromStdString(dati_dir.path());
};

TEST_F(PrimoAvvio, AFreshDataFolderAsksForTheFirstCondominiumThenReachesTheMainWindowWithItChosen)
{
    EXPECT_FALSE(zp::Condominio_registrato());

    AlProssimoModale<zp::PRIMOAVVIO>([](zp::PRIMOAVVIO* d) { zp::test::Clicca(d->Command1); });
    bool registrato = false;
    AlProssimoModale<zp::APRICONDO>([&](zp::APRICONDO* w) {
        CompilaCondominio(w, QStringLiteral("Condominio Aurora"));
        zp::test::Clicca(w->Command1);
        registrato = zp::Condominio_registrato();
        // The window stays open, emptied for the next one, until it is closed.
        EXPECT_TRUE(w->Pagine->Text1->text().isEmpty());
        zp::test::Clicca(w->Command2);
    });
    QStringList offerti;
    ScegliAnnotando(offerti);
    ChiusuraNotizia notizia;

    EXPECT_TRUE(zp::Avvia_lavoro());

    EXPECT_TRUE(registrato);
    EXPECT_TRUE(fine.empty());
    // The new condominium is offered, preselected, and chosen.
    EXPECT_EQ(offerti, QStringList{QStringLiteral("Condominio Aurora")});
    QString www;
    EXPECT_TRUE(zp::LeggiPrimoValore(programma + QStringLiteral("www"), www));
    EXPECT_EQ(www, QStringLiteral("Condominio Aurora"));
    EXPECT_EQ(zp::codice_condominio, QStringLiteral("001"));
    EXPECT_EQ(zp::codice_gestione, QStringLiteral("01"));
    EXPECT_EQ(zp::inizio_gestione, QStringLiteral("20250101"));
    EXPECT_TRUE(principale->isVisible());
    EXPECT_EQ(principale->Label4()->text(), QStringLiteral("Condominio Aurora - Gestione 2025"));
    for (const MessaggioRegistrato& m : messaggi.messaggi())
        EXPECT_NE(m.testo, QStringLiteral("Non è stato trovato il file www"));
}

// A new office's shared folder, empty, named by "rr": the start asks the
// first-start question as on the program's own folder, and the condominium
// registered goes into that folder, usable by the folder's group.
TEST_P(PrimoAvvioCartellaRr, AnEmptyFolderNamedByRrAsksForTheFirstCondominium)
{
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(zp::cartella_dati, dati);
    int domande = 0;
    AlProssimoModale<zp::PRIMOAVVIO>([&](zp::PRIMOAVVIO* d) {
        ++domande;
        zp::test::Clicca(d->Command1);
    });
    AlProssimoModale<zp::APRICONDO>([&](zp::APRICONDO* w) {
        CompilaCondominio(w, QStringLiteral("Condominio Aurora"));
        zp::test::Clicca(w->Command1);
        zp::test::Clicca(w->Command2);
    });
    QStringList offerti;
    ScegliAnnotando(offerti);
    ChiusuraNotizia notizia;

    EXPECT_TRUE(zp::Avvia_lavoro());

    EXPECT_EQ(domande, 1);
    EXPECT_TRUE(fine.empty());
    EXPECT_EQ(offerti, QStringList{QStringLiteral("Condominio Aurora")});
    EXPECT_EQ(zp::codice_condominio, QStringLiteral("001"));
    for (const char* archivio : {"condo.ISM", "param.ISM", "00101ges.ISM"})
        EXPECT_TRUE(QFileInfo::exists(dati + QString::fromLatin1(archivio))) << archivio;
    EXPECT_EQ(QDir(programma).entryList({QStringLiteral("*.ISM")}, QDir::Files), QStringList());
    const QFileInfo registro(dati + QStringLiteral("condo.ISM"));
    if (GetParam() & 020)
        EXPECT_TRUE(registro.permissions() & QFileDevice::WriteGroup);
    for (const MessaggioRegistrato& m : messaggi.messaggi())
        EXPECT_FALSE(m.testo.contains(QStringLiteral("Non è possibile proseguire"))) << m.testo.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cartelle, PrimoAvvioCartellaRr, ::testing::Values(02775u, 0755u));

TEST_F(PrimoAvvio, ClosingTheNewCondominiumWindowWithoutRegisteringAsksAgainAndClosingTheQuestionEndsTheProgram)
{
    int domande = 0;
    AlProssimoModale<zp::PRIMOAVVIO>([&](zp::PRIMOAVVIO* d) {
        ++domande;
        zp::test::Clicca(d->Command1);
    });
    AlProssimoModale<zp::APRICONDO>([&](zp::APRICONDO* w) {
        // Back to the question, which is closed.
        AlProssimoModale<zp::PRIMOAVVIO>([&](zp::PRIMOAVVIO* d) {
            ++domande;
            d->close();
        });
        w->close();
    });
    Chiusura<zp::SCELTA> scelta;

    EXPECT_FALSE(zp::Avvia_lavoro());

    EXPECT_EQ(fine, std::vector<int>{0});
    EXPECT_EQ(domande, 2);
    EXPECT_EQ(scelta.volte, 0);
    EXPECT_FALSE(zp::Condominio_registrato());
    EXPECT_TRUE(zp::codice_condominio.isEmpty());
    // Nothing was written for a condominium.
    EXPECT_FALSE(QFileInfo::exists(programma + QStringLiteral("www")));
    EXPECT_FALSE(QFileInfo::exists(programma + QStringLiteral("00101ges.ISM")));
}

// A new computer: the backup of all the archives made on the old one is
// restored from the first-start question, the registry with it, and the
// choice then offers the condominium of the backup.
TEST_F(PrimoAvvio, TheFirstStartRestoresABackupAndTheChoiceOffersItsCondominium)
{
    zp::test::TempDir vecchio_dir, uscita;
    const QString vecchio = QString::fromStdString(vecchio_dir.path());
    const QString zip = QString::fromStdString(uscita.path()) + QStringLiteral("tutto.zip");
    zp::test::Condominio(vecchio, "004", "Via Roma 12");
    zp::test::Gestione(vecchio, "004", "01", "Gestione 2015");
    ASSERT_NO_FATAL_FAILURE(zp::test::CompletaGestioni(vecchio));
    ASSERT_EQ(zp::ScriviZip(zip, zp::SelezioneBackup(vecchio, QString(), QString(), true)), 0);

    // Chosen from the keyboard: Alt+R.
    AlProssimoModale<zp::PRIMOAVVIO>([](zp::PRIMOAVVIO* d) {
        zp::test::MostraPerClic(d);
        if (QApplication::focusWidget() == nullptr)
            d->Command2->setFocus(); // no focus: the test fails below, the start goes on
        zp::test::PremiScorciatoia(d->Command2);
        if (d->isVisible()) {
            ADD_FAILURE() << "Alt+R did not choose the restore";
            zp::test::Clicca(d->Command2); // lets the start go on
        }
    });
    bool registro_dal_backup = false;
    AlProssimoModale<zp::BACK2>([&](zp::BACK2* w) {
        registro_dal_backup = w->Check1()->isChecked() && !w->Check1()->isEnabled();
        zp::test::ScriviNelCampo(w->Text1(), zip);
        zp::test::Clicca(w->Command2());
    });
    QStringList offerti;
    ScegliAnnotando(offerti);
    ChiusuraNotizia notizia;

    EXPECT_TRUE(zp::Avvia_lavoro());

    EXPECT_TRUE(registro_dal_backup);
    EXPECT_TRUE(fine.empty());
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{{QStringLiteral("Ripristino effettuato"), 64, QString()}}));
    EXPECT_EQ(offerti, QStringList{QStringLiteral("Via Roma 12")});
    EXPECT_EQ(zp::codice_condominio, QStringLiteral("004"));
    EXPECT_EQ(zp::codice_gestione, QStringLiteral("01"));
    EXPECT_EQ(principale->Label4()->text(), QStringLiteral("Via Roma 12 - Gestione 2015"));
}

// On the old computer a colleague broke the period of the second
// condominium (one archive removed, another renamed): the backup of all the
// archives holds its files, and restored from the first-start question it
// brings back both condominiums, the broken period as it was, saying so.
TEST_F(PrimoAvvio, TheFirstStartRestoresABackupWithABrokenPeriodAndBringsBackEveryCondominium)
{
    zp::test::TempDir vecchio_dir, uscita;
    const QString vecchio = QString::fromStdString(vecchio_dir.path());
    const QString zip = QString::fromStdString(uscita.path()) + QStringLiteral("tutto.zip");
    zp::test::Condominio(vecchio, "004", "Via Roma 12");
    zp::test::Gestione(vecchio, "004", "01", "Gestione 2015");
    zp::test::Condominio(vecchio, "005", "Via Verdi 3");
    zp::test::Gestione(vecchio, "005", "01", "Gestione 2015");
    ASSERT_NO_FATAL_FAILURE(zp::test::CompletaGestioni(vecchio));
    ASSERT_TRUE(QFile::remove(vecchio + QStringLiteral("00501mc.ISM")));
    ASSERT_TRUE(QFile::rename(vecchio + QStringLiteral("00501sd.ISM"), vecchio + QStringLiteral("00501sd_vecchio.ISM")));
    zp::EsitoSelezione scelta;
    const QStringList files = zp::SelezioneBackup(vecchio, QString(), QString(), true, &scelta);
    ASSERT_TRUE(files.contains(vecchio + QStringLiteral("00501ges.ISM")));
    ASSERT_EQ(zp::ScriviZip(zip, files, {}, nullptr, nullptr, scelta.come_sono), 0);

    AlProssimoModale<zp::PRIMOAVVIO>([](zp::PRIMOAVVIO* d) {
        zp::test::MostraPerClic(d);
        zp::test::Clicca(d->Command2);
    });
    AlProssimoModale<zp::BACK2>([&](zp::BACK2* w) {
        zp::test::ScriviNelCampo(w->Text1(), zip);
        zp::test::Clicca(w->Command2());
    });
    QStringList offerti;
    ScegliAnnotando(offerti);
    ChiusuraNotizia notizia;

    EXPECT_TRUE(zp::Avvia_lavoro());

    EXPECT_TRUE(fine.empty());
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Ripristino effettuato\r\rQueste gestioni nel backup non erano complete:\r"
                                  "condominio 005, gestione 01: mancano gli archivi 00501mc, 00501sd. È stata "
                                  "ripristinata così com'era."),
                   64, QString()}}));
    EXPECT_TRUE(offerti.contains(QStringLiteral("Via Roma 12")));
    zp::DatiCondominio r;
    ASSERT_EQ(zp::Leggi(zp::arch_condo, 0, 1, QStringLiteral("005"), r), 0);
    EXPECT_EQ(r.attivo, 1);
    EXPECT_EQ(r.descrizione, "Via Verdi 3");
    // Its archive files, byte for byte.
    for (const QString& n : QDir(vecchio).entryList({QStringLiteral("005*.IS?")}, QDir::Files)) {
        QFile a(vecchio + n), b(programma + n);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << n.toStdString();
        ASSERT_TRUE(b.open(QIODevice::ReadOnly)) << n.toStdString();
        EXPECT_EQ(a.readAll(), b.readAll()) << n.toStdString();
    }
}

// A backup of one condominium holds no registry: on a folder without
// condominiums it is refused before anything is restored, and the question
// comes back.
TEST_F(PrimoAvvio, TheFirstStartRefusesABackupWithoutTheRegistry)
{
    zp::test::TempDir vecchio_dir, uscita;
    const QString vecchio = QString::fromStdString(vecchio_dir.path());
    const QString zip = QString::fromStdString(uscita.path()) + QStringLiteral("uno.zip");
    zp::test::Condominio(vecchio, "004", "Via Roma 12");
    zp::test::Gestione(vecchio, "004", "01", "Gestione 2015");
    ASSERT_EQ(zp::ScriviZip(zip, zp::SelezioneBackup(vecchio, QStringLiteral("004"), QStringLiteral("01"), false)), 0);
    const QStringList prima = QDir(programma).entryList(QDir::Files);

    int domande = 0;
    AlProssimoModale<zp::PRIMOAVVIO>([&](zp::PRIMOAVVIO* d) {
        ++domande;
        zp::test::Clicca(d->Command2);
    });
    bool rimasta = false;
    AlProssimoModale<zp::BACK2>([&](zp::BACK2* w) {
        zp::test::ScriviNelCampo(w->Text1(), zip);
        zp::test::Clicca(w->Command2());
        rimasta = w->isVisible();
        AlProssimoModale<zp::PRIMOAVVIO>([&](zp::PRIMOAVVIO* d) {
            ++domande;
            zp::test::Clicca(d->Command3);
        });
        zp::test::Clicca(w->Command3());
    });
    Chiusura<zp::SCELTA> scelta;

    EXPECT_FALSE(zp::Avvia_lavoro());

    EXPECT_TRUE(rimasta);
    EXPECT_EQ(domande, 2);
    EXPECT_EQ(fine, std::vector<int>{0});
    EXPECT_EQ(scelta.volte, 0);
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_TRUE(messaggi.messaggi()[0].testo.startsWith(
        QStringLiteral("Il file di backup non contiene l'elenco dei condomìni")));
    EXPECT_EQ(QDir(programma).entryList(QDir::Files), prima);
}

TEST_F(PrimoAvvio, WithACondominiumRegisteredTheChoiceComesFirst)
{
    zp::ChiudiArchivio(zp::arch_condo);
    zp::test::Condominio(programma, "004", "Via Roma 12");
    zp::test::Gestione(programma, "004", "01", "Gestione 2015");
    zp::ScriviPrimoValore(programma + QStringLiteral("www"), QStringLiteral("Via Roma 12"));
    zp::Apri_condo();
    ASSERT_EQ(zp::stato_archivi, 0);

    Chiusura<zp::APRICONDO> nuovo;
    AlProssimoModale<zp::SCELTA>([](zp::SCELTA* s) { zp::test::Clicca(s->command1); });
    ChiusuraNotizia notizia;

    EXPECT_TRUE(zp::Avvia_lavoro());
    EXPECT_EQ(nuovo.volte, 0);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(zp::codice_condominio, QStringLiteral("004"));
    EXPECT_TRUE(fine.empty());
}

// --- The application's own settings ----------------------------------------------

TEST(Applicazione, TitlesAreTheWindowsOwnWithNoApplicationNameAdded)
{
    const QString nome_prima = QCoreApplication::applicationName();
    zp::Prepara_applicazione();
    // Without a display name of its own the window system shows each title
    // exactly as the window gives it.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Zeplano"));
    EXPECT_EQ(QCoreApplication::applicationVersion(), zp::kVersioneProgramma);

    zp::test::MessaggiRegistrati messaggi;
    zp::MDIForm1 principale;
    principale.show();
    ASSERT_NE(principale.windowHandle(), nullptr);
    EXPECT_EQ(principale.windowHandle()->title(), QStringLiteral("Zeplano 8 "));
    principale.hide();
    QCoreApplication::setApplicationName(nome_prima);
}

TEST(Applicazione, QtsOwnDialogsSpeakItalian)
{
    ASSERT_TRUE(zp::Carica_traduzioni_qt());
    // Loaded once: a second call adds nothing.
    EXPECT_TRUE(zp::Carica_traduzioni_qt());

    QFileDialog dialogo(nullptr, QStringLiteral("Salva"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    auto* etichetta = dialogo.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_NE(etichetta, nullptr);
    EXPECT_NE(etichetta->text(), QStringLiteral("File &name:"));
    EXPECT_TRUE(etichetta->text().contains(QStringLiteral("file"), Qt::CaseInsensitive)) << etichetta->text().toStdString();
    auto* cerca = dialogo.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(cerca, nullptr);
    EXPECT_NE(cerca->text(), QStringLiteral("Look in:"));
    auto* pulsanti = dialogo.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(pulsanti, nullptr);
    ASSERT_NE(pulsanti->button(QDialogButtonBox::Cancel), nullptr);
    EXPECT_EQ(pulsanti->button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Annulla"));
}

} // namespace
