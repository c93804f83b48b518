/*
 * Turns the JSON fields of two data assets into records of sprites and looks pictures up in them.
 * RegisterMetaArtReaders hands the asset system one reader per record type; each goes through
 * ReadList, which bounds a list, and Picture, which loads a named sprite through the read context.
 * After loading, a lookup answers a missing picture with a null sprite, while a malformed list
 * stops the read with an AssetReadError.
 */
#include "meta/upgrades/MetaArtRecords.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "config/model/UpgradesInfo.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/bundles/LoadedAsset.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Meta::Upgrades {
namespace {

// Lower case without "_".
std::string Folded(const std::string& name) {
    std::string result;
    for (const char c : name)
        if (c != '_') result.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return result;
}

// Records authored as data are bounded: the bundle is outside input.
constexpr size_t MaxEntries = 256;

// A missing list counts as empty. Type and size are checked before the first entry is handled, so
// a rejected list adds nothing: 256 entries pass, 257 throw.
template <typename Each>
void ReadList(const nlohmann::json& fields, const char* name, Each each) {
    const auto found = fields.find(name);
    if (found == fields.end()) return;
    if (!found->is_array()) throw engine::AssetReadError(std::string("'") + name + "' is not a list");
    if (found->size() > MaxEntries) throw engine::AssetReadError(std::string("'") + name + "' has too many entries");
    for (const auto& entry : *found) each(entry);
}

std::string Text(const nlohmann::json& entry, const char* name) {
    // On a JSON value that is not an object, find gives end(), so such an entry reads as empty
    // text instead of throwing.
    const auto found = entry.find(name);
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// An entry may be the asset name itself or an object holding it under `name`. An empty name gives
// a null picture without asking the context to load.
SpritePtr Picture(const nlohmann::json& entry, const char* name, engine::AssetReadContext& context) {
    const std::string asset = entry.is_string() ? entry.get<std::string>() : Text(entry, name);
    return asset.empty() ? nullptr : context.Load<engine::Sprite>(asset);
}

}  // namespace

const RoomBackground* RoomBackSpriteSetup::Pack(const std::string& pack) const {
    // The first of several equal pack names wins. The pointer goes into RoomBackgrounds, so it
    // must not be kept across a change of that vector. It is null just when the list is empty.
    const auto found = std::find_if(RoomBackgrounds.begin(), RoomBackgrounds.end(),
                                    [&](const RoomBackground& background) { return background.PackName == pack; });
    if (found != RoomBackgrounds.end()) return &*found;
    QF::Utils::Logger::Log::TraceError(DarividIvuDov::Room, "Pack " + pack + " is not found! Returning first pack.");
    return RoomBackgrounds.empty() ? nullptr : &RoomBackgrounds.front();
}

SpritePtr RoomBackSpriteSetup::GetNormalBackground(const std::string& pack) const {
    const auto* found = Pack(pack);
    return found ? found->NormalBackgroundSprite : nullptr;
}

SpritePtr RoomBackSpriteSetup::GetPrestigeBackground(const std::string& pack) const {
    const auto* found = Pack(pack);
    return found ? found->PrestigeBackgroundSprite : nullptr;
}

SpritePtr UpgradePreview::GetSprite(int level) const {
    // Levels count from 0: with three previews, 0 to 2 are valid and 3 gives null. The negative
    // check must come before the cast to size_t.
    if (level < 0 || level >= static_cast<int>(LevelPreviews.size())) return nullptr;
    return LevelPreviews[static_cast<size_t>(level)].Active;
}

SpritePtr UpgradesSpriteSetup::FindUpgradeSprite(const std::string& upgradeName, int level,
                                                 const std::vector<std::pair<std::string, SpritePtr>>& pictures) {
    // "Big_Oven" at level 2 becomes "bigoven2", which matches a picture called "big_oven_2" as
    // well as "BigOven2".
    const std::string wanted = Folded(upgradeName) + std::to_string(level);
    for (const auto& [name, picture] : pictures)
        if (Folded(name) == wanted) return picture;
    return nullptr;
}

void UpgradesSpriteSetup::UpdatePreviewsForUpgrade(const Core::Config::UpgradeInfo& upgrade) {
    UpgradePreview preview{upgrade.Name, {}};
    const auto found = std::find_if(UpgradePreviews.begin(), UpgradePreviews.end(),
                                    [&](const UpgradePreview& entry) { return entry.Upgrade == upgrade.Name; });
    if (found != UpgradePreviews.end()) {
        // The entry is moved out before the erase, which shifts the later ones and ends the
        // iterator's validity.
        preview = std::move(*found);
        UpgradePreviews.erase(found);
    }
    // The list grows but does not shrink: two previews for four levels gain two with null sprites,
    // while five for three levels stay five.
    if (preview.LevelPreviews.size() < upgrade.Levels.size()) preview.LevelPreviews.resize(upgrade.Levels.size());
    UpgradePreviews.push_back(std::move(preview));
}

void RegisterMetaArtReaders() {
    // The static's initialiser runs the registration on the first call; later calls find it done.
    static const bool registered = [] {
        auto& readers = engine::AssetReaders::Instance();
        readers.RegisterData<RoomBackSpriteSetup>(
            RoomBackSpriteSetup::TypeName,
            [](RoomBackSpriteSetup& setup, const nlohmann::json& fields, engine::AssetReadContext& context) {
                ReadList(fields, "RoomBackgrounds", [&](const nlohmann::json& entry) {
                    // A plain string entry gives an empty pack name and the same sprite for both
                    // looks.
                    setup.RoomBackgrounds.push_back({Text(entry, "PackName"), Picture(entry, "NormalBackgroundSprite", context),
                                                     Picture(entry, "PrestigeBackgroundSprite", context)});
                });
            });
        readers.RegisterData<UpgradesSpriteSetup>(
            UpgradesSpriteSetup::TypeName,
            [](UpgradesSpriteSetup& setup, const nlohmann::json& fields, engine::AssetReadContext& context) {
                ReadList(fields, "UpgradePreviews", [&](const nlohmann::json& entry) {
                    UpgradePreview preview{Text(entry, "Upgrade"), {}};
                    ReadList(entry, "LevelPreviews", [&](const nlohmann::json& level) {
                        // A level without a picture still takes its place, because GetSprite finds
                        // levels by position.
                        preview.LevelPreviews.push_back({Picture(level, "Active", context)});
                    });
                    setup.UpgradePreviews.push_back(std::move(preview));
                });
            });
        return true;
    }();
    (void)registered;
}

}  // namespace Dozered::Meta::Upgrades
