// What another user of the office puts in the folder where an operation on
// many archives prepares its files (".zpop-<nome>"), while it runs or left
// there from before: a folder with a file in it, a file, a named pipe and a
// symbolic link. The operation removes only what it made, opens and removes
// nothing of the other user's, and moves the folder aside with it under a
// name of its own, named in one message; the next command runs as if
// nothing had been there. The commands run as two users of the office's
// group (the test, run by the administrator, gives each child process its
// user).
#include "maintenance/CondominioDiProva.h"
#include "closing/AperturaGestione.h"
#include "mainwindow/Avvio.h"
#include "maintenance/BACK2.h"
#include "maintenance/Manutenzione.h"
#include "platform/vmx/VmxDetail.h"
#include "platform/vmx/VmxOperazione.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/GestioneNota.h"
#include "storage/QRB1.h"
#include "support/ClicFinestra.h"
#include "support/CopiaCartella.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"
#include "support/UtentiUfficio.h"
#include "treasury/Tesoreria.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QLineEdit>

#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zp::test {
namespace {

// Messages recorded in the child, as texts.
int ConMessaggi(const MessaggiRegistrati& messaggi, bool fatto, QStringList& testi)
{
    testi << messaggi.testi();
    return fatto ? 0 : 1;
}

// B's entries in the folder `c`: a folder with a file in it, a file, a
// named pipe and a link to a file of B's elsewhere (`altrove`), each made
// as B makes them (umask 022: the others of the group may not change them).
// The exit status of B's process.
int MettiDiB(const std::string& c, const std::string& altrove)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!DiventaUtente(kUtenteB))
            ::_exit(90);
        const bool fatto = ::mkdir((c + "di-b").c_str(), 0777) == 0 &&
                           QFile(QString::fromStdString(c + "di-b/dentro.txt")).open(QIODevice::WriteOnly) &&
                           ::mkfifo((c + "tubo").c_str(), 0666) == 0 && ::symlink(altrove.c_str(), (c + "collegamento").c_str()) == 0;
        QFile nota(QString::fromStdString(c + "nota.txt"));
        const bool scritta = nota.open(QIODevice::WriteOnly) && nota.write("una nota di B") == 13 && nota.flush();
        ::_exit(fatto && scritta ? 0 : 1);
    }
    int stato = 0;
    ::waitpid(pid, &stato, 0);
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}

// B's entries as they were made, in the folder `c`: empty when they are,
// else what changed.
std::string DiBIntatti(const std::string& c, const std::string& altrove)
{
    std::string diverso;
    struct stat sb {};
    if (::lstat((c + "di-b/dentro.txt").c_str(), &sb) != 0 || !S_ISREG(sb.st_mode) || sb.st_uid != kUtenteB)
        diverso += " di-b/dentro.txt";
    if (::lstat((c + "tubo").c_str(), &sb) != 0 || !S_ISFIFO(sb.st_mode) || sb.st_uid != kUtenteB)
        diverso += " tubo";
    char bersaglio[4096] = {};
    if (::readlink((c + "collegamento").c_str(), bersaglio, sizeof bersaglio - 1) < 0 || altrove != bersaglio)
        diverso += " collegamento";
    QFile nota(QString::fromStdString(c + "nota.txt"));
    if (!nota.open(QIODevice::ReadOnly) || nota.readAll() != "una nota di B" ||
        ::lstat((c + "nota.txt").c_str(), &sb) != 0 || sb.st_uid != kUtenteB)
        diverso += " nota.txt";
    QFile segreto(QString::fromStdString(altrove));
    if (!segreto.open(QIODevice::ReadOnly) || segreto.readAll() != "di B, altrove")
        diverso += " the file linked";
    const QStringList tutti = QDir(QString::fromStdString(c)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (tutti != QStringList({QStringLiteral("collegamento"), QStringLiteral("di-b"), QStringLiteral("nota.txt"),
                              QStringLiteral("tubo")}))
        diverso += " entries: " + tutti.join(' ').toStdString();
    return diverso;
}

// The one message about what B left in the operation's folder `voce` of
// `dati`, moved aside as `spostata`.
QString TestoDiB(const QString& dati, const QString& voce, const QString& spostata)
{
    return QStringLiteral("Nella cartella \"") + voce + QStringLiteral("\" della cartella dei dati \"") +
           QDir::toNativeSeparators(QDir::cleanPath(dati)) +
           QStringLiteral("\", dove il programma prepara le sue operazioni sugli archivi, c'è quello che vi ha messo "
                          "un altro utente e che il programma non ha creato: un collegamento simbolico "
                          "\"collegamento\", una cartella \"di-b\", un file \"nota.txt\", una pipe con nome (FIFO) "
                          "\"tubo\". Il programma non ha aperto né eliminato nulla di ciò: la cartella è stata "
                          "spostata, con quanto contiene, in \"") +
           spostata + QStringLiteral("\" nella cartella dei dati. Controllarne il contenuto, poi eliminarla o "
                                     "spostarla altrove.");
}

// Aurora (001, period 01, with a cash movement) and Borgo (002) in a data
// folder of the office, A's; a backup of Aurora's period.
class CartellaOperazioneAltrui : public ::testing::Test {
public:
    TempDir dir, modello, copie, fuori;
    MessaggiRegistrati messaggi;
    QString dati = QString::fromStdString(dir.path());
    QString zip = QString::fromStdString(copie.path()) + QStringLiteral("aurora.zip");
    std::string altrove = fuori.path() + "segreto";

    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "the commands run as two users: the test must be run by the administrator";
        ASSERT_NO_FATAL_FAILURE(CartellaConAurora(dati));
        QString codice;
        ASSERT_TRUE(Crea_condominio(CondominioDiProva(QStringLiteral("Borgo")), &codice));
        InAuroraDiProva();
        ASSERT_EQ(RegistraMovimentoCassa(QStringLiteral("20250615"), QStringLiteral("Versamento"), Currency(7),
                                         Currency()),
                  EsitoMovimento::Fatto);
        ChiudiArchiviDiProva();
        ASSERT_EQ(ScriviZip(zip, SelezioneBackup(dati, QStringLiteral("001"), QStringLiteral("01"), false)), 0);
        ASSERT_EQ(::chmod(copie.path().c_str(), 0755), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(zip).constData(), 0644), 0);
        SvuotaECopia(dati, QString::fromStdString(modello.path()));
        QFile segreto(QString::fromStdString(altrove));
        ASSERT_TRUE(segreto.open(QIODevice::WriteOnly));
        segreto.write("di B, altrove");
        segreto.close();
        ASSERT_EQ(::chmod(fuori.path().c_str(), 0755), 0);
        ASSERT_EQ(::chown(altrove.c_str(), kUtenteB, kGruppoUfficio), 0);
        Riprepara();
    }
    void TearDown() override { ChiudiArchiviDiProva(); }

    // The data folder as the model, the office's.
    void Riprepara()
    {
        ChiudiArchiviDiProva();
        SvuotaECopia(QString::fromStdString(modello.path()), dati);
        ASSERT_NO_FATAL_FAILURE(DaiAllUfficio(dir.path()));
        messaggi.azzera();
    }

    // The three commands as A runs them, in a child: the restore of
    // Aurora's backup (its answer and what it has to tell of other users'
    // entries), the deletion of Aurora's period from Borgo and the opening
    // of Aurora's next period (their messages).
    std::function<int(QStringList&)> Ripristino() const
    {
        return [this](QStringList& testi) {
            AvvisoCartelleLasciate lasciate;
            QString errore;
            FermaSeChiesto();
            const int esito = Ripristina(zip, dati, false, {}, &errore);
            testi << errore << lasciate.Prendi();
            return esito == 0 ? 0 : 1;
        };
    }
    std::function<int(QStringList&)> Cancellazione() const
    {
        return [this](QStringList& testi) {
            codice_condominio = QStringLiteral("002");
            Apri_condo();
            FermaSeChiesto();
            // The reason of a refusal, which its window shows.
            QString motivo;
            const bool fatta = CancellaArchivi(QStringLiteral("001"), QStringLiteral("01"), nullptr, &motivo).isEmpty();
            const int stato = ConMessaggi(messaggi, fatta, testi);
            if (!motivo.isEmpty())
                testi << motivo;
            return stato;
        };
    }
    std::function<int(QStringList&)> Apertura() const
    {
        return [this](QStringList& testi) {
            InAuroraDiProva();
            DatiAperturaGestione d;
            d.descrizione = QStringLiteral("Gestione 2026");
            d.data_inizio = QStringLiteral("01/01/2026");
            d.data_fine = QStringLiteral("31/12/2026");
            FermaSeChiesto();
            return ConMessaggi(messaggi, Apri_gestione_successiva(d), testi);
        };
    }

    // The archives' files of the data folder with what they hold (the
    // folder's own files, its log and locks, left out).
    std::map<QString, QByteArray> ArchiviDellaCartella() const
    {
        return ImprontaFile(dati, [](const QString& n) { return !n.startsWith(QLatin1String("zeplano")); });
    }
    // The entries of the data folder beginning with `inizio`.
    QStringList Voci(const QString& inizio) const
    {
        return QDir(dati).entryList({inizio + QLatin1Char('*')}, QDir::AllEntries | QDir::Hidden | QDir::System);
    }
    // Aurora's periods whose ges archive is there, and whether it is in the
    // registry ("001 01", "001 01 02", "gone").
    std::string Aurora() const
    {
        std::string s;
        for (const char* p : {"01", "02"})
            if (QFileInfo::exists(dati + QStringLiteral("001") + QLatin1String(p) + QStringLiteral("ges.ISM")))
                s += std::string(" ") + p;
        return s.empty() ? "gone" : "001" + s;
    }
};

struct CasoComando {
    const char* nome;
    std::function<int(QStringList&)> (CartellaOperazioneAltrui::*comando)() const;
    const char* voce;     // its operation's folder
    const char* spostata; // where B's entries go
    std::string dopo;     // Aurora afterwards
    bool testi_messaggi;  // its texts are its messages (not a restore's answer)
};

const CasoComando kComandi[] = {
    {"the restore", &CartellaOperazioneAltrui::Ripristino, ".zpop-ripristino", "zeplano-lasciati-ripristino",
     "001 01", false},
    {"the deletion of a period", &CartellaOperazioneAltrui::Cancellazione, ".zpop-cancellazione-001-01",
     "zeplano-lasciati-cancellazione-001-01", "gone", true},
    {"the opening of the next period", &CartellaOperazioneAltrui::Apertura, ".zpop-apertura-001-02",
     "zeplano-lasciati-apertura-001-02", "001 01 02", true},
};

} // namespace

// While A's command runs (halted at its first sync, its folder made), B
// puts his entries in its folder. The command is done; B's entries are
// neither opened nor removed, the folder is moved aside with them and
// named with them in one message; the data folder holds nothing else of
// the command, and a restore by A afterwards runs as usual.
TEST_F(CartellaOperazioneAltrui, WhatAnotherUserPutsInARunningOperationsFolderIsMovedAsideAndToldOnce)
{
    for (const CasoComando& c : kComandi) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(Riprepara());
        const QString voce = QLatin1String(c.voce), spostata = QLatin1String(c.spostata);
        ComandoDi a(kUtenteA, (this->*c.comando)(), true);
        ASSERT_TRUE(a.Fermo()) << "the command ended before its first sync";
        ASSERT_EQ(Voci(voce), QStringList{voce});
        EXPECT_EQ(MettiDiB(QDir(dati).filePath(voce).toStdString() + "/", altrove), 0);
        a.Continua();
        const EsitoFiglio esito = a.Fine();
        EXPECT_EQ(esito.stato, 0) << esito.testi.join('\n').toStdString();
        EXPECT_EQ(esito.testi, c.testi_messaggi ? QStringList{TestoDiB(dati, voce, spostata)}
                                                : QStringList({QString(), TestoDiB(dati, voce, spostata)}));
        EXPECT_EQ(Voci(QStringLiteral(".zpop-")), QStringList());
        EXPECT_EQ(Voci(QStringLiteral("zeplano-lasciati")), QStringList{spostata});
        EXPECT_EQ(DiBIntatti(QDir(dati).filePath(spostata).toStdString() + "/", altrove), "");
        EXPECT_EQ(Aurora(), c.dopo);

        // The next restore finds nothing in its way, and nothing to tell.
        ComandoDi dopo(kUtenteA, Ripristino());
        EXPECT_EQ(dopo.Fine().stato, 0);
        EXPECT_EQ(Aurora(), c.dopo == "001 01 02" ? "001 01 02" : "001 01");
        EXPECT_EQ(Voci(QStringLiteral(".zpop-")), QStringList());
    }
}

// An operation's folder left as earlier versions left it after another
// user's entries (A's folder, holding B's folder that A may not empty), or
// B's own folder at that name: A's command of that name tells what stands
// there, moves it aside as it is and is done. Where it cannot be moved (a
// sticky data folder, where only B may rename B's folder), the command is
// refused saying so, and nothing is changed.
TEST_F(CartellaOperazioneAltrui, AFolderLeftAtAnOperationsNameNeverSaysAnotherOperationRuns)
{
    enum class Lasciata { DiAConDentroB, DiB, DiBInCartellaSticky };
    for (const CasoComando& c : kComandi) {
        for (const Lasciata l : {Lasciata::DiAConDentroB, Lasciata::DiB, Lasciata::DiBInCartellaSticky}) {
            SCOPED_TRACE(std::string(c.nome) + (l == Lasciata::DiAConDentroB ? ", A's folder"
                                                : l == Lasciata::DiB        ? ", B's folder"
                                                                            : ", B's folder in a sticky folder"));
            ASSERT_NO_FATAL_FAILURE(Riprepara());
            const QString voce = QLatin1String(c.voce), spostata = QLatin1String(c.spostata);
            const std::string cartella = QDir(dati).filePath(voce).toStdString() + "/";
            if (l == Lasciata::DiAConDentroB) {
                ASSERT_EQ(::mkdir(cartella.c_str(), 0700), 0);
                ASSERT_EQ(::chown(cartella.c_str(), kUtenteA, kGruppoUfficio), 0);
                ASSERT_EQ(::chmod(cartella.c_str(), 02770), 0);
                ASSERT_EQ(MettiDiB(cartella, altrove), 0);
            } else {
                // B makes it, in a folder of the group he may write.
                ASSERT_EQ(MettiDiB(dir.path(), altrove), 0);
                ASSERT_EQ(::mkdir(cartella.c_str(), 0755), 0);
                for (const char* n : {"collegamento", "di-b", "nota.txt", "tubo"})
                    ASSERT_EQ(::rename((dir.path() + n).c_str(), (cartella + n).c_str()), 0);
                ASSERT_EQ(::chown(cartella.c_str(), kUtenteB, kGruppoUfficio), 0);
                // Sticky, and not A's: A may not rename B's folder there.
                if (l == Lasciata::DiBInCartellaSticky) {
                    ASSERT_EQ(::chown(dir.path().c_str(), 0, kGruppoUfficio), 0);
                    ASSERT_EQ(::chmod(dir.path().c_str(), 03770), 0);
                }
            }
            const auto prima = ArchiviDellaCartella();

            ComandoDi a(kUtenteA, (this->*c.comando)());
            const EsitoFiglio esito = a.Fine();
            if (l == Lasciata::DiBInCartellaSticky) {
                const QString rifiuto =
                    QStringLiteral("Nella cartella \"") + voce + QStringLiteral("\" della cartella dei dati \"") +
                    QDir::toNativeSeparators(QDir::cleanPath(dati)) +
                    QStringLiteral("\", dove il programma prepara le sue operazioni sugli archivi, c'è quello che vi "
                                   "ha messo un altro utente e che il programma non ha creato: un collegamento "
                                   "simbolico \"collegamento\", una cartella \"di-b\", un file \"nota.txt\", una pipe "
                                   "con nome (FIFO) \"tubo\". Il programma non ha aperto né eliminato nulla di ciò: "
                                   "non ha potuto spostare la cartella, e finché è lì le operazioni che la usano non "
                                   "possono essere eseguite: l'operazione non è stata eseguita. Spostare altrove (o "
                                   "eliminare) la cartella \"") +
                    voce + QStringLiteral("\" e ripetere l'operazione.");
                EXPECT_EQ(esito.stato, 1);
                EXPECT_EQ(esito.testi, c.testi_messaggi ? QStringList{rifiuto} : QStringList({rifiuto, QString()}));
                EXPECT_EQ(DiBIntatti(cartella, altrove), "");
                EXPECT_EQ(ArchiviDellaCartella(), prima);
                EXPECT_EQ(Aurora(), "001 01");
                continue;
            }
            EXPECT_EQ(esito.stato, 0) << esito.testi.join('\n').toStdString();
            EXPECT_EQ(esito.testi, c.testi_messaggi ? QStringList{TestoDiB(dati, voce, spostata)}
                                                    : QStringList({QString(), TestoDiB(dati, voce, spostata)}));
            EXPECT_EQ(Voci(QStringLiteral(".zpop-")), QStringList());
            EXPECT_EQ(DiBIntatti(QDir(dati).filePath(spostata).toStdString() + "/", altrove), "");
            EXPECT_EQ(Aurora(), c.dopo);
        }
    }
}

// A's deletion killed while B's entries are in its folder, and a folder
// left by earlier versions with only B's folder in it: the start of the
// program (A's) undoes the deletion, or finds no command at all, and tells
// what B left, where it went, in its one message; B's entries are whole.
TEST_F(CartellaOperazioneAltrui, TheStartUpTellsWhatAnotherUserLeftInAnOperationsFolderOnce)
{
    const QString voce = QStringLiteral(".zpop-cancellazione-001-01");
    const QString spostata = QStringLiteral("zeplano-lasciati-cancellazione-001-01");
    const std::string cartella = QDir(dati).filePath(voce).toStdString() + "/";
    auto avvio = [this](QStringList& testi) {
        return ConMessaggi(messaggi, Recupera_comandi_interrotti(dati), testi);
    };
    {
        SCOPED_TRACE("a deletion killed");
        ComandoDi a(kUtenteA, Cancellazione(), true);
        ASSERT_TRUE(a.Fermo());
        EXPECT_EQ(MettiDiB(cartella, altrove), 0);
        a.Uccidi();
        EXPECT_EQ(a.Fine().stato, -1);
        ComandoDi riavvio(kUtenteA, avvio);
        const EsitoFiglio esito = riavvio.Fine();
        EXPECT_EQ(esito.stato, 0);
        ASSERT_EQ(esito.testi.size(), 1);
        EXPECT_TRUE(esito.testi[0].startsWith(QStringLiteral("Comando interrotto: la cancellazione")))
            << esito.testi[0].toStdString();
        EXPECT_TRUE(esito.testi[0].endsWith(QStringLiteral(
            "Il comando è stato annullato: gli archivi sono come prima e il comando deve essere eseguito di nuovo.\r\r") +
                                             TestoDiB(dati, voce, spostata)))
            << esito.testi[0].toStdString();
        EXPECT_EQ(Voci(QStringLiteral(".zpop-")), QStringList());
        EXPECT_EQ(DiBIntatti(QDir(dati).filePath(spostata).toStdString() + "/", altrove), "");
        EXPECT_EQ(Aurora(), "001 01");
    }
    {
        SCOPED_TRACE("a folder left by an earlier version");
        ASSERT_NO_FATAL_FAILURE(Riprepara());
        ASSERT_EQ(::mkdir(cartella.c_str(), 0700), 0);
        ASSERT_EQ(::chown(cartella.c_str(), kUtenteA, kGruppoUfficio), 0);
        ASSERT_EQ(::chmod(cartella.c_str(), 02770), 0);
        ASSERT_EQ(MettiDiB(cartella, altrove), 0);
        for (int volta = 0; volta < 2; ++volta) {
            ComandoDi riavvio(kUtenteA, avvio);
            const EsitoFiglio esito = riavvio.Fine();
            EXPECT_EQ(esito.stato, 0);
            // Told once: the next start has nothing to say.
            EXPECT_EQ(esito.testi, volta == 0 ? QStringList{TestoDiB(dati, voce, spostata)} : QStringList());
        }
        EXPECT_EQ(Voci(QStringLiteral(".zpop-")), QStringList());
        EXPECT_EQ(DiBIntatti(QDir(dati).filePath(spostata).toStdString() + "/", altrove), "");
    }
}

// The restore window run by the administrator while B puts his entries in
// the restore's folder: the administrator's process could remove anything,
// and removes nothing of B's; the window's one message says the restore
// was made and what B left, where it went. The next restore says only that
// it was made.
TEST_F(CartellaOperazioneAltrui, TheRestoreWindowTellsInItsOneMessageWhatAnotherUserLeft)
{
    InAuroraDiProva();
    const QString voce = QStringLiteral(".zpop-ripristino");
    const std::string cartella = QDir(dati).filePath(voce).toStdString() + "/";
    auto w = std::make_unique<BACK2>();
    w->Text1()->setText(zip);
    MostraPerClic(w.get());
    // B's entries go in as the restore extracts the backup into its folder.
    int messi = -1;
    QObject::connect(w->findChild<QProgressBar*>(QStringLiteral("ProgressBar1")), &QProgressBar::valueChanged,
                     w.get(), [&](int) {
                         if (messi < 0 && QFileInfo(QString::fromStdString(cartella)).isDir())
                             messi = MettiDiB(cartella, altrove);
                     });
    Clicca(w->Command2());
    EXPECT_EQ(messi, 0);
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Ripristino effettuato\r\r") +
                       TestoDiB(dati, voce, QStringLiteral("zeplano-lasciati-ripristino")),
                   48, QString()}}));
    EXPECT_EQ(Voci(QStringLiteral(".zpop-")), QStringList());
    EXPECT_EQ(DiBIntatti(QDir(dati).filePath(QStringLiteral("zeplano-lasciati-ripristino")).toStdString() + "/", altrove),
              "");

    messaggi.azzera();
    w = std::make_unique<BACK2>();
    w->Text1()->setText(zip);
    MostraPerClic(w.get());
    Clicca(w->Command2());
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{{QStringLiteral("Ripristino effettuato"), 64, QString()}}));
    EXPECT_EQ(Voci(QStringLiteral("zeplano-lasciati")), QStringList{QStringLiteral("zeplano-lasciati-ripristino")});
}

} // namespace zp::test
