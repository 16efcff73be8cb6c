// The holds of the periods (see VmxOperazione.h, "The holds of the
// periods").
//
// The file "zeplano-gestioni.lck" of the data folder has a place of kPostoGestione
// bytes for each period (condominium C, period P: C * 100 + P), one for the
// own archives of each condominium (C * 100) and one for the archives of
// the whole folder (0). Of a place:
//   byte 0  the hold: a read lock for each workstation writing the period,
//           a write lock for the one holding it alone;
//   byte 1  the gate: held (write lock) by a workstation that holds the
//           period alone or is waiting to, and passed (a read lock taken and
//           let go) by each one before it takes byte 0, so that a command
//           waiting to hold a period alone is not kept waiting for ever by
//           registrations that follow one another;
//   the rest  what holds it alone and on which machine ("<machine>\t<what>").
// Every lock is an open-file-description lock, dropped by the system when
// the process ends however it ends. A process keeps one open description
// of the file per folder while it holds something there, and counts its own
// holds: a period it holds alone lets its own writes through (the command
// holding it writes it), and one its groups hold for writing is taken alone
// on the same description (the lock is turned into a write lock).
#include "platform/vmx/VmxOperazione.h"

#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxDetail.h"
#include "platform/BloccoFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <unistd.h>

namespace vmx {

namespace {

constexpr off_t kPostoGestione = 256;

struct Posto {
    int condivise = 0; // this process's groups and writes holding it
    int esclusive = 0; // this process's holds of it alone
};

struct Cartella {
    int fd = -1;
    pid_t pid = 0; // the process that opened fd (a forked copy opens its own)
    std::map<long, Posto> posti;
};

std::mutex gTenute;
std::map<std::string, Cartella> gCartelle;

int16_t blocca(int fd, long posto, off_t byte, short tipo)
{
    struct flock fl {};
    fl.l_type = tipo;
    fl.l_whence = SEEK_SET;
    fl.l_start = posto * kPostoGestione + byte;
    fl.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return kOk;
    return errno == EAGAIN || errno == EACCES ? kBusy : detail::statusFromErrno(errno);
}

void lascia(int fd, long posto, off_t byte) { blocca(fd, posto, byte, F_UNLCK); }

std::string questaPostazione()
{
    char b[256] = {};
    if (::gethostname(b, sizeof b - 1) != 0) return std::string();
    return b;
}

// Who holds the place alone, as its holder wrote it; empty fields when it
// is not known.
void chiLaTiene(int fd, long posto, std::string& postazione, std::string& descrizione)
{
    char b[kPostoGestione] = {};
    const ssize_t letti = ::pread(fd, b, kPostoGestione - 3, posto * kPostoGestione + 2);
    if (letti <= 0) return;
    const std::string t(b, ::strnlen(b, static_cast<std::size_t>(letti)));
    const std::size_t tab = t.find('\t');
    if (tab == std::string::npos) return;
    postazione = t.substr(0, tab);
    descrizione = t.substr(tab + 1);
}

void scriviChi(int fd, long posto, const std::string& testo)
{
    std::string t = testo.substr(0, static_cast<std::size_t>(kPostoGestione) - 3);
    t.resize(static_cast<std::size_t>(kPostoGestione) - 2, '\0');
    const ssize_t scritti = ::pwrite(fd, t.data(), t.size(), posto * kPostoGestione + 2);
    (void)scritti; // only a description: the lock is what counts
}

// Whether the place still says who holds it alone: read by a writer that
// holds it (so nobody holds it alone), it says that its holder ended
// without letting it go (its description is cleared when it does).
bool segnata(int fd, long posto)
{
    char b = 0;
    return ::pread(fd, &b, 1, posto * kPostoGestione + 2) == 1 && b != '\0';
}

// The folder's entry with its file open (with gTenute held); the status.
int16_t apri(const std::string& cartella, Cartella*& c)
{
    c = &gCartelle[cartella];
    if (c->fd >= 0 && c->pid == ::getpid()) return kOk;
    // A description inherited from the process that forked this one is
    // that process's: its locks are not this one's.
    if (c->fd >= 0) ::close(c->fd);
    c->fd = -1;
    c->posti.clear();
    const std::string file = cartella + kFileGestioni;
    const int fd = zp::ApriFileBlocco(file);
    if (fd < 0) {
        const int err = errno;
        gCartelle.erase(cartella);
        c = nullptr;
        return detail::failedOn(err, file);
    }
    c->fd = fd;
    c->pid = ::getpid();
    return kOk;
}

// Closes the folder's file once this process holds nothing there.
void chiudiSeLibera(const std::string& cartella)
{
    auto it = gCartelle.find(cartella);
    if (it == gCartelle.end()) return;
    for (const auto& [n, p] : it->second.posti)
        if (p.condivise > 0 || p.esclusive > 0) return;
    if (it->second.fd >= 0 && it->second.pid == ::getpid()) ::close(it->second.fd);
    gCartelle.erase(it);
}

// The lock of byte 0 this process must have for the counts of a place.
short tipoDovuto(const Posto& p) { return p.esclusive > 0 ? F_WRLCK : p.condivise > 0 ? F_RDLCK : F_UNLCK; }

// Waits a little before asking again: between 5 and 25 ms.
void pausa()
{
    static thread_local std::minstd_rand caso(static_cast<unsigned>(::getpid()) ^
                                              static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + static_cast<int>(caso() % 20)));
}

} // namespace

namespace detail {

long postoGestione(const std::string& archivio, std::string& cartella)
{
    const std::size_t barra = archivio.find_last_of('/');
    cartella = barra == std::string::npos ? std::string() : archivio.substr(0, barra + 1);
    // Archives built in an operation's own folder belong to no period of
    // the data folder until they are put in place.
    if (barra != std::string::npos) {
        const std::size_t prima = archivio.find_last_of('/', barra == 0 ? 0 : barra - 1);
        const std::string padre =
            archivio.substr(prima == std::string::npos ? 0 : prima + 1, barra - (prima == std::string::npos ? 0 : prima + 1));
        if (padre.compare(0, 6, ".zpop-") == 0) return -1;
    }
    const std::string foglia = archivio.substr(barra == std::string::npos ? 0 : barra + 1);
    std::size_t cifre = 0;
    while (cifre < foglia.size() && std::isdigit(static_cast<unsigned char>(foglia[cifre]))) ++cifre;
    // A name is the condominium's three digits, the period's two, then the
    // short name (letters); the archives of the folder have no digits.
    if (cifre == foglia.size()) return -1;
    if (cifre == 0) return 0;
    if (cifre == 3) return std::atol(foglia.substr(0, 3).c_str()) * 100;
    if (cifre == 5) return std::atol(foglia.substr(0, 3).c_str()) * 100 + std::atol(foglia.substr(3, 2).c_str());
    return -1;
}

int16_t prendiGestione(const std::string& cartella, long posto, int waitMs)
{
    if (posto < 0) return kOk;
    const auto fine = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
    for (;;) {
        int16_t st = kOk;
        {
            std::lock_guard<std::mutex> lock(gTenute);
            Cartella* c = nullptr;
            const VmxFailure prima = VmxLastFailure();
            st = apri(cartella, c);
            if (st != kOk) {
                // A folder where the file cannot be made (read-only) has no
                // writer to keep out: the write itself answers there. A link
                // in its place is refused.
                if (VmxLastFailure().cause == VmxCause::Link) return kDiskError;
                restoreFailure(prima);
                return kOk;
            }
            Posto& p = c->posti[posto];
            if (p.condivise > 0 || p.esclusive > 0) {
                ++p.condivise;
                return kOk;
            }
            // Through the gate, then the hold.
            st = blocca(c->fd, posto, 1, F_RDLCK);
            if (st == kOk) {
                st = blocca(c->fd, posto, 0, F_RDLCK);
                lascia(c->fd, posto, 1);
            }
            if (st == kOk && segnata(c->fd, posto)) {
                // Its holder alone ended without letting it go: an operation
                // killed while it moved the period's archives leaves its
                // list, and the period is not written until it is completed
                // (at the next start, or by the next operation on them);
                // any other holder left nothing to complete.
                if (operazioneInterrottaSu(cartella, posto)) {
                    lascia(c->fd, posto, 0);
                    noteFailure(VmxCause::Interrupted, cartella + kFileGestioni);
                    c->posti.erase(posto);
                    const std::string nome = cartella;
                    chiudiSeLibera(nome);
                    return kBusy;
                }
                scriviChi(c->fd, posto, std::string());
            }
            if (st == kOk) {
                ++p.condivise;
                return kOk;
            }
            if (st != kBusy || std::chrono::steady_clock::now() >= fine) {
                if (st == kBusy) {
                    std::string postazione, descrizione;
                    chiLaTiene(c->fd, posto, postazione, descrizione);
                    noteHeld(cartella, postazione, descrizione);
                }
                c->posti.erase(posto);
                const std::string nome = cartella;
                chiudiSeLibera(nome);
                return st;
            }
        }
        pausa();
    }
}

void lasciaGestione(const std::string& cartella, long posto)
{
    if (posto < 0) return;
    std::lock_guard<std::mutex> lock(gTenute);
    auto it = gCartelle.find(cartella);
    if (it == gCartelle.end() || it->second.pid != ::getpid()) return;
    auto pt = it->second.posti.find(posto);
    if (pt == it->second.posti.end() || pt->second.condivise == 0) return;
    --pt->second.condivise;
    if (tipoDovuto(pt->second) == F_UNLCK) {
        lascia(it->second.fd, posto, 0);
        it->second.posti.erase(pt);
    }
    chiudiSeLibera(cartella);
}

} // namespace detail

TenutaGestioni::~TenutaGestioni() { Rilascia(); }

int16_t TenutaGestioni::Prendi(const std::vector<std::string>& archivi, const std::string& descrizione, int waitMs)
{
    detail::clearFailure();
    Rilascia();
    std::vector<std::pair<std::string, long>> posti;
    for (const std::string& a : archivi) {
        std::string cartella;
        const long posto = detail::postoGestione(a, cartella);
        if (posto >= 0) posti.emplace_back(cartella, posto);
    }
    // One order for everyone: two commands holding several periods never
    // wait for each other in a cycle.
    std::sort(posti.begin(), posti.end());
    posti.erase(std::unique(posti.begin(), posti.end()), posti.end());
    const auto fine = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
    for (const auto& [cartella, posto] : posti) {
        bool cancello = false; // this hold has the gate
        int16_t fallito = kOk;
        bool preso = false;
        while (!preso) {
            {
                std::lock_guard<std::mutex> lock(gTenute);
                Cartella* c = nullptr;
                int16_t st = apri(cartella, c);
                Posto* p = c ? &c->posti[posto] : nullptr;
                if (st == kOk && p->esclusive > 0) {
                    // This process holds it alone already (another command of it).
                    ++p->esclusive;
                    tenuti_.emplace_back(cartella, posto);
                    preso = true;
                    continue;
                }
                if (st == kOk && !cancello) {
                    st = blocca(c->fd, posto, 1, F_WRLCK);
                    if (st == kOk) cancello = true;
                }
                if (st == kOk) st = blocca(c->fd, posto, 0, F_WRLCK);
                if (st == kOk) {
                    ++p->esclusive;
                    // On the disk before anything of the period is touched:
                    // it outlives a holder that ends without letting it go.
                    scriviChi(c->fd, posto, questaPostazione() + "\t" + descrizione);
                    ::fdatasync(c->fd);
                    tenuti_.emplace_back(cartella, posto);
                    preso = true;
                    continue;
                }
                if (c && (st != kBusy || std::chrono::steady_clock::now() >= fine)) {
                    if (cancello) lascia(c->fd, posto, 1);
                    if (st == kBusy) {
                        // Held alone by another command, it says which;
                        // kept by writers, nothing more is known than the
                        // status says.
                        std::string postazione, chi;
                        chiLaTiene(c->fd, posto, postazione, chi);
                        if (!chi.empty()) detail::noteHeld(cartella, postazione, chi);
                    }
                    if (p->condivise == 0 && p->esclusive == 0) c->posti.erase(posto);
                    chiudiSeLibera(cartella);
                }
                if (!c || st != kBusy || std::chrono::steady_clock::now() >= fine) fallito = st;
            }
            if (fallito != kOk) {
                // What was taken before is let go; the failure's cause stays.
                const VmxFailure perche = VmxLastFailure();
                Rilascia();
                if (perche.cause == VmxCause::Held)
                    detail::noteHeld(perche.folder, perche.workstation, perche.description);
                return fallito;
            }
            pausa();
        }
    }
    return kOk;
}

void TenutaGestioni::Rilascia(bool segnoResta)
{
    std::lock_guard<std::mutex> lock(gTenute);
    for (auto r = tenuti_.rbegin(); r != tenuti_.rend(); ++r) {
        const auto& [cartella, posto] = *r;
        auto it = gCartelle.find(cartella);
        if (it == gCartelle.end() || it->second.pid != ::getpid()) continue;
        auto pt = it->second.posti.find(posto);
        if (pt == it->second.posti.end() || pt->second.esclusive == 0) continue;
        if (--pt->second.esclusive == 0) {
            if (!segnoResta) scriviChi(it->second.fd, posto, std::string());
            lascia(it->second.fd, posto, 1);
            const short tipo = tipoDovuto(pt->second);
            if (tipo == F_UNLCK) lascia(it->second.fd, posto, 0);
            else blocca(it->second.fd, posto, 0, tipo);
            if (tipo == F_UNLCK) it->second.posti.erase(pt);
        }
        chiudiSeLibera(cartella);
    }
    tenuti_.clear();
}

} // namespace vmx
