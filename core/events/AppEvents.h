#pragma once

#include <cstdint>
#include <string>

#include "core/events/EventTypes.h"

// Payloads of the application core and the A/B tests.
namespace Dozered::Events {

enum class VersionChangeReason : int32_t {
    Unknown = -1,
    NewVersion = 0,
    NewRelease = 1,
    NewHotfix = 2,
    NewBuild = 3,
    FirstSession = 4,
    Downgrade = 5,
};

struct AppFocusChanged {
    bool Focus = false;
};

// Declared for debug subscribers; nothing fires it.
struct BeforeSnapshot {};

struct ConfigVersionUpdated {
    std::string NewVersion;
};

// Declared only; nothing fires it.
struct GameVersionChanged {
    // Compares the dot-separated integers position by position; parts that
    // are no integers, or a current version with fewer parts, give Unknown
    // at the first position they are met.
    GameVersionChanged(std::string lastVersion, std::string currentVersion);

    std::string LastVersion;
    std::string CurrentVersion;
    VersionChangeReason ChangeReason = VersionChangeReason::Unknown;
};

struct InternetConnectionStatusChanged {
    bool InternetAvailable = false;
};

// The loading scene's starter opened the loading screen; it is the sender.
struct LoadingOpen {
    engine::Component* Starter = nullptr;
};

struct AbTestChangedVariant {
    std::string Variant;
};

struct AbTestRemoved {
    std::string TestName;
    std::string TestGroup;
    std::string Reason;
};

struct AbTestStarted {
    std::string TestName;
    std::string TestGroup;
    std::string Reason;
};

}  // namespace Dozered::Events
