// The backup of every archive run by a user of the office (A) in a data
// folder where another user (C) left files of his own, made for himself
// alone. A file named as an archive that is no archive of the program (of
// a period that does not stand), which A may not read, is left out and the
// end message names it with its owner; the backup is made, and the restore
// takes it. An
// archive of the program that A may not read stops the backup whole: the
// one message names the file, whose it is and what to do, and no backup is
// written.
#include "maintenance/BACK1.h"
#include "maintenance/CondominioDiProva.h"
#include "maintenance/Manutenzione.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"
#include "support/UtentiUfficio.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace zp::test {
namespace {

constexpr uid_t kUtenteCBackup = 23043; // another user, who made his files for himself alone

// Aurora (001, period 01, in use) made by the program in the office's data
// folder (A's, open to the group), and a folder of A's for the backups.
class BackupArchiviAltrui : public ::testing::Test {
protected:
    TempDir dir, uscita, vuota;
    MessaggiRegistrati messaggi;
    QString dati = QString::fromStdString(dir.path());
    QString dest = QString::fromStdString(uscita.path());
    QString zip = dest + QStringLiteral("Backup archivi directory Zeplano.zip");

    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "the backup runs as a user of the office: the test must be run by the administrator";
        ASSERT_NO_FATAL_FAILURE(CartellaConAurora(dati));
        ChiudiArchiviDiProva();
        InAuroraDiProva();
        ASSERT_NO_FATAL_FAILURE(DaiAllUfficio(dir.path()));
        ASSERT_NO_FATAL_FAILURE(DaiAllUfficio(uscita.path()));
        messaggi.azzera();
    }
    void TearDown() override { ChiudiArchiviDiProva(); }

    // A copy of Aurora's file `da` at the name `a`, left there by C for
    // himself alone (or A's, with `altrui` false).
    void Copia(const char* da, const char* a, bool altrui = true)
    {
        ASSERT_TRUE(QFile::copy(dati + QLatin1String(da), dati + QLatin1String(a))) << a;
        if (altrui)
            ASSERT_NO_FATAL_FAILURE(SoloDi(dati + QLatin1String(a), kUtenteCBackup));
        else
            ASSERT_EQ(::chown(QFile::encodeName(dati + QLatin1String(a)).constData(), kUtenteA, kGruppoUfficio), 0);
    }

    // "Backup di tutti gli archivi" into the backup folder, as A does it in
    // the window.
    void BackupDiTutto()
    {
        ProcessoComeUtente a(kUtenteA);
        ASSERT_TRUE(a.ok());
        auto w = std::make_unique<BACK1>();
        MostraPerClic(w.get());
        Clicca(w->Check3());
        ASSERT_TRUE(w->Check3()->isChecked());
        w->Dir1()->setText(dest);
        Clicca(w->Command1());
    }

    // The names of the backup folder's files.
    QStringList FileDiUscita() const { return QDir(dest).entryList(QDir::Files | QDir::Hidden); }
};

// Files at archives' names that are no archive of the program (of a period
// 02 that does not stand, a file by hand): C's, which A may not read, is
// left out and named with its owner and what to do, never a stop; A's own
// go in the backup as they are; the backup restores into an empty folder.
TEST_F(BackupArchiviAltrui, AFileThatIsNoArchiveOfTheProgramIsTakenOrLeftOutNamingItsOwnerNotAStop)
{
    ASSERT_NO_FATAL_FAILURE(Copia("00101bp.ISM", "00102bp.ISM"));
    ASSERT_NO_FATAL_FAILURE(Copia("00101ges.ISM", "00103ges.ISM", false));
    {
        QFile f(dati + QStringLiteral("zzprova.ISM"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("appunti");
    }
    ASSERT_EQ(::chown(QFile::encodeName(dati + QStringLiteral("zzprova.ISM")).constData(), kUtenteA, kGruppoUfficio),
              0);
    ASSERT_NO_FATAL_FAILURE(BackupDiTutto());
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Operazione effettuata\r\rQuesti file della cartella dati non sono archivi del "
                                  "programma e questo utente non ha il permesso di leggerli: non sono stati copiati "
                                  "nel backup. Per copiarli, far concedere dal proprietario del file (o "
                                  "dall'amministratore del sistema) il permesso di lettura e scrittura a tutti gli "
                                  "utenti della cartella dei dati, poi ripetere il backup.\r00102bp.ISM (") +
                       ProprietarioDetto(kUtenteCBackup) + QLatin1Char(')'),
                   48, QString()}}));
    QStringList voci;
    ASSERT_EQ(LeggiPianoRipristino(zip, voci), 0);
    EXPECT_FALSE(voci.contains(QStringLiteral("00102bp.ISM")));
    EXPECT_TRUE(voci.contains(QStringLiteral("00103ges.ISM")));
    EXPECT_TRUE(voci.contains(QStringLiteral("zzprova.ISM")));
    EXPECT_TRUE(voci.contains(QStringLiteral("00101bp.ISM")));
    EXPECT_TRUE(voci.contains(QStringLiteral("condo.ISM")));

    // What the backup made, the restore takes whole: every file of Aurora
    // but C's, the period 03 of a copy by hand as it was.
    QString errore;
    EXPECT_EQ(Ripristina(zip, QString::fromStdString(vuota.path()), true, {}, &errore), 0) << errore.toStdString();
    QStringList aurora = QDir(dati).entryList({QStringLiteral("001*.IS?")}, QDir::Files);
    aurora.removeAll(QStringLiteral("00102bp.ISM"));
    EXPECT_EQ(QDir(QString::fromStdString(vuota.path())).entryList({QStringLiteral("001*.IS?")}, QDir::Files), aurora);
}

// An archive of the program that A may not read (of Aurora's period, which
// stands; its marker file; Aurora's own; the period record of a period 02
// whole by its files): the backup is not made, and its one message names
// the file, whose it is and what to do; no backup file, nor any temporary
// one, is left.
TEST_F(BackupArchiviAltrui, AnArchiveOfTheProgramThatCannotBeReadStopsTheBackupNamingItsOwner)
{
    // Aurora's period copied whole as period 02.
    for (const QString& f : QDir(dati).entryList({QStringLiteral("00101*.IS?")}, QDir::Files)) {
        const QByteArray a = QStringLiteral("00102").toLatin1() + f.mid(5).toLatin1();
        ASSERT_NO_FATAL_FAILURE(Copia(f.toLatin1().constData(), a.constData(), false));
    }
    for (const char* file : {"00101ff.ISM", "00101ff.ISF", "001ted.ISM", "00102ges.ISM"}) {
        SCOPED_TRACE(file);
        const QByteArray percorso = QFile::encodeName(dati + QLatin1String(file));
        ASSERT_NO_FATAL_FAILURE(SoloDi(dati + QLatin1String(file), kUtenteCBackup));
        messaggi.azzera();
        ASSERT_NO_FATAL_FAILURE(BackupDiTutto());
        EXPECT_EQ(messaggi.messaggi(),
                  (std::vector<MessaggioRegistrato>{
                      {QStringLiteral("Il backup non è stato effettuato\rImpossibile leggere l'archivio %1: il file "
                                      "\"%1\" è %2 e questo utente non ha il permesso di leggerlo. Nessun archivio è "
                                      "stato copiato. Per fare il backup, far concedere dal proprietario del file (o "
                                      "dall'amministratore del sistema) il permesso di lettura e scrittura a tutti gli "
                                      "utenti della cartella dei dati, poi ripetere il backup.")
                           .arg(QLatin1String(file), ProprietarioDetto(kUtenteCBackup)),
                       48, QString()}}));
        EXPECT_EQ(FileDiUscita(), QStringList());
        // Given back to the office: the backup is made.
        ASSERT_EQ(::chown(percorso.constData(), kUtenteA, kGruppoUfficio), 0);
        ASSERT_EQ(::chmod(percorso.constData(), 0660), 0);
    }
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(BackupDiTutto());
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Operazione effettuata")});
    EXPECT_EQ(FileDiUscita(), QStringList{QFileInfo(zip).fileName()});
}

} // namespace
} // namespace zp::test
