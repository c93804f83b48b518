#pragma once

#include <exception>
#include <functional>
#include <string>

#include "foundation/files/FileUtils.h"

namespace QF::Utils {

// The parts of the load rules that do not depend on the result type.
struct DocumentFileSupport {
    // The file's text, decoded from Base64 when asked (and when it is Base64).
    static std::string ReadText(const std::string& path, bool tryToDecode);
    // Copies the backup over the document; a failure is logged, not raised.
    static void RestoreFromBackup(const std::string& path, const std::string& backupPath);
};

// The load rules that every safe document (XML or JSON) follows: the main file,
// else its ".bac", which is copied back over the main file when it loads.
//
// TResult: a load result with the factories NotFound(exception) and
// Failed(exception) and the reads Success() and IsNotFound().
template <typename TResult>
class DocumentFile {
public:
    // Checks and parses a text (after the optional Base64 step); `context` names its file.
    using Parse = std::function<TResult(const std::string& text, const std::string& context)>;
    // A result for which the backup is not tried although it is no success.
    using Keep = std::function<bool(const TResult&)>;

    static TResult Load(const std::string& path, bool tryToDecode, const Parse& parse, const Keep& keep = {}) {
        std::exception_ptr readError;
        TResult result = TResult::NotFound(nullptr);
        try {
            if (FileUtils::Exists(path)) result = parse(ReadText(path, tryToDecode), path);
        } catch (...) {
            readError = std::current_exception();
        }
        if (!readError && (result.Success() || (keep && keep(result)))) return result;
        TResult backup = LoadBackup(path, tryToDecode, parse);
        if (!backup.IsNotFound()) return backup;
        // A main file that exists but can't be read is no absent document: a caller
        // must not take it for a fresh start and write over it.
        return readError ? TResult::Failed(readError) : result;
    }

    static TResult LoadBackup(const std::string& path, bool tryToDecode, const Parse& parse) {
        const std::string backupPath = path + FileUtils::BackupSuffix;
        try {
            if (!FileUtils::Exists(backupPath)) return TResult::NotFound(nullptr);
            TResult result = parse(ReadText(backupPath, tryToDecode), backupPath);
            if (result.Success()) RestoreFromBackup(path, backupPath);
            return result;
        } catch (...) {
            return TResult::Failed(std::current_exception());
        }
    }

private:
    static std::string ReadText(const std::string& path, bool tryToDecode) {
        return DocumentFileSupport::ReadText(path, tryToDecode);
    }
    static void RestoreFromBackup(const std::string& path, const std::string& backupPath) {
        DocumentFileSupport::RestoreFromBackup(path, backupPath);
    }
};

}  // namespace QF::Utils
