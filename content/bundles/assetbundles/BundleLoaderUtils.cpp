/*
 * Turns failed downloads into callback arguments and log entries, and supplies the clocks and
 * retry pauses. The functions keep no state; the time readings come from the current engine, so
 * one must exist when they are called.
 */
#include "content/bundles/assetbundles/BundleLoaderUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/bundles/exceptions/BundleExceptions.h"
#include "engine/core/Engine.h"
#include "foundation/logging/Log.h"
#include "foundation/util/ExceptionText.h"

namespace QF::Bundles::AssetBundles {

using Utils::Logger::Log;
using Utils::Logger::LogType;

void BundleLoaderUtils::RunExceptionCallback(const std::exception_ptr& exception, const TagDownloadCallback& act) {
    uint64_t neededMb = 0;
    try {
        // The exception must not be null, since rethrowing a null pointer is undefined. Rethrowing
        // is how its type is found.
        std::rethrow_exception(exception);
    } catch (const Exceptions::CheckDiskSpaceException& diskSpace) {
        // The shift divides by 1,048,576 and rounds down: 5,767,168 bytes give 5, while 300,000
        // bytes give 0, which is raised to 1 so that it differs from the 0 of other failures.
        neededMb = std::max<uint64_t>(1, diskSpace.Result().NeededBytes >> 20);
    } catch (...) {
    }
    const std::string message = Message(exception);
    InvokeSafe([&] { act(message, neededMb); });
}

void BundleLoaderUtils::InvokeSafe(const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        Log::TraceException(std::current_exception(), true);
    }
}

std::string BundleLoaderUtils::Message(const std::exception_ptr& exception) { return Utils::ExceptionText::Message(exception); }

void BundleLoaderUtils::TraceException(const std::exception_ptr& exception, int tag) {
    if (exception) Log::Trace(tag, LogType::Exception, Utils::ExceptionText::FullText(exception));
}

bool BundleLoaderUtils::Approximately(float a, float b) {
    // For 1000 and 1000.0005 the limit is about 0.001, so they match; 1000 and 1000.002 do not.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

double BundleLoaderUtils::GameTime() { return engine::Engine::Current().Time().time; }

double BundleLoaderUtils::RealTime() { return engine::Engine::Current().Time().realtimeSinceStartup; }

double BundleLoaderUtils::UnscaledTime() { return engine::Engine::Current().Time().unscaledTime; }

double BundleLoaderUtils::RetryDelay(int failuresInARow) {
    constexpr double MaxDelaySeconds = 10;
    // A count of 0 or less is treated as the first failure, 1 s. From the fourth on the cap
    // applies: e^3 is about 20.1, cut to 10.
    return std::min(MaxDelaySeconds, std::exp(static_cast<double>(std::max(0, failuresInARow - 1))));
}

bool BundleLoaderUtils::FixedFrameStep() { return engine::Engine::Current().Settings().fixedDeltaTime.has_value(); }

}  // namespace QF::Bundles::AssetBundles
