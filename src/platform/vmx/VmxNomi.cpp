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
#include "platform/vmx/VmxDetail.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <strings.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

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
};

std::mutex gNomiMutex;
std::map<std::string, ElencoCartella> gNomiCartelle;
uint64_t gNomiUso = 0;
// The folders kept at most (a program works in one data folder, its
// program folder and a few others).
constexpr std::size_t kNomiCartelleMassime = 32;

// The key of a folder: its path without a final "/" ("." for the current one).
std::string chiaveCartella(const std::string& cartella)
{
    std::string c = cartella.empty() ? std::string(".") : cartella;
    while (c.size() > 1 && c.back() == '/') c.pop_back();
    return c;
}

// Reads the folder into `e`; false (and `e` untouched) when it cannot be read.
bool leggiCartella(const std::string& cartella, ElencoCartella& e)
{
    const int64_t inizio = oraNs();
    ImprontaCartella prima, dopo;
    if (!improntaDi(cartella, prima)) return false;
    const int64_t incertezza = incertezzaNs(cartella);
    DIR* d = ::opendir(cartella.c_str());
    if (!d) return false;
    std::vector<std::string> letti;
    while (const dirent* v = ::readdir(d)) {
        const char* n = v->d_name;
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'))) continue;
        letti.emplace_back(n);
    }
    ::closedir(d);
    const bool stabile = improntaDi(cartella, dopo) && dopo == prima;
    e.impronta = dopo;
    e.certo = stabile && prima.ultima() < inizio - incertezza;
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

// The listing of the folder to answer from (gNomiMutex held): the one kept
// when the folder's entry is as it was then, else a new one (`nuovo` set).
// Null when the folder cannot be read.
ElencoCartella* elencoDi(const std::string& chiave, bool& nuovo)
{
    nuovo = false;
    auto it = gNomiCartelle.find(chiave);
    ImprontaCartella ora;
    if (!improntaDi(chiave, ora)) {
        if (it != gNomiCartelle.end()) gNomiCartelle.erase(it);
        return nullptr;
    }
    if (it == gNomiCartelle.end() || !(it->second.impronta == ora)) {
        ElencoCartella letto;
        if (!leggiCartella(chiave, letto)) {
            if (it != gNomiCartelle.end()) gNomiCartelle.erase(it);
            return nullptr;
        }
        if (it == gNomiCartelle.end() && gNomiCartelle.size() >= kNomiCartelleMassime) {
            auto vecchio = std::min_element(gNomiCartelle.begin(), gNomiCartelle.end(), [](const auto& a, const auto& b) {
                return a.second.uso < b.second.uso;
            });
            gNomiCartelle.erase(vecchio);
        }
        it = gNomiCartelle.insert_or_assign(chiave, std::move(letto)).first;
        nuovo = true;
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
        gNomiCartelle.erase(chiave);
        return nullptr;
    }
    ElencoCartella& e = gNomiCartelle[chiave];
    letto.uso = ++gNomiUso;
    e = std::move(letto);
    return &e;
}

// Calls `fai` with the place in e.nomi of each name beginning with
// `prefisso` (byte for byte), in byte order: the names are found from their
// first eight bytes, without going through the others.
template <class Fai>
void perPrefisso(const ElencoCartella& e, const std::string& prefisso, Fai fai)
{
    const std::size_t corto = std::min<std::size_t>(prefisso.size(), 8);
    const uint64_t maschera = corto == 0 ? 0 : ~uint64_t(0) << (8 * (8 - corto));
    const uint64_t inizio = testa(prefisso) & maschera;
    for (std::size_t i = std::lower_bound(e.teste.begin(), e.teste.end(), inizio) - e.teste.begin();
         i < e.nomi.size() && (e.teste[i] & maschera) == inizio; ++i)
        if (e.nomi[i].compare(0, prefisso.size(), prefisso) == 0) fai(i);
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
        e = rileggi(chiave);
        nuovo = true;
    }
    if (illeggibile) *illeggibile = true;
    return std::nullopt;
}

} // namespace

std::optional<std::string> nomeSenzaMaiuscole(const std::string& cartella, const std::string& nome)
{
    const uint64_t h = hashSenzaMaiuscole(nome);
    return cerca(cartella, [&](ElencoCartella& e) {
        tavolaMaiuscole(e);
        std::vector<const std::string*> trovati;
        const std::size_t maschera = e.tavola.size() - 1;
        std::vector<uint32_t> posti;
        for (std::size_t p = h & maschera; e.tavola[p] != 0; p = (p + 1) & maschera) {
            const uint32_t i = e.tavola[p] - 1;
            if (e.hash[i] == h && e.nomi[i].size() == nome.size() && ::strcasecmp(e.nomi[i].c_str(), nome.c_str()) == 0)
                posti.push_back(i);
        }
        // The name as spelt first, then the others in byte order.
        std::sort(posti.begin(), posti.end());
        for (uint32_t i : posti)
            if (e.nomi[i] == nome) trovati.push_back(&e.nomi[i]);
        for (uint32_t i : posti)
            if (e.nomi[i] != nome) trovati.push_back(&e.nomi[i]);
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
            perPrefisso(e, prefisso, [&](std::size_t i) {
                if (accetta(e.nomi[i])) trovati.push_back(&e.nomi[i]);
            });
            return trovati;
        },
        &illeggibile);
    return trovato || illeggibile;
}

std::vector<std::string> nomiCartella(const std::string& cartella, const std::string& prefisso,
                                      const std::function<bool(const std::string&)>& accetta, bool* illeggibile)
{
    const std::string chiave = chiaveCartella(cartella);
    std::lock_guard<std::mutex> lock(gNomiMutex);
    bool nuovo = false;
    ElencoCartella* e = elencoDi(chiave, nuovo);
    if (e && !nuovo && !e->certo) e = rileggi(chiave);
    if (illeggibile) *illeggibile = !e;
    std::vector<std::string> out;
    if (!e) return out;
    perPrefisso(*e, prefisso, [&](std::size_t i) {
        if (!accetta || accetta(e->nomi[i])) out.push_back(e->nomi[i]);
    });
    return out;
}

void dimenticaNomi()
{
    std::lock_guard<std::mutex> lock(gNomiMutex);
    gNomiCartelle.clear();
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
