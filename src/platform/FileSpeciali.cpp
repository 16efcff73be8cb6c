/*
 * Sorts what stands at a name into a Voce from its mode bits, reads whole files, works inside
 * folders through descriptors, and puts refusals into Italian sentences. Plain reads go through
 * ApriFileDaLeggere, which opens first and then judges the open descriptor, so the thing checked
 * is the thing read. CartellaAperta walks down from a base folder one name at a time and keeps
 * either the last descriptor or the place, kind and errno of the stop. Its methods then act
 * relative to that descriptor, so Aperta() is to be asked first, though they also fail cleanly on
 * a folder that was not opened. Many failures travel through errno, which must be read before any
 * other call.
 */
#include "platform/FileSpeciali.h"
#include "platform/TestoErrore.h"

#include "platform/PermessiCartella.h"
#include "platform/ScritturaFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zp {

namespace {

// How each kind of entry is named in a sentence: with the indefinite
// article, with the definite one, and the pronoun that stands for it.
struct ParoleVoce {
    // UTF-8 literals, so the struct owns nothing; whoever uses them converts with fromUtf8, needed
    // for the accents.
    const char* uno;
    const char* il;
    const char* pronome;
};

ParoleVoce NomiDellaVoce(Voce voce)
{
    // There is no default label; Nessuna and Altro leave the switch for the generic wording below,
    // as would a value outside the enumeration.
    switch (voce) {
    case Voce::Cartella: return {"una cartella", "la cartella", "la"};
    case Voce::Pipe: return {"una pipe con nome (FIFO)", "la pipe", "la"};
    case Voce::Socket: return {"un socket", "il socket", "lo"};
    case Voce::Collegamento: return {"un collegamento simbolico", "il collegamento", "lo"};
    case Voce::Dispositivo: return {"un dispositivo", "il dispositivo", "lo"};
    case Voce::File: return {"un file", "il file", "lo"};
    case Voce::Nessuna:
    case Voce::Altro: break;
    }
    return {"qualcosa che non è né un file né una cartella", "l'elemento", "lo"};
}

QString UltimoNome(const QString& percorso)
{
    // Cleaned first because a final "/" would leave fileName() empty: "/d/x/" becomes "/d/x" and
    // gives "x".
    return QFileInfo(QDir::cleanPath(percorso)).fileName();
}

QString CartellaDelNome(const QString& percorso)
{
    // Cleaned for the same reason: without it "/d/x/" would give "/d/x" as the folder instead of
    // "/d".
    return QDir::toNativeSeparators(QFileInfo(QDir::cleanPath(percorso)).absolutePath());
}

// "Al posto <del file|della cartella> "<nome>" nella cartella "<c>" c'è
// <voce>, non <atteso>: il programma non <la> apre (segue). Spostare altrove
// (o rinominare) <la voce> "<nome>"."
QString TestoAlPosto(const QString& percorso, Voce voce, bool cartella)
{
    const ParoleVoce n = NomiDellaVoce(voce);
    const QString nome = UltimoNome(percorso);
    // For Altro and Nessuna the ", non un file" part is left out, since their description already
    // says it is neither a file nor a folder. A link is said not to be followed, everything else
    // not to be opened.
    return (cartella ? QStringLiteral("Al posto della cartella \"") : QStringLiteral("Al posto del file \"")) + nome
        + QStringLiteral("\" nella cartella \"") + CartellaDelNome(percorso) + QStringLiteral("\" c'è ")
        + QString::fromUtf8(n.uno)
        + (voce == Voce::Altro || voce == Voce::Nessuna ? QString()
           : cartella                                   ? QStringLiteral(", non una cartella")
                                                        : QStringLiteral(", non un file"))
        + QStringLiteral(": il programma non ") + QString::fromUtf8(n.pronome)
        + (voce == Voce::Collegamento ? QStringLiteral(" segue") : QStringLiteral(" apre"))
        + (cartella ? QStringLiteral(" e non vi scrive né vi elimina nulla") : QString())
        + QStringLiteral(". Spostare altrove (o rinominare) ") + QString::fromUtf8(n.il) + QStringLiteral(" \"") + nome
        + QStringLiteral("\".");
}

QString MotivoSistema(int codice)
{
    return TestoErroreSistema(codice);
}

std::string SenzaBarraFinale(std::string p)
{
    // Stops at one character, so "/" stays "/" while "/d//" becomes "/d".
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

// A path without "." and "..", doubled or final separators.
std::string PercorsoPulito(const std::string& percorso)
{
    // An empty path stays empty: the constructor of CartellaAperta takes an empty base to mean
    // that there is none.
    if (percorso.empty())
        return percorso;
    // The ".." are resolved on the text alone, without asking the disk, so a link before a ".." is
    // not taken into account.
    return QFile::encodeName(QDir::cleanPath(QFile::decodeName(QByteArray::fromStdString(percorso)))).toStdString();
}

// The names of `percorso` below `radice`, in order; false when it does not
// lie there (or holds "." or "..").
bool NomiSottoRadice(const std::string& radice, const std::string& percorso, std::vector<std::string>& nomi)
{
    nomi.clear();
    const std::string r = SenzaBarraFinale(radice);
    const std::string p = SenzaBarraFinale(percorso);
    // The root itself counts as lying below the root, with no names to walk.
    if (p == r)
        return true;
    // The separator is part of the prefix, so that "/dati2/x" is not taken to lie in "/dati". For
    // "/" it is already there.
    const std::string inizio = r == "/" ? r : r + "/";
    if (p.compare(0, inizio.size(), inizio) != 0)
        return false;
    // With root "/d" and path "/d/x//y", the names start at 3: "x" is taken, the empty piece at 5
    // is skipped, and "y" closes the list.
    std::size_t da = inizio.size();
    while (da < p.size()) {
        std::size_t a = p.find('/', da);
        if (a == std::string::npos)
            a = p.size();
        const std::string n = p.substr(da, a - da);
        // On this exit `nomi` may already hold some names, so a caller must not use it after
        // false.
        if (n == "." || n == "..")
            return false;
        if (!n.empty())
            nomi.push_back(n);
        da = a + 1;
    }
    return true;
}

// What stands at `nome` in the folder `fd`.
Voce VoceNellaCartella(int fd, const std::string& nome)
{
    // Looked at without following, so a link is reported as Collegamento. Any failure, not just a
    // missing name, gives Nessuna; callers that need the difference look at the errno of their own
    // open.
    struct stat sb {};
    if (::fstatat(fd, nome.c_str(), &sb, AT_SYMLINK_NOFOLLOW) != 0)
        return Voce::Nessuna;
    return VoceDaModo(sb.st_mode);
}

// O_NOFOLLOW guards only the last part of a path, so these flags do their work only when openat is
// given a single name. O_DIRECTORY makes anything but a folder fail at the opening.
constexpr int kApriCartella = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

// Removes what the folder `fd` holds, each folder inside opened from it
// without following a link; false when something stays.
bool SvuotaSenzaSeguire(int fd)
{
    // fdopendir takes over the descriptor and closedir closes it, so a copy is given and `fd`
    // stays usable for unlinkat. The copy shares its reading position with `fd`, which must
    // therefore not have been listed before.
    const int copia = ::dup(fd);
    if (copia < 0)
        return false;
    DIR* d = ::fdopendir(copia);
    if (!d) {
        ::close(copia);
        return false;
    }
    // All names are gathered before anything is removed, because whether readdir still returns
    // entries changed during the reading is not defined.
    std::vector<std::string> nomi;
    while (const dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (!(n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'))))
            nomi.emplace_back(n);
    }
    ::closedir(d);
    bool tutto = true;
    for (const std::string& n : nomi) {
        // The attempt to open decides the kind: what opens is a folder and is emptied first, what
        // does not is unlinked as an entry, a link included. A folder that cannot be opened fails
        // at unlinkat too and counts as staying.
        const int dentro = ::openat(fd, n.c_str(), kApriCartella);
        if (dentro >= 0) {
            // The recursive call stands on the left of && so that it runs even after an earlier
            // failure: as much as possible is removed. One descriptor stays open for each level of
            // depth.
            tutto = SvuotaSenzaSeguire(dentro) && tutto;
            ::close(dentro);
            // ENOENT means that someone else removed it meanwhile, which is the result wanted.
            if (::unlinkat(fd, n.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
                tutto = false;
        } else if (::unlinkat(fd, n.c_str(), 0) != 0 && errno != ENOENT) {
            tutto = false;
        }
    }
    return tutto;
}

} // namespace

Voce VoceDaModo(mode_t modo)
{
    // Collegamento can come out only of a mode read without following links (lstat, or fstatat
    // with AT_SYMLINK_NOFOLLOW); fstat and stat give the kind of the target.
    if (S_ISREG(modo))
        return Voce::File;
    if (S_ISDIR(modo))
        return Voce::Cartella;
    if (S_ISLNK(modo))
        return Voce::Collegamento;
    if (S_ISFIFO(modo))
        return Voce::Pipe;
    if (S_ISSOCK(modo))
        return Voce::Socket;
    if (S_ISCHR(modo) || S_ISBLK(modo))
        return Voce::Dispositivo;
    return Voce::Altro;
}

Voce VoceAlNome(const std::string& percorso)
{
    struct stat sb {};
    if (::lstat(percorso.c_str(), &sb) != 0)
        return Voce::Nessuna;
    return VoceDaModo(sb.st_mode);
}

QString DescrizioneVoce(Voce voce)
{
    return QString::fromUtf8(NomiDellaVoce(voce).uno);
}

QString NomeVoce(Voce voce)
{
    return QString::fromUtf8(NomiDellaVoce(voce).il);
}

QString PronomeVoce(Voce voce)
{
    return QString::fromUtf8(NomiDellaVoce(voce).pronome);
}

QString TestoNonFile(const QString& percorso, Voce voce)
{
    return TestoAlPosto(percorso, voce, false);
}

QString TestoNonCartella(const QString& percorso, Voce voce)
{
    return TestoAlPosto(percorso, voce, true);
}

int ApriFileDaLeggere(const std::string& percorso, Voce* voce, bool seguiCollegamento)
{
    // File is the starting answer, and it also remains when the opening failed for a reason that
    // tells nothing of the kind, such as too many open files. The caller then finds the system's
    // reason in errno.
    Voce trovata = Voce::File;
    // O_NONBLOCK lets the opening of a pipe return at once even with no writer; it is taken off
    // again below, once the file is known to be plain.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (seguiCollegamento ? 0 : O_NOFOLLOW);
    const int fd = ::open(percorso.c_str(), flags);
    if (fd < 0) {
        const int err = errno;
        // A missing folder along the path gives ENOENT as well, and so does a followed link whose
        // target is gone: both are told as Nessuna.
        if (err == ENOENT) {
            trovata = Voce::Nessuna;
        } else if (err == ELOOP || err == ENXIO || err == EISDIR || err == ENODEV || err == EACCES) {
            // A link not followed; a socket (which opens for no one); or
            // something this user may not open: what is there tells.
            struct stat sb {};
            // Looked at the same way as it was opened, so the answer concerns the target of a
            // followed link, or the link itself otherwise.
            const bool visto = seguiCollegamento ? ::stat(percorso.c_str(), &sb) == 0
                                                 : ::lstat(percorso.c_str(), &sb) == 0;
            if (visto)
                trovata = VoceDaModo(sb.st_mode);
        }
        if (voce)
            *voce = trovata;
        // A plain file without read permission keeps its EACCES, while a socket, whose opening
        // gave ENXIO, becomes EISDIR. Set last, since stat may have changed errno.
        errno = trovata == Voce::File || trovata == Voce::Nessuna ? err : EISDIR;
        return -1;
    }
    struct stat sb {};
    const bool visto = ::fstat(fd, &sb) == 0;
    // Folders and pipes do open with these flags, so the check on the open descriptor is what
    // turns them away.
    if (!visto || !S_ISREG(sb.st_mode)) {
        // Saved before close, which may change errno; it is meaningful only when fstat failed.
        const int err = errno;
        ::close(fd);
        if (voce)
            *voce = visto ? VoceDaModo(sb.st_mode) : Voce::File;
        errno = visto ? EISDIR : err;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (voce)
        *voce = Voce::File;
    return fd;
}

EsitoLettura LeggiFileIntero(const QString& percorso, QByteArray& dati, QString* errore, bool seguiCollegamento)
{
    bool intero = true;
    // A negative limit turns the limit off, so `intero` stays true and needs no look here.
    return LeggiFileFino(percorso, -1, dati, intero, errore, seguiCollegamento);
}

EsitoLettura LeggiFileFino(const QString& percorso, int64_t massimo, QByteArray& dati, bool& intero, QString* errore,
                           bool seguiCollegamento)
{
    dati.clear();
    intero = true;
    if (errore)
        errore->clear();
    Voce voce = Voce::Nessuna;
    const int fd = ApriFileDaLeggere(QFile::encodeName(percorso).toStdString(), &voce, seguiCollegamento);
    // Takes the code as an argument because errno may change between the failure and the building
    // of the message.
    auto impossibile = [&](int codice) {
        if (errore)
            *errore = QStringLiteral("Impossibile leggere il file ") + QDir::toNativeSeparators(percorso) + QChar(13)
                + MotivoSistema(codice);
        return EsitoLettura::Errore;
    };
    if (fd < 0) {
        if (voce == Voce::Nessuna)
            return EsitoLettura::Mancante;
        // errno is still the one left by ApriFileDaLeggere; nothing that could change it may be
        // put in between.
        if (voce == Voce::File)
            return impossibile(errno);
        if (errore)
            *errore = TestoNonFile(percorso, voce);
        return EsitoLettura::NonFile;
    }
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // Interrupted by a signal before any byte arrived: the read is simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int codice = errno;
            ::close(fd);
            // What was read so far is thrown away, so a caller never gets part of a file with
            // Errore.
            dati.clear();
            return impossibile(codice);
        }
        if (n == 0)
            break;
        // Checked before appending, so `dati` never grows past the limit. With 100000, a first
        // read of 65536 and a second of 34464 just fit; a second of 40000 would make 105536 and
        // stop. The outcome is then still Letto, so `intero` must be looked at as well.
        if (massimo >= 0 && dati.size() + n > massimo) {
            intero = false;
            dati.clear();
            break;
        }
        dati.append(buf, static_cast<qsizetype>(n));
    }
    ::close(fd);
    return EsitoLettura::Letto;
}

// Opens the base, then each name below it from the folder above: for "/dati/a/b" under "/dati",
// first "/dati", then "a", then "b". fd_ is set only when the whole walk succeeded; any stop
// leaves it at -1 with fermata_, trovata_ and errno_ filled in.
CartellaAperta::CartellaAperta(const std::string& cartella, const std::string& radice)
    : percorso_(PercorsoPulito(cartella))
{
    // Where the walk starts: the folder given, or the protected folder; a
    // folder that lies in neither is the user's choice, opened as it is.
    std::string base = PercorsoPulito(radice.empty() ? QFile::encodeName(CartellaProtettaAttuale()).toStdString() : radice);
    std::vector<std::string> nomi;
    if (base.empty() || !NomiSottoRadice(base, percorso_, nomi)) {
        // The folder itself becomes the base, with no names to walk, so it is opened in one go.
        // The clear is needed because a refused path may have left some names in the list.
        base = percorso_;
        nomi.clear();
    }
    std::string dove = SenzaBarraFinale(base);
    // No O_NOFOLLOW here, unlike kApriCartella: links in the base path are followed.
    int fd = ::open(dove.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        errno_ = errno;
        fermata_ = dove;
        // ENOTDIR alone calls for a look at the name; with any other error but ENOENT, a refused
        // permission for one, it is told as a folder that the system would not open.
        trovata_ = errno_ == ENOENT ? Voce::Nessuna : errno_ == ENOTDIR ? VoceAlNome(dove) : Voce::Cartella;
        return;
    }
    for (const std::string& n : nomi) {
        // Kept in step with the descriptor only for the messages; the opening itself uses `fd` and
        // the single name.
        dove = dove == "/" ? dove + n : dove + "/" + n;
        const int sotto = ::openat(fd, n.c_str(), kApriCartella);
        if (sotto < 0) {
            errno_ = errno;
            fermata_ = dove;
            trovata_ = errno_ == ENOENT ? Voce::Nessuna : VoceNellaCartella(fd, n);
            // The opening failed, yet the look found nothing: told as a folder refused, so that
            // Motivo() gives the system's reason.
            if (trovata_ == Voce::Nessuna && errno_ != ENOENT)
                trovata_ = Voce::Cartella;
            ::close(fd);
            return;
        }
        ::close(fd);
        // The folder above is closed only after the one below is open, so at most two descriptors
        // are held at a time.
        fd = sotto;
    }
    fd_ = fd;
}

CartellaAperta::~CartellaAperta()
{
    if (fd_ >= 0)
        ::close(fd_);
}

CartellaAperta::CartellaAperta(CartellaAperta&& altra) noexcept
    : fd_(altra.fd_), percorso_(std::move(altra.percorso_)), fermata_(std::move(altra.fermata_)),
      trovata_(altra.trovata_), errno_(altra.errno_)
{
    // The descriptor has one owner: without this the destructor of `altra` would close it under
    // the new object.
    altra.fd_ = -1;
}

CartellaAperta& CartellaAperta::operator=(CartellaAperta&& altra) noexcept
{
    // Moving onto itself would otherwise close the descriptor and then lose it.
    if (this != &altra) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = altra.fd_;
        percorso_ = std::move(altra.percorso_);
        fermata_ = std::move(altra.fermata_);
        trovata_ = altra.trovata_;
        errno_ = altra.errno_;
        altra.fd_ = -1;
    }
    return *this;
}

QString CartellaAperta::Motivo() const
{
    if (Aperta())
        return QString();
    const QString dove = QFile::decodeName(QByteArray::fromStdString(fermata_));
    // The order matters: a link has its own text, and only what is neither a folder nor missing is
    // told as standing in the folder's place. The remaining cases are the system's, explained by
    // errno_.
    if (trovata_ == Voce::Collegamento)
        return TestoCollegamentoRifiutato(dove);
    if (trovata_ != Voce::Cartella && trovata_ != Voce::Nessuna)
        return TestoNonCartella(dove, trovata_);
    return QStringLiteral("Impossibile aprire la cartella ") + QDir::toNativeSeparators(dove) + QChar(13)
        + MotivoSistema(errno_);
}

CartellaAperta CartellaAperta::Sotto(const std::string& nome) const
{
    // `nome` must be a single name: with a "/" in it, O_NOFOLLOW would cover only the last part.
    CartellaAperta c;
    c.percorso_ = percorso_ == "/" ? percorso_ + nome : percorso_ + "/" + nome;
    // The failure of the folder above is handed down, so several calls can be chained and only the
    // last result checked: Fermata() still names the first place that stopped.
    if (fd_ < 0) {
        c.fermata_ = fermata_;
        c.trovata_ = trovata_;
        c.errno_ = errno_;
        return c;
    }
    c.fd_ = ::openat(fd_, nome.c_str(), kApriCartella);
    if (c.fd_ < 0) {
        c.errno_ = errno;
        c.fermata_ = c.percorso_;
        c.trovata_ = c.errno_ == ENOENT ? Voce::Nessuna : VoceNellaCartella(fd_, nome);
        if (c.trovata_ == Voce::Nessuna && c.errno_ != ENOENT)
            c.trovata_ = Voce::Cartella;
    }
    return c;
}

std::vector<std::string> CartellaAperta::Nomi() const
{
    std::vector<std::string> nomi;
    if (fd_ < 0)
        return nomi;
    // Opened anew through "." rather than duplicated: it has its own reading position, so the
    // names can be listed more than once. An empty list may also mean that the folder could not be
    // read.
    const int copia = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copia < 0)
        return nomi;
    DIR* d = ::fdopendir(copia);
    if (!d) {
        ::close(copia);
        return nomi;
    }
    while (const dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (!(n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'))))
            nomi.emplace_back(n);
    }
    ::closedir(d);
    return nomi;
}

Voce CartellaAperta::VoceDi(const std::string& nome) const
{
    return fd_ < 0 ? Voce::Nessuna : VoceNellaCartella(fd_, nome);
}

bool CartellaAperta::RimuoviFile(const std::string& nome) const
{
    if (fd_ < 0) {
        // The reason why the opening failed, or EBADF for an object that never tried or was moved
        // from, where errno_ is 0.
        errno = errno_ != 0 ? errno_ : EBADF;
        return false;
    }
    if (::unlinkat(fd_, nome.c_str(), 0) == 0 || errno == ENOENT)
        return true;
    return false;
}

bool CartellaAperta::RimuoviAlbero(const std::string& nome) const
{
    if (fd_ < 0) {
        errno = errno_ != 0 ? errno_ : EBADF;
        return false;
    }
    const int dentro = ::openat(fd_, nome.c_str(), kApriCartella);
    if (dentro < 0) {
        // A folder already gone counts as success, as in RimuoviFile.
        if (errno == ENOENT)
            return true;
        // A link refused by O_NOFOLLOW may give ELOOP; callers get one code for everything that is
        // not a folder.
        if (errno == ELOOP)
            errno = ENOTDIR;
        return false;
    }
    // A failure inside does not stop here: the folder's own removal is still tried and decides the
    // result. What was already removed is not put back.
    const bool svuotata = SvuotaSenzaSeguire(dentro);
    ::close(dentro);
    if (::unlinkat(fd_, nome.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT)
        return true;
    // unlinkat may leave a different code, so the one given is that the folder still holds
    // something.
    if (!svuotata)
        errno = ENOTEMPTY;
    return false;
}

bool CartellaAperta::Rinomina(const std::string& da, const CartellaAperta& dove, const std::string& a) const
{
    if (fd_ < 0 || dove.fd_ < 0) {
        // With both folders not opened, the reason of this one is given, not that of `dove`.
        errno = fd_ < 0 ? (errno_ != 0 ? errno_ : EBADF) : (dove.errno_ != 0 ? dove.errno_ : EBADF);
        return false;
    }
    // As rename does, it replaces a file already at `a`, and fails with EXDEV when the two folders
    // lie on different file systems.
    return ::renameat(fd_, da.c_str(), dove.fd_, a.c_str()) == 0;
}

int CartellaAperta::Apri(const std::string& nome, int flags) const
{
    if (fd_ < 0) {
        errno = errno_ != 0 ? errno_ : EBADF;
        return -1;
    }
    // O_CREAT, O_EXCL and O_TRUNC are held back: creation is tried separately, and emptying waits
    // until the file has passed the checks. With O_WRONLY | O_CREAT | O_TRUNC on an existing file,
    // the exclusive creation gives EEXIST, the file is opened as it is, checked, and only then
    // emptied.
    const int modo = (flags & ~(O_CREAT | O_EXCL | O_TRUNC)) | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    // Made here (exclusively, so that what was made is known), or opened as
    // it is when it is there.
    int fd = -1;
    // Tells a file made here from one found: the first takes the folder's permissions, the second
    // goes through the check on its names.
    bool fatto = false;
    if ((flags & O_CREAT) != 0) {
        fd = ::openat(fd_, nome.c_str(), modo | O_CREAT | O_EXCL, 0666);
        fatto = fd >= 0;
        // Only EEXIST without O_EXCL goes on to the plain opening; a caller who asked for O_EXCL
        // gets the EEXIST.
        if (fd < 0 && (errno != EEXIST || (flags & O_EXCL) != 0))
            return -1;
    }
    if (fd < 0)
        fd = ::openat(fd_, nome.c_str(), modo);
    if (fd < 0) {
        // A socket, or a pipe nobody reads opened for writing.
        if (errno == ENXIO)
            errno = EISDIR;
        return -1;
    }
    struct stat sb {};
    if (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
    // A file with several names is refused only for writing; reading it changes nothing elsewhere.
    const bool scrittura = (flags & O_ACCMODE) != O_RDONLY;
    if (fatto) {
        ComeLaCartella(fd, percorso_);
    } else if (scrittura && sb.st_nlink > 1) {
        // Another file's name as well: what is written would go there.
        ::close(fd);
        errno = EMLINK;
        return -1;
    }
    // Emptied through the descriptor already checked, so no other file can be hit. One made here
    // is empty already.
    if ((flags & O_TRUNC) != 0 && scrittura && !fatto && ::ftruncate(fd, 0) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    // The descriptor goes back to blocking unless the caller asked for O_NONBLOCK, which was added
    // only for the opening.
    if ((flags & O_NONBLOCK) == 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

void CartellaAperta::Sincronizza() const
{
    // A rename or removal is sure to outlast a crash only once the folder itself is synchronised,
    // not just the files in it.
    if (fd_ >= 0)
        ::fsync(fd_);
}

bool RimuoviFileSenzaCollegamenti(const QString& percorso, QString* errore)
{
    const QFileInfo fi(QDir::cleanPath(percorso));
    const CartellaAperta cartella(QFile::encodeName(fi.absolutePath()).toStdString());
    if (!cartella.Aperta()) {
        // A missing folder anywhere along the path means that the file cannot be there either, so
        // this is success.
        if (cartella.Trovata() == Voce::Nessuna && cartella.Errno() == ENOENT)
            return true; // nothing there to remove
        if (errore)
            *errore = cartella.Motivo();
        return false;
    }
    if (cartella.RimuoviFile(QFile::encodeName(fi.fileName()).toStdString()))
        return true;
    if (errore)
        *errore = QStringLiteral("Impossibile eliminare il file ") + QDir::toNativeSeparators(percorso) + QChar(13)
            + MotivoSistema(errno);
    return false;
}

std::map<std::string, std::vector<std::string>> AltriNomiNellaCartella(const std::string& cartella,
                                                                      const std::vector<std::string>& nomi)
{
    std::map<std::string, std::vector<std::string>> altri;
    // An empty path stands for the current folder.
    DIR* d = ::opendir(cartella.empty() ? "." : cartella.c_str());
    if (!d)
        return altri;
    // The files with several names, by their number.
    std::multimap<ino_t, std::pair<dev_t, std::string>> cercati;
    for (const std::string& n : nomi) {
        struct stat sb {};
        // The emplace comes last in the condition: it records the name with an empty list, and its
        // result keeps a name given twice from being searched, and its list filled, twice.
        if (::fstatat(::dirfd(d), n.c_str(), &sb, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(sb.st_mode) &&
            sb.st_nlink > 1 && altri.emplace(n, std::vector<std::string>{}).second)
            cercati.emplace(sb.st_ino, std::make_pair(sb.st_dev, n));
    }
    // With nothing to look for, the folder is not read at all.
    while (const dirent* e = cercati.empty() ? nullptr : ::readdir(d)) {
        const auto [da, a] = cercati.equal_range(e->d_ino);
        for (auto c = da; c != a; ++c) {
            struct stat altro {};
            // The number in the entry is only a first sieve: it is unique just within one device,
            // so the entry is looked at again and both device and number compared. The name being
            // searched is not its own other name.
            if (c->second.second != e->d_name &&
                ::fstatat(::dirfd(d), e->d_name, &altro, AT_SYMLINK_NOFOLLOW) == 0 &&
                altro.st_dev == c->second.first && altro.st_ino == e->d_ino)
                altri[c->second.second].emplace_back(e->d_name);
        }
    }
    ::closedir(d);
    // readdir gives the entries in no set order; sorting makes the result the same at each call.
    for (auto& [nome, lista] : altri)
        std::sort(lista.begin(), lista.end());
    return altri;
}

} // namespace zp
