/*
 * Reads a document's text under a size bound, words the reason for a failed load and puts a backup
 * in the document's place. The restore first renames the rejected document and then copies the
 * backup to the freed path; a failure of either step ends in the log, so the load that called it
 * can still return the backup's content.
 */
#include "foundation/files/DocumentFile.h"

#include "engine/io/InputLimits.h"
#include "foundation/files/XmlExceptions.h"
#include "foundation/files/XmlUtils.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "foundation/util/ExceptionText.h"

namespace QF::Utils {

std::string DocumentFileSupport::ReadText(const std::string& path, bool tryToDecode) {
    return Xml::XmlUtils::TryToDecodeStringFromBase64(FileUtils::ReadAllText(path, engine::InputLimits::MaxDocumentFileBytes),
                                                      path, tryToDecode);
}

std::string DocumentFileSupport::Why(const std::exception_ptr& failure) {
    constexpr std::size_t MaxWhy = 300;
    if (!failure) return "its text is no document";
    std::string why = ExceptionText::Message(failure);
    // An exception with an empty message is named by its type, so the log line still has a reason.
    if (why.empty()) why = ExceptionText::ShortTypeName(failure);
    if (why.size() > MaxWhy) {
        // A cut inside a UTF-8 character moves back to its first byte: with a two-byte character
        // at 299 and 300, the text keeps 299 bytes before the dots.
        std::size_t cut = MaxWhy;
        while (cut > 0 && (static_cast<unsigned char>(why[cut]) & 0xC0) == 0x80) --cut;
        why = why.substr(0, cut) + "...";
    }
    return why;
}

void DocumentFileSupport::RestoreFromBackup(const std::string& path, const std::string& backupPath,
                                            const std::string& why) {
    const std::string because = why.empty() ? "" : " (" + why + ")";
    // The document that did not load is newer than its backup: it is kept, never
    // copied over, so that what a later build (or a hand) can read of it stays.
    if (FileUtils::Exists(path)) {
        try {
            const std::string kept = FileUtils::KeepAside(path, "rejected");
            Logger::Log::TraceError(Logger::LogTag::Utils, "DocumentFile: '" + path + "' does not load" + because +
                                                               "; it was kept as '" + kept + "' and its backup '" +
                                                               backupPath + "' is used");
        } catch (const std::exception& e) {
            Logger::Log::TraceError(Logger::LogTag::Utils, "DocumentFile: '" + path + "' does not load" + because +
                                                               " and can't be kept aside (" + e.what() +
                                                               "); its backup '" + backupPath +
                                                               "' is used without being copied over it");
            // Going on would let the copy replace the document that could not be kept.
            return;
        }
    }
    try {
        // The copy passes through a temporary, so the backup itself stays.
        FileUtils::Copy(backupPath, path, false);
    } catch (...) {
        Logger::Log::TraceException(
            Xml::Exceptions::BackupRestoreException(path, backupPath, std::current_exception()), false);
    }
}

}  // namespace QF::Utils
