#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "core/state/BaseStateController.h"
#include "util/extensions/HandheldWrapper.h"

namespace Dozered::Core::Controller::State {

class VibrationControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.VibrationControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    bool Enabled = true;
};

void to_json(nlohmann::ordered_json& json, const VibrationControllerState& state);
void from_json(const nlohmann::ordered_json& json, VibrationControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "vibration". The vibration switch, kept on this device only.
class VibrationController : public Core::State::BaseStateController<Core::Controller::State::BaseState,
                                                                    Core::Controller::State::VibrationControllerState> {
public:
    explicit VibrationController(Core::State::GameState& owner);

    bool Enabled() const { return _localState->Enabled; }
    // Each write announces the switch and saves the device's document, even
    // when the value is unchanged.
    void SetEnabled(bool enabled);
    // One short vibration while the switch is on.
    void Vibrate() const;
    // What a vibration does: the device's motor (HandheldWrapper) unless its
    // owner gives another; an empty function vibrates nothing.
    void SetVibrator(std::function<void()> vibrator) { _vibrator = std::move(vibrator); }

private:
    std::function<void()> _vibrator = &Utils::HandheldWrapper::Vibrate;
};

}  // namespace Dozered::Core::Controller
