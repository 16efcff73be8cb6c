// The toolbar, the condominium label and the exit with its backup reminder.
#include "Supporto.h"

#include "mainwindow/BarraMenu.h"
#include "mainwindow/Uscita.h"
#include "platform/FileSpeciali.h"
#include "platform/ScritturaFile.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/FileRR.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "support/ClicFinestra.h"
#include "support/LimiteFile.h"
#include "support/TestSupport.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QAction>
#include <QToolButton>
#include <functional>
#include <optional>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zp {
namespace {

using test::ConFinestraPrincipale;

// These texts are compared whole with what the exit shows, accents included, so a change of
// wording in the program has to be made here as well.
const QString domandaFinestre = QStringLiteral("Le finestre non risultano tutte chiuse. Terminare Zeplano");
const QString maiEffettuato = QStringLiteral("Il backup degli archivi non è stato mai effettuato. Effettuarlo ora?");

// The date goes in as the text it is given, never reformatted: "1/2/2024" is expected in the
// question without leading zeros.
QString UltimoBackup(const QString& data)
{
    return QStringLiteral("L'ultimo backup degli archivi è stato effettuato il ") + data + QStringLiteral(". Effettuarlo ora?");
}

// Opening with WriteOnly empties an existing file, and the file is closed when f goes out of
// scope. A failed ASSERT leaves this helper only: the calling test is marked failed but goes on.
void Scrivi(const QString& percorso, const QByteArray& contenuto)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenuto);
}

// A file that cannot be opened gives "<mancante>" instead of an empty array, so a comparison tells
// a missing file from an empty one.
QByteArray Leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<mancante>");
}

// Fixture that runs the exit without ending the test process: closing the archives and ending the
// program are replaced by two counters, while the date, the codes and the records the exit works
// on are globals set to known values before each test.
class Uscita : public ConFinestraPrincipale {
protected:
    void SetUp() override
    {
        ConFinestraPrincipale::SetUp();
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio = "001";
        codice_gestione = "01";
        // A fixed today turns the ages into constants: against the 7 days set below, a backup of
        // 08/03/2024 is 7 days old and due, one of 14/03/2024 is 1 day old and not due.
        data_oggi = "15/03/2024";
        rec_condo.descrizione = "Condominio Città Giardino";
        rec_param.giorni_backup = 7;
        CollegamentiUscita c;
        // Both lambdas hold the address of this fixture, so they must not stay installed after it
        // is gone; TearDown replaces them.
        c.chiudiArchivi = [this] { ++chiusure; };
        c.terminaProgramma = [this] { ++terminazioni; };
        ImpostaCollegamentiUscita(c);
    }

    // Undoes SetUp in reverse order, with the base class last. The hooks and the two records
    // outlive the fixture, so they are put back to empty values for whatever test runs next.
    void TearDown() override
    {
        ImpostaCollegamentiUscita({});
        rec_condo = DatiCondominio{};
        rec_param = Parametri{};
        ConFinestraPrincipale::TearDown();
    }

    // The bytes are written as given, so each caller supplies its own CR LF. The path is worked
    // out at the call: a test that changes the codes or the data folder must do so first.
    void BackupDel(const QByteArray& contenuto) { Scrivi(File_data_backup(), contenuto); }

    // Gives the texts of the boxes shown so far, in order; comparing the whole list checks their
    // number and their sequence at once.
    QStringList Testi() const
    {
        QStringList t;
        for (const auto& b : boxes)
            t << b.testo;
        return t;
    }

    test::TempDir dir;
    // The counters run for the whole test and are not touched by boxes.clear(), so a test with two
    // completed exits expects 2 unless it resets them.
    int chiusure = 0;
    int terminazioni = 0;
};

// The date file carries both codes, 001 and 02 giving "00102BK.DAT", so each period has its own;
// "www" carries none and is shared by the whole data folder. The names are appended directly, so
// the folder must end with a separator.
TEST_F(Uscita, FilesOfThePeriod)
{
    codice_gestione = "02";
    EXPECT_EQ(File_data_backup(), cartella_dati + "00102BK.DAT");
    EXPECT_EQ(File_ultimo_condominio(), cartella_dati + "www");
}

// The question is due when the days from the date in the file to today reach the setting. A date
// to come counts as negative: 20/03/2024 is -5 days, below a setting of 0 but equal to one of -5.
// From 15/03/2023 there are 366 days, enough for 365. Only the first value of the line counts,
// without leading space and quotes; a missing, empty or impossible date is treated as no backup.
TEST_F(Uscita, BackupReminderByAgeOfTheLastBackup)
{
    struct Caso {
        std::optional<QByteArray> file; // nullopt: no backup-date file
        int16_t giorni;
        std::optional<QString> domanda; // nullopt: no question
    };
    const Caso casi[] = {
        {QByteArray("08/03/2024\r\n"), 7, UltimoBackup("08/03/2024")},     // 7 days
        {QByteArray("09/03/2024\r\n"), 7, std::nullopt},                   // 6 days
        {QByteArray("15/03/2024\r\n"), 0, UltimoBackup("15/03/2024")},     // same day, setting 0
        {QByteArray("15/03/2024\r\n"), 1, std::nullopt},
        {QByteArray("20/03/2024\r\n"), 0, std::nullopt},                   // a date to come
        {QByteArray("20/03/2024\r\n"), -5, UltimoBackup("20/03/2024")},
        {QByteArray("15/03/2023\r\n"), 365, UltimoBackup("15/03/2023")},   // across a leap day
        {QByteArray(" \"1/2/2024\",x\r\n"), 30, UltimoBackup("1/2/2024")}, // value as read
        {std::nullopt, 7, maiEffettuato},
        {QByteArray(""), 7, maiEffettuato},
        {QByteArray("ieri\r\n"), 7, maiEffettuato},
        {QByteArray("31/02/2024\r\n"), 7, maiEffettuato},
    };
    for (const Caso& c : casi) {
        // Without this the case with no file would read the date left by the case before it.
        QFile::remove(File_data_backup());
        if (c.file)
            BackupDel(*c.file);
        rec_param.giorni_backup = c.giorni;
        boxes.clear();
        // Set to 1 beforehand so that the 0 expected below shows that the reminder itself clears
        // it, even when it asks nothing.
        backup_in_uscita = 1;
        Avviso_backup();
        SCOPED_TRACE(c.file ? c.file->toStdString() : std::string("<nessun file>"));
        EXPECT_EQ(backup_in_uscita, 0); // every question answered No
        if (!c.domanda) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        // Has to stop the test on failure, because the lines below index the first box.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].testo, *c.domanda);
        EXPECT_EQ(boxes[0].stile, 36);
        EXPECT_EQ(boxes[0].titolo, QStringLiteral("Attenzione"));
    }
}

// The backup is 74 days old against a setting of 7, so the reminder is due and its question is
// asked.
TEST_F(Uscita, ReminderMaximisesTheMainWindow)
{
    BackupDel("01/01/2024\r\n");
    Avviso_backup();
    EXPECT_TRUE(principale->isMaximized());
}

// A backup was just made, and at the name of its date file stands a link
// (to a file holding today's date), a folder or a socket: one question
// names what stands there and asks whether to make the backup, never that
// no backup was ever made. Yes opens the backup window.
TEST_F(Uscita, ADateFileThatIsNoFileIsNamedInTheOneQuestion)
{
    RegistraDialogo("BACK1");
    // The link's target holds today's date. Were the link followed, the age would be 0 days
    // against 7 and no question would come, so the expected question shows that the link is not
    // read through.
    const QString altrove = QString::fromStdString(dir.path()) + QStringLiteral("altrove/");
    ASSERT_TRUE(QDir().mkpath(altrove));
    Scrivi(altrove + QStringLiteral("data"), "15/03/2024\r\n");
    struct Caso {
        const char* nome;
        Voce voce;
        // Returns void because the ASSERT macros used in the lambdas can only return from a void
        // function.
        std::function<void(const QString&)> metti;
    };
    const Caso casi[] = {
        {"a link to a date of today", Voce::Collegamento,
         [&](const QString& p) { ASSERT_TRUE(QFile::link(altrove + QStringLiteral("data"), p)); }},
        {"a folder", Voce::Cartella, [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); }},
        {"a socket", Voce::Socket,
         [](const QString& p) {
             const QByteArray n = QFile::encodeName(p);
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_GE(fd, 0);
             sockaddr_un a{};
             a.sun_family = AF_UNIX;
             // Strictly less, so that at least one zero byte of the cleared structure is left
             // after the copied path to end it.
             ASSERT_LT(static_cast<size_t>(n.size()), sizeof a.sun_path);
             std::copy(n.begin(), n.end(), a.sun_path);
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
             ::close(fd);
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Two removals are needed because the previous case may have left different things: the
        // first clears a folder with its contents, the second a link, without touching its target,
        // or a socket.
        QDir(File_data_backup()).removeRecursively();
        QFile::remove(File_data_backup());
        // A failed ASSERT inside the lambda would leave only the lambda; this wrapper stops the
        // test too.
        ASSERT_NO_FATAL_FAILURE(c.metti(File_data_backup()));
        // 7 answers No and 6 answers Yes. Only the second opens the backup window, so each case
        // adds one creation and the total after the cases is 1, 2 and 3, which is what the pointer
        // difference plus one works out below.
        for (const int16_t risposta : {7, 6}) {
            boxes.clear();
            risposte = {risposta};
            backup_in_uscita = 0;
            Avviso_backup();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].testo, TestoNonFile(File_data_backup(), c.voce) +
                                          QStringLiteral(" La data dell'ultimo backup degli archivi non si può "
                                                         "leggere. Effettuare ora il backup?"));
            EXPECT_EQ(boxes[0].stile, 36);
            EXPECT_EQ(boxes[0].titolo, QStringLiteral("Attenzione"));
            EXPECT_EQ(backup_in_uscita, risposta == 6 ? 1 : 0);
        }
        // Yes ran the backup window, modally.
        EXPECT_EQ(osservazioni["BACK1"].creazioni, &c - casi + 1);
        EXPECT_TRUE(osservazioni["BACK1"].modale);
    }
}

TEST_F(Uscita, OnlyTheMainWindowOpenEndsWithoutTheQuestion)
{
    // One day old against a setting of 7, so no reminder is due and the empty list of boxes is
    // down to the windows alone.
    BackupDel("14/03/2024\r\n");
    // Longer on purpose: 34 bytes against the 27 of the new line. Writing over it without cutting
    // the file would leave 7 old bytes at the end and fail the comparison below.
    Scrivi(File_ultimo_condominio(), "Condominio precedente piu' lungo\r\n");
    EXPECT_TRUE(Esci());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(chiusure, 1);
    EXPECT_EQ(terminazioni, 1);
    // The description unchanged, one line, CR LF, the earlier content gone;
    // "à" is the one byte 0xE0 of the single-byte code page.
    EXPECT_EQ(Leggi(File_ultimo_condominio()), QByteArray("Condominio Citt\xE0 Giardino\r\n"));
}

// The condominium in use, live in the registry, is reminded of; deleted on
// another workstation since it was chosen (its record free), the exit asks
// nothing of a backup of it and ends.
TEST_F(Uscita, NoReminderForACondominiumDeletedMeanwhile)
{
    ASSERT_TRUE(PreparaArchiviIniziali(cartella_dati));
    // The period in use has its archives in the folder.
    ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("ges")), QStringLiteral("ges")), 0);
    Apri_condo();
    ASSERT_EQ(stato_archivi, 0);
    DatiCondominio r{};
    r.codice_usato = 1;
    r.attivo = 1;
    r.descrizione = "Condominio Città Giardino";
    // The qualified name picks the archive function, not the helper of the same name above, which
    // writes a plain file.
    ASSERT_EQ(zp::Scrivi(arch_condo, QStringLiteral("001"), r, 0), 0);
    // No backup-date file is ever written in this test, so the reminder is due at both exits; the
    // silence of the second can come only from the changed record.
    risposte = {7};
    EXPECT_TRUE(Esci());
    EXPECT_EQ(Testi(), QStringList{maiEffettuato});

    // The same key is written again with attivo left at its default value, which makes the record
    // free.
    r = DatiCondominio{};
    r.codice_usato = 1;
    ASSERT_EQ(zp::Scrivi(arch_condo, QStringLiteral("001"), r, 0), 0);
    boxes.clear();
    EXPECT_TRUE(Esci());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(terminazioni, 2);
    // The hook for closing the archives only counts here, so neither exit has closed this one. The
    // handle is a global and is zeroed so that no later test finds a stale number.
    ChiudiArchivio(arch_condo);
    arch_condo = 0;
}

// Writes each description and reads it back through the reader of first values. A comma would end
// the value at "Via Roma" and leading spaces would be dropped, so those two descriptions are
// written between quotes; quotes inside a description do not cause this and stay as they are.
TEST_F(Uscita, WwwReadsBackAsTheDescription)
{
    struct Caso {
        const char* descrizione;
        const char* riga;
    };
    const Caso casi[] = {
        {"Condominio Città Giardino", "Condominio Citt\xE0 Giardino\r\n"},
        {"Città", "Citt\xE0\r\n"},
        {"Perché l'Età € 5", "Perch\xE9 l'Et\xE0 \x80 5\r\n"},
        {"Residence \"Le Querce\"", "Residence \"Le Querce\"\r\n"},
        {"Via Roma, 12", "\"Via Roma, 12\"\r\n"},
        {"  Parco dei Pini", "\"  Parco dei Pini\"\r\n"},
    };
    for (const Caso& c : casi) {
        rec_condo.descrizione = c.descrizione;
        // Called directly, without Esci, so no question comes between the cases; it writes "www"
        // and closes the archives, hence the six closings for six cases at the end.
        Chiusura_programma();
        EXPECT_EQ(Leggi(File_ultimo_condominio()), QByteArray(c.riga));
        QString letto;
        EXPECT_TRUE(LeggiPrimoValore(File_ultimo_condominio(), letto));
        EXPECT_EQ(letto, QString::fromUtf8(c.descrizione));
    }
    EXPECT_EQ(chiusure, 6);
}

TEST_F(Uscita, QuestionWithAnotherWindowOpen)
{
    RegistraProva("SUGGER9");
    MostraFinestra("SUGGER9", Apertura::FinestraPropria);
    BackupDel("14/03/2024\r\n");

    // No: everything stays as it is.
    risposte = {7};
    AzzeraBeep();
    EXPECT_FALSE(Esci());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].testo, domandaFinestre);
    EXPECT_EQ(boxes[0].stile, 292);
    EXPECT_TRUE(boxes[0].titolo.isEmpty());
    EXPECT_GE(ContaBeep(), 1);
    // The main window counts too: alone it gives 1, with SUGGER9 it gives 2, and the question is
    // asked.
    EXPECT_EQ(contatore1, 2);
    EXPECT_EQ(chiusure, 0);
    EXPECT_EQ(terminazioni, 0);
    // The refusal comes before any closing work, so "www" has not even been created.
    EXPECT_EQ(Leggi(File_ultimo_condominio()), QByteArray("<mancante>"));
    EXPECT_NE(Finestra("SUGGER9"), nullptr);

    // Yes: the reminder (not due here) and the end.
    boxes.clear();
    risposte = {6};
    EXPECT_TRUE(Esci());
    EXPECT_EQ(Testi(), QStringList{domandaFinestre});
    EXPECT_EQ(chiusure, 1);
    EXPECT_EQ(terminazioni, 1);
}

TEST_F(Uscita, QuestionThenReminderInThisOrder)
{
    RegistraProva("REGSPE");
    Esegui_comando("aj2");
    // Answers are used up in the order of the questions: 6 accepts leaving with a window open, 7
    // then declines the backup. Swapped, the first answer would stop the exit before the reminder.
    risposte = {6, 7};
    EXPECT_TRUE(Esci());
    EXPECT_EQ(Testi(), (QStringList{domandaFinestre, maiEffettuato}));
    EXPECT_EQ(terminazioni, 1);
}

TEST_F(Uscita, YesToAnOldBackupOpensTheBackupWindowModelessAndStaysOpen)
{
    RegistraProva("BACK1");
    // 14 days old against a setting of 7. Here a date is known, and Yes opens the window modeless;
    // with no date at all the same answer runs it modally, as the next test checks.
    BackupDel("01/03/2024\r\n");
    risposte = {6};
    EXPECT_FALSE(Esci());
    EXPECT_EQ(Testi(), QStringList{UltimoBackup("01/03/2024")});
    EXPECT_EQ(backup_in_uscita, 1);
    QWidget* back1 = Finestra("BACK1");
    ASSERT_NE(back1, nullptr);
    EXPECT_TRUE(back1->isWindow());
    EXPECT_FALSE(osservazioni["BACK1"].modale);
    EXPECT_FALSE(osservazioni["BACK1"].figlia);
    EXPECT_EQ(chiusure, 0);
    EXPECT_EQ(terminazioni, 0);

    // A further exit runs the whole sequence again, the question first.
    boxes.clear();
    // The backup window left open by the first exit now counts as an open window, which is why the
    // question on the windows comes before the reminder.
    risposte = {6, 7};
    EXPECT_TRUE(Esci());
    EXPECT_EQ(Testi(), (QStringList{domandaFinestre, UltimoBackup("01/03/2024")}));
    EXPECT_EQ(terminazioni, 1);
}

// With no date file the backup window runs modally inside the exit. Even though it is closed again
// by the time Esci returns, the exit is abandoned: the archives stay open and the user has to ask
// for the exit again.
TEST_F(Uscita, YesToANeverMadeBackupRunsTheBackupWindowModally)
{
    RegistraDialogo("BACK1");
    risposte = {6};
    EXPECT_FALSE(Esci());
    EXPECT_EQ(Testi(), QStringList{maiEffettuato});
    EXPECT_EQ(backup_in_uscita, 1);
    EXPECT_EQ(osservazioni["BACK1"].creazioni, 1);
    EXPECT_TRUE(osservazioni["BACK1"].modale);
    EXPECT_EQ(Finestra("BACK1"), nullptr); // closed before the exit returned
    EXPECT_EQ(chiusure, 0);
    EXPECT_EQ(terminazioni, 0);
}

// BACK1 is not registered here, so no window can open. The answer Yes alone sets backup_in_uscita
// and makes Esci return false, whatever becomes of the window.
TEST_F(Uscita, YesWithoutABackupWindowStillAbandonsTheExit)
{
    risposte = {6};
    EXPECT_FALSE(Esci());
    EXPECT_EQ(backup_in_uscita, 1);
    EXPECT_EQ(terminazioni, 0);
    EXPECT_EQ(Conta_finestre_visibili(), 1);
}

// A "www" that cannot be written is not told: the exit ends the program,
// and the file keeps its earlier content or stays missing.
TEST_F(Uscita, UnwritableWwwIsIgnoredAndTheProgramEnds)
{
    // This folder is never created, so the date file cannot be read and "www" cannot be written.
    // The first gives the question on a backup never made, answered No by default; the second must
    // show no box of its own.
    cartella_dati = QString::fromStdString(dir.path()) + "manca/";
    EXPECT_TRUE(Esci());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].testo, maiEffettuato);
    EXPECT_EQ(terminazioni, 1);
    EXPECT_FALSE(QFile::exists(File_ultimo_condominio()));
}

// A write cut short (a full disk) keeps the earlier file whole, silently,
// and the exit goes on.
TEST_F(Uscita, WwwCutShortKeepsTheEarlierOne)
{
    BackupDel("14/03/2024\r\n");
    Scrivi(File_ultimo_condominio(), "Vecchio\r\n");
    // With CR LF the line needs 3002 bytes, well over the limit of 1000 set below, so the write
    // fails part way.
    rec_condo.descrizione = std::string(3000, 'C');
    {
        test::LimiteFile limite(1000);
        ASSERT_TRUE(limite.ok());
        EXPECT_TRUE(Esci());
    }
    EXPECT_EQ(terminazioni, 1);
    EXPECT_EQ(Leggi(File_ultimo_condominio()), QByteArray("Vecchio\r\n"));
    EXPECT_TRUE(boxes.empty());
    // Hidden files are listed as well, so a partial or temporary file left beside "www" under a
    // name beginning the same way would be found.
    EXPECT_EQ(QDir(cartella_dati).entryList({QStringLiteral("www*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("www")});
}

// A "www" planted as a link, to a file outside the data folder or to none:
// nothing is written where it points, the link stays, the exit names it
// and goes on.
TEST_F(Uscita, AWwwLinkIsNotWrittenThroughAndIsNamed)
{
    // The second turn uses a link whose target does not exist: writing through it would create the
    // target, where in the first turn it would change the contents.
    for (const bool esiste : {true, false}) {
        SCOPED_TRACE(esiste);
        test::TempDir fuori;
        const QString bersaglio = QString::fromStdString(fuori.path()) + QStringLiteral("bersaglio");
        if (esiste)
            Scrivi(bersaglio, "di un altro\r\n");
        // Removes the entry itself and not what it points to, making room for the link of this
        // turn.
        QFile::remove(File_ultimo_condominio());
        ASSERT_TRUE(QFile::link(bersaglio, File_ultimo_condominio()));
        BackupDel("14/03/2024\r\n");
        boxes.clear();
        // Reset at each turn, so that the 1 below belongs to this exit alone.
        terminazioni = 0;
        EXPECT_TRUE(Esci());
        EXPECT_EQ(terminazioni, 1);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].testo, TestoFileNonScritto(File_ultimo_condominio(),
                                                      TestoCollegamentoRifiutato(File_ultimo_condominio())));
        EXPECT_EQ(QFileInfo::exists(bersaglio), esiste);
        if (esiste)
            EXPECT_EQ(Leggi(bersaglio), QByteArray("di un altro\r\n"));
        EXPECT_TRUE(QFileInfo(File_ultimo_condominio()).isSymLink());
        // Counts everything in the outside folder, hidden files too, so a file created there under
        // another name is noticed as well.
        EXPECT_EQ(QDir(QString::fromStdString(fuori.path())).entryList(QDir::Files | QDir::Hidden).size(),
                  esiste ? 1 : 0);
    }
}

TEST_F(Uscita, FailingArchiveCloseLeavesWwwAsItWas)
{
    BackupDel("14/03/2024\r\n");
    Scrivi(File_ultimo_condominio(), "Vecchio\r\n");
    CollegamentiUscita c;
    // The exit must absorb this exception and still end the program. As the archives are closed
    // before "www" is written, the failure skips the writing and the old line stays.
    c.chiudiArchivi = [] { throw std::runtime_error("chiusura"); };
    c.terminaProgramma = [this] { ++terminazioni; };
    ImpostaCollegamentiUscita(c);
    EXPECT_TRUE(Esci());
    EXPECT_EQ(terminazioni, 1);
    EXPECT_EQ(Leggi(File_ultimo_condominio()), QByteArray("Vecchio\r\n"));
}

TEST_F(Uscita, CloseBoxRunsTheExit)
{
    RegistraProva("AGENDA");
    Esegui_comando("v1");
    // Answered No: the close is refused and everything stays open.
    risposte = {7};
    // close() returns false after both answers in this test, so its result does not tell a refused
    // exit from a completed one; the counters do.
    EXPECT_FALSE(principale->close());
    EXPECT_EQ(Testi(), QStringList{domandaFinestre});
    EXPECT_TRUE(principale->isVisible());
    EXPECT_EQ(terminazioni, 0);

    // Answered Yes, no backup wanted: the program ends (the window itself
    // is left to the end of the program).
    boxes.clear();
    risposte = {6, 7};
    EXPECT_FALSE(principale->close());
    EXPECT_EQ(Testi(), (QStringList{domandaFinestre, maiEffettuato}));
    EXPECT_EQ(terminazioni, 1);
    EXPECT_EQ(chiusure, 1);
}

TEST_F(Uscita, ToolbarButtonsInOrder)
{
    QStringList suggerimenti;
    std::vector<int> indici;
    for (QToolButton* b : principale->Picture5()->findChildren<QToolButton*>("Button")) {
        suggerimenti << b->toolTip();
        indici.push_back(b->property("Index").toInt());
        EXPECT_FALSE(b->icon().isNull());
        // A button may carry a text as long as its style shows the icon alone.
        EXPECT_TRUE(b->text().isEmpty() || b->toolButtonStyle() == Qt::ToolButtonIconOnly);
        EXPECT_EQ(b->size(), QSize(33, 33));
    }
    EXPECT_EQ(suggerimenti, (QStringList{"Esci", "Disponi finestre", "Condominio", "Agenda", "Registrazione spese",
                                         "Registrazione incassi", "Scheda condomino", "Scadenze", "Calcolatrice",
                                         "Backup"}));
    // The index identifies a button and is not its position: the fourth button has index 5, and
    // index 3 comes sixth. Code that looks a button up must pass the index.
    EXPECT_EQ(indici, (std::vector<int>{0, 1, 2, 5, 6, 3, 20, 7, 8, 9}));
    EXPECT_EQ(indici, MDIForm1::IndiciPulsanti());
    // One row of buttons, with no separator between them.
    for (QAction* azione : principale->Picture5()->actions())
        EXPECT_FALSE(azione->isSeparator());
    // Numbers that fall in the gaps, past the last index or below zero must give a null pointer,
    // not a neighbouring button.
    for (int i : {4, 10, 15, 19, 21, -1})
        EXPECT_EQ(principale->Button(i), nullptr) << i;
    // Left to right on screen.
    int x = -1;
    // Positions are mapped to the main window so that they share one origin; x starts at -1 so
    // that a first button at 0 is accepted, and each one must lie strictly to the right of the one
    // before.
    for (int i : indici) {
        const QPoint p = principale->Button(i)->mapTo(principale.get(), QPoint(0, 0));
        EXPECT_GT(p.x(), x) << i;
        x = p.x();
    }
}

TEST_F(Uscita, ToolbarButtonsOpenTheirWindows)
{
    test::MostraPerClic(principale.get());
    struct Caso {
        int indice;
        const char* finestra;
    };
    const Caso casi[] = {{5, "AGENDA"}, {6, "REGSPE"}, {3, "REGINC"}, {20, "VISPROP"}, {7, "SITSCAD"}};
    for (const Caso& c : casi)
        RegistraProva(c.finestra);
    for (const Caso& c : casi) {
        test::Clicca(principale->Button(c.indice));
        ASSERT_NE(Finestra(c.finestra), nullptr) << c.finestra;
        // These windows open as children inside the main window's area, unlike the dialogs of the
        // choice and backup buttons.
        EXPECT_TRUE(osservazioni[c.finestra].figlia) << c.finestra;
    }
    // Again: the same windows, to the front.
    test::Clicca(principale->Button(5));
    EXPECT_EQ(osservazioni["AGENDA"].creazioni, 1);
    EXPECT_EQ(principale->AreaFinestre()->activeSubWindow(), Cornice("AGENDA"));
    // Indexes without a button do nothing.
    for (int16_t i : {4, 10, 19, 21})
        Button_Click(i);
    // Still the five windows of the table: neither the second click on button 5 nor the indexes
    // without a button have added one.
    EXPECT_EQ(principale->AreaFinestre()->subWindowList().size(), 5);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Uscita, ArrangeButtonCascadesTheChildWindows)
{
    test::MostraPerClic(principale.get());
    RegistraProva("REGSPE");
    RegistraProva("REGINC");
    Esegui_comando("aj2");
    Esegui_comando("cj2");
    RegistraProva("STEC");
    Esegui_comando("h6");
    Cornice("STEC")->showMinimized();
    // Both windows start at the same point with different sizes, so the test can see that they are
    // moved and that neither is resized.
    Cornice("REGSPE")->setGeometry(200, 150, 500, 300);
    Cornice("REGINC")->setGeometry(200, 150, 260, 180);
    // REGSPE was opened first but is made active, so its place at the end of the cascade can come
    // only from being active; in order of opening it would stand at the corner.
    principale->AreaFinestre()->setActiveSubWindow(Cornice("REGSPE"));
    test::Clicca(principale->Button(1));
    // In cascade from the top left corner, sizes kept, the active window
    // last and on top; a minimised window stays where it is.
    const QPoint primo = Cornice("REGINC")->pos();
    const QPoint secondo = Cornice("REGSPE")->pos();
    EXPECT_EQ(primo, QPoint(0, 0));
    EXPECT_GT(secondo.x(), 0);
    // The step must be the same across and down, while its length is left free.
    EXPECT_EQ(secondo.x(), secondo.y());
    EXPECT_EQ(Cornice("REGSPE")->size(), QSize(500, 300));
    EXPECT_EQ(Cornice("REGINC")->size(), QSize(260, 180));
    EXPECT_EQ(principale->AreaFinestre()->activeSubWindow(), Cornice("REGSPE"));
    EXPECT_TRUE(Cornice("STEC")->isMinimized());
}

TEST_F(Uscita, ChoiceAndBackupButtonsKeepTheClosedWindowsRule)
{
    test::MostraPerClic(principale.get());
    RegistraDialogo("SCELTA");
    RegistraDialogo("BACK1");
    // Only the main window is open, so the choice is allowed; its dialog is closed again when the
    // click returns, otherwise the backup button would be refused.
    test::Clicca(principale->Button(2));
    test::Clicca(principale->Button(9));
    EXPECT_EQ(osservazioni["SCELTA"].creazioni, 1);
    EXPECT_TRUE(osservazioni["SCELTA"].modale);
    EXPECT_EQ(osservazioni["BACK1"].creazioni, 1);
    EXPECT_TRUE(osservazioni["BACK1"].modale);
    EXPECT_TRUE(boxes.empty());

    // One child window is enough to refuse both buttons, with a box and a beep, and the creation
    // counts at the end stay at 1.
    RegistraProva("SITSCAD");
    test::Clicca(principale->Button(7));
    for (int i : {2, 9}) {
        boxes.clear();
        AzzeraBeep();
        test::Clicca(principale->Button(i));
        EXPECT_EQ(Testi(), QStringList{"Tutte le finestre devono essere chiuse"}) << i;
        EXPECT_GE(ContaBeep(), 1);
    }
    EXPECT_EQ(osservazioni["SCELTA"].creazioni, 1);
    EXPECT_EQ(osservazioni["BACK1"].creazioni, 1);
}

TEST_F(Uscita, ExitButtonRunsTheExit)
{
    test::MostraPerClic(principale.get());
    // A backup one day old keeps the reminder away, so the click on button 0 reaches the end with
    // no answer prepared.
    BackupDel("14/03/2024\r\n");
    test::Clicca(principale->Button(0));
    EXPECT_EQ(terminazioni, 1);
}

TEST_F(Uscita, DoubleClickOnTheCondominiumLabelShowsTheCodes)
{
    codice_condominio = "001";
    codice_gestione = "02";
    QLabel* label4 = principale->Label4();
    // The event is built by hand and sent straight to the label; sendEvent returns after it has
    // been handled, so the box is already recorded at the next line.
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(2, 2), label4->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label4, &doppio);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].testo, QStringLiteral("Codice: 001 02"));
    EXPECT_EQ(boxes[0].stile, 64);
    EXPECT_TRUE(boxes[0].titolo.isEmpty());
}

TEST_F(Uscita, MainWindowControls)
{
    EXPECT_EQ(principale->windowTitle(), QStringLiteral("Zeplano 8 "));
    EXPECT_EQ(principale->objectName(), QStringLiteral("MDIForm1"));
    EXPECT_EQ(FinestraPrincipale(), principale.get());
    // The controls are looked up by object name, so renaming one breaks this test even if its
    // accessor still works.
    for (const char* nome : {"Menu1", "Picture5", "XPPanel3", "Label1", "Label4", "PictureX", "Picture1", "Picture2",
                             "Picture3", "Picture4"})
        EXPECT_NE(principale->findChild<QWidget*>(nome), nullptr) << nome;
    EXPECT_EQ(principale->Label4()->parentWidget(), principale->XPPanel3());
    EXPECT_EQ(principale->Label1()->parentWidget(), principale->XPPanel3());
    // PictureX starts hidden and without an image, while the four numbered pictures are hidden but
    // already loaded.
    EXPECT_TRUE(principale->PictureX()->isHidden());
    EXPECT_TRUE(principale->PictureX()->pixmap().isNull());
    for (QLabel* p : {principale->Picture1(), principale->Picture2(), principale->Picture3(), principale->Picture4()}) {
        EXPECT_TRUE(p->isHidden());
        EXPECT_FALSE(p->pixmap().isNull());
    }
    // The result tells whether the item was found, not its new state: "c4" exists and gives true
    // while being disabled, "c99" does not exist and gives false.
    EXPECT_TRUE(principale->AbilitaVoceMenu("mc", "c4", false));
    EXPECT_FALSE(TrovaVoceMenu(principale->Menu1(), "mc", "c4")->isEnabled());
    EXPECT_FALSE(principale->AbilitaVoceMenu("mc", "c99", false));
}

} // namespace
} // namespace zp
