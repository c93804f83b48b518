#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/Asset.h"

namespace engine {
class Sprite;
}

namespace Dozered::Core::Config {
class UpgradeInfo;
}

namespace Dozered::Meta::Upgrades {

using SpritePtr = std::shared_ptr<const engine::Sprite>;

// The meta scene's background pictures of one pack, normal and prestige look.
struct RoomBackground {
    std::string PackName;
    SpritePtr NormalBackgroundSprite;
    SpritePtr PrestigeBackgroundSprite;
};

// "<restaurant>_RestaurantBackgroundSetup" of the restaurant's meta bundle.
class RoomBackSpriteSetup : public engine::Asset {
public:
    static constexpr const char* TypeName = "RoomBackSpriteSetup";
    explicit RoomBackSpriteSetup(std::string name) : engine::Asset(std::move(name)) {}

    std::vector<RoomBackground> RoomBackgrounds;

    // The pack's pictures; an unknown pack logs and gives the first pack's.
    SpritePtr GetNormalBackground(const std::string& pack) const;
    SpritePtr GetPrestigeBackground(const std::string& pack) const;

private:
    const RoomBackground* Pack(const std::string& pack) const;
};

struct LevelPreview {
    SpritePtr Active;
};

// The pictures of one upgrade, by upgrade level.
struct UpgradePreview {
    std::string Upgrade;
    std::vector<LevelPreview> LevelPreviews;

    SpritePtr GetSprite(int level) const;
};

// "<restaurant>_UpgradesSpriteSetup" of the restaurant's meta bundle.
class UpgradesSpriteSetup : public engine::Asset {
public:
    static constexpr const char* TypeName = "UpgradesSpriteSetup";
    explicit UpgradesSpriteSetup(std::string name) : engine::Asset(std::move(name)) {}

    std::vector<UpgradePreview> UpgradePreviews;

    // The first picture whose name, lower case and without "_", is the upgrade's name
    // so written followed by the level; none when none matches.
    static SpritePtr FindUpgradeSprite(const std::string& upgradeName, int level,
                                       const std::vector<std::pair<std::string, SpritePtr>>& pictures);

    // For preparing the bundle's data: moves the upgrade's preview (a new one when it has none)
    // to the end of the list with one entry per configured level; existing entries stay.
    void UpdatePreviewsForUpgrade(const Core::Config::UpgradeInfo& upgrade);
    void Clear() { UpgradePreviews.clear(); }
};

// The bundle documents' readers of both records, registered once.
void RegisterMetaArtReaders();

}  // namespace Dozered::Meta::Upgrades
