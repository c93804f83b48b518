#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

class SettingsWindowState : public Core::Controller::State::BaseState {
public:
    using DateTime = std::chrono::system_clock::time_point;
    static constexpr DateTime MinDateTime = DateTime::min();  // "never shown"
    static constexpr std::string_view FullName = "Dozered.Core.Controller.SettingsWindowState";

    bool IsFacebookVisited = false;
    bool IsFacebookVisitRewardCollected = false;
    // When the player last opened the settings window through the button with the dot.
    DateTime SettingsButtonDotIconShown = MinDateTime;

    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

// The visit, the reward and the dot's time are kept from start to start; an
// older save without them reads as a new state.
void to_json(nlohmann::ordered_json& json, const SettingsWindowState& state);
void from_json(const nlohmann::ordered_json& json, SettingsWindowState& state);

}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller {

// Key "settings_window". The settings window's invitation to the game's social
// page: whether the page was visited, whether its reward was shown, and when
// the attention dot on the settings button was last shown (game clock).
class SettingsWindowController
    : public Core::State::BaseStateController<SettingsWindowState, Core::Controller::State::BaseState> {
public:
    explicit SettingsWindowController(Core::State::GameState& owner);

    bool IsFacebookPageVisited() const { return _state->IsFacebookVisited; }
    bool IsFacebookVisitRewardCollected() const { return _state->IsFacebookVisitRewardCollected; }
    // The configured time-out has passed since the dot was last shown, and the
    // page was never visited.
    bool CanShowDotIcon() const;

    // Each change reaches the disk at once.
    void SetFacebookVisited();
    void SetFacebookVisitRewardCollected();
    void SetSettingsButtonDotIconLastShownTime();

    // Queues the page visit's soft-currency reward ("facebook_award") on the General track.
    void ProduceSoftReward();
    // After a visit, once: the reward window of the General track (not awaited), then
    // the reward marked collected.
    void TryShowFacebookReward();
};

}  // namespace Dozered::Core::Controller
