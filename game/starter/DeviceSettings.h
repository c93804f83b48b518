#pragma once

namespace Dozered::Core::Starter {

// What a starter asks of the device when a scene starts. The desktop window
// reads these; headless runs and tests only look at them.
struct DeviceSettings {
    int vSyncCount = 0;
    int targetFrameRate = -1;
    bool neverSleep = false;
    bool normalBackgroundLoadingPriority = false;
    bool multiTouchEnabled = false;
    // The display's refresh rate as its numerator / denominator ratio.
    unsigned refreshRateNumerator = 60;
    unsigned refreshRateDenominator = 1;

    static DeviceSettings& Current();
};

}  // namespace Dozered::Core::Starter
