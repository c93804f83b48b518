#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace QF::Utils {

// File operations of the safe document files. A document at P has the companions
// P + ".tmp" (the text being written) and P + ".bac" (the previous version).
// Failures throw IOException unless told otherwise.
class FileUtils {
public:
    static constexpr const char* TempSuffix = ".tmp";
    static constexpr const char* BackupSuffix = ".bac";

    // Writes dstPath + ".tmp" (replacing an old one), then swaps it in with ReplaceOrMove.
    static void WriteAllText(const std::string& dstPath, const std::string& contents, bool withBackup);
    // Copies srcPath to dstPath + ".tmp" (overwriting), then swaps it in with ReplaceOrMove.
    static void Copy(const std::string& srcPath, const std::string& dstPath, bool withBackup);
    // With dstPath present, tmpPath takes its place and the previous file becomes
    // dstPath + ".bac" (with backup) or is discarded; otherwise tmpPath is moved to
    // dstPath and an existing ".bac" stays as it is.
    static void ReplaceOrMove(const std::string& dstPath, const std::string& tmpPath, bool withBackup);
    static void DeleteIfExists(const std::string& path);
    // Renames the file to "<path>.<label>-20240102T030405Z" (with "-2", "-3"...
    // when that is taken), out of the way of the next write, and returns the new
    // name; throws IOException when the rename fails.
    static std::string KeepAside(const std::string& path, const std::string& label);
    // path, path + ".tmp" and path + ".bac", each when it exists.
    static void DeleteAllFiles(const std::string& path);
    // Keeping files out of a platform cloud backup: nothing to do on this platform.
    static void MarkAsNotBackupFile(const std::string& path);
    static void MarkAsNotBackupAllFiles(const std::string& path);

    // Writes the file itself, UTF-8 without byte-order mark, flushed to the device
    // unless the caller flushes a whole set of files at once (FlushToDevice). The
    // file is created new (engine::FileSystem::CreateNewFile): a temporary file
    // or a link already at the path is removed, never written through.
    static void WriteAllTextInPlace(const std::string& path, const std::string& contents, bool flush = true);
    // Puts the data of every file on the device: writeback of all starts
    // before the first wait, so the set goes out together.
    static void FlushToDevice(const std::vector<std::string>& paths);
    // The same for files that succeed or fail one by one: each one's error, or null.
    static std::vector<std::exception_ptr> FlushEachToDevice(const std::vector<std::string>& paths);
    // Makes the renames inside the folder durable.
    static void FlushFolder(const std::string& folder);

    // Tests fail chosen file operations through this hook: it is asked before
    // each step that changes a file ("open", "write", "flush", "close",
    // "replace", "move", "delete", "copy") and answers 0 to go on or an errno
    // value to fail the step with. A failed "write" writes half its data first.
    using FaultHook = std::function<int(std::string_view step, const std::string& path)>;
    static void SetFaultHookForTests(FaultHook hook);
    // The whole file as UTF-8 text; a leading byte-order mark is skipped. A file
    // larger than `maxBytes` (0: no bound) is refused before it is read.
    static std::string ReadAllText(const std::string& path, uint64_t maxBytes = 0);
    // True when something other than a folder is at the path (a broken link too, so
    // that reading it reports the problem instead of taking the file for absent).
    static bool Exists(const std::string& path);

    static double ConvertToMb(int64_t sizeInBytes, int digits);
    static double ConvertToMb(uint64_t sizeInBytes, int digits);
    static uint64_t ConvertToMbStrict(uint64_t sizeInBytes) { return sizeInBytes >> 20; }
    static int64_t GetBytesFromMb(int64_t mbs) { return mbs * (int64_t{1} << 20); }
    // "1023 B", "1.5 KB", "12.25 MB", "2 GB": rounded to `digits` decimals, halves to even.
    static std::string FormatSize(uint64_t sizeInBytes, int digits);
    static std::string FormatSize(int64_t sizeInBytes, int digits) {
        return FormatSize(static_cast<uint64_t>(sizeInBytes), digits);
    }
    static std::string FormatSize(int sizeInBytes, int digits) { return FormatSize(int64_t{sizeInBytes}, digits); }

    // value rounded to `digits` decimals (0 to 15), halves to even.
    static double RoundToEven(double value, int digits);
};

}  // namespace QF::Utils
