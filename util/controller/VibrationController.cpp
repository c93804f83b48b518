/*
 * Keeps the vibration switch in the device's local state and passes vibration requests to a
 * callback while the switch is on.
 */
#include "util/controller/VibrationController.h"

#include <nlohmann/json.hpp>

#include "core/controller/StateJson.h"
#include "core/events/SettingsEvents.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Core::Controller {

namespace State {

void to_json(nlohmann::ordered_json& json, const VibrationControllerState& state) {
    to_json(json, static_cast<const BaseState&>(state));
    json["Enabled"] = state.Enabled;
}

void from_json(const nlohmann::ordered_json& json, VibrationControllerState& state) {
    from_json(json, static_cast<BaseState&>(state));
    // Documents without the member read as enabled.
    state.Enabled = StateJson::ReadBool(json, "Enabled").value_or(true);
}

}  // namespace State

VibrationController::VibrationController(Core::State::GameState& owner) : BaseStateController(owner) {}

// The new value is in place before listeners hear of it, and the local save follows them. An
// unchanged value is announced and saved too.
void VibrationController::SetEnabled(bool enabled) {
    _localState->Enabled = enabled;
    QF::Events::EventManager::Fire(Events::SettingsVibrationChanged{enabled});
    Owner().SaveLocalOnly();
}

void VibrationController::Vibrate() const {
    // The callback may be unset; the request is then dropped silently.
    if (Enabled() && _vibrator) _vibrator();
}

}  // namespace Dozered::Core::Controller
