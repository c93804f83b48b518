#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundles/AssetBundleManifest.h"
#include "engine/bundles/Hash128.h"

namespace engine {

// A bundle file as built: what a bundles list needs to know of it.
struct BuiltBundle {
    std::string name;
    std::filesystem::path file;
    uint64_t size = 0;
    Hash128 hash;  // content hash of the file
};

// Writes bundles in the format AssetBundle loads. The same output for the same
// input, so a bundle's hash only changes with its content.
class BundleBuilder {
public:
    explicit BundleBuilder(std::string bundleName);

    BundleBuilder& AddPrefab(std::string name, std::string json);
    BundleBuilder& AddData(std::string name, std::string json);
    BundleBuilder& AddText(std::string name, std::string text);
    BundleBuilder& AddSprite(std::string name, std::string format, std::vector<uint8_t> bytes);
    BundleBuilder& AddAudio(std::string name, std::string format, std::vector<uint8_t> bytes);
    BundleBuilder& AddBuildManifest(const AssetBundleManifest::Entries& bundles);
    // A file of a source folder, its kind told by its name:
    //   Name.prefab.json  prefab document      Name.asset.json  data asset ("$type")
    //   Name.png/.jpg     sprite               Name.wav/.ogg/.mp3  sound
    //   anything else     text asset named without its last extension
    BundleBuilder& AddFile(const std::filesystem::path& fileName, std::vector<uint8_t> bytes);

    // Every file below the folder, by the rules of AddFile (hidden files and the
    // folder's own "bundle.json" are left out); nullopt with the reason in `error`.
    static std::optional<BundleBuilder> FromFolder(const std::filesystem::path& folder, std::string bundleName,
                                                   std::string& error);

    // Writes the bundle file (through a temporary file, so a failed write leaves no half bundle).
    std::optional<BuiltBundle> Write(const std::filesystem::path& file, std::string& error) const;

    // Packs every sub-folder of sourceRoot into a bundle of the folder's name in
    // outputDir, plus the manifest bundle manifestName with every bundle's
    // dependencies, read from the optional "bundle.json" of its folder:
    //   {"dependencies": ["kitchens_common"]}
    static std::optional<std::vector<BuiltBundle>> BuildFolder(const std::filesystem::path& sourceRoot,
                                                               const std::filesystem::path& outputDir,
                                                               const std::string& manifestName, std::string& error);

    // Size and hash of a bundle file (named after the file); nullopt when it can't be read.
    static std::optional<BuiltBundle> Describe(const std::filesystem::path& file);

private:
    struct Entry {
        std::string name;
        std::string kind;
        std::string format;
        std::string extension;
        std::vector<uint8_t> bytes;
    };
    BundleBuilder& Add(Entry entry);

    std::string _name;
    std::vector<Entry> _entries;
};

}  // namespace engine
