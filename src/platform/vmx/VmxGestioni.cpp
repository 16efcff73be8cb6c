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
//
// The hold cannot be gone round:
//   - the file is made writable by every user the folder lets write (it
//     takes the folder's permissions whatever the umask: PermessiCartella.h);
//     where this user cannot write it (another user's file of mode 0644,
//     a read-only share), the writers' read locks are taken through a
//     description opened for reading, which excludes and is excluded as
//     well; a hold alone needs a write lock, and is refused naming the file;
//   - no period is written without its hold: a file that cannot be opened
//     (a folder in its place, a link) refuses the write, naming it;
//   - a lock is taken on the file at the name: after each one the file is
//     looked up again, and one deleted or replaced meanwhile is opened anew
//     and locked again, the holds of this process carried over to it;
//   - a writer looks for the list of an operation moving the period's
//     archives whatever the file says (its mark may have been lost with
//     it): one running is waited for, one interrupted refuses the write;
//     a command taking the period alone looks for it as well (see
//     TenutaGestioni::Prendi), so two operations never run on one period.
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
#include <sys/stat.h>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <unistd.h>

namespace vmx {

namespace {

constexpr off_t kPostoGestione = 256;

struct Posto {
    int condivise = 0;       // this process's groups and writes holding it
    int esclusive = 0;       // this process's holds of it alone
    std::string descrizione; // what holds it alone, as told to the others
};

struct Cartella {
    int fd = -1;
    pid_t pid = 0;            // the process that opened fd (a forked copy opens its own)
    bool solaLettura = false; // fd opened for reading only: read locks alone
    // The file was found deleted or replaced while this process held a
    // place of it alone (the holds carried over to the new one): until it
    // holds none alone any more.
    bool persaDaSolo = false;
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

// The failure of a place held by another: who holds it, as far as known.
void notaTenuto(const std::string& cartella, int fd, long posto)
{
    std::string postazione, descrizione;
    chiLaTiene(fd, posto, postazione, descrizione);
    detail::noteHeld(cartella, postazione, descrizione);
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

// The place held alone through `fd`: its gate and its hold, and what holds
// it written there, on the disk.
int16_t bloccaDaSolo(int fd, long posto, const std::string& descrizione)
{
    int16_t st = blocca(fd, posto, 1, F_WRLCK);
    if (st == kOk) st = blocca(fd, posto, 0, F_WRLCK);
    if (st != kOk) return st;
    scriviChi(fd, posto, questaPostazione() + "\t" + descrizione);
    ::fdatasync(fd);
    return kOk;
}

// The status of the holds' file `file` that could not be opened.
int16_t nonAperto(int err, const std::string& file)
{
    // ENXIO: a socket, or a named pipe, opened as a file.
    if (err == EISDIR || err == ENXIO) {
        detail::noteFailure(VmxCause::NotAFile, file);
        return kDiskError;
    }
    return detail::failedOn(err, file);
}

// Takes on `fd`, the file now at the name, every hold this process has in
// the folder through the file it opened before (deleted or replaced since),
// without waiting. 0; 85 (the cause Held noted) when another holds one of
// them on the new file; the failure otherwise. `fd` is closed on failure.
int16_t riprendi(const std::string& cartella, const Cartella& c, int fd, bool solaLettura)
{
    for (const auto& [posto, p] : c.posti) {
        int16_t st = kOk;
        if (p.esclusive > 0 && solaLettura) {
            st = detail::lockNotWritable(cartella + kFileGestioni);
        } else if (p.esclusive > 0) {
            st = bloccaDaSolo(fd, posto, p.descrizione);
        } else if (p.condivise > 0) {
            st = blocca(fd, posto, 0, F_RDLCK);
        }
        if (st == kBusy) notaTenuto(cartella, fd, posto);
        if (st != kOk) {
            ::close(fd);
            return st;
        }
    }
    return kOk;
}

// The folder's entry with its file open (with gTenute held); the status.
// The file is the one at the name now: one deleted or replaced since this
// process opened it is opened anew, the holds of this process carried over
// (persaDaSolo set when one of them is alone). On failure `c` is null
// unless the entry holds something through the file opened before, which
// it keeps.
int16_t apri(const std::string& cartella, Cartella*& c)
{
    c = &gCartelle[cartella];
    if (c->fd >= 0 && c->pid != ::getpid()) {
        // A description inherited from the process that forked this one is
        // that process's: its locks are not this one's.
        ::close(c->fd);
        c->fd = -1;
        c->posti.clear();
    }
    const std::string file = cartella + kFileGestioni;
    if (c->fd >= 0 && zp::StessoFile(c->fd, file)) return kOk;
    bool solaLettura = false;
    const int fd = zp::ApriFileBloccoCondiviso(file, solaLettura);
    int16_t st = fd < 0 ? nonAperto(errno, file) : kOk;
    if (st == kOk && c->fd >= 0) st = riprendi(cartella, *c, fd, solaLettura);
    if (st != kOk) {
        if (c->fd < 0) {
            gCartelle.erase(cartella);
            c = nullptr;
        }
        return st;
    }
    if (c->fd >= 0) {
        ::close(c->fd);
        for (const auto& [n, p] : c->posti)
            if (p.esclusive > 0) c->persaDaSolo = true;
    }
    c->fd = fd;
    c->pid = ::getpid();
    c->solaLettura = solaLettura;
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

// Forgets a place this process no longer holds in any way.
void dimentica(Cartella& c, long posto)
{
    auto pt = c.posti.find(posto);
    if (pt != c.posti.end() && pt->second.condivise == 0 && pt->second.esclusive == 0) c.posti.erase(pt);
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

bool scaduto(std::chrono::steady_clock::time_point fine) { return std::chrono::steady_clock::now() >= fine; }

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
    const std::string file = cartella + kFileGestioni;
    for (int prova = 0;; ++prova) {
        {
            std::lock_guard<std::mutex> lock(gTenute);
            Cartella* c = nullptr;
            int16_t st = apri(cartella, c);
            if (st != kOk) {
                // No period is written without its hold.
                if (st != kBusy || scaduto(fine)) {
                    if (c) chiudiSeLibera(cartella);
                    return st;
                }
            } else {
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
                if (st == kOk && !zp::StessoFile(c->fd, file) && prova < 100) {
                    // Deleted or replaced while it was being locked: the
                    // lock is taken again on the file now at the name.
                    lascia(c->fd, posto, 0);
                    dimentica(*c, posto);
                    continue;
                }
                if (st == kOk) {
                    // An operation moving the period's archives: running (its
                    // hold lost with a file deleted under it), it is waited
                    // for; killed, its list is completed first (at the next
                    // start, or by the next operation on them) whatever the
                    // file says.
                    const bool marcata = segnata(c->fd, posto);
                    const OperazioneSulPosto op = operazioneSu(cartella, posto, {}, nullptr, marcata);
                    if (op == OperazioneSulPosto::Interrotta) {
                        lascia(c->fd, posto, 0);
                        noteFailure(VmxCause::Interrupted, file);
                        dimentica(*c, posto);
                        chiudiSeLibera(cartella);
                        return kBusy;
                    }
                    if (op == OperazioneSulPosto::InCorso) {
                        lascia(c->fd, posto, 0);
                        st = kBusy;
                    } else {
                        // A mark left by a holder that ended without letting
                        // it go, nothing to complete: cleared.
                        if (!c->solaLettura && marcata) scriviChi(c->fd, posto, std::string());
                        ++p.condivise;
                        return kOk;
                    }
                }
                if (st != kBusy || scaduto(fine)) {
                    if (st == kBusy) notaTenuto(cartella, c->fd, posto);
                    dimentica(*c, posto);
                    chiudiSeLibera(cartella);
                    return st;
                }
                dimentica(*c, posto);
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

int16_t lockNotWritable(const std::string& file)
{
    const std::size_t barra = file.find_last_of('/');
    const std::string cartella = barra == std::string::npos ? std::string(".") : file.substr(0, barra + 1);
    noteFailure(::faccessat(AT_FDCWD, cartella.c_str(), W_OK, AT_EACCESS) == 0 ? VmxCause::LockNotWritable
                                                                                : VmxCause::NotWritable,
                file);
    return kDiskError;
}

int16_t rinnovaGestione(const std::string& cartella, int waitMs)
{
    const auto fine = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
    for (;;) {
        int16_t st = kOk;
        {
            std::lock_guard<std::mutex> lock(gTenute);
            auto it = gCartelle.find(cartella);
            if (it == gCartelle.end()) return kOk;
            Cartella* c = nullptr;
            st = apri(cartella, c);
        }
        if (st != kBusy || scaduto(fine)) return st;
        pausa();
    }
}

} // namespace detail

long VmxPostoArchivio(const std::string& archivio)
{
    std::string cartella;
    return detail::postoGestione(archivio, cartella);
}

TenutaGestioni::~TenutaGestioni() { Rilascia(); }

int16_t TenutaGestioni::Prendi(const std::vector<std::string>& archivi, const std::string& descrizione, int waitMs,
                               const std::string& propria, bool completando)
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
        const std::string file = cartella + kFileGestioni;
        int cancello = -1; // the description through which this hold has the gate
        int16_t fallito = kOk;
        bool preso = false;
        for (int prova = 0; !preso; ++prova) {
            {
                std::lock_guard<std::mutex> lock(gTenute);
                Cartella* c = nullptr;
                int16_t st = apri(cartella, c);
                Posto* p = st == kOk ? &c->posti[posto] : nullptr;
                if (p && p->esclusive > 0) {
                    // This process holds it alone already (another command of it).
                    ++p->esclusive;
                    tenuti_.emplace_back(cartella, posto);
                    preso = true;
                    continue;
                }
                // Alone only through a write lock.
                if (p && c->solaLettura) st = detail::lockNotWritable(file);
                if (st == kOk && cancello != c->fd) {
                    st = blocca(c->fd, posto, 1, F_WRLCK);
                    if (st == kOk) cancello = c->fd;
                }
                if (st == kOk) st = blocca(c->fd, posto, 0, F_WRLCK);
                if (st == kOk && !zp::StessoFile(c->fd, file) && prova < 100) {
                    // Deleted or replaced while it was being locked: taken
                    // again on the file now at the name.
                    blocca(c->fd, posto, 0, tipoDovuto(*p));
                    lascia(c->fd, posto, 1);
                    cancello = -1;
                    dimentica(*c, posto);
                    continue;
                }
                // An operation whose list names the period, whatever the
                // file says (its hold may have been taken through a file
                // deleted or replaced since), as a writer looks for one.
                OperazioneInCorso altra;
                detail::OperazioneSulPosto op = detail::OperazioneSulPosto::Nessuna;
                if (st == kOk) {
                    op = detail::operazioneSu(cartella, posto, propria, &altra, segnata(c->fd, posto));
                    if (op == detail::OperazioneSulPosto::Interrotta && completando)
                        op = detail::OperazioneSulPosto::Nessuna;
                    if (op != detail::OperazioneSulPosto::Nessuna) {
                        // Not taken: what this process's own writers hold
                        // stays held; the gate is let go, so that the
                        // operation, if it must take the period again, can.
                        blocca(c->fd, posto, 0, tipoDovuto(*p));
                        lascia(c->fd, posto, 1);
                        cancello = -1;
                        st = kBusy;
                    }
                }
                if (st == kOk) {
                    ++p->esclusive;
                    p->descrizione = descrizione;
                    // It outlives a holder that ends without letting it go
                    // (on the disk once all are held, below).
                    scriviChi(c->fd, posto, questaPostazione() + "\t" + descrizione);
                    tenuti_.emplace_back(cartella, posto);
                    preso = true;
                    continue;
                }
                // A running operation is waited for by a command that reads
                // the period (it reads it once it is done); an operation
                // never goes on after another (what it is to do was decided
                // before), nor anyone past an interrupted one.
                const bool subito = op == detail::OperazioneSulPosto::Interrotta ||
                                    (op == detail::OperazioneSulPosto::InCorso && !propria.empty());
                const bool fineAttesa = st != kBusy || scaduto(fine) || subito;
                if (p && fineAttesa) {
                    if (cancello == c->fd) lascia(c->fd, posto, 1);
                    // Held alone by another command, it says which; kept by
                    // writers, nothing more is known than the status says.
                    if (op == detail::OperazioneSulPosto::Interrotta) {
                        detail::noteFailure(VmxCause::Interrupted, file);
                    } else if (op == detail::OperazioneSulPosto::InCorso) {
                        detail::noteHeld(cartella, altra.postazione, altra.descrizione);
                    } else if (st == kBusy) {
                        std::string postazione, chi;
                        chiLaTiene(c->fd, posto, postazione, chi);
                        if (!chi.empty()) detail::noteHeld(cartella, postazione, chi);
                    }
                }
                if (c && fineAttesa) {
                    dimentica(*c, posto);
                    chiudiSeLibera(cartella);
                }
                if (fineAttesa) fallito = st;
            }
            if (fallito != kOk) {
                // What was taken before is let go; the failure's cause stays.
                const VmxFailure perche = VmxLastFailure();
                Rilascia();
                detail::restoreFailure(perche);
                return fallito;
            }
            pausa();
        }
    }
    // What holds them on the disk before anything of the periods is
    // touched: one sync of each folder's file for all its places.
    std::lock_guard<std::mutex> lock(gTenute);
    std::string sincronizzata;
    for (const auto& [cartella, posto] : tenuti_) {
        auto it = gCartelle.find(cartella);
        if (cartella != sincronizzata && it != gCartelle.end() && it->second.fd >= 0) ::fdatasync(it->second.fd);
        sincronizzata = cartella;
    }
    return kOk;
}

int16_t TenutaGestioni::Verifica(bool& sostituito, int waitMs)
{
    sostituito = false;
    const auto fine = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
    std::string perso;
    for (const auto& [cartella, posto] : tenuti_) {
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(fine - std::chrono::steady_clock::now());
        if (const int16_t st = detail::rinnovaGestione(cartella, static_cast<int>(resta.count()))) return st;
        // Found replaced now, or by a write of this process since.
        std::lock_guard<std::mutex> lock(gTenute);
        auto it = gCartelle.find(cartella);
        if (it != gCartelle.end() && it->second.persaDaSolo) perso = cartella + kFileGestioni;
    }
    if (!perso.empty()) {
        sostituito = true;
        detail::noteFailure(VmxCause::HoldLost, perso);
    }
    return kOk;
}

int16_t TenutaGestioni::TenuteSempre(int waitMs)
{
    bool sostituito = false;
    const int16_t st = Verifica(sostituito, waitMs);
    return st != kOk ? st : sostituito ? kDiskError : kOk;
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
            if (std::none_of(it->second.posti.begin(), it->second.posti.end(),
                             [](const auto& voce) { return voce.second.esclusive > 0; }))
                it->second.persaDaSolo = false;
            if (!segnoResta) scriviChi(it->second.fd, posto, std::string());
            pt->second.descrizione.clear();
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
