#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/files/FileUtils.h"

namespace QF::Utils {

// The parts of the load rules that do not depend on the result type.
struct DocumentFileSupport {
    // The files that did not load, each with why: (path, reason).
    using Refusals = std::vector<std::pair<std::string, std::string>>;

    // The file's text, decoded from Base64 when asked (and when it is Base64).
    static std::string ReadText(const std::string& path, bool tryToDecode);
    // Copies the backup over the document; a failure is logged, not raised.
    // `why` tells why the document did not load.
    static void RestoreFromBackup(const std::string& path, const std::string& backupPath, const std::string& why = {});
    // The reason a load gives for a log line (its first 300 characters);
    // a failure without an exception is text that is no document.
    static std::string Why(const std::exception_ptr& failure);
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

    // `refused`, when given, receives each file that did not load with why.
    static TResult Load(const std::string& path, bool tryToDecode, const Parse& parse, const Keep& keep = {},
                        DocumentFileSupport::Refusals* refused = nullptr) {
        std::exception_ptr readError;
        TResult result = TResult::NotFound(nullptr);
        bool exists = false;
        try {
            exists = FileUtils::Exists(path);
            if (exists) result = parse(ReadText(path, tryToDecode), path);
        } catch (...) {
            readError = std::current_exception();
        }
        if (!readError && (result.Success() || (keep && keep(result)))) return result;
        std::string why;
        if (exists || readError) why = DocumentFileSupport::Why(readError ? readError : result.Exception());
        if (refused && !why.empty()) refused->emplace_back(path, why);
        TResult backup = LoadBackup(path, tryToDecode, parse, why, refused);
        if (!backup.IsNotFound()) return backup;
        // A main file that exists but can't be read is no absent document: a caller
        // must not take it for a fresh start and write over it.
        return readError ? TResult::Failed(readError) : result;
    }

    // `why` tells why the document itself did not load.
    static TResult LoadBackup(const std::string& path, bool tryToDecode, const Parse& parse, const std::string& why = {},
                              DocumentFileSupport::Refusals* refused = nullptr) {
        const std::string backupPath = path + FileUtils::BackupSuffix;
        try {
            if (!FileUtils::Exists(backupPath)) return TResult::NotFound(nullptr);
            TResult result = parse(ReadText(backupPath, tryToDecode), backupPath);
            if (result.Success()) {
                RestoreFromBackup(path, backupPath, why);
            } else if (refused) {
                refused->emplace_back(backupPath, DocumentFileSupport::Why(result.Exception()));
            }
            return result;
        } catch (...) {
            if (refused) refused->emplace_back(backupPath, DocumentFileSupport::Why(std::current_exception()));
            return TResult::Failed(std::current_exception());
        }
    }

private:
    static std::string ReadText(const std::string& path, bool tryToDecode) {
        return DocumentFileSupport::ReadText(path, tryToDecode);
    }
    static void RestoreFromBackup(const std::string& path, const std::string& backupPath, const std::string& why) {
        DocumentFileSupport::RestoreFromBackup(path, backupPath, why);
    }
};

}  // namespace QF::Utils
