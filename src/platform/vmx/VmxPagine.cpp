// Where SQLite keeps the pages it caches: every page an archive reads goes
// into its connection's page cache, and a command that reads a whole period
// fills tens of megabytes of them. Taken from the heap, each 4 KB of them is
// a page of memory touched for the first time (a fault of the system, some
// microseconds each); here they come from one block of the process that
// the system backs with large pages (2 MB each, one fault for 512 small
// ones), reused as caches give their pages back.
#include "platform/vmx/VmxFiles.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <sys/mman.h>

namespace vmx::detail {

namespace {

// The room reserved: address space only, until a page is used. A cache that
// finds the block full takes its pages from the heap, as before.
constexpr std::size_t kBlocco = std::size_t{96} << 20;
constexpr std::size_t kPaginaGrande = std::size_t{2} << 20;
// The archives' database page: SQLite's default, which the store keeps.
constexpr std::size_t kPaginaArchivio = 4096;

} // namespace

void pageCacheInLargePages()
{
    int intestazione = 0;
    if (sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &intestazione) != SQLITE_OK) return;
    const std::size_t posto = (kPaginaArchivio + static_cast<std::size_t>(intestazione) + 7) & ~std::size_t{7};
    // Aligned to a large page, so that the system can back all of it so.
    void* mappa = ::mmap(nullptr, kBlocco + kPaginaGrande, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mappa == MAP_FAILED) return;
    const auto inizio = reinterpret_cast<std::uintptr_t>(mappa);
    const std::uintptr_t allineato = (inizio + kPaginaGrande - 1) & ~(kPaginaGrande - 1);
    void* blocco = reinterpret_cast<void*>(allineato);
#ifdef MADV_HUGEPAGE
    ::madvise(blocco, kBlocco, MADV_HUGEPAGE);
#endif
    // Only before SQLite starts: afterwards (something of the process used
    // it first) the caches stay on the heap.
    if (sqlite3_config(SQLITE_CONFIG_PAGECACHE, blocco, static_cast<int>(posto), static_cast<int>(kBlocco / posto)) !=
        SQLITE_OK)
        ::munmap(mappa, kBlocco + kPaginaGrande);
}

} // namespace vmx::detail
