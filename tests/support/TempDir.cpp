/*
 * Gives a test its own scratch folder and measures what happened inside it. TempDir owns the
 * folder's lifetime, ReadTree() takes a snapshot of the contents, and CompareTrees() works on two
 * such snapshots without touching the disk.
 */
#include "tests/support/TempDir.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace testkit {

TempDir::TempDir() {
    std::random_device device;
    for (int attempt = 0; attempt < 16; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() / ("hearthmere-test-" + std::to_string(device()));
        // False means the folder already existed, so another random name is drawn, up to 16 times;
        // other errors throw from here.
        if (std::filesystem::create_directories(candidate)) {
            _path = candidate;
            return;
        }
    }
    throw std::runtime_error("can't create a temporary folder");
}

TempDir::~TempDir() {
    // The error_code overload keeps the destructor from throwing when something can't be deleted.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

std::map<std::string, std::string> ReadTree(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    // A missing folder yields an empty map, and an error while advancing ends the walk with the
    // files read so far.
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // is_regular_file() looks through a link at its target, so links need their own test.
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        files[it->path().lexically_relative(folder).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

TreeChange CompareTrees(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after) {
    TreeChange change;
    for (const auto& [path, content] : before) {
        const auto now = after.find(path);
        // A file rewritten from 3 bytes to 5 counts once here and adds 5 below.
        if (now == after.end() || now->second != content) ++change.filesRemoved;
    }
    for (const auto& [path, content] : after) {
        const auto was = before.find(path);
        if (was == before.end() || was->second != content) change.bytesWritten += content.size();
    }
    return change;
}

}  // namespace testkit
