#include "foundation/files/DocumentFile.h"

#include "foundation/files/XmlExceptions.h"
#include "foundation/files/XmlUtils.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"

namespace QF::Utils {

std::string DocumentFileSupport::ReadText(const std::string& path, bool tryToDecode) {
    return Xml::XmlUtils::TryToDecodeStringFromBase64(FileUtils::ReadAllText(path), path, tryToDecode);
}

void DocumentFileSupport::RestoreFromBackup(const std::string& path, const std::string& backupPath) {
    // The document that did not load is newer than its backup: it is kept, never
    // copied over, so that what a later build (or a hand) can read of it stays.
    if (FileUtils::Exists(path)) {
        try {
            const std::string kept = FileUtils::KeepAside(path, "rejected");
            Logger::Log::TraceError(Logger::LogTag::Utils, "DocumentFile: '" + path + "' does not load; it was kept as '" +
                                                               kept + "' and its backup '" + backupPath + "' is used");
        } catch (const std::exception& e) {
            Logger::Log::TraceError(Logger::LogTag::Utils, "DocumentFile: '" + path + "' does not load and can't be kept aside (" +
                                                               e.what() + "); its backup '" + backupPath +
                                                               "' is used without being copied over it");
            return;
        }
    }
    try {
        FileUtils::Copy(backupPath, path, false);
    } catch (...) {
        Logger::Log::TraceException(
            Xml::Exceptions::BackupRestoreException(path, backupPath, std::current_exception()), false);
    }
}

}  // namespace QF::Utils
