/*
 * Wraps file work in calls that tell of failure through their return value or an error code. Calls
 * that change the disk ask MayChange about the paths they touch, which refuses a path named inside
 * the data folder that links lead out of; plain reads and listings do not ask. Until SetDataRoot
 * has set a folder, that check lets every path through. The data folder, the error report and the
 * fault hook are shared by the whole process and guarded by two mutexes.
 */
#include "engine/io/FileSystem.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>

namespace engine {
namespace fs = std::filesystem;

bool FileSystem::Exists(const fs::path& file) {
    std::error_code ec;
    // The error code overload turns a missing or unreachable path into a plain false instead of an
    // exception. A folder is false too.
    return fs::is_regular_file(file, ec);
}

bool FileSystem::DirectoryExists(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir, ec);
}

std::optional<std::string> FileSystem::ReadAllText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // Binary mode and the raw buffer iterator keep every byte, whitespace and zeros included,
    // which ReadAllBytes relies on.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

std::optional<std::vector<uint8_t>> FileSystem::ReadAllBytes(const fs::path& file) {
    auto text = ReadAllText(file);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

namespace {
std::mutex g_faultLock;
FileSystem::FaultHook g_faultHook;
FileSystem::ErrorReport g_errorReport;

void ReportError(const std::string& line) {
    FileSystem::ErrorReport report;
    {
        std::lock_guard lock(g_faultLock);
        // The callback is copied and then called without the lock, so it may itself call
        // SetErrorReport or HasErrorReport; under the lock that would lock the same mutex twice.
        report = g_errorReport;
    }
    if (report)
        report(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

int InjectedFault(std::string_view step, const fs::path& file) {
    // Unlike the error report, the hook runs with the lock held, so it must not call anything that
    // reports an error or sets a hook. It returns an errno value to fail the step with, or 0 to
    // let it go on.
    std::lock_guard lock(g_faultLock);
    return g_faultHook ? g_faultHook(step, file) : 0;
}
}  // namespace

void FileSystem::SetFaultHookForTests(FaultHook hook) {
    std::lock_guard lock(g_faultLock);
    g_faultHook = std::move(hook);
}

void FileSystem::SetErrorReport(ErrorReport report) {
    std::lock_guard lock(g_faultLock);
    g_errorReport = std::move(report);
}

bool FileSystem::HasErrorReport() {
    std::lock_guard lock(g_faultLock);
    return static_cast<bool>(g_errorReport);
}

namespace {
std::mutex g_rootLock;
fs::path g_dataRoot;

bool Within(const fs::path& root, const fs::path& path) {
    // Compares whole path components, not characters: /data/a is within /data, /database is not.
    // The root counts as within itself.
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

// Whether `path`, named inside the data folder, resolves outside it: its
// folders' links followed, and its own when `followLast`. The data folder
// itself and paths named elsewhere never do; a path that can't be resolved
// counts as leading out.
bool LeavesDataRoot(const fs::path& path, bool followLast) {
    fs::path root;
    {
        std::lock_guard lock(g_rootLock);
        root = g_dataRoot;
    }
    if (root.empty()) return false;
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) return false;
    fs::path named = absolute.lexically_normal();
    // A trailing slash leaves an empty last component, and "/data/" would then not compare equal
    // to the root "/data".
    if (!named.empty() && named.filename().empty()) named = named.parent_path();
    if (!Within(root, named) || named == root) return false;
    // The root may itself be reached through a link. If /data links to /mnt/d, then /data/a
    // resolves to /mnt/d/a, which has to be compared with /mnt/d and not with /data.
    const fs::path realRoot = fs::weakly_canonical(root, ec);
    if (ec) return false;
    // "." and ".." name no entry of their own: the whole path is resolved.
    const fs::path last = absolute.filename();
    const bool whole = followLast || last.empty() || last == "." || last == "..";
    // Without followLast only the parent is resolved, so a link lying in the data folder may point
    // anywhere and still be removed or renamed as an entry. The weak form accepts a tail that does
    // not exist yet, as for a file about to be made.
    const fs::path real = fs::weakly_canonical(whole ? absolute : absolute.parent_path(), ec);
    return ec || !Within(realRoot, real);
}
}  // namespace

void FileSystem::SetDataRoot(const fs::path& root) {
    std::error_code ec;
    // Stored absolute and normalized, with a trailing slash dropped below, because Within would
    // take the empty last component for a name that paths must match. An empty root turns the
    // check off.
    fs::path absolute = root.empty() ? fs::path() : fs::absolute(root, ec).lexically_normal();
    if (ec) absolute.clear();
    if (!absolute.empty() && absolute.filename().empty()) absolute = absolute.parent_path();
    std::lock_guard lock(g_rootLock);
    g_dataRoot = std::move(absolute);
}

bool FileSystem::StaysInDataRoot(const fs::path& file) { return !LeavesDataRoot(file, false); }

// A folder's own link counts, since whatever is put into the folder goes through it.
bool FileSystem::FolderStaysInDataRoot(const fs::path& dir) { return !LeavesDataRoot(dir, true); }

// The last word of the message comes from notDone, as in "it is not written". Pass followLast as
// true when the operation goes through a link at the path itself, and false when it acts on the
// entry.
bool FileSystem::MayChange(const fs::path& path, std::string_view notDone, bool followLast) {
    if (!LeavesDataRoot(path, followLast)) return true;
    ReportError("FileSystem: '" + path.string() + "' lies through a link outside the data folder; it is not " +
                std::string(notDone));
    return false;
}

void FileSystem::Report(const std::string& line) { ReportError(line); }

namespace {

bool WriteRaw(const fs::path& file, const char* data, size_t size) {
    // The stream follows a link at the file itself: that one is checked too.
    if (!FileSystem::MayChange(file, "written", true)) return false;
    std::error_code ec;
    // The error is not looked at: if the folder could not be made, opening the file fails just
    // below.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data, static_cast<std::streamsize>(size));
    // Buffered bytes may reach the disk only here; without the flush, a full disk would show up in
    // the destructor, after the result was returned.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace

bool FileSystem::WriteAllText(const fs::path& file, const std::string& text) {
    return WriteRaw(file, text.data(), text.size());
}

bool FileSystem::WriteAllBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    return WriteRaw(file, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Returns an open descriptor that the caller must close, or -1 with the reason in errno.
int FileSystem::CreateNewFile(const fs::path& file) {
    if (!MayChange(file, "written")) {
        // Set after MayChange, whose reporting may change errno. It is the code open() itself
        // gives for a link refused by O_NOFOLLOW.
        errno = ELOOP;
        return -1;
    }
    // O_EXCL fails if anything has the name, even a dangling link, so the descriptor belongs to a
    // file made by this call.
    constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    const int fd = ::open(file.c_str(), flags, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
    // unlink() removes a link itself, never what it points to.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) return -1;
    // Tried once more only: if the name was taken again in between, this fails with EEXIST.
    return ::open(file.c_str(), flags, 0644);
}

bool FileSystem::WriteAllTextAtomic(const fs::path& file, const std::string& text) {
    // The text goes to a file beside the target, "save.json.writing" for "save.json", and is
    // renamed over it at the end. Until then the old content stays whole, and the shared folder
    // keeps the rename within one file system.
    fs::path temp = file;
    temp += ".writing";
    std::error_code ec;
    // No folder is made through a link that leads out of the data folder.
    if (file.has_parent_path() && StaysInDataRoot(file)) fs::create_directories(file.parent_path(), ec);
    const auto fail = [&](const char* step, int error) {
        ReportError("FileSystem: writing '" + file.string() + "' failed at " + step + ": " + std::strerror(error));
        // Quietly: a refused temporary file has been reported already.
        if (StaysInDataRoot(temp)) fs::remove(temp, ec);
        return false;
    };
    if (const int fault = InjectedFault("open", file)) return fail("open", fault);
    const int fd = CreateNewFile(temp);
    if (fd < 0) return fail("open", errno);
    // A step that fails closes the descriptor first; its own close error adds nothing.
    const auto failOpen = [&](const char* step, int error) {
        ::close(fd);
        // The error came in by value, so the close above cannot replace the errno of the step that
        // failed.
        return fail(step, error);
    };
    const char* data = text.data();
    size_t left = text.size();
    if (const int fault = InjectedFault("write", file)) return failOpen("write", fault);
    // One write may take only part of the text: if 4 of 10 bytes are written, the next round sends
    // 6 from where it stopped. An interrupted call wrote nothing and is repeated.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return failOpen("write", errno);
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    // The rename must never put a file in place whose data is still in flight.
    if (const int fault = InjectedFault("flush", file)) return failOpen("flush", fault);
    // EINVAL and EROFS mean that the file does not support syncing, which is no failed write.
    if (::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS) return failOpen("flush", errno);
    if (const int fault = InjectedFault("close", file)) return failOpen("close", fault);
    // Uses fail and not failOpen, because the descriptor is given up even when close reports an
    // error. Its number may already belong to a file opened by another thread.
    if (::close(fd) != 0) return fail("close", errno);
    if (const int fault = InjectedFault("rename", file)) return fail("rename", fault);
    // Replaces the target in one step, so a reader finds either the old text or the new. A link at
    // the target is itself replaced.
    fs::rename(temp, file, ec);
    if (ec) return fail("rename", ec.value());
    return true;
}

bool FileSystem::Delete(const fs::path& file) {
    std::error_code ec;
    return Delete(file, ec);
}

bool FileSystem::Delete(const fs::path& file, std::error_code& error) {
    error.clear();
    if (!MayChange(file, "removed")) {
        error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
        return false;
    }
    // False with a clear error means there was nothing to remove.
    return fs::remove(file, error) && !error;
}

bool FileSystem::Copy(const fs::path& from, const fs::path& to, bool overwrite) {
    // Copying over an existing file writes through a link there.
    if (!MayChange(to, "written", true)) return false;
    std::error_code ec;
    if (to.has_parent_path()) fs::create_directories(to.parent_path(), ec);
    // Without overwrite, an existing target makes copy_file fail, so the result is false and the
    // target stays as it was.
    const auto options = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    return fs::copy_file(from, to, options, ec) && !ec;
}

bool FileSystem::Move(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    return Move(from, to, ec);
}

bool FileSystem::Move(const fs::path& from, const fs::path& to, std::error_code& error) {
    error.clear();
    // A rename replaces the entry at `to`, never following a link there; only the folders count.
    if (!MayChange(from, "moved") || !MayChange(to, "moved")) {
        error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
        return false;
    }
    // An error from making the folders is dropped; the rename fails by itself if they are missing
    // and gives the error returned.
    if (to.has_parent_path()) fs::create_directories(to.parent_path(), error);
    error.clear();
    fs::rename(from, to, error);
    return !error;
}

bool FileSystem::Replace(const fs::path& source, const fs::path& destination, const fs::path& backup) {
    // Makes the backup first and swaps second, so a failed backup returns false with the
    // destination untouched. With no destination yet, or an empty backup path, this is a plain
    // rename.
    if (!Exists(source)) return false;
    if (!MayChange(source, "moved") || !MayChange(destination, "moved") || (!backup.empty() && !MayChange(backup, "moved")))
        return false;
    std::error_code ec;
    if (Exists(destination) && !backup.empty()) {
        // The new backup is made beside the old one and renamed over it, so a
        // readable backup exists at every moment. A hard link keeps the old file
        // reachable while the rename below swaps the new one in atomically.
        fs::path linking = backup;
        linking += ".linking";
        // A leftover from an interrupted run would make create_hard_link fail, as it does not
        // replace an existing name.
        fs::remove(linking, ec);
        ec.clear();
        fs::create_hard_link(destination, linking, ec);
        if (ec) {
            ec.clear();
            // Some file systems have no hard links; a full copy serves as the backup there.
            fs::copy_file(destination, linking, fs::copy_options::overwrite_existing, ec);
        }
        if (!ec) fs::rename(linking, backup, ec);
        if (ec) {
            std::error_code ignored;
            fs::remove(linking, ignored);
            return false;
        }
    }
    // If this rename fails, the destination still holds the old file, and a backup made above
    // stays in place.
    fs::rename(source, destination, ec);
    return !ec;
}

bool FileSystem::CreateDirectory(const fs::path& dir) {
    if (!MayChange(dir, "made", true)) return false;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // create_directories returns false for a folder that already exists, so the answer is taken
    // from the disk: an existing folder is a success.
    return DirectoryExists(dir);
}

bool FileSystem::DeleteDirectory(const fs::path& dir) {
    if (!MayChange(dir, "removed")) return false;
    std::error_code ec;
    // remove_all takes links as they are: a link inside is removed, not walked into.
    fs::remove_all(dir, ec);
    // Removing a folder that does not exist is no error and gives true.
    return !ec;
}

namespace {

std::vector<fs::path> List(const fs::path& dir, bool directories) {
    std::vector<fs::path> result;
    std::error_code ec;
    // increment(ec) is used because ++ throws on error. A folder that can't be opened gives an
    // empty list, and an error while advancing ends the list with what was found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (directories ? it->is_directory(ec) : it->is_regular_file(ec)) result.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace

std::vector<fs::path> FileSystem::ListFiles(const fs::path& dir) { return List(dir, false); }

std::vector<fs::path> FileSystem::ListDirectories(const fs::path& dir) { return List(dir, true); }

std::optional<int64_t> FileSystem::FileSize(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) return std::nullopt;
    return static_cast<int64_t>(size);
}

std::optional<uint64_t> FileSystem::FreeDiskSpace(const fs::path& path) {
    struct statvfs stats {};
    // statvfs needs an existing path, so the probe climbs to the nearest parent that exists:
    // /data/a/b gives /data when a is missing. A relative path that runs out of parents falls back
    // to the current folder.
    fs::path probe = path;
    std::error_code ec;
    while (!probe.empty() && !fs::exists(probe, ec)) probe = probe.parent_path();
    if (probe.empty()) probe = ".";
    if (statvfs(probe.c_str(), &stats) != 0) return std::nullopt;
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 1000 blocks of 4096
    // give 4096000 bytes. Casting first keeps the product in 64 bits.
    return static_cast<uint64_t>(stats.f_bavail) * stats.f_frsize;
}

}  // namespace engine
