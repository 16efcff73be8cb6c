// Where SQLite keeps the pages it caches: every page an archive reads goes
// into its connection's page cache, and a command that reads a whole period
// fills tens of megabytes of them. Taken from the heap, each 4 KB of them is
// a page of memory touched for the first time (a fault of the system, some
// microseconds each); here they come from one reserved range of the process
// that the system backs with large pages (2 MB each, one fault for 512
// small ones). The range is handed out from its start as pages are needed
// and a page given back is reused first, so a command touches only as much
// of it as it caches: nothing is written over the range beforehand (a
// buffer given to SQLite whole is threaded into a free list at start, every
// one of its pages touched by a process that may read little).
#include "platform/vmx/VmxFiles.h"

#include <sqlite3.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <sys/mman.h>

namespace vmx::detail {

namespace {

// The room reserved: address space only, until a page is used. When it is
// all in use the pages come from the heap, as before.
constexpr std::size_t kRiserva = std::size_t{256} << 20;
constexpr std::size_t kPaginaGrande = std::size_t{2} << 20;
// The sizes served from the range: an archive's page (SQLite's default,
// which the store keeps) with the cache's own header after it. Each size
// is rounded up to a step, and each step has its list of given-back slots.
constexpr std::size_t kMinimo = 4096;
constexpr std::size_t kMassimo = 4096 + 1024;
constexpr std::size_t kPasso = 64;
constexpr std::size_t kMisure = (kMassimo - kMinimo) / kPasso + 1;
// Every slot starts with its size, as SQLite's own allocator keeps it; the
// block handed out follows, aligned to 8 bytes.
constexpr std::size_t kPrefisso = 8;

struct Riserva {
    char* inizio = nullptr;
    char* fine = nullptr;
    char* prossimo = nullptr; // the first slot never handed out
    std::array<void*, kMisure> liberi{};
    std::mutex mutex;
};

Riserva gRiserva;
sqlite3_mem_methods gSqlite; // SQLite's own allocator, for every other block

bool InRiserva(const void* p)
{
    const char* c = static_cast<const char*>(p);
    return c >= gRiserva.inizio && c < gRiserva.fine;
}

std::size_t Misura(int n)
{
    return (static_cast<std::size_t>(n) - kMinimo + kPasso - 1) / kPasso;
}

bool DaRiserva(int n)
{
    return n >= static_cast<int>(kMinimo) && n <= static_cast<int>(kMassimo);
}

void* Prendi(int n)
{
    if (DaRiserva(n)) {
        const std::size_t m = Misura(n);
        const std::size_t utile = kMinimo + m * kPasso;
        std::lock_guard<std::mutex> lock(gRiserva.mutex);
        if (void* p = gRiserva.liberi[m]) {
            std::memcpy(&gRiserva.liberi[m], p, sizeof(void*));
            return p;
        }
        if (static_cast<std::size_t>(gRiserva.fine - gRiserva.prossimo) >= kPrefisso + utile) {
            char* slot = gRiserva.prossimo;
            gRiserva.prossimo += kPrefisso + utile;
            const auto misura = static_cast<std::uint64_t>(utile);
            std::memcpy(slot, &misura, sizeof misura);
            return slot + kPrefisso;
        }
    }
    return gSqlite.xMalloc(n);
}

int Dimensione(void* p)
{
    if (!p) return 0;
    if (InRiserva(p)) {
        std::uint64_t misura = 0;
        std::memcpy(&misura, static_cast<char*>(p) - kPrefisso, sizeof misura);
        return static_cast<int>(misura);
    }
    return gSqlite.xSize(p);
}

void Lascia(void* p)
{
    if (!p) return;
    if (!InRiserva(p)) {
        gSqlite.xFree(p);
        return;
    }
    const std::size_t m = Misura(Dimensione(p));
    std::lock_guard<std::mutex> lock(gRiserva.mutex);
    std::memcpy(p, &gRiserva.liberi[m], sizeof(void*));
    gRiserva.liberi[m] = p;
}

void* Ridimensiona(void* p, int n)
{
    if (!InRiserva(p)) return gSqlite.xRealloc(p, n);
    const int ora = Dimensione(p);
    if (n <= ora && DaRiserva(n) && Misura(n) == Misura(ora)) return p;
    void* nuovo = Prendi(n);
    if (!nuovo) return nullptr;
    std::memcpy(nuovo, p, static_cast<std::size_t>(ora < n ? ora : n));
    Lascia(p);
    return nuovo;
}

int Arrotonda(int n)
{
    if (DaRiserva(n)) return static_cast<int>(kMinimo + Misura(n) * kPasso);
    return gSqlite.xRoundup(n);
}

int Avvia(void* dati)
{
    return gSqlite.xInit(dati);
}

void Termina(void* dati)
{
    gSqlite.xShutdown(dati);
}

} // namespace

void pageCacheInLargePages()
{
    // Only before SQLite starts: afterwards (something of the process used
    // it first) its own allocator stays.
    // Nothing asks SQLite how much memory it uses: without that count no
    // lock of the whole process is taken at every block, and threads that
    // read archives side by side (the backup's) do not wait for each other.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &gSqlite) != SQLITE_OK || !gSqlite.xMalloc) return;
    // Aligned to a large page, so that the system can back all of it so.
    void* mappa = ::mmap(nullptr, kRiserva + kPaginaGrande, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mappa == MAP_FAILED) return;
    const auto indirizzo = reinterpret_cast<std::uintptr_t>(mappa);
    char* inizio = reinterpret_cast<char*>((indirizzo + kPaginaGrande - 1) & ~(kPaginaGrande - 1));
#ifdef MADV_HUGEPAGE
    ::madvise(inizio, kRiserva, MADV_HUGEPAGE);
#endif
    gRiserva.inizio = gRiserva.prossimo = inizio;
    gRiserva.fine = inizio + kRiserva;
    sqlite3_mem_methods nostri{Prendi, Lascia, Ridimensiona, Dimensione, Arrotonda, Avvia, Termina, nullptr};
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &nostri) != SQLITE_OK) {
        gRiserva.inizio = gRiserva.prossimo = gRiserva.fine = nullptr;
        ::munmap(mappa, kRiserva + kPaginaGrande);
        return;
    }
    // No first block of pages for each cache taken at once from elsewhere:
    // every page of a cache is asked for on its own, and comes from here.
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
}

} // namespace vmx::detail
