// Helper process of the record store tests: a writer killed in the middle of
// its work. writer_helper <archive> opens the archive (layout of
// VmxTestUtil.h), writes the record "SAFE0001" and flushes, prints "flushed",
// then writes further records without pause or flush until it is killed.
#include "platform/vmx/Vmx.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc != 2) return 64;
    int32_t h = 0;
    if (vmx::VmxOpen(argv[1], 0, 3, h) != 0) return 2;
    vmx::Record r{std::string("0000120240101"), std::string("00001"), std::string("kept"), int16_t(7), int32_t(70000),
                  2.5};
    if (vmx::VmxPut(h, "SAFE0001", r, 1) != 0 || vmx::VmxFlush(h) != 0) return 3;
    std::printf("flushed\n");
    for (long i = 0;; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "%08ld", i % 50000);
        r[0] = std::string("00002") + key;
        r[2] = std::string(200, static_cast<char>('a' + i % 26));
        if (vmx::VmxPut(h, key, r, 0) != 0) return 4;
        if (i % 3 == 0) vmx::VmxDelete(h, key);
    }
}
