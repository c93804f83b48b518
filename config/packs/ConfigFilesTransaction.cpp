#include "config/packs/ConfigFilesTransaction.h"

#include <filesystem>
#include <set>

#include "foundation/files/EncodingUtils.h"
#include "foundation/files/FileUtils.h"
#include "foundation/files/XmlUtils.h"
#include "foundation/logging/Log.h"

namespace QF::Configs::Impl {
using QF::Utils::FileUtils;

ConfigFilesTransaction::~ConfigFilesTransaction() {
    if (!_committed) Discard();
}

void ConfigFilesTransaction::Discard() {
    for (const std::string& path : _paths) {
        try {
            FileUtils::DeleteIfExists(path + FileUtils::TempSuffix);
        } catch (...) {
            // A leftover ".tmp" is overwritten by the next save.
        }
    }
    _paths.clear();
}

std::exception_ptr ConfigFilesTransaction::Stage(const std::string& rootPath, const std::string& name,
                                                 const std::string& content, bool encrypt) {
    try {
        const std::string path = QF::Utils::Xml::XmlUtils::GetDocumentPath(rootPath, name);
        _paths.push_back(path);
        // Flushed all together at the commit: one barrier for the whole set. A
        // plain text is written as it stands (a choice of the two in one
        // expression would copy it).
        if (encrypt)
            FileUtils::WriteAllTextInPlace(path + FileUtils::TempSuffix,
                                           QF::Utils::Encoding::EncodingUtils::StringToBase64(content), false);
        else
            FileUtils::WriteAllTextInPlace(path + FileUtils::TempSuffix, content, false);
        return nullptr;
    } catch (...) {
        auto error = std::current_exception();
        Discard();
        return error;
    }
}

std::optional<std::pair<size_t, std::exception_ptr>> ConfigFilesTransaction::Commit() {
    // Nothing is swapped in before every staged file is on the device.
    try {
        std::vector<std::string> temporaries;
        for (const std::string& path : _paths) temporaries.push_back(path + FileUtils::TempSuffix);
        FileUtils::FlushToDevice(temporaries);
    } catch (...) {
        auto error = std::current_exception();
        Discard();
        return std::make_pair(size_t{0}, error);
    }
    _committed = true;
    std::vector<bool> existed;
    for (size_t i = 0; i < _paths.size(); ++i) {
        const std::string& path = _paths[i];
        try {
            existed.push_back(FileUtils::Exists(path));
            FileUtils::ReplaceOrMove(path, path + FileUtils::TempSuffix, true);
        } catch (...) {
            auto error = std::current_exception();
            for (size_t done = 0; done < i; ++done) {
                const std::string& swapped = _paths[done];
                try {
                    // The previous version comes back from its ".bac", which stays: the
                    // file keeps a backup copy to fall back on.
                    if (existed[done])
                        FileUtils::Copy(swapped + FileUtils::BackupSuffix, swapped, false);
                    else
                        FileUtils::DeleteIfExists(swapped);
                } catch (...) {
                    // The index still holds the previous checksums: the next read of
                    // this file fails its check and falls back to its ".bac".
                }
            }
            _committed = false;
            Discard();
            return std::make_pair(i, error);
        }
    }
    // The renames themselves last only once their folders are flushed. The new
    // set is in place and whole either way: a failure here is only logged.
    std::set<std::string> folders;
    for (const std::string& path : _paths) folders.insert(std::filesystem::path(path).parent_path().string());
    for (const std::string& folder : folders) {
        try {
            FileUtils::FlushFolder(folder.empty() ? "." : folder);
        } catch (...) {
            QF::Utils::Logger::Log::TraceException(std::current_exception(), true);
        }
    }
    return std::nullopt;
}

}  // namespace QF::Configs::Impl
