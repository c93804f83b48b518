#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/common/StandInInstance.h"
#include "platform/signin/ScriptedCallbacks.h"

namespace platform::device {

// The player's answer to the platform's tracking prompt; NotDetermined until asked.
enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

// The Google advertising-id client's answer.
struct AndroidAdvertisingIdInfo {
    std::string Id;
    bool IsLimitAdTrackingEnabled = false;
};

// The iOS advertising-identifier request's answer; a non-empty Error means it failed.
struct IosAdvertisingIdAnswer {
    std::string AdvertisingId;
    bool TrackingEnabled = false;
    std::string Error;
};

// The calls the game makes of the device's advertising-id services.
class IAdvertisingIdPlatform {
public:
    virtual ~IAdvertisingIdPlatform() = default;

    // Blocks until the Google Play services answer; throws std::runtime_error
    // (its text names the failure) when they cannot.
    virtual AndroidAdvertisingIdInfo GetAdvertisingIdInfo() = 0;
    // Answers later on the main thread.
    virtual void RequestAdvertisingIdentifier(std::function<void(const IosAdvertisingIdAnswer&)> callback) = 0;
    virtual TrackingAuthorization TrackingAuthorizationStatus() const = 0;
    // An Amazon device's secure settings ("limit_ad_tracking", "advertising_id");
    // throws std::runtime_error when the device has no such setting or, for
    // the int form, when it holds no number.
    virtual int GetSecureSettingInt(const std::string& name) = 0;
    virtual std::string GetSecureSettingString(const std::string& name) = 0;
};

// Stands in for the device on this machine; outcomes are scripted. By default
// it is a device without Google Play services whose player was never asked
// about tracking, so no advertising id comes out of it.
// Made with std::make_shared: answers still on their way are dropped once it is gone.
class SimulatedAdvertisingIdPlatform final : public IAdvertisingIdPlatform,
                                             public std::enable_shared_from_this<SimulatedAdvertisingIdPlatform> {
public:
    struct Script {
        // Thrown by the Android query when not empty.
        std::string androidFailure = "GooglePlayServicesNotAvailableException: Google Play services not available";
        AndroidAdvertisingIdInfo android{"00000000-0000-0000-0000-000000000000", false};
        IosAdvertisingIdAnswer ios{"00000000-0000-0000-0000-000000000000", false, ""};
        TrackingAuthorization tracking = TrackingAuthorization::NotDetermined;
        // An Amazon device whose player limited ad tracking; empty: a device
        // without these settings.
        std::map<std::string, std::string> amazonSecureSettings{{"limit_ad_tracking", "1"}};
    };

    Script script;
    platform::signin::ScriptedCallbacks callbacks;

    int AndroidQueries() const { return _androidQueries; }
    int IosRequests() const { return _iosRequests; }

    AndroidAdvertisingIdInfo GetAdvertisingIdInfo() override;
    void RequestAdvertisingIdentifier(std::function<void(const IosAdvertisingIdAnswer&)> callback) override;
    TrackingAuthorization TrackingAuthorizationStatus() const override { return script.tracking; }
    int GetSecureSettingInt(const std::string& name) override;
    std::string GetSecureSettingString(const std::string& name) override;

private:
    int _androidQueries = 0;
    int _iosRequests = 0;
};

// The service the game talks to.
class AdvertisingIdPlatform : public StandInInstance<IAdvertisingIdPlatform, SimulatedAdvertisingIdPlatform> {};

}  // namespace platform::device
