#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "foundation/engine/SingleInstance.h"
#include "meta/upgrades/MetaArtRecords.h"

namespace Dozered::Utils {
class BundleDownloadManager;
}

namespace Dozered::Meta::Upgrades {

// "meta_" and the restaurant name in lower case.
std::string MetaBundleName(const std::string& restaurant);

// The restaurant whose room and upgrade pictures the meta screen shows: the restaurant of the
// level it leads into (the one its upgrades are of), the episode when there is none.
std::string MetaArtRestaurant(const std::string& episode, const std::string& played);

// Loads and keeps the meta scene's background record of one restaurant.
class RoomBackgroundBundlesDownloader : public QF::Utils::SingleInstance<RoomBackgroundBundlesDownloader> {
public:
    static constexpr const char* AssetSuffix = "_RestaurantBackgroundSetup";
    RoomBackgroundBundlesDownloader();
    ~RoomBackgroundBundlesDownloader();

    engine::Task<std::shared_ptr<RoomBackSpriteSetup>> GetBackgroundSpriteSetupAsync(std::string restaurant);
    engine::Task<std::shared_ptr<RoomBackSpriteSetup>> LoadBackgroundSpriteAsync(std::string restaurant);
    void ResetBackgroundSprite();

private:
    Utils::BundleDownloadManager* Bundles();
    std::unique_ptr<Utils::BundleDownloadManager> _bundles;
    std::shared_ptr<RoomBackSpriteSetup> _cached;
    std::optional<std::string> _cachedName;
};

// Loads and keeps the upgrade pictures of the current restaurant.
class UpgradeSpritesBundlesDownloader : public QF::Utils::SingleInstance<UpgradeSpritesBundlesDownloader> {
public:
    static constexpr const char* AssetSuffix = "_UpgradesSpriteSetup";
    UpgradeSpritesBundlesDownloader();
    ~UpgradeSpritesBundlesDownloader();

    engine::Task<std::shared_ptr<UpgradesSpriteSetup>> GetUpgradesSpriteSetupAsync();
    engine::Task<std::shared_ptr<UpgradesSpriteSetup>> LoadUpgradesSpriteSetup();
    void ResetUpgradeSpriteSetup();
    // The upgrade's picture at its bought level; none without a record, an upgrade manager or that level.
    engine::Task<SpritePtr> GetPreviewAsync(std::string upgradeName);
    SpritePtr GetPreview(const std::string& upgradeName) const;

private:
    Utils::BundleDownloadManager* Bundles();
    std::unique_ptr<Utils::BundleDownloadManager> _bundles;
    std::shared_ptr<UpgradesSpriteSetup> _cached;
};

}  // namespace Dozered::Meta::Upgrades
