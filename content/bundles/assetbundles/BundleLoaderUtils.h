#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <sstream>
#include <string>

#include "content/bundles/IBundlesLoader.h"

namespace QF::Bundles::AssetBundles {

// Small pieces the bundle loaders share.
class BundleLoaderUtils {
public:
    // The callback end of a failed download: a disk-space failure reports its
    // message and the needed megabytes (at least 1), any other its message and 0.
    static void RunExceptionCallback(const std::exception_ptr& exception, const TagDownloadCallback& act);
    // Calls a caller's callback once; what it throws is logged, never passed on.
    static void InvokeSafe(const std::function<void()>& call);
    static std::string Message(const std::exception_ptr& exception);
    // Logs the exception with its full text under a log tag.
    static void TraceException(const std::exception_ptr& exception, int tag);
    // Equal when the two differ by less than a millionth of the larger magnitude
    // (the floor of a few of the smallest floats only makes two zeros equal).
    static bool Approximately(float a, float b);
    // Seconds of scaled game time since the engine started.
    static double GameTime();
    // A download stands still by the game's clock; at a fixed frame step, which
    // runs frames faster than the clock, it must also stand still by the real
    // clock (the network's), so that a busy machine is no stall.
    static double RealTime();
    static bool FixedFrameStep();
    // Seconds of unscaled frame time since the engine started. The pauses
    // between failed tries run by it: a paused game clock does not hold them,
    // and at a fixed frame step they pass frame by frame.
    static double UnscaledTime();
    // The pause after the n-th failed try in a row (n from 1): e^(n-1) seconds,
    // as the retry runner grows its waits (1, 2.7, 7.4 s), and never more than
    // 10 s, the periodic downloads' wait without internet: a player who asks
    // again once the server is back waits no longer than that.
    static double RetryDelay(int failuresInARow);

    // The text of a tag for messages.
    template <typename TTag>
    static std::string TagText(const TTag& tag) {
        if constexpr (std::convertible_to<const TTag&, std::string>) {
            return std::string(tag);
        } else if constexpr (requires { { tag.ToString() } -> std::convertible_to<std::string>; }) {
            return tag.ToString();
        } else {
            std::ostringstream text;
            text << tag;
            return text.str();
        }
    }
};

}  // namespace QF::Bundles::AssetBundles
