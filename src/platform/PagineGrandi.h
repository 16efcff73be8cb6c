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

} // namespace zp
