// Another user of the data folder removes, or replaces, by hand an archive
// of the period this workstation works in, between two of its commands:
// the period no longer stands as the program makes a period, and no
// command writes it any more. Each registration is refused, every time, in
// one message that says what is missing and what to do (what stands at an
// archive's name taken away first, then the period's backup restored, or
// without one the period deleted from another); each of those steps gets
// the user through. A file of the period that another user gave a second name
// in the folder is refused naming that other name, and removing it (and
// only it) lets the registration through with the period whole.
#include <gtest/gtest.h>

#include "maintenance/Backup.h"
#include "maintenance/BACK2.h"
#include "maintenance/Manutenzione.h"
#include "mainwindow/PostazioneIncompleta.h"
#include "mainwindow/SCELTA.h"
#include "shell/RegistroFinestre.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiFornitore.h"
#include "support/ClicFinestra.h"
#include "support/CopiaCartella.h"
#include "support/FineComando.h"
#include "support/MessaggiRegistrati.h"
#include "support/RecordArchivio.h"
#include "support/TestSupport.h"
#include "support/Utente.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <pwd.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace gestione_incompleta_test {

using namespace zp;
using test::MessaggioRegistrato;
using test::Postazione;
using test::RipristinaDalMenu;
using test::Scegli2026DalMenu;

// What another user does by hand to the period, what the message then
// says is wrong with it, and the step it names first (before the restore
// of the period's backup, or its deletion without one).
struct Guasto {
    const char* nome;
    std::function<void(const QDir& dati)> fai;
    const char* detto;
    const char* prima;
};

void Rimuovi(const QDir& d, const QString& nome)
{
    ASSERT_TRUE(QFile::remove(d.filePath(nome))) << nome.toStdString();
}

const Guasto kGuasti[] = {
    {"the archive of the period's record removed, its three files",
     [](const QDir& d) {
         for (const char* e : {".ISM", ".ISD", ".ISF"})
             Rimuovi(d, QStringLiteral("00101ges") + QLatin1String(e));
     },
     "manca il file \"00101ges.ISM\" (archivio \"gestione\"), eliminato o spostato da un altro utente o da un altro "
     "programma",
     "rimettere al loro posto i file mancanti, se se ne ha una copia, oppure "},
    {"the cash journal's database removed alone",
     [](const QDir& d) { Rimuovi(d, QStringLiteral("00101mca.ISM")); },
     "manca il file \"00101mca.ISM\" (archivio \"mov. cassa\"), eliminato o spostato da un altro utente o da un altro "
     "programma",
     "rimettere al loro posto i file mancanti, se se ne ha una copia, oppure "},
    {"a link in place of the suppliers' database",
     [](const QDir& d) {
         ASSERT_TRUE(d.mkpath(QStringLiteral("altrove")));
         ASSERT_TRUE(QFile::rename(d.filePath(QStringLiteral("00101ff.ISM")),
                                   d.filePath(QStringLiteral("altrove/00101ff.ISM"))));
         ASSERT_TRUE(QFile::link(d.filePath(QStringLiteral("altrove/00101ff.ISM")),
                                 d.filePath(QStringLiteral("00101ff.ISM"))));
     },
     "al posto del file \"00101ff.ISM\" (archivio \"fornitori\") c'è un collegamento simbolico, messo lì da un altro "
     "utente o da un altro programma",
     "per prima cosa far eliminare o rinominare da chi l'ha messo il collegamento \"00101ff.ISM\" (è dell'utente "
     "\"%1\"); poi "},
    {"the period record's database replaced by a file that is no archive",
     [](const QDir& d) {
         QFile f(d.filePath(QStringLiteral("nuovo")));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write(QByteArray(8192, 'x'));
         f.close();
         ASSERT_EQ(::rename(QFile::encodeName(d.filePath(QStringLiteral("nuovo"))).constData(),
                            QFile::encodeName(d.filePath(QStringLiteral("00101ges.ISM"))).constData()),
                   0);
     },
     "il file \"00101ges.ISM\" (archivio \"gestione\") non è più un archivio del programma: è stato sostituito o "
     "danneggiato da un altro utente o da un altro programma",
     ""},
};

// The name of the user running the test, as the messages name him.
QString QuestoUtente()
{
    const passwd* pw = ::getpwuid(::geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

// The refusal of a command in the period that no longer stands for `g`:
// with `altra` another period to choose (Aurora's 2026), without it Aurora's
// 2025 is the office's only period, whose deletion takes the condominium
// with it.
QString RifiutoIncompleta(const Guasto& g, bool altra = false)
{
    return QStringLiteral("La gestione in uso (condominio 001, gestione 01) non è più completa nella cartella dei "
                          "dati: ")
        + QString::fromUtf8(g.detto)
        + QStringLiteral(". Finché non è completa, il programma non vi scrive nessun dato. L'operazione non è stata "
                         "eseguita: ")
        + QString::fromUtf8(g.prima).replace(QStringLiteral("%1"), QuestoUtente())
        + QStringLiteral("ripristinare il backup della gestione con \"Ripristino archivi\" (menu Varie); se non c'è "
                         "un backup e la gestione non serve più, eliminarla con \"Cancellazione archivi\" (menu "
                         "Varie) ")
        + (altra ? QStringLiteral("dopo aver scelto un'altra gestione con \"Scelta condominio\" (menu Archivi) (i dati "
                                  "che ne restano saranno cancellati).")
                 : QStringLiteral("dopo aver registrato un nuovo condominio con \"Nuovo condominio\" (menu Archivi) "
                                  "e averlo scelto con \"Scelta condominio\" (menu Archivi) (i dati che ne restano "
                                  "saranno cancellati, e con essa il condominio, che non ha altre gestioni)."));
}

TEST(GestioneIncompleta, NoCommandWritesAPeriodThatNoLongerStandsAndEachIsToldWhatIsWrong)
{
    for (const Guasto& g : kGuasti) {
        SCOPED_TRACE(g.nome);
        Postazione p;
        ASSERT_NO_FATAL_FAILURE(p.Prepara(false));
        test::MessaggiRegistrati messaggi;
        // A supplier registered while the period stands; the window stays
        // open.
        ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QStringLiteral("Rossi Impianti")));
        ASSERT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
        ASSERT_EQ(p.Fornitori(), QStringList{QStringLiteral("Rossi Impianti")});

        ASSERT_NO_FATAL_FAILURE(g.fai(QDir(p.dati)));
        const auto guasto = p.Periodo();
        const MessaggioRegistrato rifiuto{RifiutoIncompleta(g), 48, QStringLiteral("Errore")};
        // Each command refused in its one message, every time, with the
        // window opened before and with a window opened now.
        struct Comando {
            const char* nome;
            std::function<void()> fai;
        };
        const Comando comandi[] = {
            {"a supplier in the window opened before", [&] { p.RegistraFornitore(QStringLiteral("Bianchi")); }},
            {"the same again", [&] { p.RegistraFornitore(QStringLiteral("Verdi")); }},
            {"the cash balance, its window opened from the menu", [&] { p.RegistraSaldoCassa(QStringLiteral("12")); }},
            {"a supplier once more", [&] { p.RegistraFornitore(QStringLiteral("Neri")); }},
        };
        for (const Comando& c : comandi) {
            SCOPED_TRACE(c.nome);
            messaggi.azzera();
            ASSERT_NO_FATAL_FAILURE(c.fai());
            EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{rifiuto});
        }
        EXPECT_EQ(Finestra(QStringLiteral("VARCASSA")), nullptr);
        // Nothing written, nothing made again.
        EXPECT_EQ(p.Periodo(), guasto);
        p.Chiudi();
    }
}

// The backup `zip` of PreparaConBackup restored from the menu, then the
// registration of a supplier: it goes in, beside the one of the backup.
// Call through ASSERT_NO_FATAL_FAILURE.
void RipristinaERegistra(Postazione& p, const QString& zip, test::MessaggiRegistrati& messaggi)
{
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(RipristinaDalMenu(p, zip));
    ASSERT_FALSE(messaggi.vuoto());
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Ripristino effettuato")) << messaggi.testi().join('|').toStdString();
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QStringLiteral("Verdi")));
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
    EXPECT_EQ(p.Fornitori(), (QStringList{QStringLiteral("Rossi Impianti"), QStringLiteral("Verdi")}));
}

// Aurora's period 01 with the supplier "Rossi Impianti" registered, and
// the backup of that period at `zip`. Call through ASSERT_NO_FATAL_FAILURE.
void PreparaConBackup(Postazione& p, const QString& zip)
{
    ASSERT_NO_FATAL_FAILURE(p.Prepara(false));
    ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QStringLiteral("Rossi Impianti")));
    p.Chiudi();
    ArchiviChiusi chiusi;
    ASSERT_EQ(ScriviZip(zip, SelezioneBackup(p.dati, QStringLiteral("001"), QStringLiteral("01"), false)), 0);
}

TEST(GestioneIncompleta, EachStepTheMessageNamesGetsTheUserThrough)
{
    // The restore of the period's backup: the registration then goes into
    // the period as the backup left it.
    {
        SCOPED_TRACE("Ripristino archivi");
        Postazione p;
        test::MessaggiRegistrati messaggi;
        const QString zip = p.programma + QStringLiteral("aurora.zip");
        ASSERT_NO_FATAL_FAILURE(PreparaConBackup(p, zip));
        ASSERT_NO_FATAL_FAILURE(kGuasti[0].fai(QDir(p.dati)));
        messaggi.azzera();
        ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QStringLiteral("Bianchi")));
        const std::vector<MessaggioRegistrato> rifiuto{
            {RifiutoIncompleta(kGuasti[0]), 48, QStringLiteral("Errore")}};
        ASSERT_EQ(messaggi.messaggi(), rifiuto);
        p.Chiudi();
        ASSERT_NO_FATAL_FAILURE(RipristinaERegistra(p, zip, messaggi));
        p.Chiudi();
    }
    // A file that is no archive planted at the name of the suppliers'
    // database (its other name the other user's): the name removed, as
    // asked, then the period's backup restored.
    {
        SCOPED_TRACE("a file planted at an archive's name");
        Postazione p;
        test::MessaggiRegistrati messaggi;
        const QString zip = p.programma + QStringLiteral("aurora.zip");
        ASSERT_NO_FATAL_FAILURE(PreparaConBackup(p, zip));
        const QDir d(p.dati);
        const QString altrui = p.programma + QStringLiteral("altrui");
        QFile f(altrui);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'a'));
        f.close();
        ASSERT_TRUE(QFile::remove(d.filePath(QStringLiteral("00101ff.ISM"))));
        ASSERT_EQ(::link(QFile::encodeName(altrui).constData(),
                         QFile::encodeName(d.filePath(QStringLiteral("00101ff.ISM"))).constData()),
                  0);
        messaggi.azzera();
        ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QStringLiteral("Bianchi")));
        ASSERT_EQ(messaggi.conta(), 1) << messaggi.testi().join('|').toStdString();
        EXPECT_TRUE(messaggi.ultimo().testo.endsWith(
            QStringLiteral("Eliminare \"00101ff.ISM\" dalla cartella dei dati (solo quel nome: il file resta al suo "
                           "altro nome), poi ripristinare l'archivio dal suo backup con \"Ripristino archivi\" (menu "
                           "Varie) e ripetere l'operazione; se non c'è un backup e la gestione non serve più, eliminarla "
                           "con \"Cancellazione archivi\" (menu Varie) dopo aver scelto un'altra gestione con "
                           "\"Scelta condominio\" (menu Archivi).")))
            << messaggi.ultimo().testo.toStdString();
        p.Chiudi();
        ASSERT_TRUE(QFile::remove(d.filePath(QStringLiteral("00101ff.ISM"))));
        ASSERT_NO_FATAL_FAILURE(RipristinaERegistra(p, zip, messaggi));
        // The other user's file is as it was.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray(4096, 'a'));
        p.Chiudi();
    }
    // Another period chosen: the registration goes into it, the incomplete
    // one left as it is.
    {
        SCOPED_TRACE("Scelta condominio");
        Postazione p;
        ASSERT_NO_FATAL_FAILURE(p.Prepara(true));
        test::MessaggiRegistrati messaggi;
        ASSERT_NO_FATAL_FAILURE(kGuasti[1].fai(QDir(p.dati)));
        const auto guasto = p.Periodo();
        ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QStringLiteral("Bianchi")));
        const std::vector<MessaggioRegistrato> rifiuto{
            {RifiutoIncompleta(kGuasti[1], true), 48, QStringLiteral("Errore")}};
        ASSERT_EQ(messaggi.messaggi(), rifiuto);
        p.Chiudi();
        messaggi.azzera();
        ASSERT_NO_FATAL_FAILURE(Scegli2026DalMenu(p));
        ASSERT_EQ(codice_gestione, QStringLiteral("02"));
        messaggi.azzera();
        ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QStringLiteral("Bianchi")));
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
        EXPECT_TRUE(p.Fornitori(QStringLiteral("02")).contains(QStringLiteral("Bianchi")));
        EXPECT_EQ(p.Periodo(), guasto);
        p.Chiudi();
    }
}

// The names a refusal asks to remove: those between "Eliminare dalla
// cartella dei dati " and " (solo".
QStringList NomiDaEliminare(const QString& testo)
{
    const QRegularExpression parte(QStringLiteral("Eliminare dalla cartella dei dati (.*) \\(solo "));
    const QRegularExpressionMatch m = parte.match(testo);
    QStringList nomi;
    if (!m.hasMatch())
        return nomi;
    const QRegularExpression nome(QStringLiteral("\"([^\"]+)\""));
    for (auto it = nome.globalMatch(m.captured(1)); it.hasNext();)
        nomi << it.next().captured(1);
    return nomi;
}

TEST(GestioneIncompleta, AFileOfThePeriodWithASecondNameIsRefusedNamingItsOtherNamesWhoseRemovalLetsItThrough)
{
    Postazione p;
    ASSERT_NO_FATAL_FAILURE(p.Prepara(false));
    test::MessaggiRegistrati messaggi;
    for (const char* nome : {"Rossi Impianti", "Gialli Srl", "Blu Snc"})
        ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QLatin1String(nome)));
    ASSERT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
    const QStringList prima = p.Fornitori();
    ASSERT_EQ(prima.size(), 3);

    // Another user gives every file of the period a second name, at the
    // names of a period 02.
    const QDir d(p.dati);
    QStringList collegati;
    for (const QString& n : d.entryList({QStringLiteral("00101*")}, QDir::Files)) {
        const QString altro = QStringLiteral("00102") + n.mid(5);
        ASSERT_EQ(::link(QFile::encodeName(d.filePath(n)).constData(), QFile::encodeName(d.filePath(altro)).constData()),
                  0);
        collegati << altro;
    }
    const auto periodo = p.Periodo();
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QStringLiteral("Bianchi")));
    ASSERT_EQ(messaggi.conta(), 1) << messaggi.testi().join('|').toStdString();
    const QString testo = messaggi.ultimo().testo;
    EXPECT_TRUE(testo.contains(QStringLiteral("ha anche un altro nome nella stessa cartella, \"00102")))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("L'operazione non è stata eseguita: nessun dato è stato scritto.")))
        << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("lo creerà di nuovo"))) << testo.toStdString();
    EXPECT_EQ(p.Periodo(), periodo);
    // Every other name of the period's files is named at once, none of its
    // own.
    QStringList da_eliminare = NomiDaEliminare(testo);
    da_eliminare.sort();
    collegati.sort();
    EXPECT_EQ(da_eliminare, collegati) << testo.toStdString();

    // The step taken: those names removed, and nothing else.
    for (const QString& n : da_eliminare)
        ASSERT_TRUE(n.startsWith(QStringLiteral("00102")) && QFile::remove(d.filePath(n))) << n.toStdString();
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QStringLiteral("Bianchi")));
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
    QStringList dopo = prima + QStringList{QStringLiteral("Bianchi")};
    dopo.sort();
    EXPECT_EQ(p.Fornitori(), dopo);
    EXPECT_TRUE(d.entryList({QStringLiteral("00102*")}, QDir::Files).isEmpty());
    p.Chiudi();
}

TEST(GestioneIncompleta, AFileWhoseOtherNameLiesOutsideTheFolderIsRefusedAskingItsRemoval)
{
    Postazione p;
    ASSERT_NO_FATAL_FAILURE(p.Prepara(false));
    test::MessaggiRegistrati messaggi;
    ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QStringLiteral("Rossi Impianti")));
    const QDir d(p.dati);
    ASSERT_TRUE(d.mkpath(QStringLiteral("altrove")));
    const QString altrove = d.filePath(QStringLiteral("altrove/copia.ISM"));
    ASSERT_EQ(::link(QFile::encodeName(d.filePath(QStringLiteral("00101ff.ISM"))).constData(),
                     QFile::encodeName(altrove).constData()),
              0);
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QStringLiteral("Bianchi")));
    ASSERT_EQ(messaggi.conta(), 1) << messaggi.testi().join('|').toStdString();
    const QString testo = messaggi.ultimo().testo;
    EXPECT_TRUE(testo.startsWith(QStringLiteral("Il file \"00101ff.ISM\" (archivio \"fornitori\") della cartella dei "
                                                "dati \"")))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("ha anche un altro nome, fuori da quella cartella")))
        << testo.toStdString();
    EXPECT_TRUE(testo.endsWith(QStringLiteral("Far eliminare quell'altro nome da chi lo ha creato (non "
                                              "\"00101ff.ISM\", che resta con tutti i suoi dati) e ripetere "
                                              "l'operazione.")))
        << testo.toStdString();
    ASSERT_TRUE(QFile::remove(altrove));
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(p.RegistraFornitore(QStringLiteral("Bianchi")));
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
    EXPECT_EQ(p.Fornitori(), (QStringList{QStringLiteral("Bianchi"), QStringLiteral("Rossi Impianti")}));
    p.Chiudi();
}

} // namespace gestione_incompleta_test
