/*
 * Turns a bundle's JSON manifest into BundleContents and back. ParseManifest goes from the outside
 * in, first the format version, then the bundle name, then each asset, and stops at the first
 * problem with a reason, so a caller gets a full list or nothing. WriteManifest doesn't repeat
 * these checks. Both translate kinds through one table, which keeps the two directions in step.
 */
#include "engine/bundles/detail/BundleFormat.h"

#include <nlohmann/json.hpp>

#include <set>

#include "engine/bundles/BundleName.h"
#include "engine/io/BoundedJson.h"

namespace engine::detail {

namespace {

// A new AssetKind needs a row here: without one KindName writes it as "text" and KindFromName
// can't read it.
constexpr std::pair<AssetKind, std::string_view> KindNames[] = {
    {AssetKind::Prefab, "prefab"}, {AssetKind::Data, "data"},   {AssetKind::Sprite, "sprite"},
    {AssetKind::Audio, "audio"},   {AssetKind::Text, "text"},   {AssetKind::BuildManifest, "manifest"},
};

// Takes 1 to 256 bytes without control characters. The unsigned char matters: UTF-8 bytes from
// 0x80 up would be negative in a signed char and fail the test against 0x20.
bool IsAcceptableAssetName(std::string_view name) {
    if (name.empty() || name.size() > 256) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

std::string_view KindName(AssetKind kind) {
    for (const auto& [k, name] : KindNames)
        if (k == kind) return name;
    return "text";
}

std::optional<AssetKind> KindFromName(std::string_view name) {
    for (const auto& [k, text] : KindNames)
        if (text == name) return k;
    return std::nullopt;
}

// Independent of the locale; bytes outside A to Z, UTF-8 included, pass unchanged.
std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::optional<BundleContents> ParseManifest(std::string_view json, std::string& error) {
    std::string why;
    const auto parsed = BoundedJson<nlohmann::json>::TryParse(json, why);
    // A failed parse becomes a JSON null, so the one test below covers both broken JSON and a
    // document of another type.
    const nlohmann::json document = parsed ? *parsed : nlohmann::json();
    if (!document.is_object()) {
        error = "the bundle manifest is not a JSON object";
        return std::nullopt;
    }
    const auto format = document.find("format");
    // The type is tested first because get<int>() throws on a string or an object. A version
    // written as 1.0 is a float and is refused too.
    if (format == document.end() || !format->is_number_integer() || format->get<int>() != FormatVersion) {
        error = "unsupported bundle format";
        return std::nullopt;
    }
    BundleContents contents;
    const auto name = document.find("name");
    if (name == document.end() || !name->is_string() || !IsSafeBundleName(name->get<std::string>())) {
        error = "the bundle manifest has no valid bundle name";
        return std::nullopt;
    }
    contents.name = name->get<std::string>();
    const auto assets = document.find("assets");
    if (assets == document.end() || !assets->is_array()) {
        error = "the bundle manifest has no asset list";
        return std::nullopt;
    }
    std::set<std::string> names;
    for (const auto& item : *assets) {
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() || !item.contains("kind") ||
            !item["kind"].is_string() || !item.contains("entry") || !item["entry"].is_string()) {
            error = "the bundle manifest has a malformed asset entry";
            return std::nullopt;
        }
        AssetEntry entry;
        entry.name = item["name"].get<std::string>();
        entry.entry = item["entry"].get<std::string>();
        // The format is optional, and one that isn't a string is ignored.
        if (item.contains("format") && item["format"].is_string()) entry.format = item["format"].get<std::string>();
        const auto kind = KindFromName(item["kind"].get<std::string>());
        if (!kind) {
            error = "the asset '" + entry.name + "' has an unknown kind";
            return std::nullopt;
        }
        entry.kind = *kind;
        if (!IsAcceptableAssetName(entry.name)) {
            error = "the bundle manifest has an invalid asset name";
            return std::nullopt;
        }
        // The set holds lower-case names: after "Oven", "oven" finds its key taken and insert
        // returns false.
        if (!names.insert(LowerAscii(entry.name)).second) {
            error = "the asset name '" + entry.name + "' is used twice";
            return std::nullopt;
        }
        contents.assets.push_back(std::move(entry));
    }
    return contents;
}

std::string WriteManifest(const BundleContents& contents) {
    nlohmann::json assets = nlohmann::json::array();
    for (const auto& asset : contents.assets) {
        nlohmann::json item{{"name", asset.name}, {"kind", KindName(asset.kind)}, {"entry", asset.entry}};
        // Left out when empty, which ParseManifest reads back as an empty format.
        if (!asset.format.empty()) item["format"] = asset.format;
        assets.push_back(std::move(item));
    }
    return nlohmann::json{{"format", FormatVersion}, {"name", contents.name}, {"assets", std::move(assets)}}.dump(1);
}

}  // namespace engine::detail
