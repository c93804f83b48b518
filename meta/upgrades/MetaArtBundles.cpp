#include "meta/upgrades/MetaArtBundles.h"

#include <algorithm>
#include <cctype>

#include "content/services/BundleDownloadManager.h"
#include "content/tracks/TrackLoaders.h"
#include "core/state/GameState.h"
#include "progress/controller/ProgressController.h"
#include "upgrades/manager/UpgradeManager.h"

namespace Dozered::Meta::Upgrades {
namespace {

// The default track's loader may be registered after the first use was asked for.
Utils::BundleDownloadManager* DefaultTrackManager(std::unique_ptr<Utils::BundleDownloadManager>& manager) {
    if (!manager)
        if (auto loader = Bundles::TrackLoaders::Get(Bundles::BundleTrack::Default))
            manager = std::make_unique<Utils::BundleDownloadManager>(std::move(loader));
    return manager.get();
}

template <typename T>
engine::Task<std::shared_ptr<T>> LoadRecord(Utils::BundleDownloadManager* bundles, std::string restaurant,
                                            std::string suffix) {
    if (!bundles || restaurant.empty()) co_return nullptr;
    RegisterMetaArtReaders();
    co_return co_await bundles->LoadAssetFromBundleAsync<T>(MetaBundleName(restaurant), restaurant + suffix);
}

}  // namespace

std::string MetaBundleName(const std::string& restaurant) {
    std::string name = "meta_" + restaurant;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

std::string MetaArtRestaurant(const std::string& episode, const std::string& played) {
    // The level the meta screen leads into is the one its upgrades are of (the upgrade manager's
    // target), also when --level moved the player into a restaurant ahead of the episode: the room
    // and the pictures follow it, whether that restaurant is in the restaurants' order or not.
    return played.empty() ? episode : played;
}

// ---- background

RoomBackgroundBundlesDownloader::RoomBackgroundBundlesDownloader() = default;
RoomBackgroundBundlesDownloader::~RoomBackgroundBundlesDownloader() = default;

Utils::BundleDownloadManager* RoomBackgroundBundlesDownloader::Bundles() { return DefaultTrackManager(_bundles); }

engine::Task<std::shared_ptr<RoomBackSpriteSetup>> RoomBackgroundBundlesDownloader::GetBackgroundSpriteSetupAsync(
    std::string restaurant) {
    if (_cached && _cachedName == restaurant) co_return _cached;
    // A failed load leaves nothing cached, never the previous restaurant's record under the new name.
    _cachedName = restaurant;
    _cached = nullptr;
    auto loaded = co_await LoadBackgroundSpriteAsync(restaurant);
    // An answer for a restaurant asked for meanwhile is not kept under the newer name.
    if (_cachedName == restaurant) _cached = loaded;
    co_return loaded;
}

engine::Task<std::shared_ptr<RoomBackSpriteSetup>> RoomBackgroundBundlesDownloader::LoadBackgroundSpriteAsync(
    std::string restaurant) {
    return LoadRecord<RoomBackSpriteSetup>(Bundles(), std::move(restaurant), AssetSuffix);
}

void RoomBackgroundBundlesDownloader::ResetBackgroundSprite() {
    _cached = nullptr;
    _cachedName.reset();
}

// ---- upgrade pictures

UpgradeSpritesBundlesDownloader::UpgradeSpritesBundlesDownloader() = default;
UpgradeSpritesBundlesDownloader::~UpgradeSpritesBundlesDownloader() = default;

Utils::BundleDownloadManager* UpgradeSpritesBundlesDownloader::Bundles() { return DefaultTrackManager(_bundles); }

engine::Task<std::shared_ptr<UpgradesSpriteSetup>> UpgradeSpritesBundlesDownloader::GetUpgradesSpriteSetupAsync() {
    if (_cached) co_return _cached;
    auto loaded = co_await LoadUpgradesSpriteSetup();
    _cached = loaded;
    co_return loaded;
}

engine::Task<std::shared_ptr<UpgradesSpriteSetup>> UpgradeSpritesBundlesDownloader::LoadUpgradesSpriteSetup() {
    auto* state = Core::State::GameState::Instance();
    auto* progress = state ? state->Get<Core::Controller::ProgressController>() : nullptr;
    const auto upgrades = Core::State::GameState::TryGetManager<Manager::UpgradeManager>(false);
    std::string restaurant = MetaArtRestaurant(progress ? progress->CurrentEpisode() : std::string(),
                                               upgrades ? upgrades->TargetRestaurant() : std::string());
    return LoadRecord<UpgradesSpriteSetup>(Bundles(), std::move(restaurant), AssetSuffix);
}

void UpgradeSpritesBundlesDownloader::ResetUpgradeSpriteSetup() { _cached = nullptr; }

engine::Task<SpritePtr> UpgradeSpritesBundlesDownloader::GetPreviewAsync(std::string upgradeName) {
    co_await GetUpgradesSpriteSetupAsync();
    co_return GetPreview(upgradeName);
}

SpritePtr UpgradeSpritesBundlesDownloader::GetPreview(const std::string& upgradeName) const {
    const auto upgrades = Core::State::GameState::TryGetManager<Manager::UpgradeManager>(false);
    if (!upgrades || !_cached) return nullptr;
    for (const auto& preview : _cached->UpgradePreviews)
        if (preview.Upgrade == upgradeName) return preview.GetSprite(upgrades->GetCurrentUpgradeLevel(upgradeName));
    return nullptr;
}

}  // namespace Dozered::Meta::Upgrades
