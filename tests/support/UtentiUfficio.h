// Test helpers: the users of an office sharing one data folder. The tests
// that use them are run by the administrator, which gives each child
// process its user: A runs the commands, B is another user of the office,
// both of the office's group; the data folder is A's, open to the group.
#pragma once

#include "platform/vmx/VmxDetail.h"
#include "support/AttesaFiglio.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zp::test {

inline constexpr gid_t kGruppoUfficio = 23040; // the group of the office's users
inline constexpr uid_t kUtenteA = 23041;       // the user running the commands
inline constexpr uid_t kUtenteB = 23042;       // another user of the office

// The process becomes `utente`, of the office's group, with the usual umask.
inline bool DiventaUtente(uid_t utente)
{
    const gid_t gruppo = kGruppoUfficio;
    ::umask(022);
    return ::setgroups(1, &gruppo) == 0 && ::setgid(kGruppoUfficio) == 0 && ::setuid(utente) == 0;
}

// Gives the folder `cartella` and all it holds to A and the office's group:
// folders 02770, files 0660, as the office shares its data folder.
inline void DaiAllUfficio(const std::string& cartella)
{
    namespace fs = std::filesystem;
    auto dai = [](const fs::path& p, bool cartella) {
        ASSERT_EQ(::lchown(p.c_str(), kUtenteA, kGruppoUfficio), 0) << p;
        ASSERT_EQ(::chmod(p.c_str(), cartella ? 02770 : 0660), 0) << p;
    };
    ASSERT_NO_FATAL_FAILURE(dai(cartella, true));
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(cartella))
        if (!e.is_symlink())
            ASSERT_NO_FATAL_FAILURE(dai(e.path(), e.is_directory()));
}

// This process working as `utente` of the office's group (its effective
// user and group: what it opens is checked, and what it makes is made, as
// his), with the usual umask, while it lives; the administrator's again
// after. The program then finds the permissions that user has, as on his
// workstation, and its windows are driven in this process.
class ProcessoComeUtente {
public:
    explicit ProcessoComeUtente(uid_t utente) : umask_(::umask(022))
    {
        ok_ = ::setegid(kGruppoUfficio) == 0 && ::seteuid(utente) == 0;
    }
    ~ProcessoComeUtente()
    {
        (void)!::seteuid(0);
        (void)!::setegid(0);
        ::umask(umask_);
    }
    ProcessoComeUtente(const ProcessoComeUtente&) = delete;
    ProcessoComeUtente& operator=(const ProcessoComeUtente&) = delete;
    bool ok() const { return ok_; }

private:
    mode_t umask_;
    bool ok_ = false;
};

// Gives the file `percorso` to `utente`, of the office's group, readable
// and writable by him alone (0600): another user's file, as he makes one
// for himself.
inline void SoloDi(const QString& percorso, uid_t utente)
{
    const QByteArray p = QFile::encodeName(percorso);
    ASSERT_EQ(::chown(p.constData(), utente, kGruppoUfficio), 0) << p.constData();
    ASSERT_EQ(::chmod(p.constData(), 0600), 0) << p.constData();
}

// A file as it stands, read by the administrator: its bytes, the file
// itself (its inode), its owner and permissions; "missing" when nothing is
// there.
inline std::string StatoDelFile(const QString& percorso)
{
    struct stat sb {};
    if (::lstat(QFile::encodeName(percorso).constData(), &sb) != 0)
        return "missing";
    QFile f(percorso);
    const QByteArray hash = f.open(QIODevice::ReadOnly)
                                ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()
                                : QByteArray("?");
    return hash.toStdString() + " inode " + std::to_string(sb.st_ino) + " uid " + std::to_string(sb.st_uid) +
           " mode " + std::to_string(sb.st_mode & 07777);
}

// How a message names the owner `utente` of a file: by his name, or by his
// number when the system knows no name for him.
inline QString ProprietarioDetto(uid_t utente)
{
    if (const passwd* pw = ::getpwuid(utente); pw && pw->pw_name && *pw->pw_name)
        return QStringLiteral("dell'utente \"") + QString::fromLocal8Bit(pw->pw_name) + QLatin1Char('"');
    return QStringLiteral("dell'utente con il numero ") + QString::number(utente);
}

// Set in a child whose command halts at its operation's first sync.
inline bool gFermaAlPrimoSync = false;

// Called just before the command's operation: the child halts there when
// it was asked to.
inline void FermaSeChiesto()
{
    if (gFermaAlPrimoSync)
        vmx::detail::crashAtSync(1, true);
}

// What a command run in a child process reported: its exit status and the
// texts it gave (its messages, or its answer).
struct EsitoFiglio {
    int stato = -1;
    QStringList testi;
};

// A command run by a user in a child process. `fermo`: the child halts
// itself at the store's first sync of the command's operation (its folder
// made: FermaSeChiesto), where the caller does what it does meanwhile, then
// lets it go on or kills it.
class ComandoDi {
public:
    // `comando` gives the exit status and adds to the texts.
    ComandoDi(uid_t utente, const std::function<int(QStringList&)>& comando, bool fermo = false)
    {
        if (::pipe(pipe_) != 0)
            return;
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(pipe_[0]);
            if (!DiventaUtente(utente))
                ::_exit(90);
            gFermaAlPrimoSync = fermo;
            QStringList testi;
            const int stato = comando(testi);
            const QByteArray dati = testi.join(QChar(0x1e)).toUtf8();
            (void)!::write(pipe_[1], dati.constData(), static_cast<size_t>(dati.size()));
            ::_exit(stato);
        }
        ::close(pipe_[1]);
    }
    ComandoDi(const ComandoDi&) = delete;
    ComandoDi& operator=(const ComandoDi&) = delete;

    // Whether the child halted at its sync.
    bool Fermo()
    {
        int stato = 0;
        const pid_t r = AttendiFiglio(pid_, &stato, WUNTRACED);
        if (r == pid_ && !WIFSTOPPED(stato)) {
            // Ended instead: waited for already.
            raccolto_ = true;
            esito_ = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
        }
        return r == pid_ && WIFSTOPPED(stato);
    }
    // Nothing is sent to a child already waited for: its number may be
    // another process's by now.
    void Continua()
    {
        if (pid_ > 0 && !raccolto_)
            ::kill(pid_, SIGCONT);
    }
    void Uccidi()
    {
        if (pid_ > 0 && !raccolto_)
            ::kill(pid_, SIGKILL);
    }
    pid_t Pid() const { return pid_; }

    // Its end: the exit status (-1 when killed) and its texts.
    EsitoFiglio Fine()
    {
        EsitoFiglio e;
        QByteArray dati;
        char b[4096];
        for (ssize_t n; (n = ::read(pipe_[0], b, sizeof b)) != 0;) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            dati.append(b, n);
        }
        ::close(pipe_[0]);
        pipe_[0] = -1;
        if (!raccolto_) {
            esito_ = AttendiFine(pid_);
            raccolto_ = true;
        }
        e.stato = esito_;
        if (!dati.isEmpty())
            e.testi = QString::fromUtf8(dati).split(QChar(0x1e));
        return e;
    }

private:
    pid_t pid_ = -1;
    int pipe_[2] = {-1, -1};
    bool raccolto_ = false;
    int esito_ = -1;
};

} // namespace zp::test
