/*
 * Opens a bundle's ZIP file through libzip, checks it against its manifest and inflates entries
 * into memory. Open does all the checking before it hands out an archive, and afterwards the
 * contents and the name index no longer change, so Find needs no lock. The libzip handle does
 * change with each read, so Read and CheckEntries take the mutex and then share ReadLocked.
 */
#include "engine/bundles/detail/BundleArchive.h"

#include <zip.h>

#include <algorithm>

#include "engine/io/FileSystem.h"
#include "engine/io/InputLimits.h"

namespace engine::detail {

namespace {

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

BundleArchive::BundleArchive(zip* archive, std::filesystem::path file, bool deleteOnClose)
    : _archive(archive), _file(std::move(file)), _deleteOnClose(deleteOnClose) {}

BundleArchive::~BundleArchive() {
    // Closed before the file is deleted, as libzip reads from it until then; discarding writes
    // nothing back.
    zip_discard(_archive);
    if (_deleteOnClose) {
        FileSystem::Delete(_file);
    }
}

std::shared_ptr<BundleArchive> BundleArchive::Open(const std::filesystem::path& file, std::string& error,
                                                   bool deleteOnClose) {
    int code = 0;
    zip* handle = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!handle) {
        error = "not a readable bundle archive (" + ZipErrorText(code) + ")";
        if (deleteOnClose) {
            FileSystem::Delete(file);
        }
        return nullptr;
    }
    // From here the object owns the handle, so each early return below closes it and, with
    // deleteOnClose, removes the file.
    std::shared_ptr<BundleArchive> archive(new BundleArchive(handle, file, deleteOnClose));
    if (const zip_int64_t entries = zip_get_num_entries(handle, 0); entries > InputLimits::MaxArchiveEntries) {
        error = "the bundle archive holds " + std::to_string(entries) + " entries, more than " +
                std::to_string(InputLimits::MaxArchiveEntries);
        return nullptr;
    }
    // No lock is needed yet: no other thread can know this archive.
    const auto manifest = archive->ReadLocked(ManifestEntry, error);
    if (!manifest) {
        error = "the bundle has no readable manifest (" + error + ")";
        return nullptr;
    }
    auto contents = ParseManifest(std::string_view(reinterpret_cast<const char*>(manifest->data()), manifest->size()), error);
    if (!contents) return nullptr;
    // Only presence is checked here; a damaged entry shows up when it is read.
    for (const auto& asset : contents->assets) {
        if (zip_name_locate(handle, asset.entry.c_str(), 0) < 0) {
            error = "the asset '" + asset.name + "' has no entry in the archive";
            return nullptr;
        }
    }
    archive->_contents = std::move(*contents);
    // Maps the lower-case name to the index in `assets`, so "Oven" is stored as "oven".
    // ParseManifest has refused names that differ only in case, so no emplace is dropped.
    for (size_t i = 0; i < archive->_contents.assets.size(); ++i)
        archive->_byLowerName.emplace(LowerAscii(archive->_contents.assets[i].name), i);
    return archive;
}

// The pointer leads into _contents and is valid as long as the archive lives.
const AssetEntry* BundleArchive::Find(const std::string& assetName) const {
    auto it = _byLowerName.find(LowerAscii(assetName));
    return it == _byLowerName.end() ? nullptr : &_contents.assets[it->second];
}

std::optional<std::vector<uint8_t>> BundleArchive::Read(const std::string& entry, std::string& error) {
    std::lock_guard lock(_mutex);
    return ReadLocked(entry, error);
}

bool BundleArchive::CheckEntries(std::string& error) {
    // Held for the whole pass, so other reads wait until it ends. The loop must call ReadLocked,
    // as Read would lock the same non-recursive mutex again.
    std::lock_guard lock(_mutex);
    const zip_int64_t entries = zip_get_num_entries(_archive, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const char* name = zip_get_name(_archive, static_cast<zip_uint64_t>(i), 0);
        if (!name) {
            error = "entry " + std::to_string(i) + " has no readable name";
            return false;
        }
        const std::string entry = name;
        // Names ending in '/' are folders and hold no data.
        if (entry.empty() || entry.back() == '/') continue;
        if (!ReadLocked(entry, error)) return false;
    }
    return true;
}

// The caller holds _mutex or is the only user of the archive.
std::optional<std::vector<uint8_t>> BundleArchive::ReadLocked(const std::string& entry, std::string& error) {
    zip_file_t* file = zip_fopen(_archive, entry.c_str(), 0);
    if (!file) {
        error = "can't open '" + entry + "' (" + zip_strerror(_archive) + ")";
        return std::nullopt;
    }
    // At most 16 MiB are reserved up front, whatever size is declared; a larger entry grows the
    // vector as its data arrives.
    std::vector<uint8_t> bytes;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The declared size is only a hint: the archive may come from a download.
    if (zip_stat(_archive, entry.c_str(), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
        bytes.reserve(static_cast<size_t>(std::min<zip_uint64_t>(stat.size, 16u << 20)));
    uint8_t buffer[64 * 1024];
    for (;;) {
        const zip_int64_t read = zip_fread(file, buffer, sizeof buffer);
        if (read < 0) {
            error = "can't read '" + entry + "' (" + zip_file_strerror(file) + ")";
            zip_fclose(file);
            return std::nullopt;
        }
        if (read == 0) break;
        // Counted while inflating: the sizes in the archive's headers are the sender's word only.
        if (static_cast<uint64_t>(read) > InputLimits::MaxBundleEntryBytes - bytes.size()) {
            error = "can't read '" + entry + "' (it inflates to more than " +
                    std::to_string(InputLimits::MaxBundleEntryBytes >> 20) + " MiB)";
            zip_fclose(file);
            return std::nullopt;
        }
        // The check above keeps bytes.size() within the limit, so its subtraction can't wrap in
        // the next round.
        bytes.insert(bytes.end(), buffer, buffer + read);
    }
    if (const int closed = zip_fclose(file); closed != 0) {
        error = "can't read '" + entry + "' (" + ZipErrorText(closed) + ")";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine::detail
