#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/common/SceneName.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "foundation/engine/MemoryManager.h"

namespace Dozered::Manager {

// The waits of the priority event-bundle download, in seconds.
struct BackgroundLoadingInfo {
    float StartDownloadTimeout = 0;
    float SecondTimeout = 0;
    float FinalTimeout = 0;
};

// What a scene change asks of the game's other parts (windows, economy,
// progress, sound, sign-in, configuration, ...). Every operation has a neutral
// default, so a part that is not there yet costs nothing and tests replace only
// what they watch.
class ILoadingCollaborators {
public:
    using Action = std::function<void()>;
    virtual ~ILoadingCollaborators() = default;

    // Window system.
    virtual void PrepareForSceneLoading() {}
    virtual void SetScreenBlock(bool /*on*/) {}
    virtual void ShowNoDiskSpaceErrorWindow(Action /*onHide*/) {}
    virtual void ShowNoInternetConnectionErrorWindow(Action /*onHide*/) {}
    // The window opener itself goes to the start scene when it is hidden.
    virtual void TryShowLoadingErrorWindow(const std::string& /*text*/) {}
    virtual bool NeedShowForceUpdateWindow() { return false; }
    virtual void ShowForceUpdateWindow(Action /*onClose*/) {}

    // Progress, economy, shop, level flow.
    virtual std::string CurrentEpisode() { return {}; }
    virtual bool IsPrestigeRunning() { return false; }
    virtual bool IsAllEpisodesCompleted() { return false; }
    virtual bool IsOnLastLevelOfEpisode() { return false; }
    virtual std::optional<std::string> GetNextEpisodeName(const std::string& /*episode*/) { return std::nullopt; }
    // One life back, capped at the maximum, not a purchase, price 0, no reason.
    virtual void GiveBackLife() {}
    virtual void TryShowNewRegularSalesOnMeta() {}
    virtual void ProcessAllActivePreLevelBoosters() {}

    // The bundle configuration.
    virtual std::string GetTagForBundle(const std::string& /*bundle*/) { return {}; }
    virtual std::vector<std::string> GetBundlesForTag(const std::string& /*tag*/) { return {}; }
    virtual std::vector<std::string> GetEmbeddedBundles() { return {}; }
    virtual std::string PrestigeWindowsBundle() { return "common_prestige_windows"; }

    // Game state, save and cloud.
    virtual void SaveIfNeeded() {}  // runs on a worker thread
    virtual void ApplyDelayedSaveResult() {}
    virtual bool SavedWithoutUpload() { return false; }
    virtual bool IsStateUploadAllowed() { return false; }
    virtual void UploadState() {}
    virtual void TryRefreshControllerConfigs() {}
    virtual void TrySafeClearMemory() {
        if (auto* memory = QF::Utils::MemoryManager::SafeInstance()) memory->TrySafeClearMemory(true);
    }
    virtual engine::Task<> RunSilentLoginFlow(engine::CancellationToken /*token*/) { co_return; }
    virtual void UpdateCompensations() {}

    // Configuration.
    virtual std::chrono::duration<double> GetConfigLoadingWaitTimeout() { return std::chrono::seconds(0); }
    virtual engine::Task<> DownloadNewestConfigs() { co_return; }
    virtual BackgroundLoadingInfo GetBackgroundLoadingInfo() { return {}; }
    virtual bool HasUserCode() { return true; }

    // Scene preparations of the other parts.
    virtual void ResetUpgradeSpriteSetup() {}
    virtual void ResetBackgroundSprite() {}
    virtual engine::Task<> LoadBackground(const std::string& /*episode*/) { co_return; }
    virtual void TryCreateAdvertisementProvider() {}
    virtual void ClearVisitorCache() {}
    virtual void ClearTemplatesCache() {}
    virtual engine::Task<> SoundOnSceneLoad(const Core::Common::SceneName& /*target*/) { co_return; }
    virtual engine::Task<> LoadAndPlaySceneMusic(const Core::Common::SceneName& /*target*/,
                                                 engine::CancellationToken /*token*/) {
        co_return;
    }
    virtual engine::Task<> AvatarsOnSceneLoad(const Core::Common::SceneName& /*target*/) { co_return; }
    virtual engine::Task<> LoadTutorials(const Core::Common::SceneName& /*target*/) { co_return; }
    virtual engine::Task<> ArcheologyOnSceneLoad(const Core::Common::SceneName& /*target*/) { co_return; }
    virtual bool HasFocus() { return true; }
    virtual engine::Task<> CacheTemplatesForKitchen(const std::string& /*restaurant*/) { co_return; }
    virtual engine::Task<> CacheVisitors(const std::string& /*restaurant*/) { co_return; }

    // Analytics and crash reports.
    virtual void DownloadEvent(bool /*finished*/, const std::string& /*episode*/, bool /*isMeta*/) {}
    virtual void SetCrashReportScene(const std::string& /*scene*/) {}
};

}  // namespace Dozered::Manager
