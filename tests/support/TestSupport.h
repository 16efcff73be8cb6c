// Helpers shared by the tests: temporary data directories.
#pragma once
#include <string>

namespace zp::test {

// A fresh empty directory under the system's temporary folder, removed when
// the object goes out of scope. path() ends with "/".
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Folder holding the helper programs built beside the tests.
std::string helperBinDir();

} // namespace zp::test
