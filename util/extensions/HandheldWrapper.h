#pragma once

#include <functional>

namespace Dozered::Utils {

// The device's vibration motor. The desktop has none, so a vibration reaches
// whatever was installed (tests, a device layer) and is otherwise silent.
class HandheldWrapper {
public:
    static constexpr bool Available = true;
    // One short vibration.
    static void Vibrate();
    // What a vibration does; an empty function restores the silent default.
    static void SetVibrator(std::function<void()> vibrator);
};

}  // namespace Dozered::Utils
