#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/common/SceneName.h"
#include "core/events/LevelEvents.h"

namespace Dozered::Manager {

// The options of one scene change; the service keeps the last one for the scene's code.
struct CustomLoadingData {
    bool IsStartedFromReplayWindow = false;
    Events::RandomBoosterUsage RandomBoosterUsage = Events::RandomBoosterUsage::Unknown;
    bool IsPrestigeRequested = false;
    // Run after all content is ready, before the music is awaited.
    std::function<void()> OnAfterAllContentDownloadedAction;
    // The episode whose meta content is loaded; none means the current one.
    std::optional<std::string> CurrentEpisode;
    bool NeedShowNoInternetWindow = false;
};

struct LoadingRequestInfo {
    Core::Common::SceneName TargetSceneToLoad;
    bool IsPrestigeRequested = false;
};

}  // namespace Dozered::Manager
