#pragma once

#include <cstdint>
#include <string>

#include "core/events/EventTypes.h"

// Payloads of the meta screens and upgrades.
namespace Dozered::Events {

// Declared for camera subscribers; nothing fires it.
struct ScrollMoveTo {
    float X = 0;
    float Y = 0;
    bool Force = false;
};

// Declared for camera subscribers; nothing fires it.
struct ScrollStop {};

struct UpgradePurchased {
    std::string EpisodeName;
    const Core::Config::UpgradeInfo* UpgradeInfo = nullptr;
    int32_t UpgradeLevel = 0;
    int32_t Cost = 0;
};

struct UpgradeReset {};

// The upgrades panel was shown; the panel itself gives no source.
struct UpgradesPanelShown {
    std::string Source;
};

}  // namespace Dozered::Events
