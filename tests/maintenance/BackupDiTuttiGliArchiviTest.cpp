// The backup of every archive holds every archive file of the data folder
// that the user may read (a period a colleague broke, a file by hand, the
// registry's set-aside copy), never two names the restore takes for one,
// and what it writes restores: into an empty folder it gives back every
// condominium, a broken period as it was; into a folder where that period
// would stand beside files of its own it leaves the condominium as it is
// there, and says so.
#include "maintenance/BACK1.h"
#include "maintenance/CondominioDiProva.h"
#include "maintenance/Manutenzione.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "support/ClicFinestra.h"
#include "support/CopiaCartella.h"
#include "support/MessaggiRegistrati.h"
#include "support/RipristinoDallaFinestra.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace zp::test {
namespace {

// Aurora (001) and Borgo (002), each with its period 01, made by the
// program; Aurora's period in use.
class BackupDiTutti : public ::testing::Test {
protected:
    TempDir dir, uscita, altra;
    MessaggiRegistrati messaggi;
    QString dati = QString::fromStdString(dir.path());
    QString dest = QString::fromStdString(uscita.path());
    QString zip_tutto = dest + QStringLiteral("Backup archivi directory Zeplano.zip");

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CartellaConAurora(dati));
        QString codice;
        ASSERT_TRUE(Crea_condominio(CondominioDiProva(QStringLiteral("Borgo")), &codice));
        ASSERT_EQ(codice, QStringLiteral("002"));
        ChiudiArchiviDiProva();
        InAuroraDiProva();
        messaggi.azzera();
    }
    void TearDown() override { ChiudiArchiviDiProva(); }

    // The backup as the user makes it in "Backup archivi": "Backup di tutti
    // gli archivi" ticked or not (then Aurora's period 01, which the window
    // opens on), the folder typed, "OK".
    void Backup(bool tutti, const QString& nome = QString())
    {
        auto w = std::make_unique<BACK1>();
        MostraPerClic(w.get());
        if (tutti)
            Clicca(w->Check3());
        ASSERT_EQ(w->Check3()->isChecked(), tutti);
        if (!nome.isEmpty())
            ScriviNelCampo(w->Text1(), nome);
        ScriviNelCampo(w->Dir1(), dest);
        Clicca(w->Command1());
    }

    // What the data folder holds at the names the backup of every archive
    // takes: every ".IS?" file, by name, with its bytes' hash.
    static std::map<QString, QByteArray> FileDegliArchivi(const QString& cartella, const QString& prefisso = {})
    {
        return ImprontaFile(cartella, [&prefisso](const QString& n) {
            return n.startsWith(prefisso) && (n.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive) ||
                                              n.endsWith(QLatin1String(".ISD"), Qt::CaseInsensitive) ||
                                              n.endsWith(QLatin1String(".ISF"), Qt::CaseInsensitive));
        });
    }

    // The archive files of the condominium `codice` in `cartella`.
    static std::map<QString, QByteArray> DelCondominio(const QString& cartella, const QString& codice)
    {
        return FileDegliArchivi(cartella, codice);
    }

    // Borgo's only period broken as a colleague cleaning up breaks it: its
    // cash movements archive removed, its dues archive renamed.
    void RompiBorgo()
    {
        ChiudiArchiviDiProva();
        ASSERT_TRUE(QFile::remove(dati + QStringLiteral("00201mc.ISM")));
        ASSERT_TRUE(QFile::rename(dati + QStringLiteral("00201sd.ISM"), dati + QStringLiteral("00201sd_vecchio.ISM")));
        InAuroraDiProva();
    }

    // The data folder becomes `cartella`, new, with no condominium chosen:
    // as on a new computer at the first start, its initial archives made.
    static void NuovaCartella(const QString& cartella)
    {
        ASSERT_TRUE(NuovaCartellaDiProva(cartella));
    }

    // The registry record of `codice` in the data folder now open.
    static DatiCondominio Registrato(const QString& codice)
    {
        DatiCondominio r{};
        EXPECT_EQ(Leggi(arch_condo, 0, 1, codice, r), 0) << codice.toStdString();
        return r;
    }
};

// An office as a colleague left it: Borgo's period broken, a file by hand at an archive's
// name, the registry's set-aside copy. The backup of every archive holds
// each of their files, says nothing more than that it was made, and
// restored into an empty folder as on a new computer it gives back Aurora
// and Borgo, Borgo's files byte for byte, and says the period was broken
// in the backup.
TEST_F(BackupDiTutti, EveryArchiveFileIsTakenAndABrokenPeriodComesBackWithItsCondominium)
{
    ASSERT_NO_FATAL_FAILURE(RompiBorgo());
    {
        QFile f(dati + QStringLiteral("zzprova.ISM"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("appunti di prova");
    }
    ChiudiArchiviDiProva();
    for (const char* est : {"ISM", "ISD", "ISF"})
        ASSERT_TRUE(QFile::copy(dati + QStringLiteral("condo.") + QLatin1String(est),
                                dati + QStringLiteral("tmpcondo.") + QLatin1String(est)));
    InAuroraDiProva();
    const auto prima = FileDegliArchivi(dati);
    const auto borgo = DelCondominio(dati, QStringLiteral("002"));

    ASSERT_NO_FATAL_FAILURE(Backup(true));
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{{QStringLiteral("Operazione effettuata"), 64, QString()}}));
    QStringList voci;
    ASSERT_EQ(LeggiPianoRipristino(zip_tutto, voci), 0);
    voci.sort();
    QStringList attese;
    for (const auto& [nome, impronta] : prima)
        attese << nome;
    EXPECT_EQ(voci, attese);

    // On a new computer: "Ripristino archivi" on an empty data folder.
    const QString nuova = QString::fromStdString(altra.path());
    ASSERT_NO_FATAL_FAILURE(NuovaCartella(nuova));
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(RipristinoDallaFinestra(zip_tutto, true));
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Ripristino effettuato\r\rQueste gestioni nel backup non erano complete:\r"
                                  "condominio 002, gestione 01: mancano gli archivi 00201mc, 00201sd. È stata "
                                  "ripristinata così com'era.\r\rQuesti file del backup non sono archivi del "
                                  "programma e non sono stati ripristinati (restano quelli della cartella "
                                  "dati):\rzzprova.ISM"),
                   64, QString()}}));
    EXPECT_EQ(DelCondominio(nuova, QStringLiteral("002")), borgo);
    EXPECT_EQ(DelCondominio(nuova, QStringLiteral("001")), DelCondominio(dati, QStringLiteral("001")));
    const DatiCondominio r = Registrato(QStringLiteral("002"));
    EXPECT_EQ(r.attivo, 1);
    EXPECT_EQ(r.descrizione, "Borgo");
    EXPECT_EQ(Registrato(QStringLiteral("001")).descrizione, "Aurora");
}

// Borgo's broken period backed up with everything, then restored into
// folders in other states: each restore does what keeps the books whole
// and says what it did with Borgo in its one message.
TEST_F(BackupDiTutti, ABrokenPeriodIsRestoredOnlyWhereNothingWouldStandBesideIt)
{
    TempDir modello_dir;
    const QString modello = QString::fromStdString(modello_dir.path());
    ChiudiArchiviDiProva();
    SvuotaECopia(dati, modello); // Borgo whole
    InAuroraDiProva();
    ASSERT_NO_FATAL_FAILURE(RompiBorgo());
    ChiudiArchiviDiProva();
    const auto rotta = FileDegliArchivi(dati);
    TempDir rotta_dir;
    SvuotaECopia(dati, QString::fromStdString(rotta_dir.path()));
    InAuroraDiProva();
    ASSERT_NO_FATAL_FAILURE(Backup(true));
    ASSERT_EQ(messaggi.testi(), QStringList{QStringLiteral("Operazione effettuata")});
    const QString perche = QStringLiteral("\r\rQueste gestioni nel backup non erano complete:\rcondominio 002, "
                                          "gestione 01: mancano gli archivi 00201mc, 00201sd. ");

    struct Caso {
        const char* nome;
        QString da;          // the folder restored into, as it was made
        bool cancella_borgo; // Borgo deleted there first
        bool con_registro;
        QString detto;       // what the message says after "Ripristino effettuato"
        bool borgo_dal_backup;
    };
    const Caso casi[] = {
        {"the folder broken as it was, with the registry", QString::fromStdString(rotta_dir.path()), false, true,
         perche + QStringLiteral("È stata ripristinata così com'era."), true},
        {"the folder broken as it was, without the registry", QString::fromStdString(rotta_dir.path()), false,
         false, perche + QStringLiteral("È stata ripristinata così com'era."), true},
        {"Borgo whole again", modello, false, true,
         perche + QStringLiteral("Non è stata ripristinata, e con lei nessun archivio del condominio 002: nella "
                                 "cartella dati ci sono archivi del condominio che starebbero accanto a quelli del "
                                 "backup senza corrispondere, e restano come erano."),
         false},
        // Its period record sound in the backup: Borgo registered again, as
        // for a period that stands.
        {"Borgo deleted, without the registry", modello, true, false,
         QStringLiteral("\r\rIl condominio 002 del backup non era nell'elenco dei condomìni (in questa cartella dati "
                        "il codice 002 era libero): è stato registrato con la descrizione \"Condominio 002\". "
                        "Sceglierlo con \"Scelta condominio\" (menu Archivi) e completarne i dati (descrizione, "
                        "indirizzo, codice fiscale, edifici) con \"Variazione dati condominio\" (menu Condominio).") +
             perche + QStringLiteral("È stata ripristinata così com'era."),
         true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ChiudiArchiviDiProva();
        SvuotaECopia(c.da, dati);
        InAuroraDiProva();
        if (c.cancella_borgo)
            ASSERT_TRUE(CancellaArchivi(QStringLiteral("002"), QStringLiteral("01")).isEmpty());
        ChiudiArchiviDiProva();
        const auto borgo_prima = DelCondominio(dati, QStringLiteral("002"));
        InAuroraDiProva();
        messaggi.azzera();
        ASSERT_NO_FATAL_FAILURE(RipristinoDallaFinestra(zip_tutto, c.con_registro));
        ASSERT_EQ(messaggi.conta(), 1);
        const QString testo = messaggi.testi().value(0);
        EXPECT_TRUE(testo.startsWith(QStringLiteral("Ripristino effettuato") + c.detto)) << testo.toStdString();
        ChiudiArchiviDiProva();
        EXPECT_EQ(DelCondominio(dati, QStringLiteral("001")), DelCondominio(QString::fromStdString(rotta_dir.path()),
                                                                            QStringLiteral("001")));
        if (c.borgo_dal_backup) {
            std::map<QString, QByteArray> attesa;
            for (const auto& [nome, impronta] : rotta)
                if (nome.startsWith(QLatin1String("002")))
                    attesa[nome] = impronta;
            EXPECT_EQ(DelCondominio(dati, QStringLiteral("002")), attesa);
        } else {
            EXPECT_EQ(DelCondominio(dati, QStringLiteral("002")), borgo_prima);
        }
        InAuroraDiProva();
    }
}

// Another user's copy by hand beside an archive, its name the same but for
// the letter case: the backup holds the archive the program uses and not
// the copy, names the copy in its message, and restores; for the backup of
// every archive and for the backup of the period alike.
TEST_F(BackupDiTutti, TwoNamesAlikeButForTheCaseAreBackedUpOnceAndTheBackupRestores)
{
    struct Caso {
        const char* copia;
        const char* archivio;
    };
    const Caso casi[] = {
        {"001SPE.ISM", "001spe.ISM"},
        {"00101FF.ISM", "00101ff.ISM"},
        {"00101Ff.isf", "00101ff.ISF"},
    };
    for (const bool tutti : {true, false}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.copia) + (tutti ? " (every archive)" : " (the period)"));
            const QString copia = dati + QLatin1String(c.copia);
            ChiudiArchiviDiProva();
            QFile::remove(copia);
            ASSERT_TRUE(QFile::copy(dati + QLatin1String(c.archivio), copia));
            {
                // The copy holds something else now.
                QFile f(copia);
                ASSERT_TRUE(f.open(QIODevice::Append));
                f.write("altro");
            }
            const QByteArray archivio = [&] {
                QFile f(dati + QLatin1String(c.archivio));
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }();
            InAuroraDiProva();
            messaggi.azzera();
            ASSERT_NO_FATAL_FAILURE(Backup(tutti, QStringLiteral("doppio")));
            EXPECT_EQ(messaggi.messaggi(),
                      (std::vector<MessaggioRegistrato>{
                          {QStringLiteral("Operazione effettuata\r\rQuesti file della cartella dati hanno il nome di un "
                                          "altro file che differisce solo per le maiuscole: il ripristino li "
                                          "prenderebbe per quello, e non sono stati copiati nel backup (è stato "
                                          "copiato il file che il programma usa, indicato accanto):\r") +
                               QLatin1String(c.copia) + QStringLiteral(" (copiato ") + QLatin1String(c.archivio) +
                               QLatin1Char(')'),
                           48, QString()}}));
            const QString zip = dest + QStringLiteral("doppio.zip");
            QStringList voci;
            ASSERT_EQ(LeggiPianoRipristino(zip, voci), 0);
            EXPECT_TRUE(voci.contains(QLatin1String(c.archivio)));
            EXPECT_FALSE(voci.contains(QLatin1String(c.copia)));
            // The restore takes it, and puts back the program's archive.
            ChiudiArchiviDiProva();
            QFile::remove(copia);
            InAuroraDiProva();
            messaggi.azzera();
            ASSERT_NO_FATAL_FAILURE(RipristinoDallaFinestra(zip, tutti));
            EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Ripristino effettuato")});
            ChiudiArchiviDiProva();
            QFile f(dati + QLatin1String(c.archivio));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), archivio);
            InAuroraDiProva();
        }
    }
}

// A file of Borgo's broken period damaged too, by another program: the
// backup takes it as it is (it is no archive of a period that stands), and
// the restore into a new folder gives Borgo back without it, saying so.
TEST_F(BackupDiTutti, ADamagedFileOfABrokenPeriodIsBackedUpAndLeftOutByTheRestoreNamingIt)
{
    ASSERT_NO_FATAL_FAILURE(RompiBorgo());
    ChiudiArchiviDiProva();
    {
        QFile f(dati + QStringLiteral("00201edi.ISM"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("sovrascritto da un altro programma");
    }
    const auto borgo = DelCondominio(dati, QStringLiteral("002"));
    InAuroraDiProva();
    ASSERT_NO_FATAL_FAILURE(Backup(true));
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Operazione effettuata")});

    const QString nuova = QString::fromStdString(altra.path());
    ASSERT_NO_FATAL_FAILURE(NuovaCartella(nuova));
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(RipristinoDallaFinestra(zip_tutto, true));
    EXPECT_EQ(messaggi.testi(),
              QStringList{QStringLiteral("Ripristino effettuato\r\rQueste gestioni nel backup non erano complete:\r"
                                         "condominio 002, gestione 01: mancano gli archivi 00201mc, 00201sd; è "
                                         "danneggiato il file 00201edi.ISM. È stata ripristinata così com'era, senza "
                                         "i file danneggiati.")});
    auto attesa = borgo;
    attesa.erase(QStringLiteral("00201edi.ISM"));
    EXPECT_EQ(DelCondominio(nuova, QStringLiteral("002")), attesa);
    EXPECT_EQ(Registrato(QStringLiteral("002")).descrizione, "Borgo");
}

// Names at archives' extensions that the restore does not take, or that
// are not spelt in the system's encoding: left out of the backup of every
// archive, each named; the backup restores.
TEST_F(BackupDiTutti, NamesTheRestoreDoesNotTakeAreLeftOutAndNamed)
{
    struct Nome {
        QByteArray spelto; // as the system spells it
        QString detto;     // as the message names it
    };
    const Nome nomi[] = {
        {QByteArrayLiteral(".nascosto.ISM"), QStringLiteral(".nascosto.ISM")},
        {QByteArrayLiteral("due..punti.ISM"), QStringLiteral("due..punti.ISM")},
        {QByteArrayLiteral("a\x01b.ISM"), QStringLiteral("a\x01b.ISM")},
        {QByteArrayLiteral("latino\xe8.ISM"), QFile::decodeName(QByteArrayLiteral("latino\xe8.ISM"))},
    };
    const QByteArray cartella = QFile::encodeName(dati);
    for (const Nome& n : nomi) {
        const int fd = ::open((cartella + n.spelto).constData(), O_WRONLY | O_CREAT | O_EXCL, 0660);
        ASSERT_GE(fd, 0) << n.spelto.constData();
        ASSERT_EQ(::write(fd, "x", 1), 1);
        ::close(fd);
    }
    ASSERT_NO_FATAL_FAILURE(Backup(true));
    QStringList detti;
    for (const Nome& n : nomi)
        detti << n.detto;
    ASSERT_EQ(messaggi.conta(), 1);
    QStringList righe = messaggi.testi().value(0).split(QChar(13));
    ASSERT_GE(righe.size(), 3 + detti.size());
    EXPECT_EQ(righe.mid(0, 3), (QStringList{QStringLiteral("Operazione effettuata"), QString(),
                                            QStringLiteral("Questi file della cartella dati hanno un nome che il "
                                                           "ripristino non accetta, e non sono stati copiati nel "
                                                           "backup:")}));
    QStringList elencati = righe.mid(3);
    elencati.sort();
    detti.sort();
    EXPECT_EQ(elencati, detti);
    QStringList voci;
    EXPECT_EQ(LeggiPianoRipristino(zip_tutto, voci), 0);
}

// Aurora's cash movements archive emptied by another program: the backup
// stops on it, and each step its message names gets the backup made:
// the period's earlier backup restored, or (with none) the file moved out
// of the data folder and every archive backed up.
TEST_F(BackupDiTutti, EachStepTheStopOnADamagedArchiveNamesGetsTheBackupMade)
{
    ASSERT_NO_FATAL_FAILURE(Backup(false, QStringLiteral("aurora")));
    ASSERT_EQ(messaggi.testi(), QStringList{QStringLiteral("Operazione effettuata")});
    auto danneggia = [this] {
        ChiudiArchiviDiProva();
        QFile f(dati + QStringLiteral("00101mc.ISM"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.close();
        InAuroraDiProva();
    };
    auto fermato = [this] {
        ASSERT_EQ(messaggi.conta(), 1);
        EXPECT_TRUE(messaggi.testi().value(0).startsWith(
            QStringLiteral("Il backup non è stato effettuato\rImpossibile copiare il file 00101mc.ISM")))
            << messaggi.testi().value(0).toStdString();
    };

    // With a backup: restored, then the backup is made.
    ASSERT_NO_FATAL_FAILURE(danneggia());
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(Backup(true));
    ASSERT_NO_FATAL_FAILURE(fermato());
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(RipristinoDallaFinestra(dest + QStringLiteral("aurora.zip"), false));
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Ripristino effettuato")});
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(Backup(true));
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Operazione effettuata")});

    // Without: the file moved out, every archive backed up, and the backup
    // restores into a new folder with Aurora's period as it was.
    ASSERT_NO_FATAL_FAILURE(danneggia());
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(Backup(true));
    ASSERT_NO_FATAL_FAILURE(fermato());
    ChiudiArchiviDiProva();
    ASSERT_TRUE(QFile::rename(dati + QStringLiteral("00101mc.ISM"), dest + QStringLiteral("00101mc.ISM")));
    InAuroraDiProva();
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(Backup(true));
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_TRUE(messaggi.testi().value(0).startsWith(QStringLiteral("Operazione effettuata")))
        << messaggi.testi().value(0).toStdString();
    const QString nuova = QString::fromStdString(altra.path());
    ASSERT_NO_FATAL_FAILURE(NuovaCartella(nuova));
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(RipristinoDallaFinestra(zip_tutto, true));
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_TRUE(messaggi.testi().value(0).startsWith(
        QStringLiteral("Ripristino effettuato\r\rQueste gestioni nel backup non erano complete:\rcondominio 001, "
                       "gestione 01: mancano gli archivi 00101mc. È stata ripristinata così com'era.")))
        << messaggi.testi().value(0).toStdString();
    EXPECT_EQ(Registrato(QStringLiteral("001")).descrizione, "Aurora");
    EXPECT_EQ(Registrato(QStringLiteral("002")).descrizione, "Borgo");
}

// The counters of the period in use damaged by another program as the
// backup ends: opening them again fails and is reported, and the backup's
// own message then says only that the backup was written, no "done".
TEST_F(BackupDiTutti, AFailureOfTheArchivesInUseReportedIsFollowedByNoDone)
{
    auto w = std::make_unique<BACK1>();
    MostraPerClic(w.get());
    ScriviNelCampo(w->Text1(), QStringLiteral("copia"));
    ScriviNelCampo(w->Dir1(), dest);
    const QString pr = dati + QStringLiteral("00101pr.ISM");
    QObject::connect(w->ProgressBar1(), &QProgressBar::valueChanged, w.get(), [&pr](int p) {
        if (p != 100)
            return;
        QFile f(pr);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write("rovinato da un altro programma");
    });
    Clicca(w->Command1());
    const std::vector<MessaggioRegistrato> detti = messaggi.messaggi();
    ASSERT_GE(detti.size(), 2u);
    // The reporter's boxes first.
    EXPECT_EQ(detti.front().testo, QStringLiteral("ERRORE DISCO"));
    for (const MessaggioRegistrato& m : detti)
        EXPECT_FALSE(m.testo.startsWith(QStringLiteral("Operazione effettuata"))) << m.testo.toStdString();
    EXPECT_EQ(detti.back().testo,
              QStringLiteral("Il backup è stato scritto nel file \"") +
                  QDir::toNativeSeparators(dest + QStringLiteral("copia.zip")) +
                  QStringLiteral("\": l'errore segnalato prima riguarda gli archivi in uso, non il backup."));
    QStringList voci;
    EXPECT_EQ(LeggiPianoRipristino(dest + QStringLiteral("copia.zip"), voci), 0);
}

} // namespace
} // namespace zp::test
