// How the program's memory is given and taken back: a command that reads a
// whole period touches a lot of it at once, and every 4 KB touched for the
// first time is a page fault.
#pragma once

#include <cstddef>
#include <cstdint>
#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zp {

// The heap grown at once by `kRiservaHeap` past what is in use, and that
// room marked for the system to back with large pages (2 MB each, one
// fault for 512 small ones, as the archives' page cache is backed): the
// records, units and totals a command builds come from it. Only address
// space until used; where the system has no large pages the mark is
// ignored and the heap is as before.
inline void HeapInPagineGrandi()
{
#if defined(__GLIBC__)
    constexpr std::size_t kRiservaHeap = std::size_t{64} << 20;
    constexpr std::uintptr_t kPaginaGrande = std::uintptr_t{2} << 20;
    // The next growth of the heap takes the room with it: a block that the
    // top of the heap cannot hold makes it grow, and goes back into it.
    ::mallopt(M_TOP_PAD, static_cast<int>(kRiservaHeap));
    void* blocco = ::malloc(std::size_t{16} << 20);
    ::mallopt(M_TOP_PAD, 128 * 1024);
    if (!blocco) return;
    const auto inizio = (reinterpret_cast<std::uintptr_t>(blocco) + kPaginaGrande - 1) & ~(kPaginaGrande - 1);
    const auto fine = reinterpret_cast<std::uintptr_t>(::sbrk(0)) & ~(kPaginaGrande - 1);
#ifdef MADV_HUGEPAGE
    if (fine > inizio) ::madvise(reinterpret_cast<void*>(inizio), fine - inizio, MADV_HUGEPAGE);
#endif
    ::free(blocco);
#endif
}

// The program's memory policy, set once at start: memory freed during a
// command (the page cache of an archive read and closed, the records of a
// computation) stays with the program for its next allocations instead of
// going back to the system, which would hand it back untouched, a page
// fault for every 4 KB. Blocks up to 32 MB (the units of a large
// condominium) come from that reused memory too, rather than from a
// mapping of their own given back at once when freed; and the heap's room
// for them is backed by large pages.
inline void PoliticaMemoria()
{
#if defined(__GLIBC__)
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 256 << 20);
    HeapInPagineGrandi();
#endif
}

} // namespace zp
