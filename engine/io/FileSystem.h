#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// File operations of the device. Failures are reported by return values, never
// by exceptions, except where noted.
class FileSystem {
public:
    static bool Exists(const std::filesystem::path& file);
    static bool DirectoryExists(const std::filesystem::path& dir);
    // The whole file as UTF-8 text; nullopt when it can't be read.
    static std::optional<std::string> ReadAllText(const std::filesystem::path& file);
    static std::optional<std::vector<uint8_t>> ReadAllBytes(const std::filesystem::path& file);
    // Creates missing parent folders. False when the file can't be written.
    // Like every change below (write, copy, move, replace, remove, making a
    // folder), a file named inside the data folder that, once its links are
    // followed, lies outside it is not touched: false, and one line says so.
    static bool WriteAllText(const std::filesystem::path& file, const std::string& text);
    static bool WriteAllBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
    // Opens a file created new for writing (O_CREAT | O_EXCL | O_NOFOLLOW), the
    // descriptor or -1 with errno set. What was at the path (a temporary file
    // left by an interrupted write, or a link planted there) is removed first,
    // never written through: the one way every temporary file is made.
    // A file named inside the data folder whose folder, once its links are
    // followed, lies outside it (a folder of the data folder replaced by a
    // link) is not created: -1, errno ELOOP, and one line says so.
    static int CreateNewFile(const std::filesystem::path& file);
    // The data folder the engine runs on (empty: none, nothing is checked).
    static void SetDataRoot(const std::filesystem::path& root);
    // Whether a file named inside the data folder stays inside it with its
    // folder's links followed; a file named elsewhere always does.
    static bool StaysInDataRoot(const std::filesystem::path& file);
    // The same for a folder, its own link followed too.
    static bool FolderStaysInDataRoot(const std::filesystem::path& dir);
    // The one check before a change under the data folder: whether `path` (its
    // folders' links followed, and its own when `followLast`) stays inside it.
    // When not, one line names the path and what it is not ("removed",
    // "moved", "written", "made"), and the caller leaves it alone.
    static bool MayChange(const std::filesystem::path& path, std::string_view notDone, bool followLast = false);
    // Writes a sibling temporary file (made by CreateNewFile), syncs it and
    // renames it over the target; a failed step is logged and leaves the target
    // as it was. The rename replaces the target's own entry, so a link there is
    // replaced, not followed.
    static bool WriteAllTextAtomic(const std::filesystem::path& file, const std::string& text);
    // Tests only: returns the errno with which a step ("open", "write",
    // "flush", "close", "rename") of WriteAllTextAtomic fails, 0 to go on.
    using FaultHook = std::function<int(std::string_view step, const std::filesystem::path& file)>;
    static void SetFaultHookForTests(FaultHook hook);
    // Where WriteAllTextAtomic reports a failed step (one line naming the file,
    // the step and the reason); standard error until the program sets its log.
    using ErrorReport = std::function<void(const std::string& line)>;
    static void SetErrorReport(ErrorReport report);
    static bool HasErrorReport();
    // Reports one line where the failed writes are reported.
    static void Report(const std::string& line);
    // Removes the file, or the link itself when `file` is one (never what it
    // points to).
    static bool Delete(const std::filesystem::path& file);
    static bool Delete(const std::filesystem::path& file, std::error_code& error);
    static bool Copy(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite);
    // Creates the destination's missing folders and renames; `error` gets the reason of a failure.
    static bool Move(const std::filesystem::path& from, const std::filesystem::path& to);
    static bool Move(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);
    // Puts `source` in place of `destination`; the previous destination becomes
    // `backup` (replaced when it exists) in the same step. With no destination
    // yet, source is moved there and no backup is made.
    static bool Replace(const std::filesystem::path& source, const std::filesystem::path& destination,
                        const std::filesystem::path& backup);
    static bool CreateDirectory(const std::filesystem::path& dir);
    // Removes the folder and everything in it. Links met inside are removed
    // themselves, never followed; a link at `dir` goes itself, its target stays.
    static bool DeleteDirectory(const std::filesystem::path& dir);
    static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& dir);
    static std::vector<std::filesystem::path> ListDirectories(const std::filesystem::path& dir);
    static std::optional<int64_t> FileSize(const std::filesystem::path& file);
    // Bytes free for the program on the volume of `path`; nullopt when unknown.
    static std::optional<uint64_t> FreeDiskSpace(const std::filesystem::path& path);
};

}  // namespace engine
