// A period another user broke by hand (an archive of it removed, another
// renamed, something that is no file put at an archive's name, its period
// record's archive removed or overwritten) is listed by "Backup archivi"
// saying what is wrong with it, the name of the backup made from its
// description, and backed up as it stands: the zip holds what is left of it
// and its condominium's own archives, byte for byte, and the end message
// says that the period is incomplete, naming every fault, never "Operazione
// effettuata". Deleted afterwards with "Cancellazione archivi", the period
// comes back from that zip as it was.
#include "RipristinoDiProva.h"

#include "maintenance/BACK1.h"
#include "maintenance/BACK2.h"
#include "maintenance/cancella.h"
#include "support/ContenutoZip.h"
#include "support/ArchivioGuasto.h"
#include "support/ClicFinestra.h"
#include "support/GestioneSuccessiva.h"
#include "support/Utente.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <zip.h>

#include <functional>
#include <map>
#include <sys/stat.h>

namespace zp::test {
namespace backup_gestione_incompleta_test {

QStringList Voci(const QComboBox* lista)
{
    QStringList voci;
    for (int i = 0; i < lista->count(); ++i)
        voci << lista->itemText(i);
    return voci;
}

// The plain files of the data folder `dati` whose names begin with
// `inizio`, with their bytes; those `fuori` says are left out.
std::map<QString, QByteArray> FileCon(const QString& dati, const QString& inizio,
                                      const std::function<bool(const QString&)>& fuori = {})
{
    std::map<QString, QByteArray> m;
    const QDir d(dati);
    for (const QString& n : d.entryList({inizio + QLatin1Char('*')}, QDir::AllEntries | QDir::Hidden | QDir::System)) {
        struct stat sb {};
        if (::lstat(QFile::encodeName(d.filePath(n)).constData(), &sb) != 0 || !S_ISREG(sb.st_mode) ||
            (fuori && fuori(n)))
            continue;
        QFile f(d.filePath(n));
        if (f.open(QIODevice::ReadOnly))
            m[n] = f.readAll();
    }
    return m;
}

// The names of `m`.
QStringList Nomi(const std::map<QString, QByteArray>& m)
{
    QStringList nomi;
    for (const auto& [n, b] : m)
        nomi << n;
    return nomi;
}

// Aurora (001) in use, and "Borgo" (002) with its period "Gestione 2025".
class BackupGestioneIncompleta : public RipristinoDiProva {
public:
    void SetUp() override
    {
        RipristinoDiProva::SetUp();
        QString codice;
        ASSERT_TRUE(Crea_condominio(CondominioDiProva(QStringLiteral("Borgo")), &codice));
        ASSERT_EQ(codice, QStringLiteral("002"));
        Scegli(QStringLiteral("001"));
        messaggi.azzera();
    }

    // The full name of Borgo's archive `breve` of its period 01.
    QString DiBorgo(const char* breve) const
    {
        return NomeArchivio(QLatin1String(breve), QStringLiteral("002"), QStringLiteral("01"));
    }

    // What another user does in the office of the report: one archive's
    // database of Borgo's period removed, another's renamed, a folder put
    // in the place of a third's.
    void RimuoviRinominaEMettiUnaCartella()
    {
        const QDir d(dati);
        ASSERT_TRUE(QFile::remove(d.filePath(QStringLiteral("00201mc.ISM"))));
        ASSERT_TRUE(QFile::rename(d.filePath(QStringLiteral("00201sd.ISM")),
                                  d.filePath(QStringLiteral("00201sd_vecchio.ISM"))));
        ASSERT_TRUE(QFile::remove(d.filePath(QStringLiteral("00201ff.ISM"))));
        ASSERT_TRUE(d.mkdir(QStringLiteral("00201ff.ISM")));
    }

    // Borgo's period as it was (`intera`), whatever stands at its names.
    void RimettiBorgo(const std::map<QString, QByteArray>& intera)
    {
        QDir d(dati);
        for (const QString& n : d.entryList({QStringLiteral("00201*")}, QDir::AllEntries | QDir::System)) {
            if (!QFile::remove(d.filePath(n)))
                ASSERT_TRUE(d.rmdir(n)) << n.toStdString();
        }
        for (const auto& [n, b] : intera) {
            QFile f(d.filePath(n));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(b), b.size());
        }
    }

    // The backup window, Borgo chosen in it and its folder typed.
    std::unique_ptr<BACK1> FinestraSuBorgo()
    {
        auto w = std::make_unique<BACK1>();
        MostraPerClic(w.get());
        ScegliDallElenco(w->Combo1(), QStringLiteral("Borgo"));
        utente::Sostituisci(w->Dir1(), QDir::toNativeSeparators(dest));
        return w;
    }

    // The zip that "OK" wrote, by the name the window shows.
    QString ZipDi(const BACK1& w) const { return QDir(dest).filePath(w.Text1()->text() + QStringLiteral(".zip")); }
};

// "Il backup è stato scritto nel file "<zip>", ma " and what follows.
QString ScrittoMa(const QString& zip, const QString& resto)
{
    return QStringLiteral("Il backup è stato scritto nel file \"") + QDir::toNativeSeparators(zip) +
           QStringLiteral("\", ma ") + resto;
}

const QString kNonCompleta = QStringLiteral(
    " Il backup contiene i file che ne restano, così come sono, e non quelli indicati: non è il backup di una "
    "gestione completa.");

TEST_F(BackupGestioneIncompleta, ABrokenPeriodIsListedWithItsFaultsNamedByItsDescriptionAndBackedUpAsItStands)
{
    struct Caso {
        const char* nome;
        std::function<void(BackupGestioneIncompleta&, ArchivioGuasto&)> rompi;
        const char* voce; // its entry in the list of periods
        const char* nome_backup;
        const char* detto; // what the end message says of it, after "ma "
    };
    const Caso casi[] = {
        {"an archive removed, another renamed, a folder at a third's name",
         [](BackupGestioneIncompleta& t, ArchivioGuasto&) {
             ASSERT_NO_FATAL_FAILURE(t.RimuoviRinominaEMettiUnaCartella());
         },
         "Gestione 2025 (incompleta: mancano \"00201mc.ISM\" e \"00201sd.ISM\"; al posto di \"00201ff.ISM\" c'è una "
         "cartella)",
         "Backup Borgo Gestione 2025",
         "la gestione \"Gestione 2025\" del condominio \"Borgo\" (codice 002, gestione 01) è incompleta: mancano i "
         "file \"00201mc.ISM\" (archivio \"movimenti spese\") e \"00201sd.ISM\" (archivio \"scadenze\"), eliminati o "
         "spostati da un altro utente o da un altro programma; al posto del file \"00201ff.ISM\" (archivio "
         "\"fornitori\") c'è una cartella, messa lì da un altro utente o da un altro programma."},
        {"a named pipe at an archive's name",
         [](BackupGestioneIncompleta& t, ArchivioGuasto& g) {
             ASSERT_NO_FATAL_FAILURE(g.Guasta(t.DiBorgo("mc"), FormaGuasto::Pipe));
         },
         "Gestione 2025 (incompleta: al posto di \"00201mc.ISM\" c'è una pipe con nome (FIFO))", "Backup Borgo Gestione 2025",
         "la gestione \"Gestione 2025\" del condominio \"Borgo\" (codice 002, gestione 01) è incompleta: al posto "
         "del file \"00201mc.ISM\" (archivio \"movimenti spese\") c'è una pipe con nome (FIFO), messa lì da un altro utente o da un "
         "altro programma."},
        {"the period record's archive removed",
         [](BackupGestioneIncompleta& t, ArchivioGuasto& g) {
             ASSERT_NO_FATAL_FAILURE(g.Guasta(t.DiBorgo("ges"), FormaGuasto::ArchivioTolto));
         },
         "gestione 01 (incompleta: manca \"00201ges.ISM\")", "Backup Borgo gestione 01",
         "la gestione del condominio \"Borgo\" (codice 002, gestione 01) è incompleta: manca il file "
         "\"00201ges.ISM\" (archivio \"gestione\"), eliminato o spostato da un altro utente o da un altro "
         "programma."},
        {"the period record's database overwritten",
         [](BackupGestioneIncompleta& t, ArchivioGuasto& g) {
             ASSERT_NO_FATAL_FAILURE(g.Guasta(t.DiBorgo("ges"), FormaGuasto::Casuale));
         },
         "gestione 01 (incompleta: \"00201ges.ISM\" non è un archivio del programma)", "Backup Borgo gestione 01",
         "la gestione del condominio \"Borgo\" (codice 002, gestione 01) è incompleta: il file \"00201ges.ISM\" "
         "(archivio \"gestione\") non è più un archivio del programma: è stato sostituito o danneggiato da un "
         "altro utente o da un altro programma."},
    };
    const std::map<QString, QByteArray> intera = FileCon(dati, QStringLiteral("00201"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ArchivioGuasto guasto;
        ASSERT_NO_FATAL_FAILURE(c.rompi(*this, guasto));
        QFile::remove(QDir(dati).filePath(QStringLiteral("00101BK.DAT")));
        // What the folder holds of Borgo: its period's files as they are,
        // its own archives.
        const std::map<QString, QByteArray> di_borgo = FileCon(dati, QStringLiteral("002"));
        messaggi.azzera();

        auto w = FinestraSuBorgo();
        EXPECT_EQ(Voci(w->Combo2()).join(QLatin1Char('|')).toStdString(), c.voce);
        EXPECT_EQ(w->Combo2()->currentIndex(), 0);
        // The name from the description alone.
        EXPECT_EQ(w->Text1()->text().toStdString(), c.nome_backup);
        Clicca(w->Command1());
        const QString zip = ZipDi(*w);
        EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{
                                           {ScrittoMa(zip, QString::fromUtf8(c.detto) + kNonCompleta), 48, QString()}}));
        // Borgo's files as they were, nothing of any other condominium.
        const std::map<QString, QByteArray> nel_zip = ContenutoZip(zip);
        EXPECT_EQ(Nomi(nel_zip).join(QLatin1Char(' ')).toStdString(), Nomi(di_borgo).join(QLatin1Char(' ')).toStdString());
        EXPECT_TRUE(nel_zip == di_borgo);
        // The backup made: its date in the period in use.
        QFile data(QDir(dati).filePath(QStringLiteral("00101BK.DAT")));
        ASSERT_TRUE(data.open(QIODevice::ReadOnly));
        EXPECT_EQ(data.readAll(), QByteArray("12/12/2025\r\n"));
        w.reset();
        ASSERT_NO_FATAL_FAILURE(RimettiBorgo(intera));
    }
}

// Borgo with a second period, "Gestione 2026", that stands.
class BackupGestioneIncompletaCon2026 : public BackupGestioneIncompleta {
public:
    void SetUp() override
    {
        BackupGestioneIncompleta::SetUp();
        Scegli(QStringLiteral("002"));
        ASSERT_TRUE(ApriGestione2026());
        Scegli(QStringLiteral("001"));
        messaggi.azzera();
    }

    // Borgo's period 2025 deleted with "Cancellazione archivi", its two
    // questions answered yes.
    void CancellaIl2025()
    {
        messaggi.azzera();
        messaggi.rispondi({6, 6});
        auto c = std::make_unique<cancella>();
        MostraPerClic(c.get());
        ScegliDallElenco(c->Combo1(), QStringLiteral("Borgo"));
        const int indice = c->Combo3()->findText(QStringLiteral("01"));
        ASSERT_GE(indice, 0);
        ScegliDallElenco(c->Combo2(), c->Combo2()->itemText(indice));
        Clicca(c->Command1());
        ASSERT_GE(messaggi.conta(), 2);
        EXPECT_EQ(messaggi.testi().mid(0, 2), (QStringList{QStringLiteral("Cancellare gli archivi?"),
                                                           QStringLiteral("Riconfernare la cancellazione degli archivi?")}));
        ASSERT_FALSE(QFile::exists(DiBorgo("ges") + QStringLiteral(".ISM")));
    }
};

// Borgo's period 2025, broken as in the office of the report, is backed up
// from the list; the folder at an archive's name is taken away, as the
// deletion asks, and the period deleted; the zip restored, the period is
// back as it was backed up, listed again with what is wrong with it, and
// Borgo's period 2026 is as it was.
TEST_F(BackupGestioneIncompletaCon2026, ThePeriodBackedUpAsItStoodComesBackAfterItsDeletion)
{
    ASSERT_NO_FATAL_FAILURE(RimuoviRinominaEMettiUnaCartella());
    const QString voce = QStringLiteral(
        "Gestione 2025 (incompleta: mancano \"00201mc.ISM\" e \"00201sd.ISM\"; al posto di \"00201ff.ISM\" c'è una "
        "cartella)");
    const auto del_2026 = [](const QString& n) { return n.startsWith(QLatin1String("00202")); };
    const auto non_del_2026 = [](const QString& n) { return !n.startsWith(QLatin1String("00202")); };
    // Borgo's files but those of its period 2026, and those.
    const std::map<QString, QByteArray> di_borgo = FileCon(dati, QStringLiteral("002"), del_2026);
    const std::map<QString, QByteArray> il_2026 = FileCon(dati, QStringLiteral("002"), non_del_2026);

    QString zip;
    {
        auto w = FinestraSuBorgo();
        EXPECT_EQ(Voci(w->Combo2()), (QStringList{voce, QStringLiteral("Gestione 2026")}));
        EXPECT_EQ(w->Text1()->text(), QStringLiteral("Backup Borgo Gestione 2026"));
        ScegliDallElenco(w->Combo2(), voce);
        EXPECT_EQ(w->Combo100()->itemText(w->Combo2()->currentIndex()), QStringLiteral("01"));
        EXPECT_EQ(w->Text1()->text(), QStringLiteral("Backup Borgo Gestione 2025"));
        // Unticking the box of every archive names it by its whole
        // description, never by what is wrong with it.
        Clicca(w->Check3());
        Clicca(w->Check3());
        EXPECT_EQ(w->Text1()->text(), QStringLiteral("Backup Borgo Gestione 2025"));
        Clicca(w->Command1());
        zip = ZipDi(*w);
        ASSERT_EQ(messaggi.conta(), 1);
        EXPECT_TRUE(messaggi.ultimo().testo.startsWith(
            ScrittoMa(zip, QStringLiteral("la gestione \"Gestione 2025\" del condominio \"Borgo\" (codice 002, "
                                          "gestione 01) è incompleta: mancano i file"))))
            << messaggi.ultimo().testo.toStdString();
        EXPECT_EQ(messaggi.ultimo().stile, 48);
    }
    EXPECT_TRUE(ContenutoZip(zip) == di_borgo);

    ASSERT_TRUE(QDir(dati).rmdir(QStringLiteral("00201ff.ISM")));
    ASSERT_NO_FATAL_FAILURE(CancellaIl2025());

    for (const bool con_registro : {false, true}) {
        SCOPED_TRACE(con_registro ? "registry box ticked" : "registry box unticked");
        messaggi.azzera();
        DallaFinestra(zip, con_registro);
        EXPECT_EQ(messaggi.messaggi(),
                  (std::vector<MessaggioRegistrato>{
                      {QStringLiteral("Ripristino effettuato") + QString(2, QChar(13)) +
                           QStringLiteral("Queste gestioni nel backup non erano complete:") + QChar(13) +
                           QStringLiteral("condominio 002, gestione 01: mancano gli archivi 00201ff, 00201mc, "
                                          "00201sd. È stata ripristinata così com'era."),
                       64, QString()}}));
        EXPECT_TRUE(FileCon(dati, QStringLiteral("002"), del_2026) == di_borgo);
        EXPECT_TRUE(FileCon(dati, QStringLiteral("002"), non_del_2026) == il_2026);
        // Listed again as it was backed up: the folder is no longer there.
        auto w = FinestraSuBorgo();
        EXPECT_EQ(Voci(w->Combo2()),
                  (QStringList{QStringLiteral("Gestione 2025 (incompleta: mancano \"00201ff.ISM\", \"00201mc.ISM\" "
                                              "e \"00201sd.ISM\")"),
                               QStringLiteral("Gestione 2026")}));
        w.reset();
        if (!con_registro)
            ASSERT_NO_FATAL_FAILURE(CancellaIl2025());
    }
}

// The period chosen is deleted on another workstation after the window
// listed it: no backup is written of the condominium's own archives alone,
// the message says why, and the list shows the periods as they are now.
TEST_F(BackupGestioneIncompletaCon2026, APeriodDeletedAfterTheListIsNotBackedUp)
{
    auto w = FinestraSuBorgo();
    ScegliDallElenco(w->Combo2(), QStringLiteral("Gestione 2025"));
    ASSERT_EQ(w->Text1()->text(), QStringLiteral("Backup Borgo Gestione 2025"));
    ASSERT_NO_FATAL_FAILURE(CancellaIl2025());
    QFile::remove(QDir(dati).filePath(QStringLiteral("00101BK.DAT")));
    messaggi.azzera();
    Clicca(w->Command1());
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Il backup non è stato effettuato") + QChar(13) +
                       QStringLiteral("La gestione \"Gestione 2025\" del condominio \"Borgo\" (codice 002, gestione "
                                      "01) non è più nella cartella dati: è stata cancellata da un'altra postazione o "
                                      "da un altro utente dopo che l'elenco delle gestioni è stato letto. L'elenco "
                                      "delle gestioni è stato aggiornato."),
                   48, QString()}}));
    EXPECT_FALSE(QFile::exists(QDir(dest).filePath(QStringLiteral("Backup Borgo Gestione 2025.zip"))));
    EXPECT_FALSE(QFile::exists(QDir(dati).filePath(QStringLiteral("00101BK.DAT"))));
    EXPECT_EQ(Voci(w->Combo2()), QStringList{QStringLiteral("Gestione 2026")});
    EXPECT_EQ(w->Text1()->text(), QStringLiteral("Backup Borgo Gestione 2026"));
    // The period left backed up as ever.
    messaggi.azzera();
    Clicca(w->Command1());
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Operazione effettuata")});
}

// Borgo's only period, broken, backed up from the list and then deleted
// with "Cancellazione archivi" (its condominium with it): the zip restored
// gives the period back as it was backed up, Borgo registered again, and
// the lists offer it, saying what is wrong with it. Without its period
// record in the backup nothing tells whose the period is: the restore is
// refused, naming it, and nothing is changed. On a new computer, a folder
// without condominiums, the backup of one condominium is refused as ever,
// with the step that gets there.
TEST_F(BackupGestioneIncompleta, TheBackupOfABrokenSolePeriodComesBackWithItsCondominiumAfterItsDeletion)
{
    struct Caso {
        const char* nome;
        bool senza_ges; // its period record's archive removed too
        bool nuova;     // restored into a new, empty data folder
        bool con_registro;
    };
    const Caso casi[] = {
        {"deleted, registry box ticked", false, false, true},
        {"deleted, registry box unticked", false, false, false},
        {"a new folder", false, true, true},
        {"deleted, without its period record", true, false, true},
    };
    const std::map<QString, QByteArray> intera = FileCon(dati, QStringLiteral("00201"));
    const QString voce = QStringLiteral(
        "Gestione 2025 (incompleta: mancano \"00201ff.ISM\", \"00201mc.ISM\" e \"00201sd.ISM\")");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(RimettiBorgo(intera));
        ASSERT_NO_FATAL_FAILURE(RimuoviRinominaEMettiUnaCartella());
        ASSERT_TRUE(QDir(dati).rmdir(QStringLiteral("00201ff.ISM")));
        if (c.senza_ges)
            for (const char* est : {".ISM", ".ISD", ".ISF"})
                ASSERT_TRUE(QFile::remove(QDir(dati).filePath(QStringLiteral("00201ges") + QLatin1String(est))));
        const std::map<QString, QByteArray> di_borgo = FileCon(dati, QStringLiteral("002"));
        messaggi.azzera();
        QString zip;
        {
            auto w = FinestraSuBorgo();
            Clicca(w->Command1());
            zip = ZipDi(*w);
        }
        ASSERT_EQ(messaggi.conta(), 1);
        ASSERT_TRUE(messaggi.ultimo().testo.startsWith(ScrittoMa(zip, QString())))
            << messaggi.ultimo().testo.toStdString();
        ASSERT_TRUE(ContenutoZip(zip) == di_borgo);

        TempDir altra;
        const QString nuova = QString::fromStdString(altra.path());
        if (c.nuova) {
            // As on a new computer at its first start.
            ASSERT_TRUE(NuovaCartellaDiProva(nuova));
        } else {
            // "Cancellazione archivi" of Borgo's only period, its two
            // questions answered yes: Borgo is gone with it.
            messaggi.azzera();
            messaggi.rispondi({6, 6});
            auto d = std::make_unique<cancella>();
            MostraPerClic(d.get());
            ScegliDallElenco(d->Combo1(), QStringLiteral("Borgo"));
            Clicca(d->Command1());
            ASSERT_FALSE(QFile::exists(DiBorgo("edi") + QStringLiteral(".ISM")));
            ASSERT_NE(Registro(QStringLiteral("002")).attivo, 1);
        }
        const QString dove = c.nuova ? nuova : dati;
        const std::map<QString, QByteArray> prima = FileCon(dove, QStringLiteral("002"));
        messaggi.azzera();
        if (c.nuova) {
            auto r = std::make_unique<BACK2>();
            MostraPerClic(r.get());
            utente::Sostituisci(r->Text1(), QDir::toNativeSeparators(zip));
            Clicca(r->Command2());
            EXPECT_EQ(messaggi.messaggi(),
                      (std::vector<MessaggioRegistrato>{
                          {QStringLiteral("Il file di backup non contiene l'elenco dei condomìni (è il backup di un "
                                          "solo condominio): in una cartella dati senza condomìni ripristinare un "
                                          "backup fatto con la casella \"Backup di tutti gli archivi della directory "
                                          "di Zeplano\"."),
                           48, QString()}}));
            EXPECT_TRUE(r->isVisible());
            EXPECT_TRUE(FileCon(dove, QStringLiteral("002")) == prima);
            EXPECT_NE(Registro(QStringLiteral("002")).attivo, 1);
        } else if (c.senza_ges) {
            DallaFinestra(zip, c.con_registro);
            EXPECT_EQ(messaggi.messaggi(),
                      (std::vector<MessaggioRegistrato>{
                          {QStringLiteral("Il ripristino non è stato effettuato") + QChar(13) +
                               QStringLiteral("Il file di backup contiene solo una parte degli archivi di queste "
                                              "gestioni:") +
                               QChar(13) +
                               QStringLiteral("condominio 002, gestione 01: mancano gli archivi 00201ges, 00201ff, "
                                              "00201mc, 00201sd") +
                               QChar(13) +
                               QStringLiteral("Gli archivi di una gestione si ripristinano tutti insieme, con quelli "
                                              "del suo condominio: nessun file della cartella dati è stato cambiato. "
                                              "Ripristinare un backup completo, fatto dal programma con \"Backup "
                                              "archivi\"."),
                           48, QString()}}));
            EXPECT_TRUE(FileCon(dove, QStringLiteral("002")) == prima);
            EXPECT_NE(Registro(QStringLiteral("002")).attivo, 1);
        } else {
            DallaFinestra(zip, c.con_registro);
            EXPECT_EQ(messaggi.messaggi(),
                      (std::vector<MessaggioRegistrato>{
                          {QStringLiteral("Ripristino effettuato") + QString(2, QChar(13)) +
                               QStringLiteral("Il condominio 002 del backup non era nell'elenco dei condomìni (in "
                                              "questa cartella dati il codice 002 era libero): è stato registrato "
                                              "con la descrizione \"Condominio 002\". Sceglierlo con \"Scelta "
                                              "condominio\" (menu Archivi) e completarne i dati (descrizione, "
                                              "indirizzo, codice fiscale, edifici) con \"Variazione dati "
                                              "condominio\" (menu Condominio).") +
                               QString(2, QChar(13)) +
                               QStringLiteral("Queste gestioni nel backup non erano complete:") + QChar(13) +
                               QStringLiteral("condominio 002, gestione 01: mancano gli archivi 00201ff, 00201mc, "
                                              "00201sd. È stata ripristinata così com'era."),
                           64, QString()}}));
            // Borgo's files as they were backed up, byte for byte.
            EXPECT_TRUE(FileCon(dove, QStringLiteral("002")) == di_borgo);
            EXPECT_EQ(Registro(QStringLiteral("002")).attivo, 1);
            // Offered again, with what is wrong with its period.
            auto w = std::make_unique<BACK1>();
            MostraPerClic(w.get());
            ScegliDallElenco(w->Combo1(), QStringLiteral("Condominio 002"));
            EXPECT_EQ(Voci(w->Combo2()), QStringList{voce});
            EXPECT_EQ(w->Text1()->text(), QStringLiteral("Backup Condominio 002 Gestione 2025"));
        }
        // Back in the folder of the fixture, Borgo registered as it was
        // made for the next case.
        ChiudiArchiviDiProva();
        cartella_dati = dati;
        Apri_condo();
        {
            DatiCondominio r = Registro(QStringLiteral("002"));
            r.attivo = 1;
            r.descrizione = "Borgo";
            GruppoScritture gruppo;
            ASSERT_EQ(Scrivi(arch_condo, QStringLiteral("002"), r, 0), 0);
            ASSERT_EQ(gruppo.Conferma(), 0);
        }
        Scegli(QStringLiteral("001"));
    }
}

} // namespace backup_gestione_incompleta_test
} // namespace zp::test
