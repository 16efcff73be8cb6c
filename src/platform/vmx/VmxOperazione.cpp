#include "platform/vmx/VmxOperazione.h"

#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxDetail.h"
#include "platform/BloccoFile.h"
#include "platform/FileSpeciali.h"
#include "platform/PermessiCartella.h"
#include "platform/SincronizzazioniRinviate.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <linux/magic.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>
#include <zlib.h>

#include <chrono>
#include <system_error>
#include <thread>

namespace vmx {

namespace {

constexpr const char* kPrefisso = kPrefissoOperazione;
constexpr const char* kBlocco = "blocco";
constexpr const char* kElenco = "operazione";
constexpr const char* kTestata = "ZEPLANO OPERAZIONE 1";
// What the operation is and where it runs ("<machine>\t<description>"),
// then on a line of their own the parts it holds ("1,2"; none for one
// begun without them), in its folder: another operation on those parts, or
// on its periods, finds it there and is told which it is, whatever became
// of the data folder's files of the parts and of the periods.
constexpr const char* kChi = "chi";
// Doomed files wait in the operation's folder under this prefix.
constexpr const char* kVia = "via-";
// The syncs of an operation's files issued at once (rendiDurevole), each
// from a thread of its own, with its file open.
constexpr std::size_t kSyncInsieme = 16;
// The files of an operation's folder made durable with one sync of the
// whole file system, from this many on (rendiDurevole).
constexpr std::size_t kFileMolti = 128;
// The steps of an operation that looks the data folder's names up in one
// listing of it, from this many on, instead of one look each.
constexpr std::size_t kPassiMolti = 256;

std::string conBarra(const std::string& d) { return d.empty() || d.back() == '/' ? d : d + "/"; }
std::string senzaBarra(const std::string& d)
{
    return d.size() > 1 && d.back() == '/' ? d.substr(0, d.size() - 1) : d;
}

bool esiste(const std::string& p)
{
    struct stat sb;
    return ::lstat(p.c_str(), &sb) == 0;
}

// The names in a folder (without "." and "..").
std::vector<std::string> nomi(const std::string& cartella)
{
    std::vector<std::string> out;
    DIR* d = ::opendir(senzaBarra(cartella).c_str());
    if (!d) return out;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") out.push_back(n);
    }
    ::closedir(d);
    return out;
}

bool ugualiSenzaMaiuscole(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string minuscolo(std::string n)
{
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return n;
}

// The names of the data folder beginning with `inizio` (byte for byte), as
// the store's current listing gives them: when the system tells it every
// change of the folder (a local disk), without reading a folder of
// thousands of files again; otherwise those names alone, read now, while
// the folder keeps changing (VmxNomi.cpp).
std::vector<std::string> nomiConInizio(const std::string& cartella, const std::string& inizio)
{
    return detail::nomiCartella(cartella, inizio);
}

// The same for an operation about to change those names under its hold:
// where the data folder is not followed, those names alone are read now,
// never the whole folder into a listing its own changes make stale.
std::vector<std::string> nomiDaCambiare(const std::string& cartella, const std::string& inizio)
{
    return detail::nomiCartellaDaCambiare(cartella, inizio);
}

// The names of a folder, read once: an operation moving thousands of files
// looks each one up without reading the folder again. The data folder,
// when the store's listing of it is followed (see nomiConInizio), is looked
// up there instead, as it is at each look.
class Elenco {
public:
    // `seguire`: the store's listing, when it is followed; otherwise the
    // names that begin with `comune` in any letter case (every name looked
    // up does), read at the first look that needs them: a name spelt as it
    // is on the disk needs none.
    Elenco(const std::string& cartella, bool seguire, const std::string& comune = {})
        : cartella_(conBarra(cartella)), seguita_(seguire && detail::cartellaSeguita(cartella)),
          comune_(minuscolo(comune)), letto_(seguita_)
    {
    }
    // The folder's names as read already (`letti`); with `fidati`, read just
    // now where nothing comes or goes meanwhile (the operation's own folder,
    // or the data folder's names of an operation's parts it holds): a name
    // is looked up there alone, without asking the disk again.
    Elenco(const std::string& cartella, std::vector<std::string> letti, bool fidati = false)
        : cartella_(conBarra(cartella)), fidati_(fidati)
    {
        carica(std::move(letti));
    }

    // The name a file has in the folder, letter case ignored (an exact
    // match wins).
    std::optional<std::string> trova(const std::string& nome) const
    {
        // The store's listing gives the exact name first, as it is now.
        if (seguita_) return detail::nomeSenzaMaiuscole(cartella_, nome);
        if (fidati_ ? std::binary_search(nomi_.begin(), nomi_.end(), nome) : esiste(cartella_ + nome)) return nome;
        leggi();
        const auto it = minuscoli_.find(minuscolo(nome));
        if (it == minuscoli_.end()) return std::nullopt;
        return it->second;
    }

    // Whether the name is in the folder as it is spelt (the listing read
    // alone, with `fidati`).
    bool presente(const std::string& nome) const
    {
        return fidati_ ? std::binary_search(nomi_.begin(), nomi_.end(), nome) : esiste(cartella_ + nome);
    }

    std::size_t quanti() const { return nomi_.size(); }

    // The names that begin with `inizio` (letter case as it is).
    std::vector<std::string> conInizio(const std::string& inizio) const
    {
        std::vector<std::string> trovati;
        if (seguita_) {
            for (std::string& n : detail::nomiCartella(cartella_, inizio))
                if (n.size() > inizio.size()) trovati.push_back(std::move(n));
            return trovati;
        }
        leggi();
        for (auto it = std::lower_bound(nomi_.begin(), nomi_.end(), inizio);
             it != nomi_.end() && it->compare(0, inizio.size(), inizio) == 0; ++it)
            if (it->size() > inizio.size()) trovati.push_back(*it);
        return trovati;
    }

private:
    void leggi() const
    {
        if (letto_) return;
        letto_ = true;
        // From the store's current listing, or those names alone read now
        // (nomiDaCambiare: the operation changes them next): looked for by
        // their first characters that have no letter case (a period's
        // digits).
        std::size_t fisso = 0;
        while (fisso < comune_.size() && !std::isalpha(static_cast<unsigned char>(comune_[fisso]))) ++fisso;
        std::vector<std::string> letti;
        for (std::string& n : nomiDaCambiare(cartella_, comune_.substr(0, fisso)))
            if (n.size() >= comune_.size() && minuscolo(n.substr(0, comune_.size())) == comune_)
                letti.push_back(std::move(n));
        carica(std::move(letti));
    }

    void carica(std::vector<std::string> letti) const
    {
        nomi_ = std::move(letti);
        std::sort(nomi_.begin(), nomi_.end());
        // The first of the names alike but for letter case: the lowest.
        for (const std::string& n : nomi_) minuscoli_.emplace(minuscolo(n), n);
    }

    std::string cartella_;
    bool seguita_ = false;
    bool fidati_ = false;
    std::string comune_;
    mutable bool letto_ = true;
    mutable std::vector<std::string> nomi_;
    mutable std::map<std::string, std::string> minuscoli_;
};

// Forces a file or a folder's entries to the disk, as a sync of the store
// (the crash test hook counts it). A folder whose file system cannot sync
// folders counts as synced.
int16_t sincronizza(const std::string& percorso, bool cartella)
{
    detail::syncPoint();
    // Never waits on a named pipe planted at a file's name.
    int fd = ::open(senzaBarra(percorso).c_str(),
                    (cartella ? O_RDONLY | O_DIRECTORY : O_RDONLY | O_NOFOLLOW | O_NONBLOCK) | O_CLOEXEC);
    if (fd < 0) return cartella ? kOk : detail::statusFromErrno(errno);
    int16_t st = kOk;
    if (::fsync(fd) != 0) {
        const int err = errno;
        if (!(cartella && (err == EINVAL || err == EROFS || err == EBADF || err == ENOTSUP)))
            st = detail::statusFromErrno(err);
    }
    ::close(fd);
    return st;
}

// The data folder of an operation's folder `appoggio` (the folder above
// it) and the operation's folder's name there.
std::pair<std::string, std::string> cartellaEVoce(const std::string& appoggio)
{
    const std::string p = senzaBarra(appoggio);
    const std::size_t barra = p.find_last_of('/');
    if (barra == std::string::npos) return {".", p};
    return {barra == 0 ? "/" : p.substr(0, barra), p.substr(barra + 1)};
}

// The operation's folder `appoggio` of the data folder `cartella`, opened
// from the data folder without following a link at its name: what it holds
// is reached inside the folder opened, never by a path that another user
// could meanwhile lead elsewhere.
zp::CartellaAperta apriAppoggio(const std::string& cartella, const std::string& appoggio)
{
    return zp::CartellaAperta(senzaBarra(appoggio), senzaBarra(cartella));
}

// Whether a plain file of an operation's folder named `nome` has a name the
// program gives there: the operation's own files, the files of an archive
// built there (a database, its journals, the store's and the copies'
// temporary files), a backup-date file, the folder's identity, and each of
// these moved away from the data folder ("via-" and its name).
bool nomeDelProgramma(const std::string& nome)
{
    if (nome == kBlocco || nome == kChi || nome == kElenco || nome == std::string(kElenco) + ".tmp") return true;
    std::string n = minuscolo(nome);
    if (n.compare(0, std::strlen(kVia), kVia) == 0) n = n.substr(std::strlen(kVia));
    for (const char* parte : {".ism", ".isd", ".isf", "bk.dat", "zeplano-vmx.id"}) {
        const std::size_t lunga = std::strlen(parte);
        for (std::size_t p = n.find(parte); p != std::string::npos; p = n.find(parte, p + 1)) {
            const std::size_t dopo = p + lunga;
            if (dopo == n.size() || n[dopo] == '-' || n[dopo] == '.') return true;
        }
    }
    return false;
}

thread_local std::vector<CartellaLasciata> tLasciate;
// The folder the last operation of the thread was refused for.
thread_local CartellaLasciata tRifiutata;

// Whether the entry `nome` of an operation's folder opened `c` is a file
// the operation made there: a plain file (never a link, a pipe, a folder)
// of the folder's owner (the operation's process made both, or gave both to
// the data folder's owner) or of one of the program's names there (a file
// moved in from the data folder keeps the owner it had).
// `cartella`: the folder's own status, as fstat gives it.
bool fileDellOperazione(const zp::CartellaAperta& c, const struct stat& cartella, const std::string& nome)
{
    struct stat sb {};
    return ::fstatat(c.Fd(), nome.c_str(), &sb, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(sb.st_mode) &&
           (sb.st_uid == cartella.st_uid || nomeDelProgramma(nome));
}
bool fileDellOperazione(const zp::CartellaAperta& c, const std::string& nome)
{
    struct stat cartella {};
    return ::fstat(c.Fd(), &cartella) == 0 && fileDellOperazione(c, cartella, nome);
}

// Whether the file system of type `tipo` is a local disk's whose sync
// (syncfs) puts every file of it on the disk with its names, in one commit
// of its journal, and tells of a write the disk did not take.
bool syncDelDisco(long tipo)
{
    switch (tipo) {
    case EXT4_SUPER_MAGIC: // ext2 and ext3 too
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

// Puts every file of the operation's folder `appoggio` of `cartella` on the
// disk, with the folder's names: the files were written there without a
// sync each (see zp::SincronizzazioniRinviate) and are made durable here
// together, before the list that makes the operation done names them.
// Many files (`quanti`, those the folder holds) on a local disk: one sync
// of its file system, whose journal commits them in one go; it tells of a
// write the disk did not take since `blocco` (the folder's lock, open
// since before anything was written in it) was opened. Otherwise the
// files' syncs are issued at once, from a few threads, so that the journal
// commits them in a few goes, never waiting on other programs' writes;
// no more than those few files are open at any time. A sync that fails
// fails the operation.
int16_t rendiDurevole(const std::string& cartella, const std::string& appoggio, int blocco, std::size_t quanti)
{
    if (struct statfs fs {}; quanti >= kFileMolti && ::fstatfs(blocco, &fs) == 0 &&
                             syncDelDisco(static_cast<long>(fs.f_type))) {
        if (::syncfs(blocco) == 0) return kOk;
        if (errno != ENOSYS) return detail::failedOn(errno, appoggio);
    }
    const zp::CartellaAperta propria = apriAppoggio(cartella, appoggio);
    struct stat sua {};
    if (!propria.Aperta()) return detail::failedOn(propria.Errno(), appoggio);
    if (::fstat(propria.Fd(), &sua) != 0) return detail::failedOn(errno, appoggio);
    std::vector<std::string> file;
    for (std::string& n : propria.Nomi())
        if (fileDellOperazione(propria, sua, n)) file.push_back(std::move(n));
    std::atomic<std::size_t> prossimo{0};
    std::mutex mutex;
    int errore = 0;
    std::string fallito;
    auto sincronizzaFile = [&] {
        for (std::size_t i = prossimo++; i < file.size(); i = prossimo++) {
            // Never waits on a named pipe put at a file's name meanwhile.
            const int fd = ::openat(propria.Fd(), file[i].c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            int err = fd < 0 ? errno : ::fsync(fd) == 0 ? 0 : errno;
            if (fd >= 0) ::close(fd);
            if (err == EINVAL || err == EROFS) err = 0; // nothing to lose
            if (err != 0) {
                const std::lock_guard<std::mutex> lock(mutex);
                if (errore == 0) {
                    errore = err;
                    fallito = appoggio + file[i];
                }
                prossimo = file.size();
            }
        }
    };
    {
        std::vector<std::thread> altri;
        const std::size_t insieme = std::min<std::size_t>(kSyncInsieme, file.size());
        for (std::size_t t = 1; t < insieme; ++t) {
            try {
                altri.emplace_back(sincronizzaFile);
            } catch (const std::system_error&) {
                break; // those running do it all
            }
        }
        sincronizzaFile();
        for (std::thread& t : altri) t.join();
    }
    if (errore != 0) return detail::failedOn(errore, fallito);
    if (::fsync(propria.Fd()) != 0 && errno != EINVAL && errno != EROFS && errno != EBADF && errno != ENOTSUP)
        return detail::failedOn(errno, appoggio);
    return kOk;
}

// What stands in the operation's folder opened `c` that the operation did
// not make (everything, with `tutto`), sorted by name.
std::vector<std::pair<std::string, zp::Voce>> vociAltrui(const zp::CartellaAperta& c, bool tutto = false)
{
    std::vector<std::pair<std::string, zp::Voce>> altrui;
    for (const std::string& n : c.Nomi()) {
        const zp::Voce v = c.VoceDi(n);
        if (v == zp::Voce::Nessuna || (!tutto && fileDellOperazione(c, n))) continue;
        altrui.emplace_back(n, v);
    }
    std::sort(altrui.begin(), altrui.end());
    return altrui;
}

// Moves the operation's folder `voce` of the data folder opened `dati`
// aside, as it is, under a name of its own there ("zeplano-lasciati-" and
// the operation's name, then "-2", "-3", ... "-1000"; past them, names of
// the moment and of this process, which another user cannot have taken
// before: never one that is taken). The name given, or empty when it could
// not be moved (errno set to why).
std::string spostaDaParte(const zp::CartellaAperta& dati, const std::string& voce)
{
    std::string nome = voce.substr(std::strlen(kPrefisso));
    const std::size_t tmp = nome.find('.'); // a folder still being made: ".<process>.tmp"
    if (tmp != std::string::npos) nome = nome.substr(0, tmp);
    const std::string base = "zeplano-lasciati-" + nome;
    // Tries the name `a`: moved there, taken, or failed for another reason.
    enum class Esito { Spostata, Presa, Fallita };
    auto prova = [&](const std::string& a) {
        if (::renameat2(dati.Fd(), voce.c_str(), dati.Fd(), a.c_str(), RENAME_NOREPLACE) == 0) return Esito::Spostata;
        if (errno == EINVAL) {
            // A file system without it: the name looked at first.
            if (dati.VoceDi(a) != zp::Voce::Nessuna) {
                errno = EEXIST;
                return Esito::Presa;
            }
            if (::renameat(dati.Fd(), voce.c_str(), dati.Fd(), a.c_str()) == 0) return Esito::Spostata;
        }
        return errno == EEXIST || errno == ENOTEMPTY ? Esito::Presa : Esito::Fallita;
    };
    for (int n = 1; n <= 1000; ++n) {
        const std::string a = n == 1 ? base : base + "-" + std::to_string(n);
        const Esito e = prova(a);
        if (e == Esito::Spostata) return a;
        if (e == Esito::Fallita) return {};
    }
    // Every one taken (by another user, as no operation takes more than
    // one at a time): the moment and the process name it.
    char quando[32] = {};
    const std::time_t ora = std::time(nullptr);
    std::tm t {};
    ::localtime_r(&ora, &t);
    std::strftime(quando, sizeof quando, "%Y%m%d-%H%M%S", &t);
    const std::string propria = base + "-" + quando + "-" + std::to_string(::getpid());
    for (int n = 1; n <= 1000; ++n) {
        const std::string a = n == 1 ? propria : propria + "-" + std::to_string(n);
        const Esito e = prova(a);
        if (e == Esito::Spostata) return a;
        if (e == Esito::Fallita) return {};
    }
    errno = EEXIST;
    return {};
}

// Notes (and writes in the log) the operation's folder `voce` of
// `cartella` (with a final "/") found holding `voci` that the program did
// not make, moved aside as `spostata` (empty when it could not be).
void notaLasciata(const std::string& cartella, const std::string& voce, const std::string& spostata,
                  std::vector<std::pair<std::string, zp::Voce>> voci)
{
    const int errore = spostata.empty() ? errno : 0;
    std::string elenco;
    for (const auto& [n, v] : voci) elenco += (elenco.empty() ? "" : ", ") + n;
    const VmxFailure prima = VmxLastFailure();
    VmxRegistraOperazione(cartella, "Nella cartella \"" + voce + "\" c'erano elementi che il programma non ha creato (" +
                                        elenco + "): " +
                                        (spostata.empty() ? "non è stato possibile spostarla."
                                                          : "spostata, così com'è, in \"" + spostata + "\"."));
    detail::restoreFailure(prima);
    tLasciate.push_back({cartella, voce, spostata, errore, std::move(voci)});
}

// What togliAppoggio found in the operation's folder.
struct AppoggioTolto {
    bool suoi = false;     // files the program made there, besides its lock
    bool lasciata = false; // what another user left there: moved aside
};

// Removes an operation's folder, reached as above: the plain files the
// program made there (its lock last, held until then), and the folder
// itself. Anything else in it (what another user put there) is neither
// opened nor removed: the folder is moved aside with it (spostaDaParte),
// and that is noted. A link (or anything but a folder) at its name is left
// as it is.
AppoggioTolto togliAppoggio(const std::string& percorso)
{
    AppoggioTolto esito;
    const auto [cartella, voce] = cartellaEVoce(percorso);
    const zp::CartellaAperta dati(cartella, cartella);
    const zp::CartellaAperta propria = dati.Sotto(voce);
    if (!propria.Aperta()) return esito;
    for (int prova = 0; prova < 3; ++prova) {
        for (const std::string& n : propria.Nomi()) {
            if (n == kBlocco || !fileDellOperazione(propria, n)) continue;
            esito.suoi = true;
            propria.RimuoviFile(n);
        }
        std::vector<std::pair<std::string, zp::Voce>> altrui = vociAltrui(propria);
        if (!altrui.empty()) {
            esito.lasciata = true;
            const std::string spostata = spostaDaParte(dati, voce);
            if (!spostata.empty()) propria.RimuoviFile(kBlocco);
            notaLasciata(conBarra(cartella), voce, spostata, std::move(altrui));
            return esito;
        }
        propria.RimuoviFile(kBlocco);
        if (::unlinkat(dati.Fd(), voce.c_str(), AT_REMOVEDIR) == 0 || errno != ENOTEMPTY) return esito;
        // Something came in meanwhile: looked at again.
    }
    return esito;
}

// Removes the list of the operation's folder `appoggio`, inside the folder
// opened as above.
void togliElenco(const std::string& appoggio)
{
    const auto [cartella, voce] = cartellaEVoce(appoggio);
    apriAppoggio(cartella, appoggio).RimuoviFile(kElenco);
}

// The marks of the operations running. An operation whose folder is in
// place marks it, before it looks for any other, with a file of its own in
// the data folder's folder kCartellaInCorso (the folder's name, ".", the
// process, "-" and a number drawn for it: no two marks alike), and takes
// the mark away once its folder is gone (a list left to complete keeps
// it).
// The others find the operations there, in a folder of a few names, instead
// of reading a data folder of thousands of archives at each look (on a
// share, where nothing tells a process what changed there): of two
// operations each marked before it looks, the one that looks last finds
// the other. A mark whose folder is gone (its process killed, the folder
// completed or moved aside since) is taken away by whoever finds it: a
// mark is made only once its folder is there, so it cannot be one of an
// operation still to come. The folder of the marks is made when an
// operation needs it, with the data folder's permissions, and removed
// once empty (an operation that finds it removed meanwhile makes it again).

// The operation's folder a mark names (".zpop-<nome>"), empty for a name
// that is no mark.
std::string voceDelSegno(const std::string& segno)
{
    const std::size_t inizio = std::strlen(kPrefisso);
    if (segno.compare(0, inizio, kPrefisso) != 0) return {};
    // The mark's own part, after the last ".", holds none.
    const std::size_t punto = segno.rfind('.');
    if (punto == std::string::npos || punto <= inizio) return {};
    return segno.substr(0, punto);
}

// Whether the system's error `errore` on the marks' folder says that this
// user may not write in it (a read-only disk is the data folder's).
bool nonSuo(int errore) { return errore == EACCES || errore == EPERM; }

// Marks the operation's folder `voce`, in place in `cartella`: the mark's
// name, or empty with `st` set (something that is no folder at the marks'
// folder's name is named, and left as it is).
std::string segna(const std::string& cartella, const std::string& voce, int16_t& st)
{
    const zp::CartellaAperta dati(senzaBarra(cartella), senzaBarra(cartella));
    if (!dati.Aperta()) {
        st = detail::failedOn(dati.Errno(), cartella);
        return {};
    }
    uint64_t caso = 0;
    if (::getrandom(&caso, sizeof caso, 0) != static_cast<ssize_t>(sizeof caso))
        caso = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    char coda[40];
    std::snprintf(coda, sizeof coda, ".%ld-%016llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(caso));
    const std::string segno = voce + coda;
    const std::string segni = cartella + kCartellaInCorso;
    for (int prova = 0; prova < 100; ++prova) {
        const bool fatta = ::mkdirat(dati.Fd(), kCartellaInCorso, 0777) == 0;
        if (!fatta && errno != EEXIST) {
            st = detail::failedOn(errno, segni);
            return {};
        }
        const zp::CartellaAperta c = dati.Sotto(kCartellaInCorso);
        if (!c.Aperta()) {
            if (c.Trovata() == zp::Voce::Nessuna) continue; // removed meanwhile, empty
            if (c.Trovata() == zp::Voce::Cartella && nonSuo(c.Errno())) {
                // Another user's folder, that this one may not enter.
                detail::noteFailure(VmxCause::FolderNotWritable, segni);
                st = kDiskError;
            } else if (c.Trovata() == zp::Voce::Cartella) {
                st = detail::failedOn(c.Errno(), segni);
            } else {
                detail::noteFailure(c.Trovata() == zp::Voce::Collegamento ? VmxCause::Link : VmxCause::NotAFile, segni);
                st = kDiskError;
            }
            return {};
        }
        // Only the folder this process has just made takes the data
        // folder's permissions.
        if (struct stat sb {}; fatta && ::fstat(c.Fd(), &sb) == 0 && sb.st_uid == ::geteuid())
            zp::ComeLaCartella(c.Fd(), senzaBarra(cartella));
        const int fd = c.Apri(segno, O_WRONLY | O_CREAT | O_EXCL);
        if (fd >= 0) {
            ::close(fd);
            return segno;
        }
        if (errno == ENOENT) continue; // the folder removed meanwhile, empty
        if (nonSuo(errno)) {
            // Another user's folder, that this one may not write in.
            detail::noteFailure(VmxCause::FolderNotWritable, segni);
            st = kDiskError;
            return {};
        }
        st = detail::failedOn(errno, segni + "/" + segno);
        return {};
    }
    st = detail::failedOn(ENOENT, segni);
    return {};
}

// The folders of the operations marked in `cartella` (with a final "/"),
// each once; the marks whose folder is gone are taken away (`segno`, the
// caller's own mark, with them), and with `vuota` the marks' folder too
// when it is left empty.
std::vector<std::string> vociSegnate(const std::string& cartella, const std::string& segno = {}, bool vuota = false)
{
    const zp::CartellaAperta dati(senzaBarra(cartella), senzaBarra(cartella));
    if (!dati.Aperta()) return {};
    std::vector<std::string> voci;
    {
        const zp::CartellaAperta segni = dati.Sotto(kCartellaInCorso);
        if (!segni.Aperta()) return {};
        if (!segno.empty()) segni.RimuoviFile(segno);
        for (const std::string& s : segni.Nomi()) {
            const std::string voce = voceDelSegno(s);
            if (voce.empty()) continue;
            if (dati.VoceDi(voce) == zp::Voce::Nessuna) {
                segni.RimuoviFile(s);
                continue;
            }
            voci.push_back(voce);
        }
    }
    if (vuota && voci.empty()) ::unlinkat(dati.Fd(), kCartellaInCorso, AT_REMOVEDIR); // only when empty
    std::sort(voci.begin(), voci.end());
    voci.erase(std::unique(voci.begin(), voci.end()), voci.end());
    return voci;
}

// Takes the mark `segno` away, with those whose folder is gone, and the
// marks' folder when it is left empty.
void togliSegno(const std::string& cartella, const std::string& segno)
{
    if (!segno.empty()) vociSegnate(cartella, segno, true);
}

// The list's checksum (CRC-32), as the zip library's compression library
// computes it: the list of an operation on thousands of files is summed in
// no time.
uint32_t crcElenco(const std::string& s)
{
    return static_cast<uint32_t>(::crc32_z(0, reinterpret_cast<const Bytef*>(s.data()), s.size()));
}

struct PassoFile {
    char tipo; // 'M' move in, 'T' move away, 'S' records, 'Y' sync the data folder
    std::string da, a;
};

// The parts of an operation as its list names them after its name: "\t" and
// the numbers separated by ",".
std::string testoAmbiti(const std::vector<int>& ambiti)
{
    std::string t;
    for (int n : ambiti) t += (t.empty() ? "\t" : ",") + std::to_string(n);
    return t;
}

std::string testoElenco(const std::string& nome, const std::vector<int>& ambiti, const std::vector<PassoFile>& passi)
{
    std::string t = std::string(kTestata) + "\n" + nome + testoAmbiti(ambiti) + "\n";
    for (const PassoFile& p : passi) t += std::string(1, p.tipo) + "\t" + p.da + "\t" + p.a + "\n";
    char fine[32];
    std::snprintf(fine, sizeof fine, "FINE %08x\n", crcElenco(t));
    return t + fine;
}

// The list of a confirmed operation; nothing when there is none or it is
// not whole. `ambiti` receives the parts it names (none for a list of an
// operation begun without them).
std::optional<std::vector<PassoFile>> leggiElenco(const std::string& appoggio, std::vector<int>* ambiti = nullptr)
{
    // Only a plain file is read (a named pipe at its name is never waited on).
    const int fd = ::open((appoggio + kElenco).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    struct stat sb {};
    FILE* f = fd >= 0 && ::fstat(fd, &sb) == 0 && S_ISREG(sb.st_mode) ? ::fdopen(fd, "rb") : nullptr;
    if (!f) {
        if (fd >= 0) ::close(fd);
        return std::nullopt;
    }
    std::string t;
    char b[4096];
    std::size_t n;
    while ((n = std::fread(b, 1, sizeof b, f)) > 0) t.append(b, n);
    std::fclose(f);
    const std::size_t fine = t.rfind("FINE ");
    if (fine == std::string::npos || t.size() != fine + 14 || t.back() != '\n') return std::nullopt;
    char atteso[16];
    std::snprintf(atteso, sizeof atteso, "%08x", crcElenco(t.substr(0, fine)));
    if (t.compare(fine + 5, 8, atteso) != 0) return std::nullopt;
    std::vector<PassoFile> passi;
    std::size_t pos = 0;
    int riga = 0;
    while (pos < fine) {
        const std::size_t nl = t.find('\n', pos);
        const std::string r = t.substr(pos, nl - pos);
        pos = nl + 1;
        if (riga == 1 && ambiti) {
            // The name, then the parts.
            const std::size_t tab = r.find('\t');
            for (std::size_t p = tab; p != std::string::npos && p + 1 < r.size();) {
                const std::size_t fine_numero = r.find(',', p + 1);
                ambiti->push_back(std::atoi(r.substr(p + 1, fine_numero - p - 1).c_str()));
                p = fine_numero;
            }
        }
        if (riga++ < 2) continue; // heading and name
        const std::size_t t1 = r.find('\t'), t2 = r.find('\t', t1 + 1);
        if (r.size() < 1 || t1 != 1 || t2 == std::string::npos) return std::nullopt;
        passi.push_back({r[0], r.substr(2, t2 - 2), r.substr(t2 + 1)});
    }
    return passi;
}

// Removes what a journal of an archive file left beside it ("<file>-journal"
// and the like), in the data folder opened: it must never be played into
// the file that replaces it. `presenti`: the folder's names (no journal is
// made in it meanwhile: the periods of the files moved are held).
void togliGiornali(const zp::CartellaAperta& cartella, const std::string& file, const Elenco& presenti)
{
    for (const std::string& n : presenti.conInizio(file + "-")) cartella.RimuoviFile(n);
}

// Writes every record of the archive `da` into the archive `a`, in one group.
int16_t scriviRecord(const std::string& da, const std::string& a)
{
    int32_t hd = 0, ha = 0;
    int16_t st = VmxOpen(da, 0, 0, hd);
    if (st != kOk) return st;
    st = VmxOpen(a, 0, 0, ha);
    if (st != kOk) {
        VmxClose(hd);
        return st;
    }
    VmxGroupBegin();
    std::string ik, pk;
    Record r;
    for (;;) {
        st = VmxGet(hd, 0, 2, std::string(), ik, pk, r);
        if (st == kNotFound) {
            st = kOk;
            break;
        }
        if (st != kOk) break;
        // A record already written by an earlier run is left as it is.
        std::string ik2, pk2;
        Record presente;
        const int16_t letto = VmxGet(ha, 0, 0, pk, ik2, pk2, presente);
        if (letto == kOk && presente == r) continue;
        st = VmxPut(ha, pk, r, 0);
        if (st != kOk) break;
    }
    if (st == kOk) {
        st = VmxGroupCommit();
    } else {
        VmxGroupRollback(st);
    }
    VmxClose(ha);
    VmxClose(hd);
    return st;
}

// Holds for writing the archives of `cartella` that the steps move away, for
// as long as they are being moved: a workstation writing one of them is
// waited for (its group ends first), and one that begins writing after
// finds it gone, or moved (its write fails and its group is rolled back),
// instead of writing into a file already deleted.
int16_t tieniDaTogliere(const std::string& cartella, const std::vector<PassoFile>& passi, VmxReadHold& tenuta)
{
    std::vector<std::string> archivi;
    for (const PassoFile& p : passi)
        if (p.tipo == 'T' && p.da.size() > 4 && ugualiSenzaMaiuscole(p.da.substr(p.da.size() - 4), ".ism") &&
            esiste(cartella + p.da))
            archivi.push_back(cartella + p.da);
    return archivi.empty() ? kOk : tenuta.take(archivi, kLockWaitMs, true);
}

// Holds alone the periods whose archives the steps put in place or take
// away (TenutaGestioni), for as long as they are being moved: a group of
// another workstation writing one of them is waited for, and one that
// begins meanwhile waits (or is refused, told which operation holds it)
// instead of writing into a file being replaced.
// The archives of `cartella` that the steps put in place or take away.
std::vector<std::string> archiviMossi(const std::string& cartella, const std::vector<PassoFile>& passi)
{
    auto archivio = [](const std::string& f) {
        if (f.size() < 4) return false;
        const std::string e = f.substr(f.size() - 4);
        return ugualiSenzaMaiuscole(e, ".ism") || ugualiSenzaMaiuscole(e, ".isd") || ugualiSenzaMaiuscole(e, ".isf");
    };
    std::vector<std::string> archivi;
    for (const PassoFile& p : passi)
        if (p.tipo == 'M' && archivio(p.a)) archivi.push_back(cartella + p.a);
        else if (p.tipo == 'T' && archivio(p.da)) archivi.push_back(cartella + p.da);
    return archivi;
}

// `propria`: the operation's own folder (its list is not in the way).
int16_t tieniGestioni(const std::string& cartella, const std::vector<PassoFile>& passi, const std::string& descrizione,
                      TenutaGestioni& tenuta, const std::string& propria, bool completando = false)
{
    const std::vector<std::string> archivi = archiviMossi(cartella, passi);
    return archivi.empty() ? kOk : tenuta.Prendi(archivi, descrizione, kLockWaitMs, propria, completando);
}

// Carries out the steps of a confirmed operation; each may have been done
// already by a run that a crash interrupted.
int16_t esegui(const std::string& cartella, const std::string& appoggio, const std::vector<PassoFile>& passi)
{
    std::optional<Elenco> presenti; // the data folder, read once
    std::optional<Elenco> da_mettere; // the operation's folder, read once
    // The files go between the data folder and the operation's folder as
    // both were opened (the operation's never through a link at its name).
    const zp::CartellaAperta dati(senzaBarra(cartella), senzaBarra(cartella));
    const zp::CartellaAperta propria = apriAppoggio(cartella, appoggio);
    for (const zp::CartellaAperta* c : {&dati, &propria}) {
        if (c->Aperta()) continue;
        const zp::Voce v = c->Trovata();
        if (v == zp::Voce::Nessuna || v == zp::Voce::Cartella) return detail::failedOn(c->Errno(), c->Fermata());
        detail::noteFailure(v == zp::Voce::Collegamento ? VmxCause::Link : VmxCause::NotAFile, c->Fermata());
        return kDiskError;
    }
    for (const PassoFile& p : passi) {
        int16_t st = kOk;
        switch (p.tipo) {
        case 'M': {
            // What is still to be moved, as the operation's folder was read
            // when this run began: nothing comes or goes there meanwhile.
            if (!da_mettere) da_mettere.emplace(appoggio, propria.Nomi(), true);
            if (!da_mettere->presente(p.da)) break; // moved already
            if (!presenti) {
                // Its journals looked for in one reading of the data folder
                // by an operation of many files (no journal is made meanwhile
                // in the periods held), name by name otherwise.
                if (!detail::cartellaSeguita(cartella))
                    presenti.emplace(cartella, dati.Nomi());
                else if (passi.size() >= kPassiMolti)
                    presenti.emplace(cartella, nomiConInizio(cartella, std::string()), true);
                else
                    presenti.emplace(cartella, true);
            }
            togliGiornali(dati, p.a, *presenti);
            if (!propria.Rinomina(p.da, dati, p.a)) st = detail::failedOn(errno, cartella + p.a);
            break;
        }
        case 'T': {
            // Already moved (a file of that name may have come in since).
            if (propria.VoceDi(p.a) != zp::Voce::Nessuna || dati.VoceDi(p.da) == zp::Voce::Nessuna) break;
            if (!dati.Rinomina(p.da, propria, p.a)) st = detail::failedOn(errno, cartella + p.da);
            break;
        }
        case 'S': st = scriviRecord(appoggio + p.da, cartella + p.a); break;
        case 'Y': st = sincronizza(cartella, true); break;
        default: st = kBadArgument; break;
        }
        if (st != kOk) return st;
    }
    return kOk;
}

// Takes the lock of an operation's folder without waiting; -1 when another
// process holds it (or it cannot be taken).
int prendiBlocco(const std::string& appoggio, bool& occupato)
{
    occupato = false;
    int fd = zp::ApriFileBlocco(appoggio + kBlocco);
    if (fd < 0) return -1;
    const zp::EsitoBlocco esito = zp::BloccaFile(fd);
    if (esito != zp::EsitoBlocco::Preso) {
        const int err = errno;
        occupato = esito == zp::EsitoBlocco::Occupato;
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

// The bytes of one part in the file of the parts: its lock, and what the
// operation holding it is ("<machine>\t<description>", the rest zeros).
constexpr off_t kPosto = 256;

bool intersecano(const std::vector<int>& a, const std::vector<int>& b)
{
    for (int x : a)
        for (int y : b)
            if (x == y || x == kTuttaLaCartella || y == kTuttaLaCartella) return true;
    return false;
}

// The lock of part n: its place, or the whole file for the whole folder.
struct flock postoDi(int n, short tipo)
{
    struct flock fl {};
    fl.l_type = tipo;
    fl.l_whence = SEEK_SET;
    fl.l_start = n == kTuttaLaCartella ? 0 : n * kPosto;
    fl.l_len = n == kTuttaLaCartella ? 0 : kPosto;
    return fl;
}

std::string nomePostazione()
{
    char b[256] = {};
    if (::gethostname(b, sizeof b - 1) != 0) return std::string();
    return b;
}

void scriviPosto(int fd, int n, const std::string& testo)
{
    std::string t = testo.substr(0, static_cast<std::size_t>(kPosto) - 1);
    t.resize(static_cast<std::size_t>(kPosto), '\0');
    const ssize_t scritti = ::pwrite(fd, t.data(), t.size(), n == kTuttaLaCartella ? 0 : n * kPosto);
    (void)scritti; // only a description: the lock is what counts
}

OperazioneInCorso leggiPosto(int fd, off_t inizio)
{
    char b[kPosto] = {};
    const ssize_t letti = ::pread(fd, b, sizeof b - 1, inizio - inizio % kPosto);
    OperazioneInCorso o;
    if (letti <= 0) return o;
    const std::string t(b, ::strnlen(b, static_cast<std::size_t>(letti)));
    const std::size_t tab = t.find('\t');
    if (tab == std::string::npos) return o;
    o.postazione = t.substr(0, tab);
    o.descrizione = t.substr(tab + 1);
    return o;
}

// What the operation of the folder `appoggio` is, as its file "chi" says,
// and (in `ambiti`) the parts it holds.
OperazioneInCorso leggiChi(const std::string& appoggio, std::vector<int>* ambiti = nullptr)
{
    OperazioneInCorso o;
    const int fd = ::open((appoggio + kChi).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return o;
    char b[2 * kPosto] = {};
    const ssize_t letti = ::read(fd, b, sizeof b - 1);
    ::close(fd);
    if (letti <= 0) return o;
    const std::string t(b, ::strnlen(b, static_cast<std::size_t>(letti)));
    const std::size_t tab = t.find('\t'), riga = t.find('\n');
    if (tab == std::string::npos || riga == std::string::npos || tab > riga) return o;
    o.postazione = t.substr(0, tab);
    o.descrizione = t.substr(tab + 1, riga - tab - 1);
    for (std::size_t p = riga + 1; ambiti && p < t.size() && t[p] != '\n';) {
        ambiti->push_back(std::atoi(t.c_str() + p));
        const std::size_t virgola = t.find_first_of(",\n", p);
        if (virgola == std::string::npos || t[virgola] == '\n') break;
        p = virgola + 1;
    }
    return o;
}

// Whether an operation other than `propria` (its folder's name) runs in
// `cartella` on one of the parts `ambiti`, as its folder says (the data
// folder's file of the parts may have been deleted or replaced since it
// took them): `altra` says which.
bool altraSugliAmbiti(const std::string& cartella, const std::string& propria, const std::vector<int>& ambiti,
                      OperazioneInCorso& altra)
{
    for (const std::string& voce : vociSegnate(cartella)) {
        if (voce == propria) continue;
        std::vector<int> suoi;
        const OperazioneInCorso chi = leggiChi(cartella + voce + "/", &suoi);
        if (suoi.empty() || !intersecano(suoi, ambiti)) continue;
        if (zp::BloccoAltrui(cartella + voce + "/" + kBlocco) != zp::StatoBlocco::Tenuto) continue;
        altra = chi;
        return true;
    }
    return false;
}

// Takes the locks of the parts on `fd`, the data folder's file of the parts,
// without waiting: 0; 85 with `in_corso` when another operation holds one;
// the status of a lock that cannot be taken. Those taken before a failure
// stay taken.
int16_t bloccaAmbiti(int fd, const std::vector<int>& ambiti, OperazioneInCorso& in_corso)
{
    for (int n : ambiti) {
        struct flock fl = postoDi(n, F_WRLCK);
        if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) continue;
        const int err = errno;
        if (err != EAGAIN && err != EACCES) return detail::statusFromErrno(err);
        // The lock in the way tells where its description is.
        struct flock chi = postoDi(n, F_WRLCK);
        if (::fcntl(fd, F_OFD_GETLK, &chi) == 0 && chi.l_type != F_UNLCK) in_corso = leggiPosto(fd, chi.l_start);
        return kBusy;
    }
    return kOk;
}

// Opens the data folder's file of the parts, takes the locks of the parts
// (sorted) and writes there what holds them. The file's descriptor, or -1
// with the status (85 with `in_corso` when another operation holds one).
int prendiAmbiti(const std::string& cartella, const std::vector<int>& ambiti, const std::string& descrizione,
                 OperazioneInCorso& in_corso, int16_t& st)
{
    const std::string file = cartella + kFileAmbitiOperazioni;
    for (int prova = 0;; ++prova) {
        // Never through a link in its place: its places would be written
        // where the link points (or the file it names made there).
        bool solaLettura = false;
        const int fd = zp::ApriFileBloccoCondiviso(file, solaLettura);
        if (fd < 0 || solaLettura) {
            // An operation locks its parts for writing: a file this user may
            // only read (another user's), or a folder in its place, is named.
            const int err = errno;
            if (fd >= 0) ::close(fd);
            if (fd >= 0) {
                st = detail::lockNotWritable(file);
            } else if (err == EISDIR) {
                detail::noteFailure(VmxCause::NotAFile, file);
                st = kDiskError;
            } else {
                st = detail::failedOn(err, file);
            }
            return -1;
        }
        st = bloccaAmbiti(fd, ambiti, in_corso);
        if (st == kOk && !zp::StessoFile(fd, file) && prova < 100) {
            // Deleted or replaced while it was being locked: locked again
            // on the file now at the name.
            ::close(fd);
            continue;
        }
        if (st != kOk) {
            ::close(fd);
            return -1;
        }
        for (int n : ambiti) scriviPosto(fd, n, nomePostazione() + "\t" + descrizione);
        return fd;
    }
}

// Completes or removes one operation's folder left in `cartella` (the lock
// held by the caller). The log line, or empty for a folder of an operation
// that had only begun, or for one that held nothing of an operation (only
// what another user left there, moved aside).
std::string recuperaUna(const std::string& cartella, const std::string& voce,
                        std::optional<OperazioneRecuperata::Esito>* esito = nullptr)
{
    const std::string appoggio = cartella + voce + "/";
    const bool iniziale = voce.size() > 4 && voce.compare(voce.size() - 4, 4, ".tmp") == 0;
    const std::string nome = voce.substr(std::strlen(kPrefisso));
    std::optional<std::vector<PassoFile>> passi = iniziale ? std::nullopt : leggiElenco(appoggio);
    if (!passi) {
        const AppoggioTolto tolto = togliAppoggio(appoggio);
        if (iniziale) return {};
        sincronizza(cartella, true);
        if (tolto.lasciata && !tolto.suoi) return {};
        if (esito) *esito = OperazioneRecuperata::Esito::Annullata;
        return "Operazione interrotta \"" + nome + "\" annullata: i file della cartella dati sono come prima.";
    }
    TenutaGestioni periodi;
    VmxReadHold tenuta;
    int16_t st = tieniGestioni(cartella, *passi, "il completamento di un'operazione interrotta", periodi, voce, true);
    if (st == kOk) st = tieniDaTogliere(cartella, *passi, tenuta);
    if (st == kOk) st = esegui(cartella, appoggio, *passi);
    tenuta.release();
    if (st != kOk) {
        // Its periods stay marked: not written until it is completed.
        periodi.Rilascia(true);
        if (esito) *esito = OperazioneRecuperata::Esito::Sospesa;
        return "Operazione interrotta \"" + nome + "\" non completata (errore " + std::to_string(st) +
               "): sarà ripresa al prossimo avvio.";
    }
    if (esito) *esito = OperazioneRecuperata::Esito::Completata;
    togliElenco(appoggio);
    periodi.Rilascia();
    togliAppoggio(appoggio);
    sincronizza(cartella, true);
    return "Operazione interrotta \"" + nome + "\" completata.";
}

// The operation's folder `voce` of `cartella` that cannot be locked from
// here, held by no process: when it is another user's folder (which this
// one cannot write) with no list to complete, it is moved aside whole, as it
// is (nothing in it opened or removed), and noted with all it holds; true
// then.
bool lasciaDaParte(const std::string& cartella, const std::string& voce)
{
    if (leggiElenco(cartella + voce + "/")) return false;
    const zp::CartellaAperta dati(senzaBarra(cartella), senzaBarra(cartella));
    struct stat sb {};
    if (::fstatat(dati.Fd(), voce.c_str(), &sb, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(sb.st_mode) ||
        sb.st_uid == ::geteuid())
        return false;
    // What it holds, when this user may read it.
    const zp::CartellaAperta sua = dati.Sotto(voce);
    std::vector<std::pair<std::string, zp::Voce>> voci;
    if (sua.Aperta()) voci = vociAltrui(sua, true);
    notaLasciata(cartella, voce, spostaDaParte(dati, voce), std::move(voci));
    return true;
}

// Completes or removes the operation's folder `voce` of `cartella` while
// holding its lock and every part its list names, taken here without
// waiting: those `tenuti` does not cover are added on `fd_tenuti` (the
// caller's own descriptor of the file of the parts, which keeps them until
// it lets its own go) or, without one, held only meanwhile. The log line
// (written in the log), or empty. `occupato` set when the folder or a part
// is held elsewhere: it is left, to the operation running or to the one
// holding the part, which completes it before it goes on.
std::string recuperaTenendo(const std::string& cartella, const std::string& voce, const std::vector<int>& tenuti,
                            int fd_tenuti, bool& occupato,
                            std::optional<OperazioneRecuperata::Esito>* esito = nullptr)
{
    occupato = false;
    const int fd = prendiBlocco(cartella + voce + "/", occupato);
    if (fd < 0) {
        // Not to be locked from here (a folder this workstation cannot
        // write): still running elsewhere when another process holds it.
        if (!occupato) occupato = zp::BloccoAltrui(cartella + voce + "/" + kBlocco) == zp::StatoBlocco::Tenuto;
        if (!occupato && lasciaDaParte(cartella, voce)) return {};
        if (!occupato && esito) *esito = OperazioneRecuperata::Esito::Bloccata;
        return {};
    }
    std::vector<int> suoi, mancanti;
    leggiElenco(cartella + voce + "/", &suoi);
    for (int n : suoi)
        if (std::none_of(tenuti.begin(), tenuti.end(), [n](int t) { return t == n || t == kTuttaLaCartella; }))
            mancanti.push_back(n);
    int parti = -1;
    if (!mancanti.empty()) {
        OperazioneInCorso chi;
        int16_t st = kOk;
        if (fd_tenuti >= 0)
            st = bloccaAmbiti(fd_tenuti, mancanti, chi);
        else
            parti = prendiAmbiti(cartella, mancanti, "il completamento di un'operazione interrotta", chi, st);
        if (st != kOk) {
            occupato = true;
            ::close(fd);
            return {};
        }
    }
    const std::string riga = recuperaUna(cartella, voce, esito);
    if (parti >= 0) {
        for (int n : mancanti) scriviPosto(parti, n, std::string());
        ::close(parti);
    }
    ::close(fd);
    if (!riga.empty()) VmxRegistraOperazione(cartella, riga);
    return riga;
}

// Recovers the operations of `cartella` (with a final "/") whose name begins
// with `prefisso`; those running in another process are left. `occupata`
// set when one of them is running. `tenuti`: the parts the caller holds on
// its descriptor `fd_tenuti` of the file of the parts.
std::vector<std::string> recupera(const std::string& cartella, const std::string& prefisso, bool* occupata,
                                  const std::vector<int>& tenuti = {}, int fd_tenuti = -1,
                                  std::vector<OperazioneRecuperata>* esiti = nullptr)
{
    std::vector<std::string> righe;
    const std::string inizio = kPrefisso + prefisso;
    for (const std::string& voce : nomiConInizio(cartella, inizio)) {
        if (voce.compare(0, inizio.size(), inizio) != 0) continue;
        struct stat sb;
        if (::lstat((cartella + voce).c_str(), &sb) != 0 || !S_ISDIR(sb.st_mode)) continue;
        bool occupato = false;
        // No outcome: a folder of an operation only begun, or one running.
        std::optional<OperazioneRecuperata::Esito> esito;
        const std::string riga = recuperaTenendo(cartella, voce, tenuti, fd_tenuti, occupato, &esito);
        if (occupato && occupata) *occupata = true;
        if (!riga.empty()) righe.push_back(riga);
        const bool iniziale = voce.size() > 4 && voce.compare(voce.size() - 4, 4, ".tmp") == 0;
        if (esiti && !iniziale && esito) esiti->push_back({voce.substr(std::strlen(kPrefisso)), *esito, riga});
    }
    // The marks of the operations completed or removed go with them.
    vociSegnate(cartella, {}, true);
    return righe;
}

// Completes or removes every operation a crash left on one of `ambiti`
// (its list names its parts), whatever its name; the locks of the parts
// held by the caller on `fd`. Those still running (locked: an operation
// begun without parts) are left.
void recuperaAmbiti(const std::string& cartella, const std::vector<int>& ambiti, int fd,
                    std::vector<std::string>* righe)
{
    for (const std::string& voce : vociSegnate(cartella)) {
        std::vector<int> suoi;
        if (!leggiElenco(cartella + voce + "/", &suoi) || !intersecano(suoi, ambiti)) continue;
        bool occupato = false;
        const std::string riga = recuperaTenendo(cartella, voce, ambiti, fd, occupato);
        if (!riga.empty() && righe) righe->push_back(riga);
    }
}

} // namespace

namespace detail {

namespace {
// The parts the operations of this process hold, by folder: its own
// operation is never the one in its way.
std::mutex gAmbitiNostriMutex;
std::multimap<std::string, int> gAmbitiNostri;

void notaAmbitiNostri(const std::string& cartella, const std::vector<int>& ambiti, bool presi)
{
    std::lock_guard<std::mutex> lock(gAmbitiNostriMutex);
    for (int n : ambiti) {
        if (presi) {
            gAmbitiNostri.emplace(cartella, n);
            continue;
        }
        auto [da, a] = gAmbitiNostri.equal_range(cartella);
        for (auto it = da; it != a; ++it)
            if (it->second == n) {
                gAmbitiNostri.erase(it);
                break;
            }
    }
}

bool ambitoNostro(const std::string& cartella, int ambito)
{
    std::lock_guard<std::mutex> lock(gAmbitiNostriMutex);
    auto [da, a] = gAmbitiNostri.equal_range(cartella);
    for (auto it = da; it != a; ++it)
        if (it->second == ambito || it->second == kTuttaLaCartella) return true;
    return false;
}
} // namespace

bool operazioneSullAmbito(const std::string& cartella, int ambito, OperazioneInCorso& chi, int waitMs)
{
    if (ambitoNostro(cartella, ambito)) return false;
    const auto fine = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
    for (;;) {
        // Only a plain file is looked at (a named pipe is never waited on).
        const int fd = ::open((cartella + kFileAmbitiOperazioni).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        struct stat sb {};
        if (fd >= 0 && (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode))) {
            ::close(fd);
            return false;
        }
        if (fd < 0) return false;
        struct flock fl = postoDi(ambito, F_WRLCK);
        const bool tenuto = ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
        if (tenuto) chi = leggiPosto(fd, fl.l_start);
        ::close(fd);
        if (!tenuto || std::chrono::steady_clock::now() >= fine) return tenuto;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

OperazioneSulPosto operazioneSu(const std::string& cartella, long posto, const std::string& propria,
                                OperazioneInCorso* chi, bool segnato)
{
    std::vector<std::string> voci = vociSegnate(cartella);
    if (segnato) {
        // A holder killed: its operation is looked for in the data folder
        // too, should its mark have been deleted with the marks' folder.
        for (std::string& v : nomiConInizio(cartella, kPrefisso))
            if (!(v.size() > 4 && v.compare(v.size() - 4, 4, ".tmp") == 0) &&
                std::find(voci.begin(), voci.end(), v) == voci.end())
                voci.push_back(std::move(v));
    }
    for (const std::string& voce : voci) {
        if (voce == propria) continue;
        const std::optional<std::vector<PassoFile>> passi = leggiElenco(cartella + voce + "/");
        if (!passi) continue;
        for (const std::string& a : archiviMossi(cartella, *passi)) {
            std::string sua;
            if (postoGestione(a, sua) != posto) continue;
            if (chi) *chi = leggiChi(cartella + voce + "/");
            return zp::BloccoAltrui(cartella + voce + "/" + kBlocco) == zp::StatoBlocco::Tenuto
                       ? OperazioneSulPosto::InCorso
                       : OperazioneSulPosto::Interrotta;
        }
    }
    return OperazioneSulPosto::Nessuna;
}

} // namespace detail

namespace {

// After the operation's own list is written: whether another operation's
// list names one of the periods its steps move (`altra`: which one and
// where, `interrotta` when it was interrupted). Two operations whose holds
// of the periods missed each other (the holds' file deleted or replaced in
// between) each write their list before they look for the other's: at
// least one of them finds the other's, and gives up.
bool altraOperazione(const std::string& cartella, const std::vector<PassoFile>& passi, const std::string& propria,
                     OperazioneInCorso& altra, bool& interrotta)
{
    std::vector<long> visti;
    for (const std::string& a : archiviMossi(cartella, passi)) {
        std::string sua;
        const long posto = detail::postoGestione(a, sua);
        if (posto < 0 || std::find(visti.begin(), visti.end(), posto) != visti.end()) continue;
        visti.push_back(posto);
        const detail::OperazioneSulPosto op = detail::operazioneSu(cartella, posto, propria, &altra);
        if (op == detail::OperazioneSulPosto::Nessuna) continue;
        interrotta = op == detail::OperazioneSulPosto::Interrotta;
        return true;
    }
    return false;
}

} // namespace

Operazione::~Operazione()
{
    if (blocco_ >= 0 || blocco_ambiti_ >= 0) Annulla();
    Anticipato();
}

int16_t Operazione::Inizia(const std::string& cartella, const std::string& nome, const std::vector<int>& ambiti,
                           const std::string& descrizione, std::vector<std::string>* righe)
{
    detail::clearFailure();
    if (blocco_ >= 0 || blocco_ambiti_ >= 0) Annulla();
    cartella_ = conBarra(cartella);
    in_corso_ = {};
    descrizione_ = descrizione;
    ambiti_ = ambiti;
    std::sort(ambiti_.begin(), ambiti_.end());
    ambiti_.erase(std::unique(ambiti_.begin(), ambiti_.end()), ambiti_.end());
    if (!ambiti_.empty() && ambiti_.front() == kTuttaLaCartella) ambiti_ = {kTuttaLaCartella};
    int16_t st = kOk;
    blocco_ambiti_ = prendiAmbiti(cartella_, ambiti_, descrizione, in_corso_, st);
    if (blocco_ambiti_ < 0) return st;
    detail::notaAmbitiNostri(cartella_, ambiti_, true);
    recuperaAmbiti(cartella_, ambiti_, blocco_ambiti_, righe);
    st = Prepara(nome, righe);
    if (st != kOk) {
        Rilascia();
        return st;
    }
    // Another operation running on one of its parts, whose lock went round
    // this one's (the file of the parts deleted or replaced in between):
    // each puts its folder in place before it looks for the other's, so at
    // least one of them finds the other, and gives up.
    if (altraSugliAmbiti(cartella_, kPrefisso + nome_, ambiti_, in_corso_)) {
        Annulla();
        return kBusy;
    }
    return kOk;
}

void Operazione::Rilascia()
{
    letti_ = false;
    letti_nomi_.clear();
    letti_posti_.clear();
    Anticipato();
    Riprendi();
    if (blocco_ >= 0) ::close(blocco_);
    blocco_ = -1;
    if (blocco_ambiti_ >= 0) {
        // What held the parts is gone with the locks.
        for (int n : ambiti_) scriviPosto(blocco_ambiti_, n, std::string());
        ::close(blocco_ambiti_);
        detail::notaAmbitiNostri(cartella_, ambiti_, false);
    }
    blocco_ambiti_ = -1;
}

int16_t Operazione::Inizia(const std::string& cartella, const std::string& nome, std::vector<std::string>* righe)
{
    detail::clearFailure();
    if (blocco_ >= 0 || blocco_ambiti_ >= 0) Annulla();
    cartella_ = conBarra(cartella);
    in_corso_ = {};
    descrizione_.clear();
    ambiti_.clear();
    return Prepara(nome, righe);
}

// Makes and locks the operation's folder in cartella_, an earlier run of it
// completed or removed first.
int16_t Operazione::Prepara(const std::string& nome, std::vector<std::string>* righe)
{
    nome_ = nome;
    passi_.clear();
    const std::string voce = kPrefisso + nome;
    appoggio_ = cartella_ + voce + "/";
    // A file (or a link) at the folder's name, put there by someone else:
    // no folder can take its place, and it is not the program's to remove.
    // It is named, and left as it is.
    auto nonCartella = [&]() -> bool {
        struct stat sb;
        if (::lstat((cartella_ + voce).c_str(), &sb) != 0 || S_ISDIR(sb.st_mode)) return false;
        detail::noteFailure(S_ISLNK(sb.st_mode) ? VmxCause::Link : VmxCause::NotAFile, cartella_ + voce);
        return true;
    };
    // The folder being made is no operation yet, and has no lock until it
    // is locked here: another process recovering the operations left with
    // this name may lock it first and remove it as one whose maker died.
    // Found gone, or locked by another, it is made again under a new name
    // (not counted among the tries against an operation in place).
    int rifatte = 0;
    auto sottratta = [&](int err, bool occupato) {
        return (occupato || err == ENOENT) && ++rifatte < 64;
    };
    for (int prova = 0; prova < 3; ++prova) {
        if (nonCartella()) return kDiskError;
        if (esiste(cartella_ + voce)) {
            bool occupata = false;
            std::vector<std::string> r = recupera(cartella_, nome, &occupata, ambiti_, blocco_ambiti_);
            if (righe) righe->insert(righe->end(), r.begin(), r.end());
            if (occupata && esiste(cartella_ + voce)) return kBusy;
            // What another user left there, which could not be moved aside:
            // the operation is refused, and that folder named.
            const auto rimasta = std::find_if(tLasciate.begin(), tLasciate.end(), [&](const CartellaLasciata& l) {
                return l.cartella == cartella_ && l.voce == voce && l.spostata.empty();
            });
            if (rimasta != tLasciate.end() && esiste(cartella_ + voce)) {
                tRifiutata = std::move(*rimasta);
                tLasciate.erase(rimasta);
                detail::noteFailure(VmxCause::LeftBehind, cartella_ + voce);
                return kDiskError;
            }
        }
        // Made under a name of its own, locked, then put in place: an
        // operation's folder is never seen without its lock file.
        const std::string nuova = cartella_ + voce + "." + std::to_string(::getpid()) +
                                  (rifatte ? "-" + std::to_string(rifatte) : std::string()) + ".tmp";
        togliAppoggio(nuova);
        // Anything but a folder left at that name (a link, a file put
        // there) is named, and left as it is.
        if (struct stat sb; ::lstat(nuova.c_str(), &sb) == 0 && !S_ISDIR(sb.st_mode)) {
            detail::noteFailure(S_ISLNK(sb.st_mode) ? VmxCause::Link : VmxCause::NotAFile, nuova);
            return kDiskError;
        }
        if (::mkdir(nuova.c_str(), 0777) != 0) return detail::failedOn(errno, nuova);
        // What the operation builds there goes into the data folder as it
        // is made: the folder is given the data folder's permissions first,
        // on the folder opened (never by its name, which anyone who writes
        // the data folder could have given meanwhile to another file): only
        // a folder of this user's, as mkdir made it, is changed, and
        // anything else found at the name is refused and left as it is.
        {
            const int dfd = ::open(nuova.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            struct stat sb;
            if (dfd < 0 || ::fstat(dfd, &sb) != 0 || !S_ISDIR(sb.st_mode) || sb.st_uid != ::geteuid()) {
                const int err = errno;
                if (dfd >= 0) ::close(dfd);
                if (dfd < 0 && sottratta(err, false)) {
                    --prova;
                    continue;
                }
                detail::noteFailure(VmxCause::Foreign, nuova);
                return dfd < 0 && err != ENOTDIR && err != ELOOP ? detail::failedOn(err, nuova) : kDiskError;
            }
            zp::ComeLaCartella(dfd, senzaBarra(cartella_));
            ::close(dfd);
            dispositivo_ = static_cast<unsigned long long>(sb.st_dev);
            numero_ = static_cast<unsigned long long>(sb.st_ino);
        }
        bool occupato = false;
        const int fd = prendiBlocco(nuova + "/", occupato);
        if (fd < 0) {
            const int err = errno;
            if (sottratta(err, occupato)) {
                if (!occupato) togliAppoggio(nuova);
                --prova;
                continue;
            }
            togliAppoggio(nuova);
            return occupato ? kBusy : detail::failedOn(err, nuova + "/" + kBlocco);
        }
        if (const int chi = zp::ApriComeLaCartella(nuova + "/" + kChi, O_WRONLY | O_CREAT | O_TRUNC); chi >= 0) {
            std::string t = nomePostazione() + "\t" +
                            (descrizione_.empty() ? "l'operazione \"" + nome + "\"" : descrizione_);
            t = t.substr(0, static_cast<std::size_t>(kPosto) - 1) + "\n" +
                testoAmbiti(ambiti_).substr(ambiti_.empty() ? 0 : 1) + "\n";
            const ssize_t scritti = ::write(chi, t.data(), t.size());
            (void)scritti; // read only by the others, a file cut short names no part
            ::close(chi);
        }
        if (::rename(nuova.c_str(), (cartella_ + voce).c_str()) == 0) {
            blocco_ = fd;
            // Marked as running before it looks for any other operation.
            int16_t st = kOk;
            segno_ = segna(cartella_, voce, st);
            if (segno_.empty()) {
                const VmxFailure f = VmxLastFailure();
                togliAppoggio(appoggio_);
                ::close(blocco_);
                blocco_ = -1;
                detail::restoreFailure(f);
                return st;
            }
            // What is written there from now on is made durable together,
            // before the list (Conferma).
            zp::RinviaSincronizzazioni(dispositivo_, numero_);
            rinviate_ = true;
            return kOk;
        }
        const int err = errno;
        ::close(fd);
        togliAppoggio(nuova);
        if (err == ENOENT && sottratta(err, false)) {
            --prova;
            continue;
        }
        if (err == ENOTDIR && nonCartella()) return kDiskError;
        if (err != EEXIST && err != ENOTEMPTY) return detail::failedOn(err, cartella_ + voce);
    }
    return kBusy;
}

void Operazione::Metti(const std::string& foglia) { passi_.push_back({'M', foglia, foglia}); }
void Operazione::Togli(const std::string& foglia) { passi_.push_back({'T', foglia, foglia}); }
void Operazione::Scrivi(const std::string& sorgente, const std::string& foglia)
{
    passi_.push_back({'S', sorgente, foglia});
}

int16_t Operazione::TieniELeggi(const std::vector<std::string>& archivi, const std::string& inizio,
                                std::vector<std::string>& nomi)
{
    detail::clearFailure();
    nomi.clear();
    if (blocco_ < 0) return kBadArgument;
    letti_ = false;
    letti_nomi_.clear();
    letti_posti_.clear();
    const int16_t st =
        tenuta_prima_.Prendi(archivi, descrizione_.empty() ? "l'operazione \"" + nome_ + "\"" : descrizione_,
                             kLockWaitMs, kPrefisso + nome_);
    if (st != kOk) {
        if (const VmxFailure f = VmxLastFailure(); st == kBusy && f.cause == VmxCause::Held)
            in_corso_ = {f.workstation, f.description};
        Annulla();
        return st;
    }
    for (const std::string& a : archivi) {
        std::string sua;
        const long posto = detail::postoGestione(a, sua);
        if (posto >= 0) letti_posti_.push_back(posto);
    }
    nomi = nomiDaCambiare(cartella_, inizio);
    letti_ = true;
    letti_da_ = inizio;
    letti_nomi_ = nomi;
    return kOk;
}

int16_t Operazione::Conferma(bool* completare)
{
    detail::clearFailure();
    if (completare) *completare = false;
    if (blocco_ < 0) return kBadArgument;
    // The steps file by file, with the names the files have now.
    std::vector<PassoFile> file;
    // The operation's own folder as read now. The data folder looked up in
    // one reading of it by an operation of many steps (the restore of
    // thousands of archives), name by name otherwise: the cost of one on a
    // few archives does not grow with the other condominiums' files.
    // Every name looked up there begins, in any letter case, as all the
    // steps' names do (a period's digits): only those are read, when they
    // must be.
    std::string comune;
    bool primo = true;
    for (const Passo& p : passi_) {
        if (p.tipo == 'S') continue;
        const std::string n = minuscolo(p.da);
        if (primo) comune = n;
        else comune.resize(static_cast<std::size_t>(
                 std::mismatch(comune.begin(), comune.end(), n.begin(), n.end()).first - comune.begin()));
        primo = false;
    }
    const Elenco appoggio(appoggio_, nomi(appoggio_), true);
    // The names TieniELeggi read serve when every step is of a period it
    // held then, and they hold every name the steps begin with.
    const bool letti = letti_ && passi_.size() < kPassiMolti && comune.compare(0, letti_da_.size(), letti_da_) == 0 &&
                       std::all_of(passi_.begin(), passi_.end(), [this](const Passo& p) {
                           std::string sua;
                           const long posto = detail::postoGestione(cartella_ + p.da, sua);
                           return p.tipo == 'S' || (posto >= 0 && std::find(letti_posti_.begin(), letti_posti_.end(),
                                                                          posto) != letti_posti_.end());
                       });
    auto lettiConInizio = [&] {
        std::vector<std::string> n;
        for (const std::string& l : letti_nomi_)
            if (minuscolo(l).compare(0, comune.size(), comune) == 0) n.push_back(l);
        return n;
    };
    const Elenco dati = passi_.size() >= kPassiMolti ? Elenco(cartella_, nomiConInizio(cartella_, std::string()), true)
                        : letti                      ? Elenco(cartella_, lettiConInizio(), true)
                                                     : Elenco(cartella_, true, comune);
    // The data folder is synced once the files of a period are moved (or of
    // a condominium's own archives, or of the folder's), and before records
    // are written: a move durable before the next period's, not each file
    // on its own. An operation of many steps (the restore of thousands of
    // archives) syncs it once the files are moved, and before records are
    // written: its moves reach the disk together, in one commit of its
    // journal (the list, on the disk before any of them, carries them out
    // again after a crash, and is removed only once they are on the disk).
    auto posto = [this](const Passo& p) {
        std::string c;
        return detail::postoGestione(cartella_ + p.da, c);
    };
    const bool molti = passi_.size() >= kPassiMolti;
    bool mossi = false; // files moved since the last sync
    for (std::size_t i = 0; i < passi_.size(); ++i) {
        const Passo& p = passi_[i];
        const bool fine = i + 1 == passi_.size() || passi_[i + 1].tipo == 'S' ||
                          (!molti && posto(passi_[i + 1]) != posto(p));
        if (p.tipo == 'S') {
            file.push_back({'S', p.da, p.a});
            continue;
        }
        const bool metti = p.tipo == 'M';
        const Elenco& dove = metti ? appoggio : dati;
        std::vector<std::string> trovati;
        // A new archive appears with its database, the last file moved in; a
        // doomed one disappears with it, the first moved away.
        static const char* const kEntrata[] = {".ISD", ".ISF", ".ISM"};
        static const char* const kUscita[] = {".ISM", ".ISD", ".ISF"};
        for (const char* est : metti ? kEntrata : kUscita)
            if (auto n = dove.trova(p.da + est)) trovati.push_back(*n);
        if (trovati.empty())
            if (auto n = dove.trova(p.da)) trovati.push_back(*n);
        if (trovati.empty() && metti) return kMissing;
        mossi = mossi || !trovati.empty(); // none: nothing to delete
        for (const std::string& n : trovati) {
            if (metti) {
                const std::optional<std::string> sostituito = dati.trova(n);
                const std::string a = sostituito.value_or(n);
                // What no rename can replace stops the operation now, before
                // it is done: never half-way through it.
                struct stat sb;
                if (sostituito && ::lstat((cartella_ + a).c_str(), &sb) == 0 && S_ISDIR(sb.st_mode)) {
                    Annulla();
                    detail::noteFailure(VmxCause::NotAFile, cartella_ + a);
                    return kDiskError;
                }
                file.push_back({'M', n, a});
            } else {
                file.push_back({'T', n, kVia + n});
                // The journal of a database deleted goes with it.
                for (const std::string& g : dati.conInizio(n + "-")) file.push_back({'T', g, kVia + g});
            }
        }
        if (fine && mossi) file.push_back({'Y', std::string(), std::string()});
        if (fine) mossi = false;
    }

    // The periods of the archives replaced or deleted, then the archives
    // deleted, are held from before the list is written until they are
    // moved; when one stays in use, nothing is done.
    TenutaGestioni periodi;
    VmxReadHold tenuta;
    int16_t st = tieniGestioni(cartella_, file, descrizione_.empty() ? "l'operazione \"" + nome_ + "\"" : descrizione_,
                               periodi, kPrefisso + nome_);
    if (st == kOk) st = tieniDaTogliere(cartella_, file, tenuta);
    bool sostituito = false;
    if (st == kOk) st = periodi.Verifica(sostituito, kLockWaitMs);
    if (st != kOk) {
        // Held by another command: InCorso() says which, as for parts.
        if (const VmxFailure f = VmxLastFailure(); st == kBusy && f.cause == VmxCause::Held)
            in_corso_ = {f.workstation, f.description};
        Annulla();
        return st;
    }

    // What the operation wrote in its folder, on the disk before the list
    // that names it.
    if (const int errore = Anticipato(); errore != 0)
        st = detail::failedOn(errore, appoggio_);
    else
        st = rendiDurevole(cartella_, appoggio_, blocco_, appoggio.quanti());
    if (st != kOk) {
        Annulla();
        return st;
    }
    // The list, whole and on the disk: the point from which the operation
    // is done.
    const std::string testo = testoElenco(nome_, ambiti_, file);
    const std::string provvisorio = appoggio_ + kElenco + ".tmp";
    {
        int fd = zp::ApriComeLaCartella(provvisorio, O_WRONLY | O_CREAT | O_TRUNC);
        if (fd < 0) {
            st = detail::failedOn(errno, provvisorio);
        } else {
            const char* p = testo.data();
            std::size_t resta = testo.size();
            while (resta > 0 && st == kOk) {
                const ssize_t n = ::write(fd, p, resta);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) {
                    st = n < 0 ? detail::statusFromErrno(errno) : kDiskFull;
                    break;
                }
                p += n;
                resta -= static_cast<std::size_t>(n);
            }
            detail::syncPoint();
            if (st == kOk && ::fsync(fd) != 0) st = detail::statusFromErrno(errno);
            ::close(fd);
        }
    }
    if (st == kOk && ::rename(provvisorio.c_str(), (appoggio_ + kElenco).c_str()) != 0)
        st = detail::failedOn(errno, appoggio_ + kElenco);
    if (st == kOk) st = sincronizza(appoggio_, true);
    if (st != kOk) {
        Annulla();
        return st;
    }
    // Another operation on one of its periods, which took its hold beside
    // this one's: this one gives up, before it changed anything.
    OperazioneInCorso altra;
    bool interrotta = false;
    if (altraOperazione(cartella_, file, kPrefisso + nome_, altra, interrotta)) {
        togliElenco(appoggio_);
        sincronizza(appoggio_, true);
        Annulla();
        in_corso_ = altra;
        if (interrotta) detail::noteFailure(VmxCause::Interrupted, cartella_ + kFileGestioni);
        else detail::noteHeld(cartella_, altra.postazione, altra.descrizione);
        return kBusy;
    }

    // The holds' file deleted or replaced since the periods were taken let
    // writers in through the new one: they are waited for there (those that
    // begin from now on find the list and wait) before anything is moved.
    st = periodi.Verifica(sostituito, kLockWaitMs);
    if (st == kOk) st = esegui(cartella_, appoggio_, file);
    tenuta.release();
    if (st != kOk) {
        // Done from here on: the recovery finishes it (the next operation on
        // its parts first of all); its periods stay marked, not written
        // until then.
        periodi.Rilascia(true);
        tenuta_prima_.Rilascia(true);
        if (completare) *completare = true;
        Rilascia();
        return st;
    }
    // The periods are let go once the list is gone: a kill in between
    // leaves them marked with a list to complete, never written half moved.
    togliElenco(appoggio_);
    periodi.Rilascia();
    tenuta_prima_.Rilascia();
    Riprendi();
    togliAppoggio(appoggio_);
    togliSegno(cartella_, segno_);
    segno_.clear();
    sincronizza(cartella_, true);
    Rilascia();
    return kOk;
}

void Operazione::Annulla()
{
    Riprendi();
    if (blocco_ >= 0) {
        togliAppoggio(appoggio_);
        togliSegno(cartella_, segno_);
    }
    segno_.clear();
    tenuta_prima_.Rilascia();
    Rilascia();
}

void Operazione::Anticipa()
{
    if (blocco_ < 0 || anticipo_.joinable()) return;
    struct statfs fs {};
    if (::fstatfs(blocco_, &fs) != 0 || !syncDelDisco(static_cast<long>(fs.f_type))) return;
    // Its own description of the folder's lock: the sync tells of a write the
    // disk did not take since the lock was opened, before anything was
    // written in the folder.
    const int fd = ::fcntl(blocco_, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return;
    try {
        anticipo_ = std::thread([this, fd] {
            anticipo_errore_ = ::syncfs(fd) == 0 || errno == ENOSYS ? 0 : errno;
            ::close(fd);
        });
    } catch (const std::system_error&) {
        ::close(fd); // Conferma syncs it all
    }
}

int Operazione::Anticipato()
{
    if (anticipo_.joinable()) anticipo_.join();
    const int errore = anticipo_errore_;
    anticipo_errore_ = 0;
    return errore;
}

void Operazione::Riprendi()
{
    if (rinviate_) zp::RiprendiSincronizzazioni(dispositivo_, numero_);
    rinviate_ = false;
}

std::vector<std::string> VmxRecuperaOperazioni(const std::string& cartella, const std::string& prefisso)
{
    return recupera(conBarra(cartella), prefisso, nullptr);
}

std::vector<CartellaLasciata> VmxCartelleLasciate()
{
    std::vector<CartellaLasciata> lasciate;
    lasciate.swap(tLasciate);
    return lasciate;
}

CartellaLasciata VmxCartellaRifiutata()
{
    return tRifiutata;
}

std::vector<OperazioneRecuperata> VmxRecuperaOperazioniEsiti(const std::string& cartella)
{
    std::vector<OperazioneRecuperata> esiti;
    recupera(conBarra(cartella), std::string(), nullptr, {}, -1, &esiti);
    return esiti;
}

int16_t VmxRegistraOperazione(const std::string& cartella, const std::string& riga)
{
    const std::string percorso = conBarra(cartella) + kFileRegistroOperazioni;
    // Never through a link in its place (the line would go where it points).
    int fd = zp::ApriComeLaCartella(percorso, O_WRONLY | O_CREAT | O_APPEND);
    if (fd < 0) return detail::failedOn(errno, percorso);
    char quando[32];
    const time_t ora = ::time(nullptr);
    struct tm t {};
    ::localtime_r(&ora, &t);
    std::strftime(quando, sizeof quando, "%Y-%m-%d %H:%M:%S ", &t);
    const std::string testo = quando + riga + "\n";
    const ssize_t n = ::write(fd, testo.data(), testo.size());
    const int err = errno;
    ::close(fd);
    return n == static_cast<ssize_t>(testo.size()) ? kOk : n < 0 ? detail::statusFromErrno(err) : kDiskFull;
}

} // namespace vmx

namespace vmx {

std::vector<std::string> VmxCollegamenti(const std::string& cartella)
{
    auto finisce = [](const std::string& n, const char* coda) {
        const std::size_t l = std::strlen(coda);
        return n.size() >= l && ugualiSenzaMaiuscole(n.substr(n.size() - l), coda);
    };
    auto contiene = [](const std::string& n, const char* parte) {
        std::string minuscolo = n;
        for (char& c : minuscolo) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return minuscolo.find(parte) != std::string::npos;
    };
    // The store's listing of the folder tells which entries were links when
    // it was read: a folder of thousands of archives is not read again for
    // them (at the start, right after the recovery read it), nor looked up
    // file by file.
    return detail::collegamentiCartella(senzaBarra(cartella), [&](const std::string& n) {
        return n == kFileAmbitiOperazioni || n == kFileGestioni || n == kFileRegistroOperazioni ||
               n == "zeplano-vmx.id" || n == kCartellaInCorso || finisce(n, ".ism") || finisce(n, ".isd") ||
               finisce(n, ".isf") || contiene(n, ".ism-journal") || contiene(n, ".ism-mj") ||
               (n[0] == '.' && finisce(n, ".tmp") && (contiene(n, ".ism.") || n.rfind(".zeplano-vmx.id.", 0) == 0));
    });
}

} // namespace vmx
