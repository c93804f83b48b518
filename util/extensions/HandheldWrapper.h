#pragma once

namespace Dozered::Utils {

// The device's vibration motor. The desktop has none, so a vibration is silent.
class HandheldWrapper {
public:
    static constexpr bool Available = true;
    // One short vibration.
    static void Vibrate();
};

}  // namespace Dozered::Utils
