#pragma once

#include <memory>
#include <optional>
#include <string>

#include "content/background/IBackgroundLoadingGame.h"
#include "content/loading/ILoadingCollaborators.h"

namespace Dozered::Context {

// What a scene change asks of the parts of the game that exist: the window
// manager, the game state's save, the configuration facade and the sound. The rest keep
// their neutral answers until their parts are in place.
class GameLoadingCollaborators final : public Manager::ILoadingCollaborators {
public:
    void PrepareForSceneLoading() override;
    void SetScreenBlock(bool on) override;
    void ShowNoDiskSpaceErrorWindow(Action onHide) override;
    void ShowNoInternetConnectionErrorWindow(Action onHide) override;
    void TryShowLoadingErrorWindow(const std::string& text) override;

    void SetCrashReportScene(const std::string& scene) override;
    void SaveIfNeeded() override;
    void ApplyDelayedSaveResult() override;
    bool SavedWithoutUpload() override;
    void TryRefreshControllerConfigs() override;
    // The cloud side: upload, background re-login, compensations.
    bool IsStateUploadAllowed() override;
    void UploadState() override;
    engine::Task<> RunSilentLoginFlow(engine::CancellationToken token) override;
    void UpdateCompensations() override;
    void ProcessAllActivePreLevelBoosters() override;
    void GiveBackLife() override;
    void TryShowNewRegularSalesOnMeta() override;

    engine::Task<> DownloadNewestConfigs() override;

    // Sound: the scene's first music bundle, then its music.
    engine::Task<> SoundOnSceneLoad(const Core::Common::SceneName& target) override;
    // The last kitchen's visitors and templates: the next kitchen caches its own.
    void ClearVisitorCache() override;
    void ClearTemplatesCache() override;
    engine::Task<> CacheTemplatesForKitchen(const std::string& restaurant) override;
    engine::Task<> CacheVisitors(const std::string& restaurant) override;
    void ResetUpgradeSpriteSetup() override;
    void ResetBackgroundSprite() override;
    engine::Task<> LoadBackground(const std::string& episode) override;
    engine::Task<> LoadAndPlaySceneMusic(const Core::Common::SceneName& target, engine::CancellationToken token) override;
    std::chrono::duration<double> GetConfigLoadingWaitTimeout() override;
    // The tutorials' step settings and overlay for the scene.
    engine::Task<> AvatarsOnSceneLoad(const Core::Common::SceneName& target) override;
    engine::Task<> LoadTutorials(const Core::Common::SceneName& target) override;
    engine::Task<> ArcheologyOnSceneLoad(const Core::Common::SceneName& target) override;

    bool NeedShowForceUpdateWindow() override;
    void ShowForceUpdateWindow(Action onClose) override;
    bool IsOnLastLevelOfEpisode() override;
    std::optional<std::string> GetNextEpisodeName(const std::string& episode) override;
    bool HasUserCode() override;
    void TryCreateAdvertisementProvider() override;
    void DownloadEvent(bool finished, const std::string& episode, bool isMeta) override;
    // The three waits for the event art needed soon, from the defaults.
    Manager::BackgroundLoadingInfo GetBackgroundLoadingInfo() override;
};

// What the background loader reads of the running game: the art of the sales,
// the cascade event and the tournament, the player's progress through the
// restaurants and their kitchen music.
class GameBackgroundLoading final : public Manager::GameStateBackgroundLoadingGame {
public:
    std::shared_ptr<Manager::IBundlesSource> SalesSource() override;
    std::shared_ptr<Manager::IBundlesSource> CascadeEventSource() override;
    std::shared_ptr<Manager::IBundlesSource> TournamentSource() override;
    std::optional<std::string> GetRestaurantMusicBundleName(const std::string& restaurant) override;
    int32_t TotalCompletedLevelsCount() override;
    std::vector<std::string> RestaurantsList() override;
    std::string CurrentEpisode() override;
};

}  // namespace Dozered::Context
