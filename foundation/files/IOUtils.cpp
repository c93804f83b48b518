/*
 * Joins and splits paths, and empties or copies whole folders. The two methods that change folders
 * first ask engine::FileSystem::MayChange, then use the error_code forms of std::filesystem and
 * turn a reported error into an IOException naming the step and path. Nothing is rolled back, so a
 * failure part-way leaves the work done so far.
 */
#include "foundation/files/IOUtils.h"

#include <cerrno>
#include <filesystem>

#include "engine/io/FileSystem.h"
#include "foundation/files/IOException.h"

namespace QF::Utils {
namespace fs = std::filesystem;

std::string IOUtils::CombinePath(const std::vector<std::string>& parts) {
    fs::path result;
    // An empty last part leaves a trailing separator: "a", "b", "" gives "a/b/" where "/" is the
    // separator. No parts give "".
    for (const auto& part : parts) result /= part;
    return result.string();
}

void IOUtils::CleanDirectory(const std::string& path) {
    std::error_code ec;
    // Asked before anything is deleted; a refusal is reported as ELOOP.
    if (!engine::FileSystem::MayChange(path, "emptied", true)) throw IOException::FromErrno("Delete folder", path, ELOOP);
    if (fs::is_directory(path, ec)) {
        fs::remove_all(path, ec);
        if (ec) throw IOException::FromErrno("Delete folder", path, ec.value());
    }
    fs::create_directories(path, ec);
    if (ec) throw IOException::FromErrno("Create folder", path, ec.value());
}

void IOUtils::CopyDirectory(const std::string& sourcePath, const std::string& destinationPath) {
    std::error_code ec;
    if (!engine::FileSystem::MayChange(destinationPath, "made", true))
        throw IOException::FromErrno("Create folder", destinationPath, ELOOP);
    // An existing folder is no error here, so the copy merges into it: files that the source lacks
    // stay.
    fs::create_directories(destinationPath, ec);
    if (ec) throw IOException::FromErrno("Create folder", destinationPath, ec.value());
    std::vector<fs::path> folders;
    // increment(ec) is used because ++ would throw filesystem_error. On an error the iterator
    // becomes the end, so the loop just stops and the check after it tells a failure from a
    // finished listing.
    for (fs::directory_iterator it(sourcePath, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory()) {
            folders.push_back(it->path());
            continue;
        }
        if (IsUnwantedSystemFile(it->path().string())) continue;
        const fs::path target = fs::path(destinationPath) / it->path().filename();
        std::error_code copyError;
        fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, copyError);
        if (copyError) throw IOException::FromErrno("Copy file to", target.string(), copyError.value());
    }
    if (ec) throw IOException::FromErrno("List folder", sourcePath, ec.value());
    // Each sub-folder goes through the same steps, MayChange included: "src/sub/y" arrives as
    // "dst/sub/y".
    for (const auto& folder : folders)
        CopyDirectory(folder.string(), (fs::path(destinationPath) / folder.filename()).string());
}

bool IOUtils::IsUnwantedSystemFile(const std::string& path) { return fs::path(path).filename() == ".DS_Store"; }

std::vector<std::string> IOUtils::SplitPath(const std::string& path) {
    // Starting with one part makes n separators give n + 1 parts: "/a//b" becomes "", "a", "",
    // "b", and "" gives a single empty part.
    std::vector<std::string> parts(1);
    for (char c : path) {
        if (c == '/' || c == static_cast<char>(fs::path::preferred_separator))
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

}  // namespace QF::Utils
