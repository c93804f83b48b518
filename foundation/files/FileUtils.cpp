/*
 * Reads, writes, copies, flushes and deletes whole files, reporting failures as IOException with
 * the errno where one is known. A replacing write or a copy goes in two steps: the content is
 * completed in a temporary beside the destination, then a replace or move puts it in place, so a
 * failure before that leaves the old file as it was. Many steps first ask a fault hook, which
 * tests can set to make that step fail. The size helpers round byte counts and word them for
 * people.
 */
#include "foundation/files/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/io/FileSystem.h"
#include "foundation/util/DateTime.h"
#include "foundation/files/IOException.h"
#include "foundation/util/CompositeFormat.h"
#include "foundation/util/Rounding.h"

namespace QF::Utils {
namespace fs = std::filesystem;

namespace {

// Owns one descriptor and closes it on every way out, thrown exceptions included. A negative one,
// from a failed open, is held but not closed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }
    // Closing can report a delayed write error; it must not be lost.
    int Close() {
        const int result = ::close(_fd);
        // Forgetting the number keeps the destructor from closing it again, by when the system may
        // have given it to another file.
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

std::mutex g_faultLock;
FileUtils::FaultHook g_faultHook;

// The errno a test chose for this step; 0 to go on.
int InjectedFault(std::string_view step, const std::string& path) {
    FileUtils::FaultHook hook;
    {
        std::lock_guard lock(g_faultLock);
        if (!g_faultHook) return 0;
        // The hook is copied under the lock and called outside it, so a hook that sets or clears
        // the hook does not deadlock.
        hook = g_faultHook;
    }
    return hook(step, path);
}

void ThrowOnFault(std::string_view step, const char* action, const std::string& path) {
    if (const int fault = InjectedFault(step, path)) throw IOException::FromErrno(action, path, fault);
}

// Gives 0 for success or the errno. EINVAL and EROFS count as success: they mean that the file or
// its file system does not support the flush.
int SyncData(int fd) { return ::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS ? errno : 0; }

void EnsureParentFolder(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    // No folder is made through a link out of the data folder; the write that follows says so.
    if (parent.empty() || !engine::FileSystem::StaysInDataRoot(path)) return;
    // The error is not reported here; if the folder is missing, opening the file fails and tells
    // it.
    std::error_code ec;
    fs::create_directories(parent, ec);
}

}  // namespace

void FileUtils::SetFaultHookForTests(FaultHook hook) {
    std::lock_guard lock(g_faultLock);
    g_faultHook = std::move(hook);
}

void FileUtils::WriteAllTextInPlace(const std::string& path, const std::string& contents, bool flush) {
    EnsureParentFolder(path);
    ThrowOnFault("open", "Open file", path);
    FileDescriptor fd(engine::FileSystem::CreateNewFile(path));
    if (fd.Get() < 0) throw IOException::FromErrno("Open file", path, errno);
    const char* data = contents.data();
    size_t left = contents.size();
    if (const int fault = InjectedFault("write", path)) {
        // An injected write fault leaves half the content behind, 5 bytes of 10, like a write that
        // broke off. The result does not matter, since the fault is thrown next.
        if (::write(fd.Get(), data, left / 2) < 0) {}
        throw IOException::FromErrno("Write file", path, fault);
    }
    while (left > 0) {
        const ssize_t written = ::write(fd.Get(), data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            throw IOException::FromErrno("Write file", path, errno);
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    // The swap that follows must never put a file in place whose data is still in flight.
    if (flush) {
        ThrowOnFault("flush", "Flush file", path);
        if (const int error = SyncData(fd.Get())) throw IOException::FromErrno("Flush file", path, error);
    }
    ThrowOnFault("close", "Close file", path);
    if (fd.Close() != 0) throw IOException::FromErrno("Close file", path, errno);
}

void FileUtils::FlushToDevice(const std::vector<std::string>& paths) {
    // Every file is tried before the first error, in the order of the paths, is raised.
    for (const std::exception_ptr& error : FlushEachToDevice(paths))
        if (error) std::rethrow_exception(error);
}

// The result has one slot for each path, null where the flush succeeded, so a failure of one file
// does not stop the others.
std::vector<std::exception_ptr> FileUtils::FlushEachToDevice(const std::vector<std::string>& paths) {
    std::vector<std::exception_ptr> errors(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        try {
            ThrowOnFault("flush", "Flush file", paths[i]);
        } catch (...) {
            errors[i] = std::current_exception();
        }
    }
    // Writeback starts for every file before the first wait, so the device
    // gets the whole set at once and each flush after the first finds its data
    // already on the way.
    std::vector<std::unique_ptr<FileDescriptor>> files(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        if (errors[i]) continue;
        auto fd = std::make_unique<FileDescriptor>(::open(paths[i].c_str(), O_RDONLY | O_CLOEXEC));
        if (fd->Get() < 0) {
            errors[i] = std::make_exception_ptr(IOException::FromErrno("Flush file", paths[i], errno));
            continue;
        }
        ::sync_file_range(fd->Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
        // The descriptor stays open for the waiting pass below; a null slot there means the file
        // has already failed.
        files[i] = std::move(fd);
    }
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!files[i]) continue;
        if (const int error = SyncData(files[i]->Get()))
            errors[i] = std::make_exception_ptr(IOException::FromErrno("Flush file", paths[i], error));
    }
    return errors;
}

void FileUtils::FlushFolder(const std::string& folder) {
    ThrowOnFault("flush", "Flush folder", folder);
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) throw IOException::FromErrno("Flush folder", folder, errno);
    // A folder's flush makes the names in it durable, such as those a rename has just changed;
    // flushing the file alone does not cover them.
    if (::fsync(fd.Get()) != 0 && errno != EINVAL && errno != EROFS)
        throw IOException::FromErrno("Flush folder", folder, errno);
}

// A maxBytes of 0 means no bound. The text loses a leading UTF-8 byte order mark, whose 3 bytes
// still count against the bound.
std::string FileUtils::ReadAllText(const std::string& path, uint64_t maxBytes) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) throw IOException::FromErrno("Read file", path, errno);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) throw IOException::FromErrno("Read file", path, errno);
    // A folder opens for reading without error, so it is refused here by its type.
    if (S_ISDIR(info.st_mode)) throw IOException::FromErrno("Read file", path, EISDIR);
    const auto tooLarge = [&] {
        return IOException("Read file '" + path + "' failed: the file is larger than " + std::to_string(maxBytes) +
                               " bytes",
                           EFBIG);
    };
    if (maxBytes > 0 && info.st_size > 0 && static_cast<uint64_t>(info.st_size) > maxBytes) throw tooLarge();
    std::string text;
    if (info.st_size > 0) text.reserve(static_cast<size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw IOException::FromErrno("Read file", path, errno);
        }
        if (got == 0) break;
        // A file that grows while it is read, or whose size the system does not report, is held to the bound too.
        if (maxBytes > 0 && text.size() + static_cast<uint64_t>(got) > maxBytes) throw tooLarge();
        text.append(buffer, static_cast<size_t>(got));
    }
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

bool FileUtils::Exists(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a broken link counts as existing. The second
    // test follows the link: a link to a folder does not count as a file.
    const auto entry = fs::symlink_status(path, ec);
    if (ec || !fs::exists(entry)) return false;
    return !fs::is_directory(fs::status(path, ec));
}

void FileUtils::WriteAllText(const std::string& dstPath, const std::string& contents, bool withBackup) {
    const std::string tmpPath = dstPath + TempSuffix;
    WriteAllTextInPlace(tmpPath, contents);
    ReplaceOrMove(dstPath, tmpPath, withBackup);
}

// Renames the file to a free name and returns that name: "a.xml" with the label "rejected" becomes
// "a.xml.rejected-", the UTC date and time and "Z", then the same with "-2", "-3" and so on while
// the name is taken.
std::string FileUtils::KeepAside(const std::string& path, const std::string& label) {
    const DateTime now = DateTime::UtcNow();
    const std::string stem = path + "." + label + "-" + now.ToString("yyyyMMdd") + "T" + now.ToString("HHmmss") + "Z";
    std::string target = stem;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) target = stem + "-" + std::to_string(n);
    engine::FileSystem::Move(path, target, ec);
    if (ec) throw IOException::FromErrno("Keep file '" + path + "' as", target, ec.value());
    return target;
}

void FileUtils::Copy(const std::string& srcPath, const std::string& dstPath, bool withBackup) {
    const std::string tmpPath = dstPath + TempSuffix;
    EnsureParentFolder(tmpPath);
    std::error_code ec;
    ThrowOnFault("copy", ("Copy file '" + srcPath + "' to").c_str(), tmpPath);
    // Created new (a copy that does not overwrite opens with O_EXCL): a link at
    // the temporary's path is removed, never written through.
    if (!engine::FileSystem::MayChange(tmpPath, "written"))
        throw IOException::FromErrno("Copy file '" + srcPath + "' to", tmpPath, ELOOP);
    // A missing temporary is no error; one left by an earlier run is removed, as the copy below
    // fails on an existing file.
    if (::unlink(tmpPath.c_str()) != 0 && errno != ENOENT)
        throw IOException::FromErrno("Copy file '" + srcPath + "' to", tmpPath, errno);
    fs::copy_file(srcPath, tmpPath, fs::copy_options::none, ec);
    if (ec) throw IOException::FromErrno("Copy file '" + srcPath + "' to", tmpPath, ec.value());
    ReplaceOrMove(dstPath, tmpPath, withBackup);
}

void FileUtils::ReplaceOrMove(const std::string& dstPath, const std::string& tmpPath, bool withBackup) {
    if (engine::FileSystem::Exists(dstPath)) {
        if (const int fault = InjectedFault("replace", dstPath))
            throw IOException::FromErrno("Replace file '" + dstPath + "' by '" + tmpPath + "'", dstPath, fault);
        const std::string backupPath = withBackup ? dstPath + BackupSuffix : std::string();
        if (!engine::FileSystem::Replace(tmpPath, dstPath, backupPath))
            throw IOException("Replace file '" + dstPath + "' by '" + tmpPath + "' failed");
        return;
    }
    // With no old file there is nothing to back up, so withBackup has no effect here.
    ThrowOnFault("move", ("Move file '" + tmpPath + "' to").c_str(), dstPath);
    if (!engine::FileSystem::Move(tmpPath, dstPath))
        throw IOException("Move file '" + tmpPath + "' to '" + dstPath + "' failed");
}

void FileUtils::DeleteIfExists(const std::string& path) {
    // Absence is no error, and a folder is left alone, because Exists is false for it.
    if (!Exists(path)) return;
    ThrowOnFault("delete", "Delete file", path);
    std::error_code ec;
    engine::FileSystem::Delete(path, ec);
    if (ec) throw IOException::FromErrno("Delete file", path, ec.value());
}

void FileUtils::DeleteAllFiles(const std::string& path) {
    // A failure stops the sequence: if the document can't be deleted, its temporary and backup
    // stay too.
    DeleteIfExists(path);
    DeleteIfExists(path + TempSuffix);
    DeleteIfExists(path + BackupSuffix);
}

void FileUtils::MarkAsNotBackupFile(const std::string&) {}

void FileUtils::MarkAsNotBackupAllFiles(const std::string& path) {
    MarkAsNotBackupFile(path);
    MarkAsNotBackupFile(path + TempSuffix);
    MarkAsNotBackupFile(path + BackupSuffix);
}

double FileUtils::RoundToEven(double value, int digits) {
    if (digits < 0) digits = 0;
    if (digits > 15) digits = 15;
    // Written as a negation so that NaN is returned unchanged too. A double of 1e16 or more has no
    // fraction left to round, and infinities also leave here.
    if (!(std::fabs(value) < 1e16)) return value;
    const double power10 = std::pow(10.0, digits);
    return RoundHalfToEven(value * power10) / power10;
}

double FileUtils::ConvertToMb(int64_t sizeInBytes, int digits) {
    return RoundToEven(static_cast<double>(sizeInBytes) / 1024 / 1024, digits);
}

double FileUtils::ConvertToMb(uint64_t sizeInBytes, int digits) {
    return RoundToEven(static_cast<double>(sizeInBytes) / 1024 / 1024, digits);
}

std::string FileUtils::FormatSize(uint64_t sizeInBytes, int digits) {
    if (sizeInBytes < 1024) return std::to_string(sizeInBytes) + " B";
    const double size = static_cast<double>(sizeInBytes);
    // The unit is chosen after rounding: 1048575 bytes with 2 digits round to 1024 KB, which fails
    // the test below and comes out as 1 MB.
    const double kb = RoundToEven(size / 1024, digits);
    if (kb < 1024) return ToInvariantString(kb) + " KB";
    const double mb = RoundToEven(size / 1024 / 1024, digits);
    if (mb < 1024) return ToInvariantString(mb) + " MB";
    return ToInvariantString(RoundToEven(size / 1024 / 1024 / 1024, digits)) + " GB";
}

}  // namespace QF::Utils
