// A period another user broke by hand (an archive of it removed, another
// renamed, or something that is no file put at an archive's name) is never
// a dead end. The choice of the period lists it saying what is wrong with
// it, and "OK" on it says why it cannot be used and what to do; the
// deletion of archives lists it and deletes what the program made of it
// (never a file renamed by hand, nor what is no file at its names); the box
// of the period in use and the reports across condominiums name every
// fault. Each step the messages name, taken as the user takes it (with a
// backup of the period, and without one), gets him through.
#include <gtest/gtest.h>

#include "CompilaCondominio.h"
#include "condominium/APRICONDO.h"
#include "maintenance/BACK2.h"
#include "maintenance/Backup.h"
#include "maintenance/Manutenzione.h"
#include "maintenance/cancella.h"
#include "mainwindow/PRIMOAVVIO.h"
#include "mainwindow/PostazioneIncompleta.h"
#include "mainwindow/SCELTA.h"
#include "output/Modali.h"
#include "platform/vmx/Vmx.h"
#include "shell/RegistroFinestre.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "support/ClicFinestra.h"
#include "support/InvioAiMessaggi.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"
#include "support/Utente.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace gestione_non_usabile_test {

using namespace zp;
using test::MessaggioRegistrato;
using test::Postazione;

QStringList Voci(const QComboBox* lista)
{
    QStringList voci;
    for (int i = 0; i < lista->count(); ++i)
        voci << lista->itemText(i);
    return voci;
}

// The names of the data folder `dati` that begin with `inizio`.
QStringList Nomi(const QString& dati, const QString& inizio)
{
    return QDir(dati).entryList({inizio + QLatin1Char('*')}, QDir::AllEntries | QDir::System | QDir::Hidden);
}

// Whose the thing at the name `nome` of the data folder is, as the messages
// name its owner.
QString DiChi(const QString& dati, const QString& nome)
{
    struct stat sb {};
    ::lstat(QFile::encodeName(QDir(dati).filePath(nome)).constData(), &sb);
    if (const passwd* pw = ::getpwuid(sb.st_uid); pw && pw->pw_name && *pw->pw_name)
        return QStringLiteral("dell'utente \"") + QString::fromLocal8Bit(pw->pw_name) + QLatin1Char('"');
    return QStringLiteral("dell'utente con il numero ") + QString::number(sb.st_uid);
}

// Another user breaks the period `codici` ("00201") as in the office of the
// report: one archive's database removed, another's renamed.
void RimuoviERinomina(const QString& dati, const QString& codici)
{
    const QDir d(dati);
    ASSERT_TRUE(QFile::remove(d.filePath(codici + QStringLiteral("mc.ISM"))));
    ASSERT_TRUE(QFile::rename(d.filePath(codici + QStringLiteral("sd.ISM")),
                              d.filePath(codici + QStringLiteral("sd_vecchio.ISM"))));
}

// The modal window `nome` of class W opened from the menu (`menu`, `voce`):
// `fai` acts on it; it is closed afterwards when it is still open.
template <class W>
void ModaleDalMenu(Postazione& p, const char* nome, const char* menu, const char* voce,
                   const std::function<void(W*)>& fai)
{
    bool fatto = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<W*>(Finestra(QLatin1String(nome)));
        if (!w)
            return;
        fai(w);
        fatto = true;
        if (w->isVisible())
            w->close();
    });
    ASSERT_NO_FATAL_FAILURE(p.Comando(menu, voce));
    ASSERT_TRUE(fatto);
}

// "Scelta condominio" from the menu: `fai` acts on the window; it is closed
// afterwards when it is still open (its close box, the end of the program
// intercepted).
void SceltaDalMenu(Postazione& p, const std::function<void(SCELTA*)>& fai)
{
    ASSERT_NO_FATAL_FAILURE(ModaleDalMenu<SCELTA>(p, "SCELTA", "ma", "a1", fai));
}

// "Cancellazione archivi" from the menu: the condominium `condominio`
// chosen from its list, `fai` acting on the window then; closed afterwards
// when it is still open.
void CancellazioneDalMenu(Postazione& p, const QString& condominio, const std::function<void(cancella*)>& fai)
{
    ASSERT_NO_FATAL_FAILURE(ModaleDalMenu<cancella>(p, "cancella", "mv", "v8", [&](cancella* w) {
        test::ScegliDallElenco(w->Combo1(), condominio);
        fai(w);
    }));
}

// "Cancellazione archivi" from the menu on the condominium `condominio`,
// whose only entry is its broken period `voce`: both questions answered
// yes, nothing else said.
void CancellaLaGestioneRotta(Postazione& p, test::MessaggiRegistrati& messaggi, const QString& condominio,
                             const QString& voce)
{
    messaggi.azzera();
    messaggi.rispondi({6, 6});
    ASSERT_NO_FATAL_FAILURE(CancellazioneDalMenu(p, condominio, [&voce](cancella* w) {
        EXPECT_EQ(Voci(w->Combo2()), QStringList{voce});
        test::Clicca(w->Command1());
    }));
    EXPECT_EQ(messaggi.testi(), (QStringList{QStringLiteral("Cancellare gli archivi?"),
                                             QStringLiteral("Riconfernare la cancellazione degli archivi?")}));
}

// The entry of Borgo's period broken by RimuoviERinomina.
const QString kVoceBorgo = QStringLiteral("Gestione 2025 (incompleta: mancano \"00201mc.ISM\" e \"00201sd.ISM\")");

// "OK" of the choice on Borgo's period broken by RimuoviERinomina, Aurora's
// period there to be chosen instead.
const QString kRifiutoBorgo = QStringLiteral(
    "La gestione \"Gestione 2025\" del condominio \"Condominio Borgo\" (codice 002, gestione 01) non si può usare: "
    "mancano i file \"00201mc.ISM\" (archivio \"movimenti spese\") e \"00201sd.ISM\" (archivio \"scadenze\"), "
    "eliminati o spostati da un altro utente o da un altro programma. Il programma non la apre finché non è "
    "completa. Per rimediare, ridare al file \"00201sd_vecchio.ISM\" il nome \"00201sd.ISM\" (se è quel file "
    "rinominato) e rimettere al loro posto gli altri file mancanti, se se ne ha una copia, oppure ripristinare il "
    "backup della gestione con \"Ripristino archivi\" (menu Varie), dopo aver scelto un'altra gestione; se non c'è "
    "un backup e la gestione non serve più, eliminarla con \"Cancellazione archivi\" (menu Varie) dopo aver scelto "
    "un'altra gestione (i dati che ne restano saranno cancellati, e con essa il condominio, che non ha altre "
    "gestioni).");

// The other workstation of the report: Aurora in use, Borgo's only period
// broken by another user after its backup was made (at `zip`) and a copy
// of its archive "mc" was kept (`copia_mc`).
void PreparaBorgoRotto(Postazione& p, const QString& zip, QByteArray& copia_mc)
{
    ASSERT_NO_FATAL_FAILURE(p.Prepara(test::PostazioneAurora::Accanto::Borgo));
    {
        ArchiviChiusi chiusi;
        ASSERT_EQ(ScriviZip(zip, SelezioneBackup(p.dati, QStringLiteral("002"), QStringLiteral("01"), false)), 0);
    }
    QFile mc(QDir(p.dati).filePath(QStringLiteral("00201mc.ISM")));
    ASSERT_TRUE(mc.open(QIODevice::ReadOnly));
    copia_mc = mc.readAll();
    mc.close();
    ASSERT_NO_FATAL_FAILURE(RimuoviERinomina(p.dati, QStringLiteral("00201")));
}

TEST(GestioneNonUsabile, TheChoiceListsABrokenPeriodSaysWhyAndEachStepItNamesGetsTheUserThrough)
{
    struct Passo {
        const char* nome;
        // The step, taken from Aurora's period; true when Borgo is then
        // chosen and opens, false when it is gone.
        std::function<void(Postazione&, const QString& zip, const QByteArray& copia_mc)> fai;
        bool borgo_si_apre;
    };
    const Passo passi[] = {
        {"the renamed file given its name back, the removed one put back from a copy",
         [](Postazione& p, const QString&, const QByteArray& copia_mc) {
             const QDir d(p.dati);
             ASSERT_TRUE(QFile::rename(d.filePath(QStringLiteral("00201sd_vecchio.ISM")),
                                       d.filePath(QStringLiteral("00201sd.ISM"))));
             QFile mc(d.filePath(QStringLiteral("00201mc.ISM")));
             ASSERT_TRUE(mc.open(QIODevice::WriteOnly));
             ASSERT_EQ(mc.write(copia_mc), copia_mc.size());
         },
         true},
        {"the period's backup restored from Aurora",
         [](Postazione& p, const QString& zip, const QByteArray&) {
             test::MessaggiRegistrati messaggi;
             ASSERT_NO_FATAL_FAILURE(test::RipristinaDalMenu(p, zip));
             ASSERT_FALSE(messaggi.vuoto());
             EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Ripristino effettuato"));
         },
         true},
        {"without a backup, the period deleted from Aurora",
         [](Postazione& p, const QString&, const QByteArray&) {
             test::MessaggiRegistrati messaggi;
             messaggi.rispondi({6, 6});
             ASSERT_NO_FATAL_FAILURE(CancellazioneDalMenu(p, QStringLiteral("Condominio Borgo"), [](cancella* w) {
                 EXPECT_EQ(Voci(w->Combo2()), QStringList{kVoceBorgo});
                 test::Clicca(w->Command1());
                 EXPECT_FALSE(w->isVisible());
             }));
             EXPECT_EQ(messaggi.testi(),
                       (QStringList{QStringLiteral("Cancellare gli archivi?"),
                                    QStringLiteral("Riconfernare la cancellazione degli archivi?"),
                                    QStringLiteral("Gli archivi della gestione sono stati cancellati. Nella cartella "
                                                   "dei dati resta il file \"00201sd_vecchio.ISM\", che ha il nome di "
                                                   "un archivio della gestione cambiato a mano: il programma non lo "
                                                   "ha cancellato. Eliminarlo se non serve più.")}));
             // Borgo went with its only period: what the program made of it
             // (the lock files of the two archives too), not the file
             // renamed by hand.
             EXPECT_FALSE(CondominioRegistrato(QStringLiteral("002")));
             EXPECT_EQ(Nomi(p.dati, QStringLiteral("002")), QStringList{QStringLiteral("00201sd_vecchio.ISM")});
         },
         false},
    };
    for (const Passo& passo : passi) {
        SCOPED_TRACE(passo.nome);
        Postazione p;
        const QString zip = p.programma + QStringLiteral("borgo.zip");
        QByteArray copia_mc;
        ASSERT_NO_FATAL_FAILURE(PreparaBorgoRotto(p, zip, copia_mc));
        const auto rotto = test::ImprontaFile(p.dati, [](const QString& n) { return n.startsWith(QStringLiteral("002")); });

        // Listed, with what is wrong with it; "OK" (the real message box,
        // answered with Enter) says why and what to do, and the focus waits
        // in the list of periods.
        {
            SCELTA s;
            test::MostraPerClic(&s);
            test::ScegliDallElenco(s.combo1, QStringLiteral("Condominio Borgo"));
            EXPECT_EQ(Voci(s.combo2), QStringList{kVoceBorgo});
            EXPECT_EQ(s.combo2->currentIndex(), 0);
            test::InvioAiMessaggi invio;
            test::Clicca(s.command1);
            EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 60000));
            EXPECT_EQ(invio.testi(), QStringList{kRifiutoBorgo});
            EXPECT_TRUE(s.isVisible());
            EXPECT_EQ(Voci(s.combo2), QStringList{kVoceBorgo});
            EXPECT_TRUE(QTest::qWaitFor([&s] { return QApplication::focusWidget() == s.combo2; }, 60000));
        }
        // Nothing of it opened, made or changed.
        EXPECT_EQ(test::ImprontaFile(p.dati, [](const QString& n) { return n.startsWith(QStringLiteral("002")); }),
                  rotto);
        EXPECT_EQ(codice_condominio, QStringLiteral("001"));

        ASSERT_NO_FATAL_FAILURE(passo.fai(p, zip, copia_mc));

        test::MessaggiRegistrati messaggi;
        ASSERT_NO_FATAL_FAILURE(SceltaDalMenu(p, [&](SCELTA* s) {
            if (!passo.borgo_si_apre) {
                EXPECT_EQ(Voci(s->combo1), QStringList{QStringLiteral("Condominio Aurora")});
                return;
            }
            test::ScegliDallElenco(s->combo1, QStringLiteral("Condominio Borgo"));
            EXPECT_EQ(Voci(s->combo2), QStringList{QStringLiteral("Gestione 2025")});
            test::utente::Premi(Qt::Key_Return);
        }));
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('\n').toStdString();
        EXPECT_EQ(codice_condominio, QLatin1String(passo.borgo_si_apre ? "002" : "001"));
    }
}

// A new administrator's only condominium, its only period broken by another
// user, no backup: the choice says why the period cannot be used and that
// nothing else can be chosen, then offers a new condominium (or a backup);
// from the new one the broken period is deleted, and Aurora with it.
TEST(GestioneNonUsabile, WithNothingElseToChooseTheChoiceOffersANewCondominiumFromWhichTheBrokenOneIsDeleted)
{
    Postazione p;
    ASSERT_NO_FATAL_FAILURE(p.Prepara(false));
    ASSERT_TRUE(QFile::remove(QDir(p.dati).filePath(QStringLiteral("00101mc.ISM"))));
    test::MessaggiRegistrati messaggi;
    bool offerto = false;
    bool registrato = false;
    ASSERT_NO_FATAL_FAILURE(SceltaDalMenu(p, [&](SCELTA* s) {
        EXPECT_EQ(s->combo1->currentText(), QStringLiteral("Condominio Aurora"));
        EXPECT_EQ(Voci(s->combo2), QStringList{QStringLiteral("Gestione 2025 (incompleta: manca \"00101mc.ISM\")")});
        test::AlProssimoModale<PRIMOAVVIO>([&](PRIMOAVVIO* d) {
            offerto = true;
            EXPECT_EQ(d->Command3->text(), QStringLiteral("&Annulla"));
            test::Clicca(d->Command1);
        });
        test::AlProssimoModale<APRICONDO>([&](APRICONDO* w) {
            test::CompilaCondominio(w, QStringLiteral("Condominio Nuovo"));
            test::Clicca(w->Command1);
            registrato = CondominioRegistrato(QStringLiteral("002"));
            test::Clicca(w->Command2);
        });
        test::Clicca(s->command1);
        // The new condominium is chosen in the list, with its period.
        EXPECT_EQ(s->combo1->currentText(), QStringLiteral("Condominio Nuovo"));
        EXPECT_EQ(Voci(s->combo2), QStringList{QStringLiteral("Gestione 2025")});
        test::Clicca(s->command1);
        EXPECT_FALSE(s->isVisible());
    }));
    EXPECT_TRUE(offerto);
    EXPECT_TRUE(registrato);
    ASSERT_FALSE(messaggi.vuoto());
    EXPECT_EQ(messaggi.messaggi().front(),
              (MessaggioRegistrato{
                  QStringLiteral(
                      "La gestione \"Gestione 2025\" del condominio \"Condominio Aurora\" (codice 001, gestione 01) "
                      "non si può usare: manca il file \"00101mc.ISM\" (archivio \"movimenti spese\"), eliminato o "
                      "spostato da un altro utente o da un altro programma. Il programma non la apre finché non è "
                      "completa. Nessun'altra gestione della cartella dei dati si può scegliere ora: nella finestra "
                      "che segue si può registrare un nuovo condominio o ripristinare un backup. Per rimediare, "
                      "rimettere al loro posto i file mancanti, se se ne ha una copia, oppure ripristinare il backup "
                      "della gestione con \"Ripristino archivi\" (menu Varie), dopo aver registrato un nuovo "
                      "condominio nella finestra che segue e averlo scelto (o direttamente da quella finestra, con "
                      "\"Ripristina un backup\"); se non c'è un backup e la gestione non serve più, eliminarla con "
                      "\"Cancellazione archivi\" (menu Varie) dopo aver registrato un nuovo condominio nella finestra "
                      "che segue e averlo scelto (i dati che ne restano saranno cancellati, e con essa il "
                      "condominio, che non ha altre gestioni)."),
                  48, QStringLiteral("Errore")}));
    ASSERT_EQ(codice_condominio, QStringLiteral("002"));

    ASSERT_NO_FATAL_FAILURE(CancellaLaGestioneRotta(p, messaggi, QStringLiteral("Condominio Aurora"),
                                                    QStringLiteral("Gestione 2025 (incompleta: manca \"00101mc.ISM\")")));
    EXPECT_FALSE(CondominioRegistrato(QStringLiteral("001")));
    EXPECT_EQ(Nomi(p.dati, QStringLiteral("001")), QStringList());
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(SceltaDalMenu(p, [](SCELTA* s) {
        EXPECT_EQ(Voci(s->combo1), QStringList{QStringLiteral("Condominio Nuovo")});
    }));
}

// The same with a backup of the broken period: the window the choice offers
// restores it, and the period is then chosen.
TEST(GestioneNonUsabile, WithNothingElseToChooseTheChoiceOffersTheRestoreOfABackup)
{
    Postazione p;
    ASSERT_NO_FATAL_FAILURE(p.Prepara(false));
    const QString zip = p.programma + QStringLiteral("aurora.zip");
    {
        ArchiviChiusi chiusi;
        ASSERT_EQ(ScriviZip(zip, SelezioneBackup(p.dati, QStringLiteral("001"), QStringLiteral("01"), false)), 0);
    }
    ASSERT_TRUE(QFile::remove(QDir(p.dati).filePath(QStringLiteral("00101mc.ISM"))));
    test::MessaggiRegistrati messaggi;
    ASSERT_NO_FATAL_FAILURE(SceltaDalMenu(p, [&](SCELTA* s) {
        test::AlProssimoModale<PRIMOAVVIO>([](PRIMOAVVIO* d) { test::Clicca(d->Command2); });
        test::AlProssimoModale<BACK2>([&](BACK2* w) {
            test::utente::Sostituisci(w->Text1(), QDir::toNativeSeparators(zip));
            test::Clicca(w->Command2());
            if (w->isVisible())
                w->close();
        });
        test::Clicca(s->command1);
        EXPECT_EQ(s->combo1->currentText(), QStringLiteral("Condominio Aurora"));
        EXPECT_EQ(Voci(s->combo2), QStringList{QStringLiteral("Gestione 2025")});
        test::Clicca(s->command1);
        EXPECT_FALSE(s->isVisible());
    }));
    EXPECT_TRUE(messaggi.testi().contains(QStringLiteral("Ripristino effettuato")))
        << messaggi.testi().join('\n').toStdString();
    EXPECT_EQ(codice_condominio, QStringLiteral("001"));
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QStringLiteral("Bianchi")));
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('\n').toStdString();
    EXPECT_EQ(p.Fornitori(), QStringList{QStringLiteral("Bianchi")});
    p.Chiudi();
}

// The only period of the folder in use, broken, no backup: its box sends
// the user to a new condominium ("Nuovo condominio"), chosen with "Scelta
// condominio", from which "Cancellazione archivi" deletes the broken one.
TEST(GestioneNonUsabile, TheOnlyPeriodInUseBrokenIsDeletedFromANewCondominiumAsItsBoxSays)
{
    Postazione p;
    ASSERT_NO_FATAL_FAILURE(p.Prepara(false));
    ASSERT_TRUE(QFile::remove(QDir(p.dati).filePath(QStringLiteral("00101mc.ISM"))));
    test::MessaggiRegistrati messaggi;
    ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QStringLiteral("Bianchi")));
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_TRUE(messaggi.ultimo().testo.endsWith(
        QStringLiteral("eliminarla con \"Cancellazione archivi\" (menu Varie) dopo aver registrato un nuovo "
                       "condominio con \"Nuovo condominio\" (menu Archivi) e averlo scelto con \"Scelta condominio\" "
                       "(menu Archivi) (i dati che ne restano saranno cancellati, e con essa il condominio, che non "
                       "ha altre gestioni).")))
        << messaggi.ultimo().testo.toStdString();
    p.Chiudi();

    messaggi.azzera();
    bool registrato = false;
    test::AlProssimoModale<APRICONDO>([&](APRICONDO* w) {
        test::CompilaCondominio(w, QStringLiteral("Condominio Nuovo"));
        test::Clicca(w->Command1);
        registrato = CondominioRegistrato(QStringLiteral("002"));
        test::Clicca(w->Command2);
    });
    ASSERT_NO_FATAL_FAILURE(p.Comando("ma", "a2"));
    ASSERT_TRUE(registrato);
    ASSERT_NO_FATAL_FAILURE(SceltaDalMenu(p, [](SCELTA* s) {
        test::ScegliDallElenco(s->combo1, QStringLiteral("Condominio Nuovo"));
        test::utente::Premi(Qt::Key_Return);
    }));
    ASSERT_EQ(codice_condominio, QStringLiteral("002"));
    ASSERT_NO_FATAL_FAILURE(CancellaLaGestioneRotta(p, messaggi, QStringLiteral("Condominio Aurora"),
                                                    QStringLiteral("Gestione 2025 (incompleta: manca \"00101mc.ISM\")")));
    EXPECT_FALSE(CondominioRegistrato(QStringLiteral("001")));
    EXPECT_EQ(Nomi(p.dati, QStringLiteral("001")), QStringList());
}

// The period in use broken by another user: each command's box names every
// file missing and, first, the step that puts back the renamed one; once
// another period of Aurora is chosen, the deletion of archives offers the
// broken one (of the condominium in use, not the period in use) and
// deletes it alone.
TEST(GestioneNonUsabile, ThePeriodInUseNamesEveryFaultAndIsDeletedFromAnotherPeriodOfItsCondominium)
{
    Postazione p;
    ASSERT_NO_FATAL_FAILURE(p.Prepara(true));
    test::MessaggiRegistrati messaggi;
    ASSERT_NO_FATAL_FAILURE(RimuoviERinomina(p.dati, QStringLiteral("00101")));
    const QString inizio = QStringLiteral("La gestione in uso (condominio 001, gestione 01) non è più completa nella "
                                          "cartella dei dati: ");
    const QString finche = QStringLiteral(". Finché non è completa, il programma non vi scrive nessun dato. "
                                          "L'operazione non è stata eseguita: ");
    const QString resto = QStringLiteral(
        "ripristinare il backup della gestione con \"Ripristino archivi\" (menu Varie); se non c'è un backup e la "
        "gestione non serve più, eliminarla con \"Cancellazione archivi\" (menu Varie) dopo aver scelto un'altra "
        "gestione con \"Scelta condominio\" (menu Archivi) (i dati che ne restano saranno cancellati).");
    ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QStringLiteral("Bianchi")));
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {inizio
                       + QStringLiteral("mancano i file \"00101mc.ISM\" (archivio \"movimenti spese\") e \"00101sd.ISM\" "
                                        "(archivio \"scadenze\"), eliminati o spostati da un altro utente o da un "
                                        "altro programma")
                       + finche
                       + QStringLiteral("ridare al file \"00101sd_vecchio.ISM\" il nome \"00101sd.ISM\" (se è quel "
                                        "file rinominato) e rimettere al loro posto gli altri file mancanti, se se ne "
                                        "ha una copia, oppure ")
                       + resto,
                   48, QStringLiteral("Errore")}}));

    // The renamed file given its name back: the one still missing is named.
    ASSERT_TRUE(QFile::rename(QDir(p.dati).filePath(QStringLiteral("00101sd_vecchio.ISM")),
                              QDir(p.dati).filePath(QStringLiteral("00101sd.ISM"))));
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QStringLiteral("Bianchi")));
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {inizio
                       + QStringLiteral("manca il file \"00101mc.ISM\" (archivio \"movimenti spese\"), eliminato o "
                                        "spostato da un altro utente o da un altro programma")
                       + finche
                       + QStringLiteral("rimettere al loro posto i file mancanti, se se ne ha una copia, oppure ")
                       + resto,
                   48, QStringLiteral("Errore")}}));
    EXPECT_TRUE(p.Fornitori().isEmpty());
    p.Chiudi();

    // Without a backup: Aurora's period 2026 chosen, the broken one deleted.
    ASSERT_NO_FATAL_FAILURE(test::Scegli2026DalMenu(p));
    ASSERT_EQ(codice_gestione, QStringLiteral("02"));
    ASSERT_NO_FATAL_FAILURE(CancellaLaGestioneRotta(p, messaggi, QStringLiteral("Condominio Aurora"),
                                                    QStringLiteral("Gestione 2025 (incompleta: manca \"00101mc.ISM\")")));
    EXPECT_EQ(Nomi(p.dati, QStringLiteral("00101")), QStringList());
    EXPECT_TRUE(CondominioRegistrato(QStringLiteral("001")));
    // The period in use works on.
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QStringLiteral("Bianchi")));
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('\n').toStdString();
    EXPECT_EQ(p.Fornitori(QStringLiteral("02")), QStringList{QStringLiteral("Bianchi")});
    p.Chiudi();
}

// A folder another user put at the name of an archive of the period in use:
// the box names it first, with its owner, as what is to be taken away, then
// the restore; the restore does not get past it, and once the folder is
// gone the restore gets the user through.
TEST(GestioneNonUsabile, AFolderAtAnArchivesNameIsTheFirstStepNamedAndOnceItIsGoneTheRestoreGetsThrough)
{
    Postazione p;
    ASSERT_NO_FATAL_FAILURE(p.Prepara(false));
    test::MessaggiRegistrati messaggi;
    ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QStringLiteral("Rossi Impianti")));
    p.Chiudi();
    const QString zip = p.programma + QStringLiteral("aurora.zip");
    {
        ArchiviChiusi chiusi;
        ASSERT_EQ(ScriviZip(zip, SelezioneBackup(p.dati, QStringLiteral("001"), QStringLiteral("01"), false)), 0);
    }
    const QDir d(p.dati);
    ASSERT_TRUE(QFile::remove(d.filePath(QStringLiteral("00101sf.ISM"))));
    ASSERT_TRUE(d.mkdir(QStringLiteral("00101sf.ISM")));
    const QString suo = DiChi(p.dati, QStringLiteral("00101sf.ISM"));

    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QStringLiteral("Bianchi")));
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("La gestione in uso (condominio 001, gestione 01) non è più completa nella cartella "
                                  "dei dati: al posto del file \"00101sf.ISM\" (archivio \"scadenze fornitori\") c'è "
                                  "una cartella, messa lì da un altro utente o da un altro programma. Finché non è "
                                  "completa, il programma non vi scrive nessun dato. L'operazione non è stata "
                                  "eseguita: per prima cosa far eliminare o rinominare da chi l'ha messa la cartella "
                                  "\"00101sf.ISM\" (è ")
                       + suo
                       + QStringLiteral("); poi ripristinare il backup della gestione con \"Ripristino archivi\" (menu "
                                        "Varie); se non c'è un backup e la gestione non serve più, eliminarla con "
                                        "\"Cancellazione archivi\" (menu Varie) dopo aver registrato un nuovo "
                                        "condominio con \"Nuovo condominio\" (menu Archivi) e averlo scelto con "
                                        "\"Scelta condominio\" (menu Archivi) (i dati che ne restano saranno "
                                        "cancellati, e con essa il condominio, che non ha altre gestioni)."),
                   48, QStringLiteral("Errore")}}));
    p.Chiudi();

    // The restore first does not get past the folder.
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(test::RipristinaDalMenu(p, zip));
    ASSERT_FALSE(messaggi.vuoto());
    EXPECT_NE(messaggi.ultimo().testo, QStringLiteral("Ripristino effettuato"));
    EXPECT_TRUE(QFileInfo(d.filePath(QStringLiteral("00101sf.ISM"))).isDir());

    // The folder taken away, the restore gets through and so does the
    // registration.
    ASSERT_TRUE(d.rmdir(QStringLiteral("00101sf.ISM")));
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(test::RipristinaDalMenu(p, zip));
    ASSERT_FALSE(messaggi.vuoto());
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Ripristino effettuato"));
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QStringLiteral("Bianchi")));
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('\n').toStdString();
    EXPECT_EQ(p.Fornitori(), (QStringList{QStringLiteral("Bianchi"), QStringLiteral("Rossi Impianti")}));
    p.Chiudi();
}

// What another user put at the name of an archive of Borgo's only period,
// in place of the file: a folder, a named pipe, a link.
struct Piantato {
    const char* nome;
    std::function<void(const QString& percorso, const QString& fuori)> pianta;
    const char* trovato; // as the messages say what stands there
    const char* messo;   // "messa" or "messo"
    const char* voce;    // as the steps name it
};

const Piantato kPiantati[] = {
    {"a folder", [](const QString& p, const QString&) { ASSERT_TRUE(QDir().mkdir(p)); }, "una cartella", "messa",
     "la cartella"},
    {"a named pipe",
     [](const QString& p, const QString&) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0660), 0); },
     "una pipe con nome (FIFO)", "messa", "la pipe"},
    {"a link",
     [](const QString& p, const QString& fuori) {
         ASSERT_TRUE(QFile::rename(p, fuori + QStringLiteral("00201sf.ISM")));
         ASSERT_TRUE(QFile::link(fuori + QStringLiteral("00201sf.ISM"), p));
     },
     "un collegamento simbolico", "messo", "il collegamento"},
};

// Borgo's "00201sf.ISM" replaced by `c`; what stands there, as the messages
// name it with its owner.
QString PiantaInBorgo(const Piantato& c, const QString& dati, const QString& fuori)
{
    const QString percorso = QDir(dati).filePath(QStringLiteral("00201sf.ISM"));
    if (qstrcmp(c.nome, "a link") != 0)
        EXPECT_TRUE(QFile::remove(percorso));
    c.pianta(percorso, fuori);
    return DiChi(dati, QStringLiteral("00201sf.ISM"));
}

// The deletion of archives does not delete what is no file at the name of
// an archive of a period: it says so before asking anything, and deletes
// nothing; once whoever put it there took it away, the period goes.
TEST(GestioneNonUsabile, TheDeletionLeavesWhatIsNoFileAtAnArchivesNameAndDeletesThePeriodOnceItIsGone)
{
    for (const Piantato& c : kPiantati) {
        SCOPED_TRACE(c.nome);
        Postazione p;
        ASSERT_NO_FATAL_FAILURE(p.Prepara(test::PostazioneAurora::Accanto::Borgo));
        test::TempDir fuori;
        const QString suo = PiantaInBorgo(c, p.dati, QString::fromStdString(fuori.path()));
        const auto prima = test::ImprontaFile(p.dati, [](const QString& n) { return n.startsWith(QStringLiteral("002")); });
        const QStringList nomi = Nomi(p.dati, QStringLiteral("002"));

        test::MessaggiRegistrati messaggi;
        ASSERT_NO_FATAL_FAILURE(CancellazioneDalMenu(p, QStringLiteral("Condominio Borgo"), [&](cancella* w) {
            EXPECT_EQ(Voci(w->Combo2()),
                      QStringList{QStringLiteral("Gestione 2025 (incompleta: al posto di \"00201sf.ISM\" c'è %1)")
                                      .arg(QLatin1String(c.trovato))});
            test::Clicca(w->Command1());
            EXPECT_TRUE(w->isVisible());
        }));
        EXPECT_EQ(messaggi.messaggi(),
                  (std::vector<MessaggioRegistrato>{
                      {QStringLiteral("La gestione \"Gestione 2025\" del condominio \"Condominio Borgo\" (codice 002, "
                                      "gestione 01) non si può cancellare ora: al posto del file \"00201sf.ISM\" "
                                      "(archivio \"scadenze fornitori\") c'è %1, %2 lì da un altro utente o da un altro "
                                      "programma. Il programma non l'ha creat%3 e non l%3 cancella: nessun archivio è "
                                      "stato cancellato. Far eliminare o rinominare da chi l'ha %2 %4 \"00201sf.ISM\" "
                                      "(è %5), poi ripetere la cancellazione.")
                           .arg(QLatin1String(c.trovato), QLatin1String(c.messo), QLatin1String(c.messo).right(1),
                                QLatin1String(c.voce), suo),
                       48, QStringLiteral("Errore")}}));
        EXPECT_EQ(test::ImprontaFile(p.dati, [](const QString& n) { return n.startsWith(QStringLiteral("002")); }),
                  prima);
        EXPECT_EQ(Nomi(p.dati, QStringLiteral("002")), nomi);
        EXPECT_TRUE(CondominioRegistrato(QStringLiteral("002")));

        // Taken away by whoever put it there: the period goes, and Borgo
        // with it.
        ASSERT_EQ(::unlink(QFile::encodeName(QDir(p.dati).filePath(QStringLiteral("00201sf.ISM"))).constData())
                      == 0 || QDir(p.dati).rmdir(QStringLiteral("00201sf.ISM")),
                  true);
        ASSERT_NO_FATAL_FAILURE(CancellaLaGestioneRotta(p, messaggi, QStringLiteral("Condominio Borgo"),
                                                        QStringLiteral("Gestione 2025 (incompleta: manca \"00201sf.ISM\")")));
        EXPECT_FALSE(CondominioRegistrato(QStringLiteral("002")));
        EXPECT_EQ(Nomi(p.dati, QStringLiteral("002")), QStringList());
    }
}

// The reports across condominiums say what stands at the name of an
// archive of Borgo's only period and the steps that work: once it is taken
// away and the period's backup restored, the report reads Borgo.
TEST(GestioneNonUsabile, TheReportsAcrossCondominiumsNameWhatStandsAtAnArchivesNameAndTheStepsThatWork)
{
    for (const Piantato& c : kPiantati) {
        SCOPED_TRACE(c.nome);
        Postazione p;
        ASSERT_NO_FATAL_FAILURE(p.Prepara(test::PostazioneAurora::Accanto::Borgo));
        const QString zip = p.programma + QStringLiteral("borgo.zip");
        {
            ArchiviChiusi chiusi;
            ASSERT_EQ(ScriviZip(zip, SelezioneBackup(p.dati, QStringLiteral("002"), QStringLiteral("01"), false)), 0);
        }
        test::TempDir fuori;
        const QString suo = PiantaInBorgo(c, p.dati, QString::fromStdString(fuori.path()));

        test::MessaggiRegistrati messaggi;
        ASSERT_NO_FATAL_FAILURE(p.Comando("md", "h15"));
        EXPECT_EQ(messaggi.messaggi(),
                  (std::vector<MessaggioRegistrato>{
                      {QStringLiteral("Questi condomini non sono compresi perché i loro archivi non si possono "
                                      "leggere:\n- Condominio Borgo (codice 002): la gestione 01 non si può usare: al "
                                      "posto del file \"00201sf.ISM\" (archivio \"scadenze fornitori\") c'è %1, %2 lì "
                                      "da un altro utente o da un altro programma. Per rimediare, per prima cosa far "
                                      "eliminare o rinominare da chi l'ha %2 %3 \"00201sf.ISM\" (è %4); poi "
                                      "ripristinare il backup della gestione con \"Ripristino archivi\" (menu Varie); "
                                      "se non c'è un backup e la gestione non serve più, eliminarla con "
                                      "\"Cancellazione archivi\" (menu Varie) (i dati che ne restano saranno "
                                      "cancellati, e con essa il condominio, che non ha altre gestioni).\nGli altri "
                                      "condomini sono compresi. Fatto quanto indicato, ripetere l'elenco.")
                           .arg(QLatin1String(c.trovato), QLatin1String(c.messo), QLatin1String(c.voce), suo),
                       48, QStringLiteral("Attenzione")}}));
        p.Chiudi();

        // Taken away, then the backup restored: the report reads Borgo.
        ASSERT_EQ(::unlink(QFile::encodeName(QDir(p.dati).filePath(QStringLiteral("00201sf.ISM"))).constData())
                      == 0 || QDir(p.dati).rmdir(QStringLiteral("00201sf.ISM")),
                  true);
        messaggi.azzera();
        ASSERT_NO_FATAL_FAILURE(test::RipristinaDalMenu(p, zip));
        ASSERT_FALSE(messaggi.vuoto());
        EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Ripristino effettuato"));
        messaggi.azzera();
        ASSERT_NO_FATAL_FAILURE(p.Comando("md", "h15"));
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('\n').toStdString();
        p.Chiudi();
    }
}

// A named pipe another user put at the name of the journal of Borgo's
// persons archive (its period stands): the report says what stands there
// and that taking it away is all there is to do; once it is gone, the
// report reads Borgo.
TEST(GestioneNonUsabile, ANamedPipeAtAJournalsNameIsNamedAndTakingItAwayIsTheStep)
{
    Postazione p;
    ASSERT_NO_FATAL_FAILURE(p.Prepara(test::PostazioneAurora::Accanto::Borgo));
    const std::string giornale =
        vmx::VmxJournalFile(QFile::encodeName(QDir(p.dati).filePath(QStringLiteral("00201pp.ISM"))).toStdString());
    ::unlink(giornale.c_str());
    ASSERT_EQ(::mkfifo(giornale.c_str(), 0660), 0);
    const QString nome = QFileInfo(QFile::decodeName(QByteArray::fromStdString(giornale))).fileName();
    const QString suo = DiChi(p.dati, nome);

    test::MessaggiRegistrati messaggi;
    ASSERT_NO_FATAL_FAILURE(p.Comando("md", "h15"));
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Questi condomini non sono compresi perché i loro archivi non si possono leggere:\n"
                                  "- Condominio Borgo (codice 002): nella gestione 01 al posto del file \"%1\" c'è una "
                                  "pipe con nome (FIFO), messa lì da un altro utente o da un altro programma. Per "
                                  "rimediare, far eliminare o rinominare da chi l'ha messa la pipe \"%1\" (è %2).\n"
                                  "Gli altri condomini sono compresi. Fatto quanto indicato, ripetere l'elenco.")
                       .arg(nome, suo),
                   48, QStringLiteral("Attenzione")}}));
    p.Chiudi();

    ASSERT_EQ(::unlink(giornale.c_str()), 0);
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(p.Comando("md", "h15"));
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('\n').toStdString();
    p.Chiudi();
}

} // namespace gestione_non_usabile_test
