/*
 * Checks the start of the program against real files in temporary folders: where the data folder
 * is found, what is created there, which messages appear and when the program ends. Two tests call
 * plain functions. The others share a fixture that builds the main window, fixes the date and
 * records both messages and exit codes. Typically a test plants files or settings, runs
 * Carica_MDIForm1 on the program folder, then compares the recorded messages, the globals of zp
 * and the folder's contents. Those globals outlive a test, so the fixture sets them before it and
 * undoes them afterwards.
 */
#include <gtest/gtest.h>

#include "ArchiviProva.h"
#include "mainwindow/Avvio.h"
#include "platform/FileSpeciali.h"
#include "platform/ScritturaFile.h"
#include "mainwindow/MDIForm1.h"
#include "platform/Stampanti.h"
#include "storage/Archivi.h"
#include "storage/FileRR.h"
#include "storage/Oggi.h"
#include "storage/ParametriApplica.h"
#include "storage/QRB1.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using zp::test::MessaggioRegistrato;

// Compared character by character with the message of a start that fails on the registry, so a
// change of wording in the program has to be repeated here.
const QString kNessunRegistro = QStringLiteral(
    "Non è possibile proseguire con il programma. Nel caso di utilizzo del programma in rete verificare il "
    "percorso, inserito nei parametri, della directory di Zeplano sul server e verificare che sia stata effettuata "
    "la condivisione e che il disco rigido del server sia connesso alla rete.");
// The whole text expected when the list of printers is empty; it is matched exactly, like the one
// above.
const QString kNessunaStampante = QStringLiteral(
    "Stampante non collegata. Il programma richiede che una stampante sia collegata (anche solo virtualmente). Il "
    "programma sarà chiuso.");

// Truncate makes a second call on the same path replace the old content instead of leaving its
// tail. The file is closed when f goes out of scope, so the bytes are there for whoever opens the
// path next. A failed ASSERT_TRUE leaves this helper but not the calling test, which goes on to
// its own checks.
void ScriviFile(const QString& percorso, const QByteArray& contenuto)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenuto);
}

TEST(Avvio, TheDataDirectoryFromTheFileRr)
{
    zp::test::TempDir dir;
    const QString programma = QString::fromStdString(dir.path());
    // The name is appended directly because the folder's path already ends with its separator, the
    // one that chopped(1) takes off further down.
    const QString rr = programma + QStringLiteral("rr");
    struct Caso {
        std::optional<QByteArray> contenuto; // no value: no file
        QString cartella;
    };
    // A missing file, an empty one, a blank line and the word mono in lower case, even after
    // blanks, all give the program folder. Anything else is a path: quotes are stripped and a
    // comma ends it, so "/srv/zeplano/,altro" gives "/srv/zeplano/". The comparison with mono
    // minds the case, hence "MONO" is a folder name and becomes "MONO/".
    const Caso casi[] = {
        {std::nullopt, programma},
        {QByteArray(""), programma},
        {QByteArray("\r\n"), programma},
        {QByteArray("mono\r\n"), programma},
        {QByteArray("  mono"), programma},
        {QByteArray("/srv/zeplano/\r\n"), QStringLiteral("/srv/zeplano/")},
        {QByteArray("\"/srv/zeplano/\"\r\n"), QStringLiteral("/srv/zeplano/")},
        {QByteArray("/srv/zeplano/,altro\r\n"), QStringLiteral("/srv/zeplano/")},
        {QByteArray("MONO\r\n"), QStringLiteral("MONO/")},
        // A folder written without its closing separator gets one.
        {QByteArray("/srv/zeplano\r\n"), QStringLiteral("/srv/zeplano/")},
    };
    for (const Caso& c : casi) {
        // The rows share one path, so the file of the row before has to go; otherwise a row
        // without content would read that one instead of finding no file.
        QFile::remove(rr);
        if (c.contenuto)
            ScriviFile(rr, *c.contenuto);
        EXPECT_EQ(zp::Cartella_dati_da_rr(programma), c.cartella)
            << (c.contenuto ? c.contenuto->constData() : "(no file)");
        // The program folder may be given without its closing separator.
        EXPECT_EQ(zp::Cartella_dati_da_rr(programma.chopped(1)), c.cartella);
    }

    // A folder in the file's place: named, and the program folder.
    QFile::remove(rr);
    // Possible because the file left by the last row was just removed: a folder cannot be made
    // over an existing file of that name.
    QDir().mkdir(rr);
    // Created after the loop, so the count of one below belongs to the single call that follows.
    zp::test::MessaggiRegistrati messaggi;
    EXPECT_EQ(zp::Cartella_dati_da_rr(programma), programma);
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo(),
              (MessaggioRegistrato{zp::TestoNonFile(rr, zp::Voce::Cartella)
                                       + QStringLiteral(" I dati sono cercati nella cartella del programma."),
                                   48, QStringLiteral("Attenzione")}));
}

// The name depends first on the platform number, then on the major version and in some cases on
// the minor one.
TEST(Avvio, TheWindowsVersionNames)
{
    struct Caso {
        int32_t piattaforma, maggiore, minore;
        const char* nome;
    };
    // Platforms 0 and 3 give "Failed" whatever the version, while a known platform with an
    // unlisted version gives an empty name, as 1 with 4.90 or 2 with 10.0. The minor number
    // matters for 4.0 against 4.10 on platform 1, but 5.0 and 5.1 on platform 2 share a name, and
    // so do 6.0 and 6.3.
    const Caso casi[] = {
        {1, 4, 0, "Windows 95"},   {1, 4, 10, "Windows 98"},      {1, 4, 90, ""},
        {2, 3, 51, "Windows NT 3.51"}, {2, 4, 0, "Windows NT 4.0"}, {2, 5, 0, "Windows 2000"},
        {2, 5, 1, "Windows 2000"}, {2, 6, 0, "Vista"},            {2, 6, 3, "Vista"},
        {2, 10, 0, ""},            {0, 6, 1, "Failed"},           {3, 6, 1, "Failed"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(zp::Nome_versione_windows(c.piattaforma, c.maggiore, c.minore), QString::fromLatin1(c.nome))
            << c.piattaforma << " " << c.maggiore << "." << c.minore;
}

// A program folder in a temporary directory, the main window, and the end of
// the program intercepted.
class Caricamento : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window has to exist before a test loads it: Carica_MDIForm1 is given just the
        // program folder, yet its effects are checked on this object.
        principale = std::make_unique<zp::MDIForm1>();
        // Stores the exit code instead of letting the process end, so a test can go on and inspect
        // what a stopped start left behind. The lambda holds a pointer to the fixture and must be
        // taken out before the fixture is destroyed.
        zp::Imposta_fine_programma([this](int codice) { fine.push_back(codice); });
        // A fixed day keeps the expected texts and the folder name CU2015 independent of the day
        // on which the tests run.
        zp::ImpostaOggi(QDate(2015, 3, 9));
        // Default settings, so that values read or changed by an earlier test do not leak into
        // this one.
        zp::rec_param = zp::Parametri{};
        zp::arch_condo = 0;
    }
    // Undoes the replacements of SetUp and those of single tests for printers and fonts, which is
    // harmless where none was made. The registry is closed here, while its folder still exists.
    // The window is destroyed explicitly because the members go in reverse order of declaration,
    // and it would otherwise outlive the message recorder.
    void TearDown() override
    {
        zp::Imposta_fine_programma(nullptr);
        zp::Imposta_stampanti_di_prova(std::nullopt);
        zp::Imposta_caratteri_di_prova(std::nullopt);
        zp::ImpostaOggi(QDate());
        if (zp::arch_condo != 0)
            zp::ChiudiArchivio(zp::arch_condo);
        zp::arch_condo = 0;
        principale.reset();
    }

    // A start that cannot open the registry: the report of the failed open
    // first, then the message that the program cannot go on, and the end.
    void AvvioFermatoDalRegistro()
    {
        EXPECT_FALSE(zp::Carica_MDIForm1(programma));
        // Comparing the whole vector also proves that the end was asked for exactly once.
        EXPECT_EQ(fine, std::vector<int>{1});
        // At least two, not exactly two: other messages may come before the pair that matters. The
        // check also keeps the index conta() - 2 from going below zero.
        ASSERT_GE(messaggi.conta(), 2);
        EXPECT_EQ(messaggi.messaggi()[messaggi.conta() - 2].titolo,
                  QStringLiteral("Errore durante operazione sugli archivi"));
        EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{kNessunRegistro, 16, QString()}));
    }

    // Must stay ahead of programma, whose initializer reads the path from it.
    zp::test::TempDir dir;
    const QString programma = QString::fromStdString(dir.path());
    std::unique_ptr<zp::MDIForm1> principale;
    zp::test::MessaggiRegistrati messaggi;
    // The exit codes in the order they were requested; empty means that the program was not asked
    // to end.
    std::vector<int> fine;
};

// The plain first start: no "rr", no archives and an empty folder. It must go through without a
// message, which makes it the reference for the tests that plant something in the way.
TEST_F(Caricamento, AnEmptyProgramFolderGetsItsInitialArchivesAndStarts)
{
    ASSERT_TRUE(zp::Carica_MDIForm1(programma));
    EXPECT_TRUE(fine.empty());
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();

    EXPECT_EQ(zp::cartella_dati, programma);
    for (const char* archivio : {"condo", "param", "gg", "modulo"})
        EXPECT_TRUE(QFileInfo::exists(programma + QString::fromLatin1(archivio) + QStringLiteral(".ISM"))) << archivio;
    for (const char* sotto : {"Temp", "Verbali", "ImmaginiModuli", "Lettere", "CU2015", "CU2015/Dati"})
        EXPECT_TRUE(QFileInfo(programma + QString::fromLatin1(sotto)).isDir()) << sotto;
    // Zero means that no registry is open, so a successful start leaves the archive open and
    // TearDown closes it.
    EXPECT_NE(zp::arch_condo, 0);

    EXPECT_EQ(zp::data_oggi, QStringLiteral("09/03/2015"));
    // The year of the fixed date is already filled in, leaving day and month to be typed.
    EXPECT_EQ(zp::maschera_data, QStringLiteral("__/__/2015"));
    EXPECT_EQ(zp::inizio_anno, QStringLiteral("01/01/2015"));
    EXPECT_EQ(zp::utente, QStringLiteral("amministratore"));
    EXPECT_DOUBLE_EQ(zp::cambio_lire_euro, 1936.27);
    EXPECT_EQ(zp::versione_windows, QStringLiteral("Vista"));
    EXPECT_EQ(zp::File_guida(), programma + QStringLiteral("condo.chm"));
    EXPECT_EQ(zp::nomi_mesi[1], QStringLiteral("Gennaio"));
    EXPECT_EQ(zp::nomi_mesi[12], QStringLiteral("Dicembre"));
    // Months are counted from 1, so the entries before January and after December exist but stay
    // empty.
    EXPECT_TRUE(zp::nomi_mesi[0].isEmpty());
    EXPECT_TRUE(zp::nomi_mesi[13].isEmpty());

    // The print values of the initial settings.
    EXPECT_EQ(zp::carattere_stampa, QStringLiteral("Courier New"));
    // Compared with the record just loaded rather than with literals, so the check holds if the
    // initial settings change.
    EXPECT_EQ(zp::dimensione_carattere, zp::rec_param.dimensione);
    EXPECT_EQ(zp::righe_pagina, zp::rec_param.righe_per_pagina);
    EXPECT_EQ(zp::margine_alto, QStringLiteral("10mm"));
    EXPECT_EQ(zp::margine_sinistro, QStringLiteral("10mm"));
}

TEST_F(Caricamento, FilesOfTheProgramPlantedAsLinksAreNamedAndNothingIsWrittenThroughThem)
{
    // The operations' lock file, the log and the identity file of the data
    // folder made symbolic links by someone who can write the folder: to a
    // file outside it, or to one that does not exist.
    zp::test::TempDir fuori;
    const QString esterno = QString::fromStdString(fuori.path()) + QStringLiteral("esterno");
    ScriviFile(esterno, "di un altro");
    // Only the path is built and no file is made, so a link to it dangles. Opening such a link for
    // writing would create the target, which is what the last check of this test looks for.
    const QString mancante = QString::fromStdString(fuori.path()) + QStringLiteral("mancante");
    ASSERT_TRUE(QFile::link(esterno, programma + QStringLiteral("zeplano-operazioni.lck")));
    ASSERT_TRUE(QFile::link(mancante, programma + QStringLiteral("zeplano.log")));
    ASSERT_TRUE(QFile::link(esterno, programma + QStringLiteral("zeplano-vmx.id")));
    ASSERT_TRUE(zp::Carica_MDIForm1(programma));
    EXPECT_TRUE(fine.empty());
    // The three files are gathered in one message, and their order in the text is not the order in
    // which the links were planted above.
    const MessaggioRegistrato atteso{
        QStringLiteral("I file \"zeplano-operazioni.lck\", \"zeplano-vmx.id\", \"zeplano.log\" della cartella dei dati \"")
            + QDir::toNativeSeparators(QDir::cleanPath(programma))
            + QStringLiteral("\" sono collegamenti simbolici ad altri file: il programma non apre i suoi file attraverso "
                             "un collegamento, per non leggere né scrivere fuori della cartella, e le operazioni che ne "
                             "hanno bisogno non sono eseguite. Eliminare i collegamenti (o sostituirli con il file "
                             "vero, ad esempio da una copia della cartella) e ripetere l'operazione."),
        48, QStringLiteral("Attenzione")};
    // The whole list is compared, so a second message, for instance one for each link, would fail
    // the test.
    EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{atteso});
    // The start went on; nothing was written or made where the links point.
    EXPECT_TRUE(QFileInfo::exists(programma + QStringLiteral("condo.ISM")));
    // The outside file is the target of two of the links; unchanged content shows that neither was
    // used to write to it.
    QFile f(esterno);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("di un altro"));
    EXPECT_FALSE(QFileInfo::exists(mancante));
}

// The program's folders of the data folder planted as links, to a folder
// outside or to none: the start names each, makes nothing where they point
// and goes on; the other folders are made as before.
TEST_F(Caricamento, FoldersOfTheProgramPlantedAsLinksAreNamedAndNothingIsMadeThroughThem)
{
    zp::test::TempDir fuori;
    const QString esterna = QString::fromStdString(fuori.path()) + QStringLiteral("esterna");
    ASSERT_TRUE(QDir().mkpath(esterna));
    const QString mancante = QString::fromStdString(fuori.path()) + QStringLiteral("mancante");
    // Two links lead to an existing folder and one to nothing, since creating a folder goes wrong
    // differently in each case. Through CU2015 a start that followed the link would leave its
    // subfolder Dati in the outside folder.
    ASSERT_TRUE(QFile::link(esterna, programma + QStringLiteral("Temp")));
    ASSERT_TRUE(QFile::link(mancante, programma + QStringLiteral("Lettere")));
    ASSERT_TRUE(QFile::link(esterna, programma + QStringLiteral("CU2015")));
    ASSERT_TRUE(zp::Carica_MDIForm1(programma));
    EXPECT_TRUE(fine.empty());
    // One text for each refused folder, in the order of the start's own steps; they are joined by
    // a carriage return into a single message.
    const QStringList nominati = {zp::TestoCollegamentoRifiutato(programma + QStringLiteral("Temp")),
                                  zp::TestoCollegamentoRifiutato(programma + QStringLiteral("Lettere")),
                                  zp::TestoCollegamentoRifiutato(programma + QStringLiteral("CU2015"))};
    EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{
                                       {nominati.join(QChar(13)), 48, QStringLiteral("Attenzione")}}));
    // Hidden entries are listed too, so a dot file made through a link would not go unnoticed.
    EXPECT_EQ(QDir(esterna).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_FALSE(QFileInfo::exists(mancante));
    for (const char* sotto : {"Verbali", "ImmaginiModuli"})
        EXPECT_TRUE(QFileInfo(programma + QString::fromLatin1(sotto)).isDir()) << sotto;
    EXPECT_TRUE(QFileInfo::exists(programma + QStringLiteral("condo.ISM")));
}

TEST_F(Caricamento, RrNamingAnotherFolderMovesTheDataThere)
{
    zp::test::TempDir dati;
    const QString cartella = QString::fromStdString(dati.path());
    // The archives have to be in place first, so that the start finds a registry to open in the
    // folder named by "rr".
    ASSERT_TRUE(zp::PreparaArchiviIniziali(cartella)); // the data already there
    ScriviFile(programma + QStringLiteral("rr"), (cartella + QStringLiteral("\r\n")).toUtf8());

    ASSERT_TRUE(zp::Carica_MDIForm1(programma));
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(zp::cartella_dati, cartella);
    EXPECT_NE(zp::arch_condo, 0);
    EXPECT_TRUE(QFileInfo(cartella + QStringLiteral("Temp")).isDir());
    // With the data elsewhere the program folder must stay as it was: neither archives nor working
    // folders are made in it.
    EXPECT_FALSE(QFileInfo::exists(programma + QStringLiteral("condo.ISM")));
    EXPECT_FALSE(QFileInfo::exists(programma + QStringLiteral("Temp")));
}

// A data folder named by "rr" that holds something but no registry (a
// share that lost its archives, a folder of other files named by mistake)
// is not filled with an empty set of archives: the failed open is
// reported, the program says it cannot go on and ends, and nothing is
// written there. (An empty one is a new shared folder: the first start.)
TEST_F(Caricamento, RrNamingAFolderWithoutItsArchivesEndsTheProgramWritingNothingThere)
{
    // Three ways of not being empty: an ordinary file, a hidden one that a plain listing would
    // miss, and a file with an archive's extension that is not the registry.
    const char* const contenuti[] = {"appunti.txt", ".nascosto", "00101ges.ISM"};
    for (const char* contenuto : contenuti) {
        SCOPED_TRACE(contenuto);
        // All passes run in one fixture, so the records of the pass before must be cleared or its
        // exit code would be counted again.
        fine.clear();
        messaggi.azzera();
        zp::test::TempDir dati;
        const QString cartella = QString::fromStdString(dati.path());
        ScriviFile(cartella + QString::fromLatin1(contenuto), "di qualcuno");
        ScriviFile(programma + QStringLiteral("rr"), (cartella + QStringLiteral("\r\n")).toUtf8());

        AvvioFermatoDalRegistro();
        // The planted file must still be the sole entry, hidden ones included; the check after it
        // shows that the start did not fall back on filling the program folder either.
        EXPECT_EQ(QDir(cartella).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QString::fromLatin1(contenuto)});
        EXPECT_FALSE(QFileInfo::exists(programma + QStringLiteral("condo.ISM")));
    }
}

// A data folder with the sticky bit, where no user may replace another's
// files (the program's own folder, or one named by "rr" that holds the
// data): the start tells it once, in words, and goes on.
TEST_F(Caricamento, AStickyDataFolderIsToldOnceAtTheStart)
{
    for (const bool con_rr : {false, true}) {
        SCOPED_TRACE(con_rr ? "named by rr" : "the program folder");
        fine.clear();
        messaggi.azzera();
        zp::test::TempDir altra;
        const QString cartella = con_rr ? QString::fromStdString(altra.path()) : programma;
        // The second pass writes its own "rr"; removing it first makes the first pass use the
        // program folder.
        QFile::remove(programma + QStringLiteral("rr"));
        if (con_rr) {
            ASSERT_TRUE(zp::PreparaArchiviIniziali(cartella));
            ScriviFile(programma + QStringLiteral("rr"), (cartella + QStringLiteral("\r\n")).toUtf8());
        }
        // The leading 1 of 01777 is the sticky bit, and the rest gives full access to everybody.
        // The plain 0700 is put back at the end of the pass.
        ASSERT_EQ(::chmod(QFile::encodeName(cartella).constData(), 01777), 0);
        // The first pass leaves its registry open. It has to be closed before the next load stores
        // another handle in the same global, or the first one would be lost.
        if (zp::arch_condo != 0)
            zp::ChiudiArchivio(zp::arch_condo);
        zp::arch_condo = 0;

        ASSERT_TRUE(zp::Carica_MDIForm1(programma));
        EXPECT_TRUE(fine.empty());
        ASSERT_EQ(messaggi.conta(), 1) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
        const MessaggioRegistrato detto = messaggi.ultimo();
        EXPECT_EQ(detto.titolo, QStringLiteral("Attenzione"));
        EXPECT_EQ(detto.stile, 48);
        // The beginning and two fragments of the remedy are matched instead of the whole text, so
        // the wording between them may change without touching this test.
        EXPECT_TRUE(detto.testo.startsWith(QStringLiteral("La cartella dei dati \"")
                                           + QDir::toNativeSeparators(QDir::cleanPath(cartella))
                                           + QStringLiteral("\" ha il permesso speciale \"sticky\"")))
            << detto.testo.toStdString();
        EXPECT_TRUE(detto.testo.contains(QStringLiteral("chmod -t"))) << detto.testo.toStdString();
        EXPECT_TRUE(detto.testo.contains(QStringLiteral("2770"))) << detto.testo.toStdString();
        EXPECT_NE(zp::arch_condo, 0);
        ::chmod(QFile::encodeName(cartella).constData(), 0700);
    }
}

// Only the first start fills the program folder: one that already holds
// archives of the program but has lost its registry is not refilled.
TEST_F(Caricamento, AProgramFolderThatLostItsRegistryIsNotRefilled)
{
    // Makes the full set of archives, then takes away the three files of the registry alone. The
    // other archives left behind are what tells this folder from a new one.
    ASSERT_TRUE(zp::PreparaArchiviIniziali(programma));
    for (const char* estensione : {".ISM", ".ISD", ".ISF"})
        QFile::remove(programma + QStringLiteral("condo") + QLatin1String(estensione));

    AvvioFermatoDalRegistro();
    EXPECT_FALSE(QFileInfo::exists(programma + QStringLiteral("condo.ISM")));
}

TEST_F(Caricamento, AFolderThatCannotBeReachedEndsTheProgramWithoutCreatingIt)
{
    // Two levels are missing, "server" and the folder inside it. The text goes into "rr" without a
    // line end, which the reading accepts.
    const QString irraggiungibile = programma + QStringLiteral("server/zeplano/");
    ScriviFile(programma + QStringLiteral("rr"), irraggiungibile.toUtf8());

    EXPECT_FALSE(zp::Carica_MDIForm1(programma));
    EXPECT_EQ(fine, std::vector<int>{1});
    // The number of messages is left open here; what counts is that the last one is the refusal to
    // go on.
    ASSERT_FALSE(messaggi.vuoto());
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{kNessunRegistro, 16, QString()}));
    EXPECT_FALSE(QFileInfo::exists(irraggiungibile));
}

// A first start on a folder that holds nothing of the program's but a file
// another user put at the name of an initial archive (its own, or not an
// archive at all): one message names the file and what to do, the program
// ends, and neither that file nor anything else is written there.
TEST_F(Caricamento, AFirstStartOnAnotherUsersInitialArchiveNamesItAndEnds)
{
    struct Caso {
        bool con_rr;
        const char* file;
        mode_t modo;
    };
    // Both the registry and the settings archive are tried, in the program folder and in a folder
    // named by "rr". The modes vary between a file its owner alone can read and one that others
    // can read too.
    const Caso casi[] = {{false, "condo.ISM", 0600}, {false, "param.ISM", 0600}, {true, "condo.ISM", 0644},
                         {true, "param.ISM", 0600}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.con_rr ? "named by rr: " : "the program folder: ") + c.file);
        fine.clear();
        messaggi.azzera();
        zp::test::TempDir altra;
        const QString cartella = c.con_rr ? QString::fromStdString(altra.path()) : programma;
        QFile::remove(programma + QStringLiteral("rr"));
        if (c.con_rr)
            ScriviFile(programma + QStringLiteral("rr"), (cartella + QStringLiteral("\r\n")).toUtf8());
        const QString percorso = cartella + QLatin1String(c.file);
        ScriviFile(percorso, "di un altro utente");
        ASSERT_EQ(::chmod(QFile::encodeName(percorso).constData(), c.modo), 0);
        // Giving a file away needs root. Run as another user, the test keeps its own file there,
        // and the rows then cover a file that is simply not an archive.
        if (::geteuid() == 0)
            ASSERT_EQ(::chown(QFile::encodeName(percorso).constData(), 12345, 12345), 0);

        EXPECT_FALSE(zp::Carica_MDIForm1(programma));
        EXPECT_EQ(fine, std::vector<int>{1});
        const QString nome = QLatin1String(c.file);
        // Just this message is expected, without the report of a failed open that comes before the
        // end in the registry tests. Both arguments are passed in one call to arg, so a percent
        // sign in the folder's path would not be taken for a placeholder.
        EXPECT_EQ(messaggi.messaggi(),
                  (std::vector<MessaggioRegistrato>{
                      {QStringLiteral("Al posto del file \"%1\" della cartella dei dati \"%2\" c'è un file che il "
                                      "programma non ha creato (un altro nome di un file che si trova anche altrove, "
                                      "oppure un file messo lì da altri): il programma non lo scrive e non ne cambia "
                                      "il proprietario né i permessi, per non modificare un file che non è suo. Finché "
                                      "è lì il programma non può preparare i suoi archivi iniziali, e sarà chiuso. "
                                      "Eliminare \"%1\" dalla cartella dei dati (o spostarlo altrove) e avviare di "
                                      "nuovo il programma: gli archivi iniziali saranno creati.")
                           .arg(nome, QDir::toNativeSeparators(QDir::cleanPath(cartella))),
                       16, QString()}}));
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("di un altro utente"));
        // The planted file is skipped, being there by design; the other initial archives must be
        // absent, even when the obstacle is not the first of them.
        for (const char* archivio : {"condo.ISM", "param.ISM", "gg.ISM", "modulo.ISM"})
            if (nome != QLatin1String(archivio))
                EXPECT_FALSE(QFileInfo::exists(cartella + QLatin1String(archivio))) << archivio;
        EXPECT_FALSE(QFileInfo::exists(cartella + QStringLiteral("Temp")));
        // The first two rows use the same program folder, so a condo.ISM left behind would spoil
        // the row that plants param.ISM.
        QFile::remove(percorso);
    }
}

TEST_F(Caricamento, ADamagedRegistryIsReportedAndEndsTheProgram)
{
    // A file of the right name with 4096 equal bytes: it can be found but not opened as an
    // archive. The size is compared afterwards to see that the start did not rebuild it.
    ScriviFile(programma + QStringLiteral("condo.ISM"), QByteArray(4096, 'x'));

    AvvioFermatoDalRegistro();
    // The damaged file is left as it was, and no later step ran.
    EXPECT_EQ(QFileInfo(programma + QStringLiteral("condo.ISM")).size(), 4096);
    EXPECT_FALSE(QFileInfo::exists(programma + QStringLiteral("Temp")));
}

TEST_F(Caricamento, WithoutAnyPrinterTheProgramEnds)
{
    // An empty list stands for a machine without printers, which differs from std::nullopt, the
    // value TearDown passes to withdraw the replacement.
    zp::Imposta_stampanti_di_prova(QStringList());

    EXPECT_FALSE(zp::Carica_MDIForm1(programma));
    EXPECT_EQ(fine, std::vector<int>{1});
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{kNessunaStampante, 16, QString()}));
}

TEST_F(Caricamento, TheSettingsRecordReachesTheMainWindowAndThePrintValues)
{
    ASSERT_TRUE(zp::PreparaArchiviIniziali(programma));
    zp::Parametri p;
    // The initial record is read first and then changed, so the fields not set below keep valid
    // values when it is written back under the same key.
    ASSERT_TRUE(zp::test::LeggiRecord(programma + QStringLiteral("param"), "1", p));
    p.mostra_barra_stato = 0;
    p.stile_sfondo = 2;
    // Zero is not kept: the load replaces it with 30, as checked on rec_param below.
    p.riserva44 = 0;
    p.dimensione = 12;
    p.righe_per_pagina = 58;
    p.margine_sup_mm = 12.5;
    // Below one millimetre the text has no zero before the point: 0.5 gives ".5mm", while 12.5
    // gives "12.5mm".
    p.margine_sin_mm = 0.5;
    p.carattere = "Liberation Mono";
    zp::test::ScriviRecord(programma + QStringLiteral("param"), "1", p);

    ASSERT_TRUE(zp::Carica_MDIForm1(programma));
    // The window is not shown in this test, so isVisible() would be false whatever the setting.
    // isVisibleTo tells whether the panel would appear if its window were shown.
    EXPECT_FALSE(principale->XPPanel3()->isVisibleTo(principale.get()));
    EXPECT_FALSE(principale->PictureX()->pixmap().isNull());
    EXPECT_EQ(principale->PictureX()->pixmap().toImage(), principale->Picture3()->pixmap().toImage());
    EXPECT_EQ(zp::rec_param.riserva44, 30);
    EXPECT_EQ(zp::carattere_stampa, QStringLiteral("Liberation Mono"));
    EXPECT_EQ(zp::dimensione_carattere, 12);
    EXPECT_EQ(zp::righe_pagina, 58);
    EXPECT_EQ(zp::margine_alto, QStringLiteral("12.5mm"));
    EXPECT_EQ(zp::margine_sinistro, QStringLiteral(".5mm"));
    EXPECT_TRUE(messaggi.vuoto());
}

// The built-in picture behind the child windows is the shading of Picture1
// stretched from the top of the area down the screen's height, one colour
// a row; without it, the colour of the settings; the settings saved again
// switch from one to the other.
TEST_F(Caricamento, TheBackgroundBehindTheChildWindowsFollowsTheSettings)
{
    ASSERT_TRUE(zp::Carica_MDIForm1(programma));
    ASSERT_EQ(zp::rec_param.usa_immagine_sfondo, 1);
    // Taller than the screen: the whole picture stretched over the area.
    principale->resize(700, 1000);
    principale->show();
    QApplication::processEvents();
    QWidget* area = principale->AreaFinestre()->viewport();
    ASSERT_GT(area->height(), area->screen()->virtualSize().height());
    const QImage immagine = principale->Picture1()->pixmap().toImage();
    auto riga = [&immagine](int y) { return immagine.pixelColor(0, y).rgb(); };
    // If the picture had one colour from top to bottom, the comparisons of the first and last row
    // would prove little.
    ASSERT_NE(riga(0), riga(immagine.height() - 1));

    // Kept until the end of the test, where the restored background must match it pixel for pixel.
    const QImage sfumatura = area->grab().toImage();
    // Each row is compared with its own first pixel at every 37th column, enough to see a shading
    // that runs sideways without reading the whole image.
    for (int y = 0; y < sfumatura.height(); ++y)
        for (int x = 1; x < sfumatura.width(); x += 37)
            ASSERT_EQ(sfumatura.pixelColor(x, y).rgb(), sfumatura.pixelColor(0, y).rgb()) << x << "," << y;
    EXPECT_EQ(sfumatura.pixelColor(0, 0).rgb(), riga(0));
    EXPECT_EQ(sfumatura.pixelColor(0, sfumatura.height() - 1).rgb(), riga(immagine.height() - 1));
    // Lighter at the top, darker down the area, row after row.
    for (int y = 1; y < sfumatura.height(); ++y)
        ASSERT_LE(qGray(sfumatura.pixelColor(0, y).rgb()), qGray(sfumatura.pixelColor(0, y - 1).rgb())) << y;

    // Works on a copy, so that the new look comes from the argument of Applica_aspetto and not
    // from a change the test made to the global record.
    zp::Parametri p = zp::rec_param;
    p.usa_immagine_sfondo = 0;
    // Red is in the lowest byte, then green, then blue: 48 + 256 * 96 + 65536 * 144 = 9461808,
    // which must come out as QColor(0x30, 0x60, 0x90).
    p.colore_sfondo = 0x30 + 256 * 0x60 + 65536 * 0x90;
    zp::Applica_aspetto(p);
    QApplication::processEvents();
    const QImage colore = area->grab().toImage();
    for (int y = 0; y < colore.height(); y += 13)
        for (int x = 0; x < colore.width(); x += 29)
            ASSERT_EQ(colore.pixelColor(x, y), QColor(0x30, 0x60, 0x90)) << x << "," << y;

    p.usa_immagine_sfondo = 1;
    zp::Applica_aspetto(p);
    QApplication::processEvents();
    // Equality with the first capture shows that the plain colour leaves no trace once the picture
    // is switched on again.
    EXPECT_EQ(area->grab().toImage(), sfumatura);
}

// The toolbar of the main window looks as the style draws a toolbar of a
// main window: its shading and its lines, seen right of the buttons.
TEST_F(Caricamento, TheToolbarLooksAsTheStyleDrawsIt)
{
    principale->resize(900, 500);
    principale->show();
    // A reference window built from plain Qt parts, with the same width, icon size and button
    // size. The expected image thus comes from the style in use and not from a stored picture that
    // would depend on the platform.
    QMainWindow campione;
    auto* barra = new QToolBar(&campione);
    barra->setMovable(false);
    barra->setFloatable(false);
    barra->setIconSize(principale->Picture5()->iconSize());
    auto* pulsante = new QToolButton(barra);
    pulsante->setFixedSize(principale->Button(0)->size());
    barra->addWidget(pulsante);
    campione.addToolBar(Qt::TopToolBarArea, barra);
    campione.setCentralWidget(new QWidget(&campione));
    campione.resize(900, 500);
    campione.show();
    QApplication::processEvents();
    // The two images are compared by position, so bars of different size would make the result
    // meaningless; the test stops here in that case.
    ASSERT_EQ(barra->size(), principale->Picture5()->size());
    const QImage nostra = principale->Picture5()->grab().toImage();
    const QImage attesa = barra->grab().toImage();
    // The rightmost 300 pixels, beyond the buttons, whose icons the reference bar does not have.
    // With a bar 900 wide the strip starts at x = 600.
    const QRect vuota(nostra.width() - 300, 0, 300, nostra.height());
    EXPECT_EQ(nostra.copy(vuota), attesa.copy(vuota));
    // Not a plain fill: the style's lines are there.
    EXPECT_NE(attesa.pixelColor(vuota.left(), 0), attesa.pixelColor(vuota.left(), attesa.height() / 2));
}

// A menu bar too narrow for its menus shows the arrows of its extension
// button.
TEST_F(Caricamento, AMenuBarTooNarrowShowsTheArrowsOfItsExtensionButton)
{
    principale->resize(160, 500);
    principale->show();
    QApplication::processEvents();
    // The name is one that Qt gives internally to the button. If Qt changed it, the search would
    // return null, and the assertion stops the test before the pointer is used.
    auto* estensione = principale->Menu1()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(estensione, nullptr);
    EXPECT_TRUE(estensione->isVisible());
    const QImage frecce = estensione->icon().pixmap(16, 16).toImage();
    // Counts the pixels that are more than half opaque; each comparison adds 0 or 1. A blank or
    // missing icon would leave the sum at 0, while the arrows must exceed 8.
    int disegnati = 0;
    for (int y = 0; y < frecce.height(); ++y)
        for (int x = 0; x < frecce.width(); ++x)
            disegnati += qAlpha(frecce.pixel(x, y)) > 128;
    EXPECT_GT(disegnati, 8);
}

TEST_F(Caricamento, WithoutTheSettingsArchiveEachStepIsReportedAndTheStartGoesOn)
{
    // Set by hand because this test skips Carica_MDIForm1 and calls the reading of the settings
    // directly, on a folder without any archive.
    zp::cartella_dati = programma;
    zp::Leggi_parametri_avvio();
    QList<QString> report;
    // Keeps the reports of archive operations and drops their first line, up to the first carriage
    // return, so that the comparison rests on operation, archive and position. A failed open does
    // not cut the sequence short: the read and the close are still tried and reported, in that
    // order.
    for (const auto& m : messaggi.messaggi())
        if (m.titolo == QStringLiteral("Errore durante operazione sugli archivi"))
            report << m.testo.section(QChar(13), 1);
    EXPECT_EQ(report, (QList<QString>{QStringLiteral("Operazione: apertura file\rArchivio: parametri\rPosizione:  109"),
                                      QStringLiteral("Operazione: lettura dati\rArchivio: parametri\rPosizione:  110"),
                                      QStringLiteral("Operazione: chiusura file\rArchivio: parametri\rPosizione:  111")}));
    EXPECT_EQ(messaggi.messaggi().front().testo, QStringLiteral("ERRORE DOS"));
}

TEST_F(Caricamento, TheFontCheck)
{
    struct Caso {
        QStringList caratteri;
        QString configurato;
        QString risultato;
        bool avviso;
    };
    // An installed font is kept, and a missing one gives way to Courier New if that is there.
    // Names are compared by case, so "verdana" does not satisfy "Verdana". With neither font
    // present the configured name stays as it is, even if empty, and the user is warned.
    const Caso casi[] = {
        {{"Arial", "Courier New", "Verdana"}, "Verdana", "Verdana", false},
        {{"Arial", "Courier New"}, "Verdana", "Courier New", false},
        {{"Arial", "Courier New", "verdana"}, "Verdana", "Courier New", false},
        {{"Arial", "Verdana"}, "Tahoma", "Tahoma", true},
        {{"Arial"}, "", "", true},
        {{}, "Courier New", "Courier New", true},
    };
    for (const Caso& c : casi) {
        messaggi.azzera();
        zp::Imposta_caratteri_di_prova(c.caratteri);
        // The global is both input and result: the check reads the configured name from it and
        // leaves the chosen one there.
        zp::carattere_stampa = c.configurato;
        // True is expected in the rows with a warning too: a missing font does not stop the
        // program, as the empty list of exit codes confirms after the loop.
        EXPECT_TRUE(zp::Controllo_stampante());
        EXPECT_EQ(zp::carattere_stampa, c.risultato) << c.configurato.toStdString();
        if (c.avviso) {
            ASSERT_EQ(messaggi.conta(), 1) << c.configurato.toStdString();
            EXPECT_EQ(messaggi.ultimo(),
                      (MessaggioRegistrato{QStringLiteral("Prima di effettuare una stampa selezionare il carattere di "
                                                          "stampa"),
                                           64, QStringLiteral("ATTENZIONE")}));
        } else {
            EXPECT_TRUE(messaggi.vuoto()) << c.configurato.toStdString();
        }
    }
    EXPECT_TRUE(fine.empty());
}

} // namespace
