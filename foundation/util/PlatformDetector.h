#pragma once

#include "engine/device/RuntimeIdentity.h"

namespace QF::Utils {

// The platform the program presents itself as (a run-time setting of the
// simulated device; Android when no engine runs).
class PlatformDetector {
public:
    static engine::RuntimePlatform GetPlatform();
    static bool IsMobileRuntimePlatform();
    static bool IsDesktopRuntimePlatform();
    static bool IsWebRuntimePlatform() { return false; }
};

}  // namespace QF::Utils
