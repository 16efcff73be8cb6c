#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace zp::test {

TempDir::TempDir()
{
    std::string templ = (std::filesystem::temp_directory_path() / "zeplano-XXXXXX").string();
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
