#include "foundation/files/DocumentFile.h"

#include "foundation/files/XmlExceptions.h"
#include "foundation/files/XmlUtils.h"
#include "foundation/logging/Log.h"

namespace QF::Utils {

std::string DocumentFileSupport::ReadText(const std::string& path, bool tryToDecode) {
    return Xml::XmlUtils::TryToDecodeStringFromBase64(FileUtils::ReadAllText(path), path, tryToDecode);
}

void DocumentFileSupport::RestoreFromBackup(const std::string& path, const std::string& backupPath) {
    try {
        FileUtils::Copy(backupPath, path, false);
    } catch (...) {
        Logger::Log::TraceException(
            Xml::Exceptions::BackupRestoreException(path, backupPath, std::current_exception()), false);
    }
}

}  // namespace QF::Utils
