#pragma once

namespace QF::Utils {

class ApplicationUtils {
public:
    // Whether the engine runs (is playing); `fallback` when that can't be
    // asked from this thread.
    static bool IsPlaying(bool fallback);
};

}  // namespace QF::Utils
