#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/controller/BaseState.h"

namespace Dozered::Core::Controller::State {

// The game clock's saved record.
class TimeControllerState : public BaseState {
public:
    using DateTime = std::chrono::system_clock::time_point;
    // The smallest time point stands for "never" / "not known".
    static constexpr DateTime MinDateTime = DateTime::min();
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.TimeControllerState";

    int32_t TimeCheatOffset = 0;  // seconds added to the clock (debug builds)
    DateTime LastTime = MinDateTime;  // the clock's value, advanced every frame
    DateTime LastLoginTime = MinDateTime;  // the loaded LastTime plus the offset

    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

void to_json(nlohmann::ordered_json& json, const TimeControllerState& state);
void from_json(const nlohmann::ordered_json& json, TimeControllerState& state);

}  // namespace Dozered::Core::Controller::State
