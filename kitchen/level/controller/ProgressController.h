#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class ProgressControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.ProgressControllerState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 3; }
    std::string_view TypeFullName() const override { return FullName; }

    // The linear progress as far as the configuration reads it: the levels
    // finished and the restaurant of the current episode.
    int32_t FinishedLevelsCount = 0;
    std::string CurrentEpisode;
    // Lost tries of the current level.
    int32_t LevelTryAttempts = 0;
};

}  // namespace Dozered::Core::Controller::State

class LocalProgressControllerState : public ::Dozered::Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName = "LocalProgressControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

namespace Dozered::Core::Controller {

// Key "progress". The player's progress: restaurants, levels, attempts and prestige rounds.
class ProgressController : public Core::State::BaseStateController<Core::Controller::State::ProgressControllerState,
                                                                   ::LocalProgressControllerState> {
public:
    explicit ProgressController(Core::State::GameState& owner);

    // Finished levels of the linear progress.
    int32_t FinishedLevelsCount() const { return _state->FinishedLevelsCount; }
    // No prestige round runs yet, so the running progress is the linear one.
    bool IsPrestigeRunning() const { return false; }
    int32_t FinishedCurrentTypeLevelsCount() const { return FinishedLevelsCount(); }
    int32_t LevelTryAttempts() const { return _state->LevelTryAttempts; }
    // The restaurant name of the current episode.
    const std::string& CurrentEpisode() const { return _state->CurrentEpisode; }
    // Moves the progress into the episode of that restaurant; the A/B tests that
    // wait for a new episode may start then.
    void OpenEpisode(const std::string& restaurantName);
};

}  // namespace Dozered::Core::Controller
