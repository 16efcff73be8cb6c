// A hint to the system for large blocks of memory filled throughout at
// once (the records of every unit of a condominium, some 9 KB each): backed
// by large pages, such a block costs a few page faults instead of one for
// every 4 KB. Where the system has no such hint it does nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zp {

inline void PreferisciPagineGrandi(void* inizio, std::size_t byte)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only the whole large pages inside the block.
    constexpr std::uintptr_t kPagina = std::uintptr_t{2} << 20;
    const std::uintptr_t a = (reinterpret_cast<std::uintptr_t>(inizio) + kPagina - 1) & ~(kPagina - 1);
    const std::uintptr_t b = (reinterpret_cast<std::uintptr_t>(inizio) + byte) & ~(kPagina - 1);
    if (b > a) ::madvise(reinterpret_cast<void*>(a), b - a, MADV_HUGEPAGE);
#else
    (void)inizio;
    (void)byte;
#endif
}

// The program's memory policy, set once at start: memory freed during a
// command (the page cache of an archive read and closed, the records of a
// computation) stays with the program for its next allocations instead of
// going back to the system, which would hand it back untouched, a page
// fault for every 4 KB. Blocks up to 32 MB (the units of a large
// condominium) come from that reused memory too, rather than from a
// mapping of their own given back at once when freed.
inline void PoliticaMemoria()
{
#if defined(__GLIBC__)
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

} // namespace zp
