/*
 * Decides when the settings button may show its dot and records the player's Facebook steps.
 * CanShowDotIcon reads the controller's state, while the setters change that state first and call
 * Save afterwards, so that the save includes the change.
 */
#include "config/controller/SettingsWindowController.h"

#include "config/controller/DefsController.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"

namespace Dozered::Core::Controller {

SettingsWindowController::SettingsWindowController(Core::State::GameState& owner) : BaseStateController(owner) {}

bool SettingsWindowController::CanShowDotIcon() const {
    if (_state->IsFacebookVisited) return false;
    // Never shown: any time-out has passed (and the difference to the minimum would overflow).
    if (_state->SettingsButtonDotIconShown == SettingsWindowState::MinDateTime) return true;
    const auto elapsed = Owner().TimeController().InterpolatedTime() - _state->SettingsButtonDotIconShown;
    const auto info = Owner().DefsController().SettingsWindowInfo();
    // Without the window's definitions the time-out is zero, so the dot may show again at once.
    // With a time-out of two hours and a dot shown at 10:00, the answer is false until 12:00 and
    // true from then on.
    return elapsed >= (info ? info->FacebookTimeout : QF::Utils::TimeDelta::Zero).Span();
}

void SettingsWindowController::SetFacebookVisited() {
    _state->IsFacebookVisited = true;
    Owner().Save(true);
}

void SettingsWindowController::SetFacebookVisitRewardCollected() {
    _state->IsFacebookVisitRewardCollected = true;
    Owner().Save(true);
}

void SettingsWindowController::SetSettingsButtonDotIconLastShownTime() {
    _state->SettingsButtonDotIconShown = Owner().TimeController().InterpolatedTime();
    Owner().Save(true);
}

}  // namespace Dozered::Core::Controller
