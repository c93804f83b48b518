/*
 * Fetches the device's advertising id and hands it over only when both the platform's flag and the
 * player's consent allow it. The front resolver picks its platform implementation once, at
 * construction, and wraps the caller's callback so that the id is remembered before it is passed
 * on. On Android the answer comes before the call returns, on iOS through a lambda given to the
 * platform. A failure or a refusal ends without calling the callback, so a caller must not wait
 * for an answer.
 */
#include "analytics/platform/AdvertisingIdResolver.h"

#include <exception>

#include "foundation/util/PlatformDetector.h"
#include "platform/device/AdvertisingIdPlatform.h"

namespace QF::Analytics::AdvertisingId {

using platform::device::AdvertisingIdPlatform;
using QF::Utils::Logger::LogType;

namespace {

// The function is asked afresh at each check, so a changed consent counts from the next detection
// without rebuilding the resolver.
bool TrackingAllowed(const AdvertisingIdResolverSettings& settings) {
    return settings.IsTrackingEnabled && settings.IsTrackingEnabled();
}

void LogLine(const AdvertisingIdResolverSettings& settings, LogType type, std::string_view message) {
    if (settings.LogCallback) settings.LogCallback(type, message);
}

void LogFormat(const AdvertisingIdResolverSettings& settings, LogType type, std::string_view format,
               const std::vector<QF::Utils::FormatArg>& args) {
    if (settings.LogFormatCallback) settings.LogFormatCallback(type, format, args);
}

}  // namespace

AndroidAdvertisingIdResolver::AndroidAdvertisingIdResolver(AdvertisingIdResolverSettings settings)
    : _settings(std::move(settings)) {}

void AndroidAdvertisingIdResolver::DetectAdvertisingId(AdvertisingIdCallback callback) {
    platform::device::AndroidAdvertisingIdInfo info;
    try {
        // Only the platform call sits inside the try block; an exception thrown by the caller's
        // callback further down leaves this method instead of being reported as a detection
        // failure.
        info = AdvertisingIdPlatform::Instance().GetAdvertisingIdInfo();
    } catch (const std::exception& e) {
        const std::string text = e.what();
        if (IsSkipped(text)) {
            LogFormat(_settings, LogType::Warning, "AndroidAdvertisingIdResolver.DetectAdvertisingId: skip exception: {0}",
                      {text});
        } else if (_settings.LogExceptionCallback) {
            // Passing the current exception keeps its real type, which a copy made from the base
            // reference would lose.
            _settings.LogExceptionCallback(std::current_exception());
        }
        return;
    } catch (...) {
        // Not a std::exception: no text to match, so it is a fault worth a report.
        if (_settings.LogExceptionCallback) _settings.LogExceptionCallback(std::current_exception());
        return;
    }
    // A player who limited ad tracking, or did not allow tracking, gives no id.
    if (info.IsLimitAdTrackingEnabled || !TrackingAllowed(_settings)) {
        LogLine(_settings, LogType::Log, "AndroidAdvertisingIdResolver.DetectAdvertisingId: tracking is disabled");
        return;
    }
    if (callback) callback(info.Id);
}

bool AndroidAdvertisingIdResolver::IsSkipped(const std::string& text) const {
    // A case-sensitive substring search, so a wrapped text such as "java:
    // GooglePlayServicesNotAvailableException: 9" still matches its short entry.
    for (const auto& skip : _skipExceptions)
        if (text.find(skip) != std::string::npos) return true;
    return false;
}

IOSAdvertisingIdResolver::IOSAdvertisingIdResolver(AdvertisingIdResolverSettings settings)
    : _settings(std::move(settings)) {}

void IOSAdvertisingIdResolver::DetectAdvertisingId(AdvertisingIdCallback callback) {
    // The lambda owns copies of the settings and the callback and does not capture this, so an
    // answer may arrive after the resolver is destroyed. Consent is checked when the answer comes,
    // not when the request is made.
    AdvertisingIdPlatform::Instance().RequestAdvertisingIdentifier(
        [settings = _settings, callback = std::move(callback)](const platform::device::IosAdvertisingIdAnswer& answer) {
            const std::vector<QF::Utils::FormatArg> args{answer.AdvertisingId, answer.TrackingEnabled, answer.Error};
            constexpr std::string_view line =
                "IOSAdvertisingIdResolver.DetectAdvertisingId: advertisingId: '{0}', trackingEnabled: {1}, error: '{2}'";
            // An error outranks the other fields: an answer that carries both an id and an error
            // is logged and goes no further.
            if (!answer.Error.empty()) {
                LogFormat(settings, LogType::Error, line, args);
                return;
            }
            // Both the platform's own flag and the player's consent must allow it.
            if (answer.TrackingEnabled && TrackingAllowed(settings)) {
                LogFormat(settings, LogType::Log, line, args);
                if (callback) callback(answer.AdvertisingId);
                return;
            }
            LogLine(settings, LogType::Log, "IOSAdvertisingIdResolver.DetectAdvertisingId: tracking is disabled");
        });
}

AdvertisingIdResolver::AdvertisingIdResolver(AdvertisingIdResolverSettings settings) {
    switch (QF::Utils::PlatformDetector::GetPlatform()) {
        case engine::RuntimePlatform::IPhonePlayer:
            _resolver = std::make_unique<IOSAdvertisingIdResolver>(std::move(settings));
            break;
        case engine::RuntimePlatform::Android:
            _resolver = std::make_unique<AndroidAdvertisingIdResolver>(std::move(settings));
            break;
        case engine::RuntimePlatform::Desktop:
            break;
    }
}

void AdvertisingIdResolver::DetectAdvertisingId(AdvertisingIdCallback callback) {
    if (!_resolver) return;
    // The pointer to the remembered id is captured by value, which keeps the storage alive for a
    // late answer. Storing before calling lets the callback already read the new id from
    // LastDetectedAdvertisingId; a refused detection leaves the previous one in place.
    _resolver->DetectAdvertisingId([last = _lastDetectedAdvertisingId, callback = std::move(callback)](
                                       const std::string& id) {
        *last = id;
        if (callback) callback(id);
    });
}

}  // namespace QF::Analytics::AdvertisingId
