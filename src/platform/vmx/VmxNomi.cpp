// The names of the folders the store looks into (see VmxDetail.h, "The
// names of a folder").
//
// A data folder holds every condominium of the office and every period kept
// over the years: thousands of files. Reading it whole at each opening of an
// archive (the name looked for in any case, the period's files of a missing
// archive, the leftovers of creations) made every opening cost as much as
// the folder is large. So the names a listing gave are kept, with what the
// folder's own entry said then (its identity, times, links and size), and
// the folder is read again only when its entry says it changed: a file made,
// removed or renamed there changes its times.
//
// Two changes can fall within one tick of the clock that times the folder
// (a few milliseconds on a local disk, the server's clock and the
// resolution of its times on a share), leaving its times as they were after
// the first: a listing made between them would be taken for current after
// the second. A listing counts as current, then, only when the folder's
// last change was surely in an earlier tick than the listing (its times
// older, by the clock of this machine, than the listing's start by more
// than such a tick, with a margin for a share's clock); otherwise it serves
// only names that are checked on the disk, and the folder is read again for
// a name it does not hold. A name the listing holds is never answered
// without a look at that exact path: a file deleted since is not given.
//
// On a local disk the system tells a process every name made, removed or
// renamed in a folder it follows (inotify), whoever did it: the listing of
// such a folder is followed from before it is read, and what the system
// told since is applied to it at each look, instead of reading the folder
// again (a data folder changes at every commit of a group: its journals).
// A command on one condominium then costs what it costs in a folder of
// that condominium alone, however many files the office holds. A folder
// followed is current at every look, whatever its clock; one whose notices
// were lost (too many at once), or that was itself removed or moved, is
// read again. Only folders on file systems whose changes all go through
// this machine's kernel are followed (not a share, whose other clients
// change it unseen): on any other the folder's entry decides, as above. A
// process made by fork follows nothing of its parent's: it reads again.
//
// A folder that is not followed (a share, or the system has no queue of
// notices or no watch left for the process) and that changed within a tick
// of its clock (as it does all along a command working in it: its
// operation's folder made, its journals) has no current listing to give,
// and one read whole now would not be current either at the next look. The
// names of a prefix asked then (a condominium's periods, the files of a
// period an operation deletes) are taken from one pass over the folder's
// entries, keeping only those: no listing of thousands of names is made,
// put in order and thrown away at each look. Once the folder has been still for a tick, a
// look reads it whole again, and keeps it.
#include "platform/vmx/VmxDetail.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <strings.h>
#include <set>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace vmx::detail {

namespace {

// What a folder's entry says of its names.
struct ImprontaCartella {
    dev_t dev = 0;
    ino_t ino = 0;
    nlink_t nlink = 0;
    off_t size = 0;
    timespec mtim{};
    timespec ctim{};

    bool operator==(const ImprontaCartella& o) const
    {
        return dev == o.dev && ino == o.ino && nlink == o.nlink && size == o.size && mtim.tv_sec == o.mtim.tv_sec &&
               mtim.tv_nsec == o.mtim.tv_nsec && ctim.tv_sec == o.ctim.tv_sec && ctim.tv_nsec == o.ctim.tv_nsec;
    }
    // The time of the folder's last change, in nanoseconds.
    int64_t ultima() const
    {
        auto ns = [](const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
        return std::max(ns(mtim), ns(ctim));
    }
};

int64_t oraNs()
{
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// How long after a change of a folder of this file system a later change may
// still leave its times as they are: two ticks of the clock the system times
// files by on a local disk; on anything else (a share, whose server times it
// by its own clock, a disk whose times have a resolution of seconds) some
// seconds.
int64_t incertezzaNs(const std::string& cartella)
{
    struct statfs s {};
    if (::statfs(cartella.c_str(), &s) != 0) return int64_t(3) * 1000000000;
    switch (static_cast<uint64_t>(s.f_type)) {
    case 0xEF53:     // ext2, ext3, ext4
    case 0x58465342: // xfs
    case 0x9123683E: // btrfs
    case 0x01021994: // tmpfs
    case 0x858458F6: // ramfs
    case 0xF2F52010: // f2fs
    case 0x2FC12FC1: // zfs
    case 0x794C7630: // overlayfs
    {
        timespec tick{};
        if (::clock_getres(CLOCK_REALTIME_COARSE, &tick) != 0) tick.tv_nsec = 10000000;
        return std::max<int64_t>(2 * (int64_t(tick.tv_sec) * 1000000000 + tick.tv_nsec), 1000000);
    }
    default:
        return int64_t(3) * 1000000000;
    }
}

// Whether every change of the folder goes through this machine's kernel,
// which then tells it to a process following the folder: a local disk's
// file systems (not a share, nor a layered one whose lower folders change
// unseen).
bool seguibile(const std::string& cartella)
{
    struct statfs s {};
    if (::statfs(cartella.c_str(), &s) != 0) return false;
    switch (static_cast<uint64_t>(s.f_type)) {
    case 0xEF53:     // ext2, ext3, ext4
    case 0x58465342: // xfs
    case 0x9123683E: // btrfs
    case 0x01021994: // tmpfs
    case 0xF2F52010: // f2fs
        return true;
    default:
        return false;
    }
}

// The folder's entry now; false when it cannot be looked at.
bool improntaDi(const std::string& cartella, ImprontaCartella& out)
{
    struct stat sb {};
    if (::stat(cartella.c_str(), &sb) != 0 || !S_ISDIR(sb.st_mode)) return false;
    out.dev = sb.st_dev;
    out.ino = sb.st_ino;
    out.nlink = sb.st_nlink;
    out.size = sb.st_size;
    out.mtim = sb.st_mtim;
    out.ctim = sb.st_ctim;
    return true;
}

// A byte of a name as the names are compared without regard to ASCII
// case.
unsigned char minuscola(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// A name's hash without regard to ASCII case (FNV-1a).
uint64_t hashSenzaMaiuscole(std::string_view s)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= minuscola(c);
        h *= 1099511628211ull;
    }
    return h;
}

// The first eight bytes of a name as one number that orders as they do
// (the missing ones as zeros).
uint64_t testa(std::string_view s)
{
    uint64_t t = 0;
    for (std::size_t i = 0; i < 8; ++i) t = (t << 8) | (i < s.size() ? static_cast<unsigned char>(s[i]) : 0u);
    return t;
}

// One listing of a folder.
struct ElencoCartella {
    ImprontaCartella impronta;
    // Current while the folder's entry is as it was (see above).
    bool certo = false;
    std::vector<std::string> nomi; // in byte order
    // Looked up in a listing of thousands of names at every opening, kept
    // in arrays side by side: the first eight bytes of each name (for a
    // name's beginning), its hash without regard to case, and a table of
    // their places in `nomi` (place + 1) by that hash. The last two are
    // made at the first look for a name in any case (tavolaMaiuscole): a
    // listing read for the names of a pattern alone does without them.
    std::vector<uint64_t> teste;
    std::vector<uint64_t> hash;
    std::vector<uint32_t> tavola;
    uint64_t uso = 0;
    // Followed (see above): the system's watch of the folder (-1: none), and
    // the changes it told since `nomi` was put in order: names made that
    // `nomi` lacks, names of `nomi` removed. Put into `nomi` once many.
    int osservazione = -1;
    // Whether a watch was asked for (the folder can be followed), and the
    // system gave none; the uncertainty of the folder's times (incertezzaNs).
    bool tentata = false;
    bool rifiutata = false;
    int64_t incertezza = 0;
    std::set<std::string> aggiunti;
    std::unordered_set<std::string> tolti;
    // The names the reading found to be symbolic links, and those whose
    // kind it was not told (a file system that tells none), in byte order;
    // followed, the names of `nomi` made again since (removed and made, or
    // another file moved onto them), whose kind may have changed. What a
    // look for the folder's links asks the disk about (collegamentiCartella):
    // a few names, not thousands.
    std::vector<std::string> collegamenti;
    std::vector<std::string> ignoti;
    std::set<std::string> rifatti;
    // Changed whenever a name other than an archive's journal was made,
    // removed or renamed (versioneNomi): never the same for two states.
    uint64_t versione = 0;
};

std::mutex gNomiMutex;
std::map<std::string, ElencoCartella> gNomiCartelle;
uint64_t gNomiUso = 0;
uint64_t gVersioniNomi = 0; // the last version given (versioneNomi)

// Whether `nome` is the journal of an archive (its database's name
// followed by "-journal" and the archive's identity, or a commit's
// super-journal), which every commit may make or remove.
bool diGiornale(const std::string& nome)
{
    return nome.find(".ISM-") != std::string::npos || nome.find(".ism-") != std::string::npos;
}
// The folders kept at most (a program works in one data folder, its
// program folder and a few others).
constexpr std::size_t kNomiCartelleMassime = 32;

// The system's notices of the folders followed: one queue for the
// process (made by the process that reads it: one made by fork reads none
// of its parent's), and the folder of each watch.
int gNotifiche = -1;
pid_t gNotifichePid = 0;
std::map<int, std::string> gOsservate;
bool gSegui = true; // folders followed where they can be (seguiCartelle)

// Lets the watch of `e` go (gNomiMutex held).
void smettiDiSeguire(ElencoCartella& e)
{
    if (e.osservazione < 0) return;
    gOsservate.erase(e.osservazione);
    // (Never on a queue inherited through fork: it is the parent's too.)
    if (gNotifichePid == ::getpid()) ::inotify_rm_watch(gNotifiche, e.osservazione);
    e.osservazione = -1;
    e.aggiunti.clear();
    e.tolti.clear();
}

// Removes the listing of `chiave` (gNomiMutex held).
void dimentica(std::map<std::string, ElencoCartella>::iterator it)
{
    smettiDiSeguire(it->second);
    gNomiCartelle.erase(it);
}

// The queue of the notices of this process (gNomiMutex held); -1 when the
// system gives none. A process made by fork drops what it inherited.
int notifiche()
{
    if (gNotifiche >= 0 && gNotifichePid != ::getpid()) {
        // The parent's queue: never read here (its notices would be lost to
        // it), nor its listings kept (followed through that queue).
        ::close(gNotifiche);
        gNotifiche = -1;
        gOsservate.clear();
        gNomiCartelle.clear();
    }
    if (gNotifiche < 0) {
        gNotifiche = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        gNotifichePid = ::getpid();
    }
    return gNotifiche;
}

// Whether `nome` is in the sorted names `nomi`.
bool tra(const std::vector<std::string>& nomi, const std::string& nome)
{
    return std::binary_search(nomi.begin(), nomi.end(), nome);
}

// Puts the changes told into `nomi` (their order kept), the table by case
// made again at the next look that needs it.
void riordina(ElencoCartella& e)
{
    if (e.aggiunti.empty() && e.tolti.empty()) return;
    std::vector<std::string> nomi;
    nomi.reserve(e.nomi.size() + e.aggiunti.size());
    auto a = e.aggiunti.begin();
    for (std::string& n : e.nomi) {
        if (e.tolti.count(n)) continue;
        for (; a != e.aggiunti.end() && *a < n; ++a) nomi.push_back(*a);
        nomi.push_back(std::move(n));
    }
    for (; a != e.aggiunti.end(); ++a) nomi.push_back(*a);
    e.nomi = std::move(nomi);
    e.teste.resize(e.nomi.size());
    for (std::size_t i = 0; i < e.nomi.size(); ++i) e.teste[i] = testa(e.nomi[i]);
    e.hash.clear();
    e.tavola.clear();
    // The names made since are of a kind not told: looked at when links are
    // asked for; those gone are no link any more.
    auto senzaTolti = [&e](std::vector<std::string>& v) {
        v.erase(std::remove_if(v.begin(), v.end(), [&e](const std::string& n) { return e.tolti.count(n) != 0; }),
                v.end());
    };
    senzaTolti(e.collegamenti);
    senzaTolti(e.ignoti);
    for (const std::string& n : e.tolti) e.rifatti.erase(n);
    std::vector<std::string> ignoti;
    std::set_union(e.ignoti.begin(), e.ignoti.end(), e.aggiunti.begin(), e.aggiunti.end(), std::back_inserter(ignoti));
    e.ignoti = std::move(ignoti);
    e.aggiunti.clear();
    e.tolti.clear();
}

// Applies what the system told of the folders followed (gNomiMutex held).
// A folder whose notices were lost, or that was removed or moved, is no
// longer followed: its listing is dropped, and read again at its next look.
void applicaNotifiche()
{
    if (gNotifiche < 0 || gNotifichePid != ::getpid()) return;
    // Every notice waiting, read first (the system keeps a bounded queue of
    // them): the names of a folder that is then told removed or moved are
    // not looked at one by one, since its listing is dropped anyway.
    std::vector<char> letti;
    {
        alignas(inotify_event) char buf[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(gNotifiche, buf, sizeof buf);
            if (n <= 0) break;
            letti.insert(letti.end(), buf, buf + n);
        }
    }
    if (letti.empty()) return;
    std::set<int> finite; // the folders that go out of sight
    for (std::size_t p = 0; p < letti.size();) {
        inotify_event ev;
        std::memcpy(&ev, letti.data() + p, sizeof ev);
        p += sizeof(inotify_event) + ev.len;
        if (ev.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) finite.insert(ev.wd);
    }
    {
        const char* buf = letti.data();
        const ssize_t n = static_cast<ssize_t>(letti.size());
        for (ssize_t p = 0; p < n;) {
            const auto* ev = reinterpret_cast<const inotify_event*>(buf + p);
            p += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
            if (!(ev->mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) &&
                finite.count(ev->wd))
                continue;
            if (ev->mask & IN_Q_OVERFLOW) {
                for (auto it = gNomiCartelle.begin(); it != gNomiCartelle.end();)
                    if (it->second.osservazione >= 0) {
                        auto via = it++;
                        dimentica(via);
                    } else {
                        ++it;
                    }
                continue;
            }
            const auto o = gOsservate.find(ev->wd);
            if (o == gOsservate.end()) continue;
            const auto it = gNomiCartelle.find(o->second);
            if (it == gNomiCartelle.end() || it->second.osservazione != ev->wd) {
                gOsservate.erase(o);
                continue;
            }
            ElencoCartella& e = it->second;
            if (ev->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
                dimentica(it);
                continue;
            }
            if (ev->len == 0) continue;
            const std::string nome(ev->name);
            // A name told gone is looked at: one swapped with another
            // (renameat2's exchange) is told gone though it is there, and
            // what comes after a removal is told after it.
            struct stat sb;
            const bool via = (ev->mask & (IN_DELETE | IN_MOVED_FROM)) &&
                             ::lstat((o->second == "/" ? "/" + nome : o->second + "/" + nome).c_str(), &sb) != 0;
            if ((ev->mask & (IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM)) && !diGiornale(nome))
                e.versione = ++gVersioniNomi;
            if (!via && (ev->mask & (IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM))) {
                const bool letto = tra(e.nomi, nome);
                if (!e.tolti.erase(nome) && !letto) e.aggiunti.insert(nome);
                // There now, whatever stood at its name when it was read.
                if (letto) e.rifatti.insert(nome);
            } else if (via) {
                if (!e.aggiunti.erase(nome) && tra(e.nomi, nome)) e.tolti.insert(nome);
            }
        }
    }
    for (auto& [chiave, e] : gNomiCartelle)
        if (e.aggiunti.size() + e.tolti.size() > 64 + e.nomi.size() / 8) riordina(e);
}

// The key of a folder: its path without a final "/" ("." for the current one).
std::string chiaveCartella(const std::string& cartella)
{
    std::string c = cartella.empty() ? std::string(".") : cartella;
    while (c.size() > 1 && c.back() == '/') c.pop_back();
    return c;
}

// Reads the folder into `e`; false (and `e` untouched) when it cannot be read.
// (gNomiMutex held.) A folder that can be followed is followed from before
// it is read: what changes while it is read is told after.
bool leggiCartella(const std::string& cartella, ElencoCartella& e)
{
    const int64_t inizio = oraNs();
    ImprontaCartella prima, dopo;
    if (!improntaDi(cartella, prima)) return false;
    const int64_t incertezza = incertezzaNs(cartella);
    const std::string chiave = chiaveCartella(cartella);
    int osservazione = -1;
    bool nuova = false; // a watch made now, let go when not kept
    const bool tentata = gSegui && seguibile(cartella);
    if (tentata && notifiche() >= 0) {
        // What was told before comes first.
        applicaNotifiche();
        osservazione = ::inotify_add_watch(gNotifiche, cartella.c_str(),
                                           IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                               IN_MOVE_SELF | IN_ONLYDIR);
        const auto o = osservazione >= 0 ? gOsservate.find(osservazione) : gOsservate.end();
        nuova = osservazione >= 0 && o == gOsservate.end();
        // One folder under two keys (another spelling of its path) is
        // followed under the first alone.
        if (o != gOsservate.end() && o->second != chiave) osservazione = -1;
    }
    auto lascia = [&] {
        if (nuova) ::inotify_rm_watch(gNotifiche, osservazione);
        osservazione = -1;
        nuova = false;
    };
    DIR* d = ::opendir(cartella.c_str());
    if (!d) {
        lascia();
        return false;
    }
    // The folder read is the one followed.
    struct stat letta {};
    if (osservazione >= 0 && (::fstat(::dirfd(d), &letta) != 0 || letta.st_dev != prima.dev || letta.st_ino != prima.ino))
        lascia();
    std::vector<std::string> letti, collegamenti, ignoti;
    while (const dirent* v = ::readdir(d)) {
        const char* n = v->d_name;
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'))) continue;
        letti.emplace_back(n);
        if (v->d_type == DT_LNK) collegamenti.emplace_back(n);
        else if (v->d_type == DT_UNKNOWN) ignoti.emplace_back(n);
    }
    ::closedir(d);
    std::sort(collegamenti.begin(), collegamenti.end());
    std::sort(ignoti.begin(), ignoti.end());
    const bool stabile = improntaDi(cartella, dopo) && dopo == prima;
    e.impronta = dopo;
    e.certo = osservazione >= 0 || (stabile && prima.ultima() < inizio - incertezza);
    e.osservazione = osservazione;
    e.tentata = tentata;
    e.rifiutata = tentata && osservazione < 0;
    e.incertezza = incertezza;
    e.aggiunti.clear();
    e.tolti.clear();
    e.collegamenti = std::move(collegamenti);
    e.ignoti = std::move(ignoti);
    e.rifatti.clear();
    e.versione = ++gVersioniNomi;
    if (osservazione >= 0) gOsservate[osservazione] = chiave;
    // In byte order: by the first sixteen bytes, which tell most names
    // apart (a shorter name's missing bytes as zeros, before any other),
    // then whole.
    struct Chiave {
        uint64_t testa, seguito;
        uint32_t posto;
    };
    std::vector<Chiave> ordine(letti.size());
    for (std::size_t i = 0; i < letti.size(); ++i)
        ordine[i] = {testa(letti[i]), letti[i].size() > 8 ? testa(std::string_view(letti[i]).substr(8)) : 0,
                     static_cast<uint32_t>(i)};
    std::sort(ordine.begin(), ordine.end(), [&](const Chiave& a, const Chiave& b) {
        if (a.testa != b.testa) return a.testa < b.testa;
        if (a.seguito != b.seguito) return a.seguito < b.seguito;
        return letti[a.posto] < letti[b.posto];
    });
    e.nomi.resize(letti.size());
    e.teste.resize(letti.size());
    for (std::size_t i = 0; i < letti.size(); ++i) {
        e.nomi[i] = std::move(letti[ordine[i].posto]);
        e.teste[i] = ordine[i].testa;
    }
    e.hash.clear();
    e.tavola.clear();
    return true;
}

// Makes the table of the listing's names by their hash without regard to
// case, if it is not made yet.
void tavolaMaiuscole(ElencoCartella& e)
{
    if (!e.tavola.empty()) return;
    std::size_t posti = 16;
    while (posti < 2 * e.nomi.size()) posti *= 2;
    e.hash.resize(e.nomi.size());
    e.tavola.assign(posti, 0);
    for (std::size_t i = 0; i < e.nomi.size(); ++i) {
        e.hash[i] = hashSenzaMaiuscole(e.nomi[i]);
        std::size_t p = e.hash[i] & (posti - 1);
        while (e.tavola[p] != 0) p = (p + 1) & (posti - 1);
        e.tavola[p] = static_cast<uint32_t>(i + 1);
    }
}

// Keeps `letto` as the listing of `chiave` (gNomiMutex held), in place of
// the one kept (whose watch goes unless it is the same), making room first.
ElencoCartella* tieni(const std::string& chiave, ElencoCartella&& letto)
{
    auto it = gNomiCartelle.find(chiave);
    if (it != gNomiCartelle.end()) {
        if (it->second.osservazione >= 0 && it->second.osservazione != letto.osservazione) {
            gOsservate.erase(it->second.osservazione);
            if (gNotifichePid == ::getpid()) ::inotify_rm_watch(gNotifiche, it->second.osservazione);
        }
        it->second.osservazione = -1;
    } else if (gNomiCartelle.size() >= kNomiCartelleMassime) {
        auto vecchio = std::min_element(gNomiCartelle.begin(), gNomiCartelle.end(),
                                        [](const auto& a, const auto& b) { return a.second.uso < b.second.uso; });
        dimentica(vecchio);
    }
    if (letto.osservazione >= 0) gOsservate[letto.osservazione] = chiave;
    ElencoCartella& e = gNomiCartelle[chiave];
    e = std::move(letto);
    e.uso = ++gNomiUso;
    return &e;
}

// The listing of the folder to answer from (gNomiMutex held): the one kept
// when it is followed, or when the folder's entry is as it was then, else
// a new one (`nuovo` set). Null when the folder cannot be read. `vista`:
// the folder's entry as just looked at, the notices applied since.
ElencoCartella* elencoDi(const std::string& chiave, bool& nuovo, const ImprontaCartella* vista = nullptr)
{
    nuovo = false;
    if (gNotifiche >= 0 && !vista) {
        notifiche(); // in a process made by fork: nothing of the parent's
        applicaNotifiche();
    }
    auto it = gNomiCartelle.find(chiave);
    ImprontaCartella ora;
    if (vista) {
        ora = *vista;
    } else if (!improntaDi(chiave, ora)) {
        if (it != gNomiCartelle.end()) dimentica(it);
        return nullptr;
    }
    // A folder followed is current whatever its entry says, as long as the
    // name still leads to it.
    const bool seguita = it != gNomiCartelle.end() && it->second.osservazione >= 0 &&
                         it->second.impronta.dev == ora.dev && it->second.impronta.ino == ora.ino;
    if (it == gNomiCartelle.end() || (!seguita && !(it->second.impronta == ora))) {
        ElencoCartella letto;
        if (!leggiCartella(chiave, letto)) {
            it = gNomiCartelle.find(chiave);
            if (it != gNomiCartelle.end()) dimentica(it);
            return nullptr;
        }
        nuovo = true;
        return tieni(chiave, std::move(letto));
    }
    it->second.uso = ++gNomiUso;
    return &it->second;
}

// Reads the folder again into its entry (gNomiMutex held); null when it
// cannot be read.
ElencoCartella* rileggi(const std::string& chiave)
{
    ElencoCartella letto;
    if (!leggiCartella(chiave, letto)) {
        auto it = gNomiCartelle.find(chiave);
        if (it != gNomiCartelle.end()) dimentica(it);
        return nullptr;
    }
    return tieni(chiave, std::move(letto));
}

// Calls `fai` with each name of the listing beginning with `prefisso`
// (byte for byte), in byte order: the names are found from their first
// eight bytes, without going through the others; those told since the
// listing was put in order are taken into account.
template <class Fai>
void perPrefisso(const ElencoCartella& e, const std::string& prefisso, Fai fai)
{
    const std::size_t corto = std::min<std::size_t>(prefisso.size(), 8);
    const uint64_t maschera = corto == 0 ? 0 : ~uint64_t(0) << (8 * (8 - corto));
    const uint64_t inizio = testa(prefisso) & maschera;
    auto a = e.aggiunti.lower_bound(prefisso);
    auto aggiunto = [&](const std::string* fino) {
        for (; a != e.aggiunti.end() && a->compare(0, prefisso.size(), prefisso) == 0 && (!fino || *a < *fino); ++a)
            fai(*a);
    };
    for (std::size_t i = std::lower_bound(e.teste.begin(), e.teste.end(), inizio) - e.teste.begin();
         i < e.nomi.size() && (e.teste[i] & maschera) == inizio; ++i)
        if (e.nomi[i].compare(0, prefisso.size(), prefisso) == 0 && (e.tolti.empty() || !e.tolti.count(e.nomi[i]))) {
            aggiunto(&e.nomi[i]);
            fai(e.nomi[i]);
        }
    aggiunto(nullptr);
}

// Whether `nome` matches `modello` (VmxFolderNames).
bool secondoModello(std::string_view nome, std::string_view modello)
{
    const bool seguito = !modello.empty() && modello.back() == '*';
    if (seguito) modello.remove_suffix(1);
    if (seguito ? nome.size() < modello.size() : nome.size() != modello.size()) return false;
    for (std::size_t i = 0; i < modello.size(); ++i) {
        const unsigned char n = static_cast<unsigned char>(nome[i]), m = static_cast<unsigned char>(modello[i]);
        if (m == '#' ? !std::isdigit(n) : m != '?' && minuscola(n) != minuscola(m)) return false;
    }
    return true;
}

bool esisteNome(const std::string& chiave, const std::string& nome)
{
    struct stat sb;
    return ::lstat((chiave == "/" ? "/" + nome : chiave + "/" + nome).c_str(), &sb) == 0;
}

// The first of the names `candidati` picks from a listing of the folder (in
// the order to try them) that is on the disk now; nothing when none is, as
// far as a current listing tells. `illeggibile` set when the folder could
// not be read.
template <class Candidati>
std::optional<std::string> cerca(const std::string& cartella, Candidati candidati, bool* illeggibile = nullptr)
{
    if (illeggibile) *illeggibile = false;
    const std::string chiave = chiaveCartella(cartella);
    std::lock_guard<std::mutex> lock(gNomiMutex);
    bool nuovo = false;
    ElencoCartella* e = elencoDi(chiave, nuovo);
    for (int prova = 0; e; ++prova) {
        bool visti = false;
        for (const std::string* n : candidati(*e)) {
            visti = true;
            if (esisteNome(chiave, *n)) return *n;
        }
        // Nothing there: told by a listing made now, or by one that is
        // current; a name listed but gone since, or a listing that may miss
        // a change, is read again (once).
        if (prova > 0 || ((nuovo || e->certo) && !visti)) return std::nullopt;
        if (e->osservazione >= 0) {
            // Followed: the name's removal has been told meanwhile.
            e = elencoDi(chiave, nuovo);
            continue;
        }
        e = rileggi(chiave);
        nuovo = true;
    }
    if (illeggibile) *illeggibile = true;
    return std::nullopt;
}

// Whether the names of a prefix of the folder are to be read from the
// folder itself (see above): no listing kept is current (the folder is not
// followed, and changed since the listing kept or just before it), a
// listing read now would not be followed, and the folder changed less than
// its clock's uncertainty ago, or `sempre` (the caller changes the folder
// next: a listing read whole now would not serve the next look either).
// (gNomiMutex held.) `ora`: the folder's entry as looked at here (`vista`
// set when it could be).
bool soloPrefisso(const std::string& chiave, ImprontaCartella& ora, bool& vista, bool sempre)
{
    if (gNotifiche >= 0) {
        notifiche(); // in a process made by fork: nothing of the parent's
        applicaNotifiche();
    }
    vista = improntaDi(chiave, ora);
    if (!vista) return false;
    const auto it = gNomiCartelle.find(chiave);
    // The folder of the listing kept tells what its file system is.
    const ElencoCartella* stessa =
        it != gNomiCartelle.end() && it->second.impronta.dev == ora.dev && it->second.impronta.ino == ora.ino
            ? &it->second
            : nullptr;
    if (stessa && stessa->osservazione >= 0) return false;
    if (stessa && stessa->impronta == ora && stessa->certo) return false;
    const bool tentata = stessa ? stessa->tentata && !stessa->rifiutata : gSegui && seguibile(chiave);
    if (tentata && notifiche() >= 0) return false;
    return sempre || ora.ultima() >= oraNs() - (stessa ? stessa->incertezza : incertezzaNs(chiave));
}

// The names of the folder beginning with `prefisso` (byte for byte) that
// `accetta` accepts, from one pass over its entries now, in byte order;
// false when it cannot be read.
bool leggiPrefisso(const std::string& chiave, const std::string& prefisso,
                   const std::function<bool(const std::string&)>& accetta, std::vector<std::string>& out)
{
    DIR* d = ::opendir(chiave.c_str());
    if (!d) return false;
    while (const dirent* v = ::readdir(d)) {
        const char* n = v->d_name;
        if (std::strncmp(n, prefisso.c_str(), prefisso.size()) != 0) continue;
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'))) continue;
        std::string nome(n);
        if (!accetta || accetta(nome)) out.push_back(std::move(nome));
    }
    ::closedir(d);
    std::sort(out.begin(), out.end());
    return true;
}

} // namespace

std::optional<std::string> nomeSenzaMaiuscole(const std::string& cartella, const std::string& nome)
{
    const uint64_t h = hashSenzaMaiuscole(nome);
    return cerca(cartella, [&](ElencoCartella& e) {
        tavolaMaiuscole(e);
        std::vector<const std::string*> alike;
        const std::size_t maschera = e.tavola.size() - 1;
        for (std::size_t p = h & maschera; e.tavola[p] != 0; p = (p + 1) & maschera) {
            const uint32_t i = e.tavola[p] - 1;
            if (e.hash[i] == h && e.nomi[i].size() == nome.size() &&
                ::strcasecmp(e.nomi[i].c_str(), nome.c_str()) == 0 && !e.tolti.count(e.nomi[i]))
                alike.push_back(&e.nomi[i]);
        }
        for (const std::string& a : e.aggiunti)
            if (a.size() == nome.size() && ::strcasecmp(a.c_str(), nome.c_str()) == 0) alike.push_back(&a);
        // The name as spelt first, then the others in byte order.
        std::sort(alike.begin(), alike.end(), [](const std::string* x, const std::string* y) { return *x < *y; });
        std::vector<const std::string*> trovati;
        for (const std::string* n : alike)
            if (*n == nome) trovati.push_back(n);
        for (const std::string* n : alike)
            if (*n != nome) trovati.push_back(n);
        return trovati;
    });
}

bool nomeConPrefisso(const std::string& cartella, const std::string& prefisso,
                     const std::function<bool(const std::string&)>& accetta)
{
    bool illeggibile = false;
    const auto trovato = cerca(
        cartella,
        [&](const ElencoCartella& e) {
            std::vector<const std::string*> trovati;
            perPrefisso(e, prefisso, [&](const std::string& n) {
                if (accetta(n)) trovati.push_back(&n);
            });
            return trovati;
        },
        &illeggibile);
    return trovato || illeggibile;
}

namespace {

// nomiCartella, the names of the prefix read alone from the folder `sempre`
// when no current listing of it is kept or followed.
std::vector<std::string> nomiDa(const std::string& cartella, const std::string& prefisso,
                                const std::function<bool(const std::string&)>& accetta, bool* illeggibile,
                                bool sempre)
{
    const std::string chiave = chiaveCartella(cartella);
    std::lock_guard<std::mutex> lock(gNomiMutex);
    std::vector<std::string> out;
    ImprontaCartella ora;
    bool vista = false;
    if (!prefisso.empty() && soloPrefisso(chiave, ora, vista, sempre)) {
        const bool letta = leggiPrefisso(chiave, prefisso, accetta, out);
        if (illeggibile) *illeggibile = !letta;
        return out;
    }
    bool nuovo = false;
    ElencoCartella* e = elencoDi(chiave, nuovo, vista ? &ora : nullptr);
    if (e && !nuovo && !e->certo) e = rileggi(chiave);
    if (illeggibile) *illeggibile = !e;
    if (!e) return out;
    perPrefisso(*e, prefisso, [&](const std::string& n) {
        if (!accetta || accetta(n)) out.push_back(n);
    });
    return out;
}

} // namespace

std::vector<std::string> nomiCartella(const std::string& cartella, const std::string& prefisso,
                                      const std::function<bool(const std::string&)>& accetta, bool* illeggibile)
{
    return nomiDa(cartella, prefisso, accetta, illeggibile, false);
}

std::vector<std::string> nomiCartellaDaCambiare(const std::string& cartella, const std::string& prefisso,
                                                const std::function<bool(const std::string&)>& accetta,
                                                bool* illeggibile)
{
    return nomiDa(cartella, prefisso, accetta, illeggibile, true);
}

std::vector<std::string> collegamentiCartella(const std::string& cartella,
                                              const std::function<bool(const std::string&)>& accetta,
                                              bool* illeggibile)
{
    const std::string chiave = chiaveCartella(cartella);
    std::lock_guard<std::mutex> lock(gNomiMutex);
    std::vector<std::string> out;
    bool nuovo = false;
    ElencoCartella* e = elencoDi(chiave, nuovo);
    if (e && !nuovo && !e->certo) e = rileggi(chiave);
    if (illeggibile) *illeggibile = !e;
    if (!e) return out;
    // The few names that may be links now, each looked at on the disk.
    std::set<std::string> candidati;
    auto candidato = [&](const std::string& n) {
        if (!e->tolti.count(n) && (!accetta || accetta(n))) candidati.insert(n);
    };
    for (const std::string& n : e->collegamenti) candidato(n);
    for (const std::string& n : e->ignoti) candidato(n);
    for (const std::string& n : e->rifatti) candidato(n);
    for (const std::string& n : e->aggiunti) candidato(n);
    for (const std::string& n : candidati) {
        struct stat sb;
        if (::lstat((chiave == "/" ? "/" + n : chiave + "/" + n).c_str(), &sb) == 0 && S_ISLNK(sb.st_mode))
            out.push_back(n);
    }
    return out;
}

void dimenticaNomi()
{
    std::lock_guard<std::mutex> lock(gNomiMutex);
    while (!gNomiCartelle.empty()) dimentica(gNomiCartelle.begin());
}

void seguiCartelle(bool segui)
{
    dimenticaNomi();
    std::lock_guard<std::mutex> lock(gNomiMutex);
    gSegui = segui;
}

namespace {

// The listing of the folder `chiave` when it is followed (gNomiMutex held);
// null otherwise. A folder that cannot be followed is not read here, nor
// one the system refuses to follow (no queue of notices left to the
// process, or no watch of it given at the last reading): it is read again
// only where its names are looked for.
const ElencoCartella* elencoSeguito(const std::string& chiave)
{
    if (!gSegui || notifiche() < 0) return nullptr;
    if (const auto it = gNomiCartelle.find(chiave); it != gNomiCartelle.end() && it->second.rifiutata) {
        ImprontaCartella ora;
        if (improntaDi(chiave, ora) && ora.dev == it->second.impronta.dev && ora.ino == it->second.impronta.ino)
            return nullptr;
    }
    bool nuovo = false;
    const ElencoCartella* e = elencoDi(chiave, nuovo);
    return e && e->osservazione >= 0 ? e : nullptr;
}

} // namespace

bool cartellaSeguita(const std::string& cartella)
{
    const std::string chiave = chiaveCartella(cartella);
    if (!seguibile(chiave)) return false;
    std::lock_guard<std::mutex> lock(gNomiMutex);
    return elencoSeguito(chiave) != nullptr;
}

bool versioneNomi(const std::string& cartella, uint64_t& versione)
{
    const std::string chiave = chiaveCartella(cartella);
    if (!seguibile(chiave)) return false;
    std::lock_guard<std::mutex> lock(gNomiMutex);
    const ElencoCartella* e = elencoSeguito(chiave);
    if (!e) return false;
    versione = e->versione;
    return true;
}

} // namespace vmx::detail

namespace vmx {

int16_t VmxFolderNames(const std::string& folder, const std::string& pattern, std::vector<std::string>& names)
{
    // The names are looked for among those beginning with the pattern's
    // first characters that have no letter case (a condominium's digits).
    // (A letter and the same with its case bit changed are one letter.)
    auto letterale = [](unsigned char c) {
        return c != '#' && c != '?' && c != '*' && detail::minuscola(c) != detail::minuscola(c ^ 0x20);
    };
    std::size_t fisso = 0;
    while (fisso < pattern.size() && letterale(static_cast<unsigned char>(pattern[fisso]))) ++fisso;
    bool illeggibile = false;
    names = detail::nomiCartella(
        folder, pattern.substr(0, fisso), [&](const std::string& n) { return detail::secondoModello(n, pattern); },
        &illeggibile);
    if (!illeggibile) return kOk;
    struct stat sb {};
    const std::string cartella = folder.empty() ? std::string(".") : folder;
    return ::stat(cartella.c_str(), &sb) != 0 || !S_ISDIR(sb.st_mode) ? kMissing : kDiskError;
}

} // namespace vmx
