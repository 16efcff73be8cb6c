// The archives a command copies, generates or carries from, looked at before
// it reads or writes anything: each form of damage another user leaves is
// found at the right file and told with the condominium, the period and
// what to do; an archive of another kind at the name, what stands there
// instead of a file, a record changed on the disk and a database only at
// another spelling of its name are told too; a sound archive passes.
#include "storage/ArchiviDaLeggere.h"

#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiFornitore.h"
#include "support/ArchivioGuasto.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zp::test {
namespace {

using GuastoLettura = ArchivioNonLeggibile::Guasto;

// Condominium "Aurora" (001) in the registry, with its suppliers of period
// 01 (a few hundred, so that their database spans many pages) and its
// items.
class ArchiviDaLeggereTest : public ::testing::Test {
protected:
    TempDir dir;
    QString ff, spe;

    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir.path());
        ASSERT_TRUE(PreparaArchiviIniziali(cartella_dati));
        Apri_condo();
        ASSERT_EQ(stato_archivi, 0);
        DatiCondominio c;
        c.descrizione = "Aurora";
        ASSERT_EQ(Scrivi(arch_condo, QStringLiteral("001"), c, 0), 0);
        ff = NomeArchivio(QStringLiteral("ff"), QStringLiteral("001"), QStringLiteral("01"));
        spe = NomeArchivio(QStringLiteral("spe"), QStringLiteral("001"), QString());
        ASSERT_EQ(CreaArchivio(ff, QStringLiteral("ff")), 0);
        ASSERT_EQ(CreaArchivio(spe, QStringLiteral("spe")), 0);
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(ff, h), 0);
        for (int i = 1; i <= 300; ++i) {
            DatiFornitore f;
            f.nominativo = QStringLiteral("Fornitore %1").arg(i).toStdString();
            f.note = std::string(200, 'n');
            ASSERT_EQ(Scrivi(h, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), f, 1), 0);
        }
        ChiudiArchivio(h);
    }
    void TearDown() override
    {
        ChiudiArchivio(arch_condo);
        arch_condo = 0;
    }
};

TEST_F(ArchiviDaLeggereTest, EachFormOfDamageIsFoundAtItsFileAndASoundArchivePasses)
{
    for (const LetturaArchivi lettura : {LetturaArchivi::Apertura, LetturaArchivi::Intera})
        EXPECT_FALSE(PrimoArchivioNonLeggibile({spe, ff}, lettura));
    for (const FormaGuasto forma : kFormeGuasto) {
        for (const QString& archivio : {spe, ff}) {
            SCOPED_TRACE(std::string(NomeFormaGuasto(forma)) + " " + archivio.toStdString());
            ArchivioGuasto guasto;
            ASSERT_NO_FATAL_FAILURE(guasto.Guasta(archivio, forma));
            for (const LetturaArchivi lettura : {LetturaArchivi::Apertura, LetturaArchivi::Intera}) {
                const ArchivioNonLeggibile a = PrimoArchivioNonLeggibile({spe, ff}, lettura);
                EXPECT_EQ(a.guasto, forma == FormaGuasto::ArchivioTolto ? GuastoLettura::Manca : GuastoLettura::Danneggiato);
                EXPECT_EQ(a.archivio, archivio);
                EXPECT_EQ(a.file, archivio + QStringLiteral(".ISM"));
            }
            guasto.Rimetti();
            EXPECT_FALSE(PrimoArchivioNonLeggibile({spe, ff}, LetturaArchivi::Intera));
        }
    }
}

// What the message says of each, with the condominium and the period, and
// the step that puts it right.
TEST_F(ArchiviDaLeggereTest, TheMessageNamesTheFileItsCondominiumAndPeriodAndWhatToDo)
{
    const QString esito = QStringLiteral("La copia non è stata effettuata: nessun dato è stato modificato. ");
    struct Caso {
        FormaGuasto forma;
        const QString* archivio;
        QString detto;
    };
    const Caso casi[] = {
        {FormaGuasto::Casuale, &ff,
         QStringLiteral("Nella gestione 01 del condominio Aurora (codice 001) il file \"00101ff.ISM\" (archivio "
                        "\"fornitori\") non è più un archivio del programma: è stato sostituito o danneggiato da un "
                        "altro utente o da un altro programma. Ripristinare il backup della gestione 01 del "
                        "condominio Aurora (codice 001) con \"Ripristino archivi\" (menu Varie) e ripetere "
                        "l'operazione.")},
        {FormaGuasto::ArchivioTolto, &spe,
         QStringLiteral("Nel condominio Aurora (codice 001) manca il file \"001spe.ISM\" (archivio \"spese\"), "
                        "eliminato o spostato da un altro utente o da un altro programma. Rimettere il file al suo "
                        "posto, oppure ripristinare un backup del condominio Aurora (codice 001) con \"Ripristino "
                        "archivi\" (menu Varie), e ripetere l'operazione.")},
    };
    for (const Caso& c : casi) {
        ArchivioGuasto guasto;
        ASSERT_NO_FATAL_FAILURE(guasto.Guasta(*c.archivio, c.forma));
        EXPECT_EQ(Testo_archivio_non_leggibile(PrimoArchivioNonLeggibile({*c.archivio}, LetturaArchivi::Apertura),
                                               QStringLiteral("La copia non è stata effettuata: nessun dato è stato modificato.")),
                  esito + c.detto);
    }
}

// An archive of the store of another kind at the name (another record,
// another key) is no archive of this one.
TEST_F(ArchiviDaLeggereTest, AnArchiveOfAnotherKindAtItsNameIsNone)
{
    for (const char* e : {".ISM", ".ISD", ".ISF"})
        ASSERT_TRUE(QFile::remove(spe + QLatin1String(e)));
    ASSERT_EQ(vmx::VmxCreate(spe.toStdString(), 5, 0, 0, 0, "$"), 0);
    const ArchivioNonLeggibile a = PrimoArchivioNonLeggibile({spe}, LetturaArchivi::Apertura);
    EXPECT_EQ(a.guasto, GuastoLettura::Danneggiato);
    EXPECT_EQ(a.file, spe + QStringLiteral(".ISM"));
}

// A few bytes of a record changed on the disk, the database still opening:
// a copy of its files, which reads no record, needs the whole read.
TEST_F(ArchiviDaLeggereTest, ARecordChangedOnTheDiskIsFoundByTheWholeRead)
{
    QFile f(ff + QStringLiteral(".ISM"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray tutto = f.readAll();
    const qsizetype dove = tutto.lastIndexOf(QByteArray(200, 'n'));
    ASSERT_GT(dove, 4096);
    ASSERT_TRUE(f.seek(dove + 100));
    ASSERT_EQ(f.write("xx"), 2);
    f.close();
    const ArchivioNonLeggibile a = PrimoArchivioNonLeggibile({ff}, LetturaArchivi::Intera);
    EXPECT_EQ(a.guasto, GuastoLettura::Danneggiato);
    EXPECT_EQ(a.file, ff + QStringLiteral(".ISM"));
}

// What stands at a name of the archive in place of a file is named, never
// opened (a named pipe would be waited on for ever).
TEST_F(ArchiviDaLeggereTest, WhatStandsInsteadOfAFileIsNamedWithoutOpeningIt)
{
    ASSERT_TRUE(QFile::remove(ff + QStringLiteral(".ISM")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(ff + QStringLiteral(".ISM")).constData(), 0666), 0);
    ArchivioNonLeggibile a = PrimoArchivioNonLeggibile({ff}, LetturaArchivi::Intera);
    EXPECT_EQ(a.guasto, GuastoLettura::NonFile);
    EXPECT_EQ(a.file, ff + QStringLiteral(".ISM"));
    ASSERT_TRUE(QFile::remove(spe + QStringLiteral(".ISF")));
    ASSERT_TRUE(QDir().mkdir(spe + QStringLiteral(".ISF")));
    a = PrimoArchivioNonLeggibile({spe, ff}, LetturaArchivi::Apertura);
    EXPECT_EQ(a.guasto, GuastoLettura::NonFile);
    EXPECT_EQ(a.file, spe + QStringLiteral(".ISF"));
    EXPECT_TRUE(Testo_archivio_non_leggibile(a, QStringLiteral("La copia non è stata effettuata."))
                    .contains(QStringLiteral("al posto del file \"001spe.ISF\" (archivio \"spese\") c'è una cartella")));
}

// A named pipe at the name of the journal of a sound archive: that pipe is
// what stands in the way, to be taken away, never the archive said damaged
// and restored; once it is gone the archive passes.
TEST_F(ArchiviDaLeggereTest, WhatStandsAtItsJournalsNameIsNamedNotTheArchive)
{
    const std::string giornale = vmx::VmxJournalFile(QFile::encodeName(ff + QStringLiteral(".ISM")).toStdString());
    ::unlink(giornale.c_str());
    ASSERT_EQ(::mkfifo(giornale.c_str(), 0666), 0);
    const QString nome = QFileInfo(QFile::decodeName(QByteArray::fromStdString(giornale))).fileName();
    for (const LetturaArchivi lettura : {LetturaArchivi::Apertura, LetturaArchivi::Intera}) {
        const ArchivioNonLeggibile a = PrimoArchivioNonLeggibile({spe, ff}, lettura);
        EXPECT_EQ(a.guasto, GuastoLettura::NonFile);
        EXPECT_EQ(QFileInfo(a.file).fileName(), nome);
        const QString detto = Testo_archivio_non_leggibile(a, QStringLiteral("La copia non è stata effettuata."));
        EXPECT_TRUE(detto.startsWith(QStringLiteral("La copia non è stata effettuata. Nella gestione 01 del "
                                                    "condominio Aurora (codice 001) al posto del file \"%1\" c'è "
                                                    "una pipe con nome (FIFO)")
                                         .arg(nome)))
            << detto.toStdString();
        EXPECT_FALSE(detto.contains(QStringLiteral("Ripristin"))) << detto.toStdString();
    }
    ASSERT_EQ(::unlink(giornale.c_str()), 0);
    EXPECT_FALSE(PrimoArchivioNonLeggibile({spe, ff}, LetturaArchivi::Intera));
}

// A database at another spelling of the archive's name: read as the
// archive (a copy from elsewhere names its files so), but no file a command
// writes into unless it is at the program's own name; one beside the
// program's own is left alone.
TEST_F(ArchiviDaLeggereTest, ADatabaseOnlyInOtherLettersIsNotTheProgramsForAWriter)
{
    const QString altro = cartella_dati + QStringLiteral("00101FF.ISM");
    ASSERT_TRUE(QFile::copy(ff + QStringLiteral(".ISM"), altro));
    for (const bool propri : {false, true})
        EXPECT_FALSE(PrimoArchivioNonLeggibile({ff}, LetturaArchivi::Apertura, propri));
    ASSERT_TRUE(QFile::remove(ff + QStringLiteral(".ISM")));
    EXPECT_FALSE(PrimoArchivioNonLeggibile({ff}, LetturaArchivi::Apertura));
    const ArchivioNonLeggibile a = PrimoArchivioNonLeggibile({ff}, LetturaArchivi::Apertura, true);
    EXPECT_EQ(a.guasto, GuastoLettura::NonDelProgramma);
    EXPECT_EQ(a.file, altro);
    const QString detto = Testo_archivio_non_leggibile(
        a, QStringLiteral("L'aggiornamento non è stato effettuato: nessun dato è stato modificato."));
    EXPECT_EQ(detto, QStringLiteral("L'aggiornamento non è stato effettuato: nessun dato è stato modificato. Nella "
                                    "gestione 01 del condominio Aurora (codice 001) manca il file \"00101ff.ISM\" "
                                    "(archivio \"fornitori\"): al suo nome, scritto con altre lettere maiuscole o "
                                    "minuscole, c'è il file \"00101FF.ISM\", che il programma non ha creato (una copia "
                                    "fatta a mano, o un file messo lì da altri) e nel quale non scrive. Dopo averne "
                                    "controllato il contenuto, spostare altrove (o rinominare) il file "
                                    "\"00101FF.ISM\", poi ripristinare il backup della gestione 01 del condominio "
                                    "Aurora (codice 001) con \"Ripristino archivi\" (menu Varie) e ripetere "
                                    "l'operazione."));
    EXPECT_FALSE(detto.contains(QStringLiteral("permesso")));
}

} // namespace
} // namespace zp::test
