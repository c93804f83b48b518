#pragma once

#include <cstdint>

#include "foundation/util/TimeDelta.h"

namespace Dozered::Configs {

// The settings window's invitation to the game's social page ("settings_window"
// of the windows configuration).
struct SettingsWindowInfo {
    int32_t FacebookStartLevel = 0;         // "facebook_start_level"
    int32_t FacebookAward = 0;              // "facebook_award", soft currency
    QF::Utils::TimeDelta FacebookTimeout;   // "facebook_timeout"
};

}  // namespace Dozered::Configs
