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
#include "closing/APRIGEST.h"
#include "closing/AperturaGestione.h"
#include "closing/CONSOL.h"
#include "condominium/PianoRate.h"
#include "mainwindow/Avvio.h"
#include "maintenance/BACK2.h"
#include "maintenance/DUPLICA.h"
#include "platform/widgets/CampoData.h"
#include "maintenance/Manutenzione.h"
#include "platform/vmx/VmxDetail.h"
#include "platform/vmx/VmxOperazione.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/GestioneNota.h"
#include "storage/QRB1.h"
#include "support/ClicFinestra.h"
#include "support/CopiaCartella.h"
#include "support/GestioneSuccessiva.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"
#include "support/UtentiUfficio.h"
#include "treasury/Tesoreria.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

#include <csignal>
#include <cstring>
#include <fcntl.h>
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
// Made by this process, already B's, with system calls alone (a process
// forked from one that runs windows and threads may not use what they may
// have held); whether all were made.
bool VociDiB(const std::string& c, const std::string& altrove)
{
    auto scrivi = [](const std::string& file, const char* testo) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        const ssize_t n = static_cast<ssize_t>(std::strlen(testo));
        const bool scritto = ::write(fd, testo, static_cast<size_t>(n)) == n;
        return ::close(fd) == 0 && scritto;
    };
    return ::mkdir((c + "di-b").c_str(), 0777) == 0 && scrivi(c + "di-b/dentro.txt", "") &&
           ::mkfifo((c + "tubo").c_str(), 0666) == 0 && ::symlink(altrove.c_str(), (c + "collegamento").c_str()) == 0 &&
           scrivi(c + "nota.txt", "una nota di B");
}

// The same made by B in a process of his own; its exit status.
int MettiDiB(const std::string& c, const std::string& altrove)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!DiventaUtente(kUtenteB))
            ::_exit(90);
        ::_exit(VociDiB(c, altrove) ? 0 : 1);
    }
    int stato = 0;
    ::waitpid(pid, &stato, 0);
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}

// B, in a process of his own, waiting for this one to halt itself at a
// sync of the store (vmx::detail::crashAtSync), then putting his entries
// in the folder `c` and letting it go on.
class BAlSync {
public:
    BAlSync(const std::string& c, const std::string& altrove)
    {
        if (::pipe(fatto_) != 0)
            return;
        std::fflush(nullptr);
        const pid_t noi = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fatto_[0]);
            if (!DiventaUtente(kUtenteB))
                ::_exit(90);
            while (Stato(noi) != 'T')
                ::usleep(1000);
            const bool messe = VociDiB(c, altrove);
            // Told before this process goes on.
            (void)!::write(fatto_[1], "x", 1);
            ::kill(noi, SIGCONT);
            ::_exit(messe ? 0 : 1);
        }
        ::close(fatto_[1]);
    }
    BAlSync(const BAlSync&) = delete;
    BAlSync& operator=(const BAlSync&) = delete;
    ~BAlSync() { ::close(fatto_[0]); }
    // Its exit status: 0 when B put his entries in; -1 when this process
    // never halted (B is let go).
    int Fine()
    {
        ::fcntl(fatto_[0], F_SETFL, O_NONBLOCK);
        char x = 0;
        if (::read(fatto_[0], &x, 1) != 1)
            ::kill(pid_, SIGKILL);
        int stato = 0;
        ::waitpid(pid_, &stato, 0);
        return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    }

private:
    // The state letter of the process `pid` ('T' halted).
    static char Stato(pid_t pid)
    {
        char b[512] = {};
        const int fd = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return '?';
        const ssize_t n = ::read(fd, b, sizeof b - 1);
        ::close(fd);
        const char* fine = n > 0 ? std::strrchr(b, ')') : nullptr;
        return fine && fine[1] == ' ' ? fine[2] : '?';
    }

    pid_t pid_ = -1;
    int fatto_[2] = {-1, -1};
};

// This process working as A while it lives (the administrator's again
// after).
class ComeUtenteA : public ProcessoComeUtente {
public:
    ComeUtenteA() : ProcessoComeUtente(kUtenteA) {}
};

// B's own folder at `cartella` (a path without a final "/") in the data
// folder `dati`, holding B's entries: made by B in a folder of the group he
// may write, as B makes his folders (umask 022: the others may not write
// it). Called under ASSERT_NO_FATAL_FAILURE.
void CartellaDiB(const std::string& dati, const std::string& cartella, const std::string& altrove)
{
    ASSERT_EQ(MettiDiB(dati, altrove), 0);
    ASSERT_EQ(::mkdir(cartella.c_str(), 0755), 0);
    for (const char* n : {"collegamento", "di-b", "nota.txt", "tubo"})
        ASSERT_EQ(::rename((dati + n).c_str(), (cartella + "/" + n).c_str()), 0);
    ASSERT_EQ(::chown(cartella.c_str(), kUtenteB, kGruppoUfficio), 0);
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

    // The three windows as A uses them, each until its end: the duplication
    // of Aurora as "Cedro", the consolidation of its period 01 into the
    // next one (opened already) and the opening of its next period.
    // `fermati`: the store halts this process at the command's first sync
    // (vmx::detail::crashAtSync), once its operation's folder is made.
    // Whether the command was done.
    bool Duplica(bool fermati)
    {
        auto w = std::make_unique<DUPLICA>();
        MostraPerClic(w.get());
        ScriviNelCampo(w->Text1(), QStringLiteral("Cedro"));
        if (fermati)
            vmx::detail::crashAtSync(1, true);
        Clicca(w->Command1());
        return CondominioRegistrato(QStringLiteral("003"));
    }
    bool Consolida(bool fermati)
    {
        auto w = std::make_unique<CONSOL>();
        MostraPerClic(w.get());
        ScriviNelCampo(w->Piano->Text200(), QStringLiteral("31012026"));
        QTest::keyClick(w->Piano->Text200(), Qt::Key_Tab);
        if (fermati)
            vmx::detail::crashAtSync(1, true);
        Clicca(w->Command1);
        return GestioneConsolidata();
    }
    bool ApriGestione(bool fermati)
    {
        auto w = std::make_unique<APRIGEST>();
        MostraPerClic(w.get());
        ScriviNelCampo(w->text500, QStringLiteral("Gestione 2026"));
        ScriviNelCampo(w->DataInizio, QStringLiteral("01012026"));
        ScriviNelCampo(w->DataFine, QStringLiteral("31122026"));
        if (fermati)
            vmx::detail::crashAtSync(1, true);
        Clicca(w->command1);
        return Aurora() == "001 01 02";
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
// refused saying so and why, and nothing is changed.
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
                                   "non ha potuto spostare la cartella (questo utente non ha il permesso di farlo), "
                                   "e finché è lì le operazioni che la usano non possono essere eseguite: "
                                   "l'operazione non è stata eseguita. Spostare altrove (o "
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

namespace zp::test {
namespace {

struct CasoFinestra {
    const char* nome;
    bool (CartellaOperazioneAltrui::*comando)(bool);
    const char* voce;     // its operation's folder ("%1": the process)
    const char* spostata; // where B's entries go ("%1": the process)
    const char* fine;     // the message that ends the command ("": none)
    bool successiva;      // the next period opened before
};

const CasoFinestra kFinestre[] = {
    {"DUPLICA", &CartellaOperazioneAltrui::Duplica, ".zpop-condominio-003", "zeplano-lasciati-condominio-003",
     "Operazione effettuata", false},
    {"CONSOL", &CartellaOperazioneAltrui::Consolida, ".zpop-consolidamento-001-01-%1",
     "zeplano-lasciati-consolidamento-001-01-%1", "Operazione effettuata", true},
    {"APRIGEST", &CartellaOperazioneAltrui::ApriGestione, ".zpop-apertura-001-02", "zeplano-lasciati-apertura-001-02",
     "", false},
};

} // namespace

// B's own folder at the name of the operation a window's command runs,
// there before the command (the leaving of a field or the checks of the
// command move it aside), or B's entries put in the operation's folder
// while it runs (A halted at its first sync): the command is done, and the
// message that ends it tells what B left and where it went, after its own
// ("Operazione effettuata"), or alone when the command ends without one.
// Nothing else tells it.
TEST_F(CartellaOperazioneAltrui, EachWindowTellsWhatAnotherUserLeftInTheMessageThatEndsItsCommand)
{
    auto col_processo = [](const char* nome) {
        QString n = QString::fromLatin1(nome);
        return n.replace(QStringLiteral("%1"), QString::number(::getpid()));
    };
    for (const CasoFinestra& c : kFinestre) {
        for (const bool prima : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (prima ? ", B's folder there before" : ", B's entries put in while it runs"));
            ASSERT_NO_FATAL_FAILURE(Riprepara());
            if (c.successiva) {
                InAuroraDiProva();
                ASSERT_TRUE(ApriGestione2026());
                ChiudiArchiviDiProva();
                ASSERT_NO_FATAL_FAILURE(DaiAllUfficio(dir.path()));
            }
            const QString voce = col_processo(c.voce), spostata = col_processo(c.spostata);
            const std::string cartella = QDir(dati).filePath(voce).toStdString();
            std::unique_ptr<BAlSync> b;
            if (prima)
                ASSERT_NO_FATAL_FAILURE(CartellaDiB(dir.path(), cartella, altrove));
            else
                b = std::make_unique<BAlSync>(cartella + "/", altrove);
            bool fatto = false;
            {
                ComeUtenteA a;
                ASSERT_TRUE(a.ok());
                InAuroraDiProva();
                messaggi.azzera();
                fatto = (this->*c.comando)(!prima);
                vmx::detail::crashAtSync(0);
                ChiudiArchiviDiProva();
            }
            if (b)
                EXPECT_EQ(b->Fine(), 0) << "B's entries not put in while the command ran";
            EXPECT_TRUE(fatto) << messaggi.testi().join('\n').toStdString();
            const MessaggioRegistrato detto{
                (*c.fine ? QLatin1String(c.fine) + QString(2, QChar(13)) : QString()) + TestoDiB(dati, voce, spostata),
                48, *c.fine ? QString() : QStringLiteral("Attenzione")};
            ASSERT_FALSE(messaggi.vuoto());
            EXPECT_EQ(messaggi.ultimo(), detto);
            EXPECT_EQ(messaggi.testi().filter(QStringLiteral("Nella cartella \"")).size(), 1)
                << messaggi.testi().join('\n').toStdString();
            EXPECT_EQ(Voci(QStringLiteral(".zpop-")), QStringList());
            EXPECT_EQ(Voci(QStringLiteral("zeplano-lasciati")), QStringList{spostata});
            EXPECT_EQ(DiBIntatti(QDir(dati).filePath(spostata).toStdString() + "/", altrove), "");
        }
    }
}

} // namespace zp::test

namespace zp::test {

// Another user has taken every name the restore's folder is moved aside
// under first ("zeplano-lasciati-ripristino", then "-2" to "-1000"), and
// puts his entries in the folder of A's running restore: the restore is
// done, and its folder goes aside with B's entries under a name of the
// moment and of A's process, named in the one message, with nothing of A's
// own in it; the next restore finds nothing in its way and says nothing.
TEST_F(CartellaOperazioneAltrui, WithEveryNumberedNameTakenTheFolderGoesAsideUnderANameOfItsOwn)
{
    const QString base = QStringLiteral("zeplano-lasciati-ripristino");
    std::fflush(nullptr);
    const pid_t b = ::fork();
    if (b == 0) {
        if (!DiventaUtente(kUtenteB))
            ::_exit(90);
        for (int n = 1; n <= 1000; ++n) {
            const QString nome = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
            if (::mkdir(QFile::encodeName(QDir(dati).filePath(nome)).constData(), 0755) != 0)
                ::_exit(1);
        }
        ::_exit(0);
    }
    int stato_b = 0;
    ASSERT_EQ(::waitpid(b, &stato_b, 0), b);
    ASSERT_TRUE(WIFEXITED(stato_b) && WEXITSTATUS(stato_b) == 0);
    const QStringList di_b = Voci(base);
    ASSERT_EQ(di_b.size(), 1000);

    const QString voce = QStringLiteral(".zpop-ripristino");
    ComandoDi a(kUtenteA, Ripristino(), true);
    ASSERT_TRUE(a.Fermo()) << "the restore ended before its first sync";
    EXPECT_EQ(MettiDiB(QDir(dati).filePath(voce).toStdString() + "/", altrove), 0);
    a.Continua();
    const EsitoFiglio esito = a.Fine();
    EXPECT_EQ(esito.stato, 0) << esito.testi.join('\n').toStdString();
    QStringList nuove = Voci(base);
    for (const QString& n : di_b)
        nuove.removeOne(n);
    ASSERT_EQ(nuove.size(), 1) << nuove.join(' ').toStdString();
    const QString spostata = nuove.front();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^zeplano-lasciati-ripristino-\\d{8}-\\d{6}-%1$").arg(a.Pid()))
                    .match(spostata)
                    .hasMatch())
        << spostata.toStdString();
    EXPECT_EQ(esito.testi, QStringList({QString(), TestoDiB(dati, voce, spostata)}));
    EXPECT_EQ(DiBIntatti(QDir(dati).filePath(spostata).toStdString() + "/", altrove), "");
    EXPECT_EQ(Voci(QStringLiteral(".zpop-")), QStringList());

    ComandoDi dopo(kUtenteA, Ripristino());
    const EsitoFiglio secondo = dopo.Fine();
    EXPECT_EQ(secondo.stato, 0);
    EXPECT_EQ(secondo.testi, QStringList({QString(), QString()}));
    EXPECT_EQ(Voci(QStringLiteral(".zpop-")), QStringList());
    EXPECT_EQ(Voci(base).size(), 1001);
}

} // namespace zp::test

namespace zp::test {

// While the restore window extracts the backup into its folder, B puts
// files of his at the names of the entries still to come: the restore is
// not made, and its one message says which file could not be written and
// why, in Italian, never in the system's words.
TEST_F(CartellaOperazioneAltrui, ARestoreThatCannotWriteAFileSaysWhyInItalian)
{
    InAuroraDiProva();
    QStringList voci;
    ASSERT_EQ(LeggiPianoRipristino(zip, voci), 0);
    const std::string cartella = QDir(dati).filePath(QStringLiteral(".zpop-ripristino")).toStdString() + "/";
    auto w = std::make_unique<BACK2>();
    w->Text1()->setText(zip);
    MostraPerClic(w.get());
    int messi = -1;
    QObject::connect(w->findChild<QProgressBar*>(QStringLiteral("ProgressBar1")), &QProgressBar::valueChanged,
                     w.get(), [&](int) {
                         if (messi >= 0 || !QFileInfo(QString::fromStdString(cartella)).isDir())
                             return;
                         std::fflush(nullptr);
                         const pid_t b = ::fork();
                         if (b == 0) {
                             if (!DiventaUtente(kUtenteB))
                                 ::_exit(90);
                             for (const QString& v : voci) {
                                 const QByteArray p = QFile::encodeName(QString::fromStdString(cartella) + v);
                                 const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                                 if (fd >= 0)
                                     ::close(fd);
                             }
                             ::_exit(0);
                         }
                         int stato = 0;
                         messi = ::waitpid(b, &stato, 0) == b && WIFEXITED(stato) ? WEXITSTATUS(stato) : -2;
                     });
    Clicca(w->Command2());
    EXPECT_EQ(messi, 0);
    ASSERT_EQ(messaggi.conta(), 1) << messaggi.testi().join('\n').toStdString();
    const QString testo = messaggi.ultimo().testo;
    EXPECT_TRUE(testo.startsWith(QStringLiteral("Il ripristino non è stato effettuato"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Impossibile scrivere"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("con quel nome c'è già un file o una cartella"))) << testo.toStdString();
    EXPECT_FALSE(testo.contains(QString::fromLocal8Bit(std::strerror(EEXIST)))) << testo.toStdString();
    EXPECT_EQ(Aurora(), "001 01");
}

} // namespace zp::test

namespace zp::test {

// B's own folder at the name of the opening of the next period, and a start
// date the window refuses: its checks move the folder aside, and the one box
// of the refusal tells the date and what B left, where it went. Nothing else
// tells it, and nothing of the next period is made.
TEST_F(CartellaOperazioneAltrui, TheOpeningRefusedForItsDateTellsWhatAnotherUserLeftInTheSameBox)
{
    const QString voce = QStringLiteral(".zpop-apertura-001-02");
    const QString spostata = QStringLiteral("zeplano-lasciati-apertura-001-02");
    ASSERT_NO_FATAL_FAILURE(CartellaDiB(dir.path(), QDir(dati).filePath(voce).toStdString(), altrove));
    {
        ComeUtenteA a;
        ASSERT_TRUE(a.ok());
        InAuroraDiProva();
        messaggi.azzera();
        auto w = std::make_unique<APRIGEST>();
        MostraPerClic(w.get());
        ScriviNelCampo(w->text500, QStringLiteral("Gestione 2026"));
        ScriviNelCampo(w->DataFine, QStringLiteral("31122026")); // the start date left empty
        Clicca(w->command1);
        EXPECT_TRUE(w->isVisible());
        w.reset();
        ChiudiArchiviDiProva();
    }
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Confermare l'operazione."), 292, QStringLiteral("Attenzione")},
                  {QStringLiteral("La data inserita non è valida\r\r") + TestoDiB(dati, voce, spostata), 48,
                   QStringLiteral("Errore")}}));
    EXPECT_EQ(Voci(QStringLiteral(".zpop-")), QStringList());
    EXPECT_EQ(Voci(QStringLiteral("zeplano-lasciati")), QStringList{spostata});
    EXPECT_EQ(DiBIntatti(QDir(dati).filePath(spostata).toStdString() + "/", altrove), "");
    EXPECT_EQ(Aurora(), "001 01");
}

} // namespace zp::test
