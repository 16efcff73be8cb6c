// How the program's memory is given and taken back: a command that reads a
// whole period touches a lot of it at once, and every 4 KB touched for the
// first time is a page fault.
#pragma once

#include <cstddef>
#include <cstdint>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zp {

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
