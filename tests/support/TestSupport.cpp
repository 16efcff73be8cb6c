#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace zp::test {

TempDir::TempDir()
{
    // In memory (/dev/shm) where there is one: every commit of the record
    // store is synced to the disk, and the tests check the program's work,
    // not the disk's speed.
    const std::filesystem::path base = ::access("/dev/shm", W_OK) == 0 ? std::filesystem::path("/dev/shm")
                                                                      : std::filesystem::temp_directory_path();
    std::string templ = (base / "zeplano-XXXXXX").string();
    if (!mkdtemp(templ.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = templ + "/";
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string helperBinDir()
{
    const char* d = std::getenv("ZEPLANO_TEST_BIN_DIR");
    return d ? std::string(d) : std::string(".");
}

} // namespace zp::test
