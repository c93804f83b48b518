#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/bundles/detail/BundleFormat.h"

struct zip;

namespace engine::detail {

// An open bundle file: the ZIP archive and its checked manifest. Entries may be
// read from any thread; reads of one archive take turns.
class BundleArchive {
public:
    // Opens and checks the archive; nullptr with the reason in `error`. With
    // deleteOnClose the file is removed once the archive is closed (a download
    // that is not kept in the cache).
    static std::shared_ptr<BundleArchive> Open(const std::filesystem::path& file, std::string& error,
                                               bool deleteOnClose = false);
    ~BundleArchive();
    BundleArchive(const BundleArchive&) = delete;
    BundleArchive& operator=(const BundleArchive&) = delete;

    const BundleContents& Contents() const { return _contents; }
    const std::string& Name() const { return _contents.name; }
    // The asset of that name regardless of case; nullptr when there is none.
    const AssetEntry* Find(const std::string& assetName) const;
    // The whole entry; nullopt with the reason in `error` (a damaged entry fails its checksum).
    std::optional<std::vector<uint8_t>> Read(const std::string& entry, std::string& error);
    // Reads every entry through (each checked against its checksum): false with
    // the reason when one is damaged.
    bool CheckEntries(std::string& error);

private:
    BundleArchive(zip* archive, std::filesystem::path file, bool deleteOnClose);
    std::optional<std::vector<uint8_t>> ReadLocked(const std::string& entry, std::string& error);

    std::mutex _mutex;
    zip* _archive;
    std::filesystem::path _file;
    bool _deleteOnClose;
    BundleContents _contents;
    std::unordered_map<std::string, size_t> _byLowerName;
};

}  // namespace engine::detail
