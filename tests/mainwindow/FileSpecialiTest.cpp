// Whatever is not a plain file of the program at one of its names (a named
// pipe, a socket, another user's file given one more name there) never
// hangs the office: a registration in the period whose archive or journal
// it is, and the first start whose initial archive or holds' file it is,
// are refused in one message that names it, and nothing is written.
#include "expenses/FixtureSpese.h"
#include "expenses/Registrazione.h"
#include "mainwindow/Avvio.h"
#include "mainwindow/MDIForm1.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxOperazione.h"
#include "storage/Oggi.h"
#include "support/PostazioneFiglia.h"
#include "support/SpeseDiProva.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>

namespace zp::test {
namespace {

enum class Speciale { Pipe, Socket, FileAltrui };

constexpr uid_t kAltroUtente = 23012;
constexpr mode_t kModoAltrui = 0640;
const std::string kByteAltrui = "di un altro utente";

// Puts the special file at `percorso`, whatever was there moved away.
// `altrui`: where another user's file is made, to be linked there.
void MettiSpeciale(Speciale s, const std::string& percorso, const std::string& altrui)
{
    if (QFileInfo::exists(QString::fromStdString(percorso)))
        ASSERT_EQ(::rename(percorso.c_str(), (percorso + ".via").c_str()), 0);
    switch (s) {
    case Speciale::Pipe:
        ASSERT_EQ(::mkfifo(percorso.c_str(), 0666), 0);
        break;
    case Speciale::Socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        ASSERT_LT(percorso.size(), sizeof a.sun_path);
        std::copy(percorso.begin(), percorso.end(), a.sun_path);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ::close(fd);
        break;
    }
    case Speciale::FileAltrui: {
        std::ofstream(altrui, std::ios::binary) << kByteAltrui;
        ASSERT_EQ(::chmod(altrui.c_str(), kModoAltrui), 0);
        if (::geteuid() == 0)
            ASSERT_EQ(::chown(altrui.c_str(), kAltroUtente, kAltroUtente), 0);
        ASSERT_EQ(::link(altrui.c_str(), percorso.c_str()), 0);
        break;
    }
    }
}

// The special file is still there as it was made.
void Intatto(Speciale s, const std::string& percorso, const std::string& altrui)
{
    struct stat sb {};
    ASSERT_EQ(::lstat(percorso.c_str(), &sb), 0);
    switch (s) {
    case Speciale::Pipe: EXPECT_TRUE(S_ISFIFO(sb.st_mode)); break;
    case Speciale::Socket: EXPECT_TRUE(S_ISSOCK(sb.st_mode)); break;
    case Speciale::FileAltrui: {
        struct stat altro {};
        ASSERT_EQ(::stat(altrui.c_str(), &altro), 0);
        EXPECT_EQ(altro.st_mode & 07777, kModoAltrui);
        if (::geteuid() == 0)
            EXPECT_EQ(altro.st_uid, kAltroUtente);
        std::ifstream in(altrui, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), kByteAltrui);
        break;
    }
    }
}

// What a run in a process of its own left: whether it ended (within a
// minute: one still running then is taken as hung, and killed), the
// messages it gave and the ends of the program it asked for.
struct EsitoFiglio {
    bool finito = false;
    QStringList messaggi;
    QStringList fine;
};

// Runs `corpo` in a child process (its messages recorded and answered as a
// user at the keyboard would, with the default button) and reads back what
// it left in `file`.
EsitoFiglio InUnAltroProcesso(const std::string& file, const std::function<void()>& corpo)
{
    PostazioneFiglia figlio;
    figlio.Avvia([&](PostazioneFiglia&) {
        QStringList fine;
        Imposta_fine_programma([&fine](int codice) { fine << QString::number(codice); });
        MessaggiRegistrati registro;
        corpo();
        QFile f(QString::fromStdString(file));
        if (!f.open(QIODevice::WriteOnly))
            return 2;
        for (const QString& m : registro.testi())
            f.write((QStringLiteral("messaggio ") + QString(m).replace(QChar(13), QChar(' ')) + QLatin1Char('\n')).toUtf8());
        for (const QString& c : fine)
            f.write((QStringLiteral("fine ") + c + QLatin1Char('\n')).toUtf8());
        return 0;
    });
    EsitoFiglio e;
    // The verdict is whether it ends at all: a minute is ages for it.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(figlio.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == figlio.pid) {
            e.finito = true;
            break;
        }
        if (std::chrono::steady_clock::now() > limite) {
            ::kill(figlio.pid, SIGKILL);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const int uscita = figlio.Fine();
    if (e.finito)
        EXPECT_EQ(uscita, 0);
    QFile f(QString::fromStdString(file));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& riga : f.readAll().split('\n')) {
            const QString r = QString::fromUtf8(riga);
            if (r.startsWith(QStringLiteral("messaggio ")))
                e.messaggi << r.mid(10);
            else if (r.startsWith(QStringLiteral("fine ")))
                e.fine << r.mid(5);
        }
    return e;
}

// The one message of a refusal that names the file `nome` of the folder
// `cartella`, no bare report of an error beside it.
void UnMessaggioCheLoNomina(const QStringList& messaggi, const QString& nome, const QString& cartella)
{
    ASSERT_EQ(messaggi.size(), 1) << messaggi.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messaggi.front().startsWith(QStringLiteral("Al posto del file \"") + nome
                                            + QStringLiteral("\" della cartella dei dati \"") + cartella + QLatin1Char('"')))
        << messaggi.front().toStdString();
    EXPECT_FALSE(messaggi.front().contains(QStringLiteral("Errore:"))) << messaggi.front().toStdString();
}

class FileSpeciali : public FixtureSpese {};

TEST_F(FileSpeciali, ASpecialFileAtTheNameOfAProgramsFileIsNamedInOneMessageAndNothingHangsOrIsWritten)
{
    enum class Dove { Giornale, Archivio, PrimoAvvio };
    struct Caso {
        const char* nome;
        Speciale speciale;
        Dove dove;
        const char* file; // of the first start
    };
    const Caso casi[] = {
        {"a named pipe at the journal of the period's ledger", Speciale::Pipe, Dove::Giornale, ""},
        {"a socket at the journal of the period's ledger", Speciale::Socket, Dove::Giornale, ""},
        {"a named pipe at the period's ledger", Speciale::Pipe, Dove::Archivio, ""},
        {"another user's file linked at the period's ledger", Speciale::FileAltrui, Dove::Archivio, ""},
        {"a named pipe at the parameters, first start", Speciale::Pipe, Dove::PrimoAvvio, "param.ISM"},
        {"a socket at the parameters, first start", Speciale::Socket, Dove::PrimoAvvio, "param.ISM"},
        {"a named pipe at the agenda, first start", Speciale::Pipe, Dove::PrimoAvvio, "gg.ISM"},
        {"a named pipe at the holds' file, first start", Speciale::Pipe, Dove::PrimoAvvio, vmx::kFileGestioni},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string esito = dir.path() + "esito" + std::to_string(++n);
        const std::string altrui = dir.path() + "altrui" + std::to_string(n);
        if (c.dove != Dove::PrimoAvvio) {
            // A period of its own for each case.
            ChiudiArchivio(arch_pr);
            codice_condominio = QString::number(100 + n);
            Prepara();
            const std::string mc = QFile::encodeName(NomeArchivio(QStringLiteral("mc"))).toStdString() + ".ISM";
            const std::string dove = c.dove == Dove::Giornale ? vmx::VmxJournalFile(mc) : mc;
            MettiSpeciale(c.speciale, dove, altrui);
            const EsitoFiglio e = InUnAltroProcesso(esito, [] {
                // An expense of the supplier paid through the bank: the
                // ledger, the supplier's rows, the cash and the account.
                Registrazione r = SpesaTabellareDiProva(QStringLiteral("Pulizia marzo"));
                PagataDaCassaDiProva(r, QStringLiteral("pulizie"));
                if (Registra(r).fatto)
                    Messaggio(QStringLiteral("registrata"), 0, QString());
            });
            ASSERT_TRUE(e.finito) << "the registration hangs";
            UnMessaggioCheLoNomina(e.messaggi, QFileInfo(QString::fromStdString(dove)).fileName(),
                                   QString::fromStdString(dir.path()).chopped(1));
            // Nothing of the registration is in the books (its number
            // taken is a gap, as after any registration refused).
            EXPECT_TRUE(Tutti<DatiScadenzaFornitore>("sf").empty());
            EXPECT_TRUE(Tutti<DatiMovimentoCassa>("mca").empty());
            EXPECT_EQ(SaldoCassa(), 500);
            Intatto(c.speciale, dove, altrui);
            continue;
        }
        // A fresh program folder, the data folder too.
        TempDir programma;
        const std::string dove = programma.path() + c.file;
        MettiSpeciale(c.speciale, dove, altrui);
        const EsitoFiglio e = InUnAltroProcesso(esito, [&programma] {
            ImpostaOggi(QDate(2025, 3, 9));
            rec_param = Parametri{};
            arch_condo = 0;
            arch_pr = 0;
            Carica_MDIForm1(QString::fromStdString(programma.path()));
        });
        ASSERT_TRUE(e.finito) << "the first start hangs";
        UnMessaggioCheLoNomina(e.messaggi, QString::fromLatin1(c.file),
                               QString::fromStdString(programma.path()).chopped(1));
        EXPECT_EQ(e.fine, QStringList{QStringLiteral("1")});
        // No registry left empty for the next start to take as the office's.
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(programma.path() + "condo.ISM")));
        Intatto(c.speciale, dove, altrui);
    }
}

} // namespace
} // namespace zp::test
