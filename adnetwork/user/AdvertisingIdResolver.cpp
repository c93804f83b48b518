/*
 * Finds the advertising id for the running device and hands it to a callback, along with whether
 * tracking is limited. AdvertisingIdResolver picks one native resolver in its constructor and
 * passes each detection to it; with none picked, it answers with the empty text itself. The native
 * resolvers wrap the callback with Once and deliver through Answer, so a failed lookup is logged
 * and becomes an empty answer. The iOS answer arrives through a platform callback, while the other
 * resolvers answer before DetectAdvertisingId returns. The limited flag sits in memory shared with
 * pending answers and is written before the caller's callback runs.
 */
#include "adnetwork/user/AdvertisingIdResolver.h"

#include <exception>

#include "engine/core/Engine.h"
#include "foundation/util/ExceptionText.h"
#include "foundation/util/PlatformDetector.h"
#include "platform/device/AdvertisingIdPlatform.h"

namespace Quillfern::VelloranAdNetwork::Internal::Native {

using AdCommon::LogType;
using platform::device::AdvertisingIdPlatform;

namespace {

// Lets only the first answer through, so a callback that throws inside a
// resolver's guarded region is not called a second time with the empty text.
AdvertisingIdAnswerCallback Once(AdvertisingIdAnswerCallback callback) {
    // The flag lives on the heap because copying a std::function copies its target: each copy of
    // the returned callback, such as the one the iOS request captures, must see the same flag.
    auto called = std::make_shared<bool>(false);
    return [callback = std::move(callback), called](const AdvertisingIdAnswer& answer) {
        // The flag is set before the call, so a callback that throws, or that causes another
        // answer from within, already counts as answered.
        if (*called) return;
        *called = true;
        // An unset callback is tolerated and simply uses up the answer.
        if (callback) callback(answer);
    };
}

// Calls back, keeping a throwing callback from reaching the platform's caller.
void Answer(const AdCommon::AdCommonSettings& log, const AdvertisingIdAnswerCallback& callback,
            AdvertisingIdAnswer answer) {
    // The catch-all also takes exceptions not derived from std::exception, since the callback is
    // the host's code and may throw anything.
    try {
        callback(answer);
    } catch (...) {
        log.LogException(std::current_exception());
    }
}

// Without a running engine the text is empty. It is used only in the iOS log line and never as a
// substitute for the advertising id.
std::string DeviceUniqueIdentifier() {
    auto* engine = engine::Engine::TryCurrent();
    return engine ? engine->Device().UniqueIdentifier() : std::string();
}

}  // namespace

CustomAdvertisingIdResolver::CustomAdvertisingIdResolver(
    std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings, UserIdCallback userIdCallback)
    : _commonSettings(std::move(commonSettings)), _userIdCallback(std::move(userIdCallback)) {
    _commonSettings->Log(LogType::Log, "Quillfern.CustomAdvertisingIdResolver: created");
}

// Answers before it returns, with TrackingLimited false on each path: the text comes from the host
// and no platform setting is consulted.
void CustomAdvertisingIdResolver::DetectAdvertisingId(AdvertisingIdAnswerCallback callback) {
    const auto& log = *_commonSettings;
    auto once = Once(std::move(callback));
    log.Log(LogType::Log, "Quillfern.CustomAdvertisingIdResolver.DetectAdvertisingId: called");
    std::string userId;
    try {
        // The host is asked afresh on each detection, so a changed user id shows up with the next
        // call. An unset callback gives the empty text.
        userId = _userIdCallback ? _userIdCallback() : std::string();
    } catch (...) {
        log.LogException(std::current_exception());
        // An empty Id with TrackingLimited false stands for a failure, which keeps it apart from a
        // refused or limited id, where the flag is true.
        Answer(log, once, {});
        return;
    }
    log.LogFormat(LogType::Log, "Quillfern.CustomAdvertisingIdResolver.DetectAdvertisingId: found UserId '{0}'",
                  {userId});
    Answer(log, once, {userId, false});
    log.Log(LogType::Log, "Quillfern.CustomAdvertisingIdResolver.DetectAdvertisingId: finished");
}

IOSAdvertisingIdResolver::IOSAdvertisingIdResolver(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                                   std::shared_ptr<const AdNetworkSettings> networkSettings)
    : _commonSettings(std::move(commonSettings)), _networkSettings(std::move(networkSettings)) {
    _commonSettings->Log(LogType::Log, "Quillfern.IOSAdvertisingIdResolver: created");
}

// Only starts the request. The lambda below settles the answer in a fixed order: the platform's
// error first, then the host's tracking decision, and only then the id.
void IOSAdvertisingIdResolver::DetectAdvertisingId(AdvertisingIdAnswerCallback callback) {
    auto once = Once(std::move(callback));
    _commonSettings->LogFormat(LogType::Log,
                               "Quillfern.IOSAdvertisingIdResolver.DetectAdvertisingId: called, deviceUniqueIdentifier = {0}",
                               {DeviceUniqueIdentifier()});
    try {
        // The lambda holds the two settings objects by shared pointer and does not capture this,
        // so a late answer can be handled even after the resolver has been destroyed.
        AdvertisingIdPlatform::Instance().RequestAdvertisingIdentifier(
            [common = _commonSettings, network = _networkSettings,
             once](const platform::device::IosAdvertisingIdAnswer& answer) {
                const auto& log = *common;
                const AdCommon::FormatArgs fields{answer.AdvertisingId, answer.TrackingEnabled, answer.Error};
                constexpr const char* line =
                    "Quillfern.IOSAdvertisingIdResolver.DetectAdvertisingId: advertisingId = '{0}', trackingEnabled = "
                    "{1}, error = '{2}'";
                // An error ends the detection before the host is asked about tracking, so the
                // answer is a plain failure and does not count as limited tracking.
                if (!answer.Error.empty()) {
                    log.LogFormat(LogType::Error, line, fields);
                    Answer(log, once, {});
                    return;
                }
                std::optional<bool> enabled;
                try {
                    // An unset result means no decision yet. A callback that throws leaves the
                    // value unset as well, so an error in the host's code withholds the id and
                    // does not release it.
                    enabled = network->IsAdvertisingTrackingEnabledCallback()();
                } catch (...) {
                    log.LogException(std::current_exception());
                }
                if (!enabled) {
                    // The tracking dialog was not answered yet: no id may be used, but the
                    // caller still gets its answer rather than waiting for ever.
                    log.Log(LogType::Log,
                            "Quillfern.IOSAdvertisingIdResolver.DetectAdvertisingId: wait for ad tracking dialog result");
                    Answer(log, once, {"", true});
                    return;
                }
                // The host's decision alone counts here; answer.TrackingEnabled is logged but not
                // consulted. With the id "abc" and TrackingEnabled true, a decision of false still
                // gives an empty Id with TrackingLimited true.
                if (*enabled) {
                    log.LogFormat(LogType::Log, line, fields);
                    Answer(log, once, {answer.AdvertisingId, false});
                    return;
                }
                log.Log(LogType::Log, "Quillfern.IOSAdvertisingIdResolver.DetectAdvertisingId: tracking is disabled");
                Answer(log, once, {"", true});
            });
    } catch (...) {
        // Covers a request that throws while being started. If an answer had already gone out
        // before the throw, once drops this second one.
        _commonSettings->LogException(std::current_exception());
        Answer(*_commonSettings, once, {});
    }
}

AmazonAndroidAdvertisingIdResolver::AmazonAndroidAdvertisingIdResolver(
    std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings)
    : _commonSettings(std::move(commonSettings)) {
    _commonSettings->Log(LogType::Log, "Quillfern.AmazonAndroidAdvertisingIdResolver: created");
}

// Both settings are read directly, so the answer is given before this returns. The guarded region
// spans both reads, and one failure path serves them.
void AmazonAndroidAdvertisingIdResolver::DetectAdvertisingId(AdvertisingIdAnswerCallback callback) {
    const auto& log = *_commonSettings;
    auto once = Once(std::move(callback));
    log.Log(LogType::Log, "Quillfern.AmazonAndroidAdvertisingIdResolver.DetectAdvertisingId: called");
    try {
        auto& device = AdvertisingIdPlatform::Instance();
        log.LogFormat(LogType::Log,
                      "Quillfern.AmazonAndroidAdvertisingIdResolver.DetectAdvertisingId: contentResolver is '{0}'",
                      {"android.content.ContentResolver"});
        // Read before the id, so on a limited device the id is not even fetched. Any value other
        // than 0 counts as limited: 1 gives an empty Id with TrackingLimited true.
        const int limitAdTracking = device.GetSecureSettingInt("limit_ad_tracking");
        log.LogFormat(LogType::Log,
                      "Quillfern.AmazonAndroidAdvertisingIdResolver.DetectAdvertisingId: getIntResult('limit_ad_tracking') "
                      "is {0}",
                      {limitAdTracking});
        if (limitAdTracking != 0) {
            // The player limited ad tracking: no id at all, not a substitute one.
            log.Log(LogType::Log,
                    "Quillfern.AmazonAndroidAdvertisingIdResolver.DetectAdvertisingId: limitAdTracking is true");
            Answer(log, once, {"", true});
            return;
        }
        // An empty setting is no error here: it is passed on as an empty Id with TrackingLimited
        // false.
        const std::string id = device.GetSecureSettingString("advertising_id");
        log.LogFormat(LogType::Log,
                      "Quillfern.AmazonAndroidAdvertisingIdResolver.DetectAdvertisingId: advertising ID is '{0}'", {id});
        Answer(log, once, {id, false});
    } catch (...) {
        log.LogException(std::current_exception());
        Answer(log, once, {});
    }
}

AndroidAdvertisingIdResolver::AndroidAdvertisingIdResolver(
    std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings)
    : _commonSettings(std::move(commonSettings)) {
    _commonSettings->Log(LogType::Log, "Quillfern.AndroidAdvertisingIdResolver: created");
}

// Only the lookup is guarded by the try block; the answers follow it, each through Answer, which
// handles a throwing callback by itself.
void AndroidAdvertisingIdResolver::DetectAdvertisingId(AdvertisingIdAnswerCallback callback) {
    const auto& log = *_commonSettings;
    auto once = Once(std::move(callback));
    log.Log(LogType::Log, "Quillfern.AndroidAdvertisingIdResolver.DetectAdvertisingId: called");
    // Declared outside the try block because the limit check and the answer below still need it;
    // the catch block returns, so they only see a completed lookup.
    platform::device::AndroidAdvertisingIdInfo info;
    try {
        info = AdvertisingIdPlatform::Instance().GetAdvertisingIdInfo();
    } catch (...) {
        const std::string text = QF::Utils::ExceptionText::FullText(std::current_exception());
        bool skipped = false;
        // A match anywhere in the full text is enough, so a known exception name is found even
        // when wrapped in a longer message. The match only lowers the log entry to a warning; the
        // caller gets the same empty answer either way.
        for (const auto& skip : _skipExceptionTexts) skipped = skipped || text.find(skip) != std::string::npos;
        if (skipped)
            log.LogFormat(LogType::Warning, "Quillfern.AndroidAdvertisingIdResolver.DetectAdvertisingId: skip exception: {0}",
                          {text});
        else
            log.LogException(std::current_exception());
        Answer(log, once, {});
        return;
    }
    // The lookup delivers the id together with the limit flag, so the id is already in hand here
    // and has to be held back on purpose.
    if (info.IsLimitAdTrackingEnabled) {
        // The player limited ad tracking: the id must not be used.
        log.Log(LogType::Log, "Quillfern.AndroidAdvertisingIdResolver.DetectAdvertisingId: limitAdTracking is true");
        Answer(log, once, {"", true});
        return;
    }
    log.LogFormat(LogType::Log, "Quillfern.AndroidAdvertisingIdResolver.DetectAdvertisingId: advertising ID is '{0}'",
                  {info.Id});
    Answer(log, once, {info.Id, false});
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Native

namespace Quillfern::VelloranAdNetwork::Internal::User {

using AdCommon::LogType;

AdvertisingIdResolver::AdvertisingIdResolver(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                             std::shared_ptr<const AdNetworkSettings> networkSettings,
                                             std::shared_ptr<Config::AppConfigProvider> configProvider)
    : _commonSettings(std::move(commonSettings)),
      _networkSettings(std::move(networkSettings)),
      _configProvider(std::move(configProvider)) {
    // Runs after the members are set, since the choice reads the settings and the config. On
    // Android the config's availability at this moment decides whether the app store is
    // considered.
    _platformResolver = CreatePlatformResolver();
}

// Overlapping detections are not queued: each has its own callback, but they share one limited
// flag, which keeps the value of the answer that arrived last.
void AdvertisingIdResolver::DetectAdvertisingId(AdvertisingIdCallback callback) {
    const auto& log = *_commonSettings;
    log.Log(LogType::Log, "Quillfern.AdvertisingIdResolver.DetectAdvertisingId: called");
    // Captures a copy of the shared pointer and not this, so an answer arriving after this object
    // is gone still writes to live memory. The flag is written first, so the callback can already
    // ask IsTrackingLimitedByPlatform about this very answer.
    auto answer = [limited = _lastLimited, callback = std::move(callback)](const Native::AdvertisingIdAnswer& found) {
        *limited = found.TrackingLimited;
        if (callback) callback(found.Id);
    };
    if (!_platformResolver) {
        log.Log(LogType::Log, "Quillfern.AdvertisingIdResolver.DetectAdvertisingId: no platform resolver, use empty fallback");
        try {
            // The default answer also resets the limited flag to false. The try block does here
            // what Answer does for the native resolvers.
            answer({});
        } catch (...) {
            log.LogException(std::current_exception());
        }
        return;
    }
    log.Log(LogType::Log, "Quillfern.AdvertisingIdResolver.DetectAdvertisingId: platform resolver is set, use it");
    _platformResolver->DetectAdvertisingId(std::move(answer));
}

std::unique_ptr<Native::IAdvertisingIdResolver> AdvertisingIdResolver::CreatePlatformResolver() {
    const auto& log = *_commonSettings;
    log.Log(LogType::Log, "Quillfern.AdvertisingIdResolver.CreatePlatformResolver: called");
    // Checked before the platform, so a host that supplies its own user id gets it on every
    // platform, including those without a native resolver.
    if (_networkSettings->GetUserIdCallback()) {
        log.Log(LogType::Log, "Quillfern.AdvertisingIdResolver.CreatePlatformResolver: use custom UserID callback");
        return std::make_unique<Native::CustomAdvertisingIdResolver>(_commonSettings,
                                                                     _networkSettings->GetUserIdCallback());
    }
    log.Log(LogType::Log,
            "Quillfern.AdvertisingIdResolver.CreatePlatformResolver: use default platform resolvers if suitable");
    // This program runs as an Android or iPhone device, or as a desktop one,
    // which has no advertising id; never inside an editor.
    switch (QF::Utils::PlatformDetector::GetPlatform()) {
        case engine::RuntimePlatform::IPhonePlayer:
            return std::make_unique<Native::IOSAdvertisingIdResolver>(_commonSettings, _networkSettings);
        case engine::RuntimePlatform::Android: return CreateAndroidAdvertisingIdResolver();
        case engine::RuntimePlatform::Desktop: break;
    }
    log.Log(LogType::Log, "Quillfern.AdvertisingIdResolver.CreatePlatformResolver: no suitable platform resolver");
    // The null pointer is a regular result: DetectAdvertisingId tests for it and answers with the
    // empty text.
    return nullptr;
}

std::unique_ptr<Native::IAdvertisingIdResolver> AdvertisingIdResolver::CreateAndroidAdvertisingIdResolver() {
    const auto& log = *_commonSettings;
    // Both checks guard GetAppStore, which reads the current config without testing it. As a
    // result, an override app store is looked at only when a config is available.
    if (_configProvider && _configProvider->IsConfigAvailable()) {
        const std::string appStore = GetAppStore();
        log.LogFormat(LogType::Log,
                      "Quillfern.AdvertisingIdResolver.CreateAndroidAdvertisingIdResolver: platform: {0}, appStore: {1}",
                      {_networkSettings->Platform(), appStore});
        // The comparison is exact: "Amazon" selects the secure settings, while any other text, the
        // empty one included, falls through to the default resolver.
        if (appStore == "Amazon") return std::make_unique<Native::AmazonAndroidAdvertisingIdResolver>(_commonSettings);
    } else {
        log.Log(LogType::Log,
                "Quillfern.AdvertisingIdResolver.CreateAndroidAdvertisingIdResolver: no config available, use default "
                "resolver");
    }
    return CreateDefaultAndroidAdvertisingIdResolver();
}

std::unique_ptr<Native::IAdvertisingIdResolver> AdvertisingIdResolver::CreateDefaultAndroidAdvertisingIdResolver() {
    _commonSettings->Log(LogType::Log,
                         "Quillfern.AdvertisingIdResolver.CreateDefaultAndroidAdvertisingIdResolver: called");
    return std::make_unique<Native::AndroidAdvertisingIdResolver>(_commonSettings);
}

// Expects a config provider with a current config unless an override is set;
// CreateAndroidAdvertisingIdResolver checks this before calling.
std::string AdvertisingIdResolver::GetAppStore() {
    const auto& log = *_commonSettings;
    const auto& override = _networkSettings->OverrideAppStore();
    // An empty override counts as none. With the override "" and "Amazon" in the config, the
    // result is "Amazon".
    if (override && !override->empty()) {
        log.LogFormat(LogType::Log, "Quillfern.AdvertisingIdResolver.GetAppStore: use override app store: {0}",
                      {*override});
        return *override;
    }
    // A config without an app store gives the empty text, which leads to the default Android
    // resolver.
    const std::string store = _configProvider->CurrentConfig()->AppStore.value_or("");
    log.LogFormat(LogType::Log, "Quillfern.AdvertisingIdResolver.GetAppStore: use app store from config: {0}", {store});
    return store;
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::User
