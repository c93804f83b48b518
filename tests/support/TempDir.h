#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace testkit {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return _path / child; }

private:
    std::filesystem::path _path;
};

// The regular files under a folder (links are not followed), by path relative
// to it, with their contents.
std::map<std::string, std::string> ReadTree(const std::filesystem::path& folder);

// What happened to a folder between two readings of it.
struct TreeChange {
    size_t filesRemoved = 0;    // gone, or changed
    uint64_t bytesWritten = 0;  // the sizes of the files that are new or changed
};
TreeChange CompareTrees(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after);

}  // namespace testkit
