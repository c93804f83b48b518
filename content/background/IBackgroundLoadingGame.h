#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/model/DefsConfig.h"
#include "content/background/IBundlesSource.h"

namespace Dozered::Manager {

// What the background loader reads of the game on every use: the three event
// sources, the player's progress, the kitchen music and the background-loading
// configuration.
class IBackgroundLoadingGame {
public:
    virtual ~IBackgroundLoadingGame() = default;

    // nullptr where the feature is not there. Shared: a run that started on a
    // source keeps it, and its provider, until the run ends, even when the game
    // state is rebuilt meanwhile.
    virtual std::shared_ptr<IBundlesSource> SalesSource() = 0;
    virtual std::shared_ptr<IBundlesSource> CascadeEventSource() = 0;
    virtual std::shared_ptr<IBundlesSource> TournamentSource() = 0;
    // Finished levels of the linear progress.
    virtual int32_t TotalCompletedLevelsCount() = 0;
    virtual std::vector<std::string> RestaurantsList() = 0;
    virtual std::string CurrentEpisode() = 0;
    virtual std::optional<std::string> GetRestaurantMusicBundleName(const std::string& restaurant) = 0;
    // nullptr when the configuration has none: every value counts as zero.
    virtual std::shared_ptr<Core::Config::BackgroundLoadingInfo> BackgroundLoadingInfo() = 0;
    // The build's remote-bundles switch.
    virtual bool EnableRemoteBundles() = 0;
};

// The game as the game state holds it today: the newest defs configuration, the
// build's switch; the event sources, progress and music of the
// subsystems that own them answer as absent until those subsystems provide them.
class GameStateBackgroundLoadingGame : public IBackgroundLoadingGame {
public:
    std::shared_ptr<IBundlesSource> SalesSource() override { return nullptr; }
    std::shared_ptr<IBundlesSource> CascadeEventSource() override { return nullptr; }
    std::shared_ptr<IBundlesSource> TournamentSource() override { return nullptr; }
    int32_t TotalCompletedLevelsCount() override { return 0; }
    std::vector<std::string> RestaurantsList() override { return {}; }
    std::string CurrentEpisode() override { return {}; }
    std::optional<std::string> GetRestaurantMusicBundleName(const std::string&) override { return std::nullopt; }
    std::shared_ptr<Core::Config::BackgroundLoadingInfo> BackgroundLoadingInfo() override;
    bool EnableRemoteBundles() override;
};

}  // namespace Dozered::Manager
