#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

#include "adnetwork/AdNetworkSettings.h"
#include "adnetwork/config/AppConfigProvider.h"
#include "ads/window/AdCommonSettings.h"

namespace Quillfern::VelloranAdNetwork::Internal::Native {

// A platform's answer: the id (empty when none may be used or none was found)
// and whether the platform or the player limits ad tracking.
struct AdvertisingIdAnswer {
    std::string Id;
    bool TrackingLimited = false;
};

using AdvertisingIdAnswerCallback = std::function<void(const AdvertisingIdAnswer& answer)>;

// One platform's way to the advertising id. Every detection ends in exactly
// one call of the callback.
class IAdvertisingIdResolver {
public:
    virtual ~IAdvertisingIdResolver() = default;
    virtual void DetectAdvertisingId(AdvertisingIdAnswerCallback callback) = 0;
};

// The host's own user id in place of the platform's.
class CustomAdvertisingIdResolver final : public IAdvertisingIdResolver {
public:
    CustomAdvertisingIdResolver(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                UserIdCallback userIdCallback);
    void DetectAdvertisingId(AdvertisingIdAnswerCallback callback) override;

private:
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    UserIdCallback _userIdCallback;
};

// The platform's advertising identifier, answered later on the main thread.
class IOSAdvertisingIdResolver final : public IAdvertisingIdResolver {
public:
    IOSAdvertisingIdResolver(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                             std::shared_ptr<const AdNetworkSettings> networkSettings);
    void DetectAdvertisingId(AdvertisingIdAnswerCallback callback) override;

private:
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdNetworkSettings> _networkSettings;
};

// The secure settings of Amazon devices.
class AmazonAndroidAdvertisingIdResolver final : public IAdvertisingIdResolver {
public:
    explicit AmazonAndroidAdvertisingIdResolver(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings);
    void DetectAdvertisingId(AdvertisingIdAnswerCallback callback) override;

private:
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
};

// The Google Play services' advertising-id client.
class AndroidAdvertisingIdResolver final : public IAdvertisingIdResolver {
public:
    explicit AndroidAdvertisingIdResolver(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings);
    void DetectAdvertisingId(AdvertisingIdAnswerCallback callback) override;

private:
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    // A device without Google Play services is no fault worth a report.
    const std::unordered_set<std::string> _skipExceptionTexts{"GooglePlayServicesNotAvailableException",
                                                              "Google Play services not available"};
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Native

namespace Quillfern::VelloranAdNetwork::Internal::User {

using AdvertisingIdCallback = std::function<void(const std::string& advertisingId)>;

// Chooses, once, the platform's resolver by the settings, the run-time
// platform and the app store, and asks it on every detection. Nothing is
// cached but whether the last answer limited tracking.
class AdvertisingIdResolver {
public:
    AdvertisingIdResolver(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                          std::shared_ptr<const AdNetworkSettings> networkSettings,
                          std::shared_ptr<Config::AppConfigProvider> configProvider);

    // The callback is called exactly once: with the id, or with the empty text
    // when none was found or tracking is limited.
    void DetectAdvertisingId(AdvertisingIdCallback callback);
    // Whether the platform answered the last detection with limited tracking.
    bool IsTrackingLimitedByPlatform() const { return *_lastLimited; }
    const Native::IAdvertisingIdResolver* PlatformResolver() const { return _platformResolver.get(); }

private:
    std::unique_ptr<Native::IAdvertisingIdResolver> CreatePlatformResolver();
    std::unique_ptr<Native::IAdvertisingIdResolver> CreateAndroidAdvertisingIdResolver();
    std::unique_ptr<Native::IAdvertisingIdResolver> CreateDefaultAndroidAdvertisingIdResolver();
    std::string GetAppStore();

    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdNetworkSettings> _networkSettings;
    std::shared_ptr<Config::AppConfigProvider> _configProvider;
    std::unique_ptr<Native::IAdvertisingIdResolver> _platformResolver;
    // Shared with answers still on their way.
    std::shared_ptr<bool> _lastLimited = std::make_shared<bool>(false);
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::User
