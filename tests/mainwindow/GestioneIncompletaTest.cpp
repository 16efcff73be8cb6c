// Another user of the data folder removes, or replaces, by hand an archive
// of the period this workstation works in, between two of its commands:
// the period no longer stands as the program makes a period, and no
// command writes it any more. Each registration is refused, every time, in
// one message that says what is missing and what to do (restore the
// period's backup, or choose another period); each of those steps gets the
// user through. A file of the period that another user gave a second name
// in the folder is refused naming that other name, and removing it (and
// only it) lets the registration through with the period whole.
#include <gtest/gtest.h>

#include "maintenance/Backup.h"
#include "maintenance/BACK2.h"
#include "maintenance/Manutenzione.h"
#include "mainwindow/PostazioneEliminata.h"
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

#include <unistd.h>

#include <functional>
#include <memory>

namespace gestione_incompleta_test {

using namespace zp;
using test::MessaggioRegistrato;

// This workstation in Aurora's period 2025, Aurora's period 2026 made
// beside it when asked.
class Postazione : public test::PostazioneAurora {
public:
    // Call through ASSERT_NO_FATAL_FAILURE.
    void Prepara(bool anche_2026)
    {
        dati = Cartella_dati_da_rr(programma);
        ASSERT_NO_FATAL_FAILURE(ApriPrincipale(anche_2026 ? Accanto::Gestione2026 : Accanto::Niente));
    }

    // The command of the menu, as the user chooses it, run to its end.
    void Comando(const char* menu, const char* voce)
    {
        ASSERT_NO_FATAL_FAILURE(Scegli(menu, voce));
        test::FineComando();
    }

    // A supplier registered in the window of the suppliers (opened from the
    // menu when it is not open), his name typed and "&Registra" pressed by
    // its Alt letter.
    void RegistraFornitore(const QString& nome)
    {
        if (!Finestra(QStringLiteral("REGFORN")))
            ASSERT_NO_FATAL_FAILURE(Comando("me", "e2"));
        QWidget* w = Finestra(QStringLiteral("REGFORN"));
        if (!w)
            return; // refused at opening
        ASSERT_NO_FATAL_FAILURE(Attiva(w));
        test::ScriviNelCampo(w->findChild<QLineEdit*>(QStringLiteral("Text1")), nome);
        ASSERT_NO_FATAL_FAILURE(test::PremiScorciatoia(w->findChild<QPushButton*>(QStringLiteral("command1"))));
        test::FineComando();
    }

    // The previous period's cash balance registered in its window (opened
    // from the menu), the amount typed and "OK" clicked.
    void RegistraSaldoCassa(const QString& importo)
    {
        ASSERT_NO_FATAL_FAILURE(Comando("mjs5", "ej3"));
        QWidget* w = Finestra(QStringLiteral("VARCASSA"));
        if (!w)
            return; // refused at opening
        ASSERT_NO_FATAL_FAILURE(Attiva(w));
        test::ScriviNelCampo(w->findChild<QLineEdit*>(QStringLiteral("Text1")), importo);
        test::Clicca(w->findChild<QPushButton*>(QStringLiteral("Command1")));
        test::FineComando();
    }

    // The names of Aurora's suppliers in the period `gestione`, as stored.
    QStringList Fornitori(const QString& gestione = QStringLiteral("01")) const
    {
        QStringList nomi;
        for (const auto& [chiave, f] :
             test::RecordArchivio<DatiFornitore>(NomeArchivio(QStringLiteral("ff"), QStringLiteral("001"), gestione)))
            nomi << QString::fromStdString(f.nominativo).trimmed();
        nomi.sort();
        return nomi;
    }

    // The files of the period 01 as they are.
    std::map<QString, QByteArray> Periodo() const
    {
        return test::ImprontaFile(dati, [](const QString& n) { return n.startsWith(QStringLiteral("00101")); });
    }

    void Chiudi()
    {
        principale->AreaFinestre()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::FineComando();
    }
};

// What another user does by hand to the period, and what the message then
// says is wrong with it.
struct Guasto {
    const char* nome;
    std::function<void(const QDir& dati)> fai;
    const char* detto;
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
     "programma"},
    {"the cash journal's database removed alone",
     [](const QDir& d) { Rimuovi(d, QStringLiteral("00101mca.ISM")); },
     "manca il file \"00101mca.ISM\" (archivio \"mov. cassa\"), eliminato o spostato da un altro utente o da un altro "
     "programma"},
    {"a link in place of the suppliers' database",
     [](const QDir& d) {
         ASSERT_TRUE(d.mkpath(QStringLiteral("altrove")));
         ASSERT_TRUE(QFile::rename(d.filePath(QStringLiteral("00101ff.ISM")),
                                   d.filePath(QStringLiteral("altrove/00101ff.ISM"))));
         ASSERT_TRUE(QFile::link(d.filePath(QStringLiteral("altrove/00101ff.ISM")),
                                 d.filePath(QStringLiteral("00101ff.ISM"))));
     },
     "al posto del file \"00101ff.ISM\" (archivio \"fornitori\") c'è un collegamento simbolico, messo lì da un altro "
     "utente o da un altro programma"},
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
     "danneggiato da un altro utente o da un altro programma"},
};

QString RifiutoIncompleta(const char* detto)
{
    return QStringLiteral("La gestione in uso (condominio 001, gestione 01) non è più completa nella cartella dei "
                          "dati: ")
        + QString::fromUtf8(detto)
        + QStringLiteral(". Finché non è completa, il programma non vi scrive nessun dato. L'operazione non è stata "
                         "eseguita: ripristinare il backup della gestione con \"Ripristino archivi\" (menu Varie), "
                         "oppure scegliere un'altra gestione con \"Scelta condominio\" (menu Archivi).");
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
        const MessaggioRegistrato rifiuto{RifiutoIncompleta(g.detto), 48, QStringLiteral("Errore")};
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

// The restore of the zip `zip` through its window from the menu
// ("Ripristino archivi"), the path typed and "OK" clicked, the questions
// answered yes.
void RipristinaDalMenu(Postazione& p, const QString& zip)
{
    bool fatto = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<BACK2*>(Finestra(QStringLiteral("BACK2")));
        if (!w)
            return;
        test::utente::Sostituisci(w->Text1(), QDir::toNativeSeparators(zip));
        if (w->Check1()->isChecked())
            test::Clicca(w->Check1());
        test::Clicca(w->Command2());
        fatto = true;
        if (w->isVisible())
            w->close();
    });
    ASSERT_NO_FATAL_FAILURE(p.Comando("mv", "v12"));
    ASSERT_TRUE(fatto);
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

// Aurora's period 2026 chosen through "Scelta condominio" from the menu.
void Scegli2026DalMenu(Postazione& p)
{
    bool fatto = false;
    QTimer::singleShot(0, [&] {
        auto* s = qobject_cast<SCELTA*>(Finestra(QStringLiteral("SCELTA")));
        if (!s)
            return;
        test::ScegliDallElenco(s->combo2, s->combo2->itemText(s->combo2->count() - 1));
        test::Clicca(s->command1);
        fatto = true;
    });
    ASSERT_NO_FATAL_FAILURE(p.Comando("ma", "a1"));
    ASSERT_TRUE(fatto);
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
            {RifiutoIncompleta(kGuasti[0].detto), 48, QStringLiteral("Errore")}};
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
                           "Varie) e ripetere l'operazione.")))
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
            {RifiutoIncompleta(kGuasti[1].detto), 48, QStringLiteral("Errore")}};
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
