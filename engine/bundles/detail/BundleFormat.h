#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

// A bundle is a ZIP archive with a JSON manifest at ManifestEntry:
//   {"format": 1, "name": "kitchens_common",
//    "assets": [{"name": "Oven", "kind": "prefab", "entry": "assets/Oven.prefab.json"},
//               {"name": "oven_icon", "kind": "sprite", "format": "png", "entry": "assets/oven_icon.png"}]}
// The assets keep the manifest's order; their names are unique regardless of case.
inline constexpr const char* ManifestEntry = "manifest.json";
inline constexpr int FormatVersion = 1;

enum class AssetKind { Prefab, Data, Sprite, Audio, Text, BuildManifest };

std::string_view KindName(AssetKind kind);
std::optional<AssetKind> KindFromName(std::string_view name);

struct AssetEntry {
    std::string name;
    AssetKind kind = AssetKind::Text;
    std::string entry;   // path inside the archive
    std::string format;  // encoding of sprites and sounds
};

struct BundleContents {
    std::string name;
    std::vector<AssetEntry> assets;
};

// ASCII lower case: asset names are found regardless of case.
std::string LowerAscii(std::string_view text);

// Parses and checks a manifest; nullopt with the reason in `error`.
std::optional<BundleContents> ParseManifest(std::string_view json, std::string& error);
std::string WriteManifest(const BundleContents& contents);

}  // namespace engine::detail
