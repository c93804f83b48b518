/*
 * Holds the host's choices for the ad network in one object without setters, together with the
 * defaults for those left out. The constructor settles the defaults once, and the getters then
 * hand out the stored values. Questions whose answer may change during a run are kept as
 * callbacks, which the reader calls when it needs the answer. A few answers are fixed in code or
 * derived from the platform name instead of being passed in.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "adnetwork/user/IIpResolver.h"

namespace Quillfern::AdCommon {
// The forward declaration is enough because this header just holds and passes shared pointers to
// the class; code that calls the window manager needs its full header.
class AdWindowManager;
}

namespace Quillfern::VelloranAdNetwork {

using UserIdCallback = std::function<std::string()>;
using BoolCallback = std::function<bool()>;
using TrackingEnabledCallback = std::function<std::optional<bool>()>;
using OpenUrlMethod = std::function<void(const std::string& url)>;
using IpResolvedCallback = std::function<void(const std::string& address)>;

// The tracking answer when the host gives none: allowed.
struct AdvertisingTrackingEnabledDefaultFactory {
    // The optional lets a host's own callback also return no answer, a third case beside allowed
    // and refused that readers have to handle.
    static std::optional<bool> IsAdvertisingTrackingEnabledCallback() { return true; }
};

// What every part of the ad network reads; built once by the host and never changed.
class AdNetworkSettings {
public:
    // The two functions have the signature of BoolCallback, so the constructor can store them in
    // place of an empty argument.
    struct Defaults {
        static constexpr float InterstitialCloseButtonShowDelay = 10.0f;
        static constexpr float WebRequestTimeOut = 5.0f;
        static constexpr float BackgroundWebRequestTimeOut = 30.0f;
        static constexpr bool AlwaysResolveIp = true;
        static constexpr bool SendAmplitudeEvents = true;
        // The program never runs inside an editor.
        static bool IsTestMode() { return false; }
        static bool IsDebugMode() { return false; }
    };

    // Every argument after the platform may be left out (or empty) for its default.
    explicit AdNetworkSettings(std::string platform, BoolCallback isTestMode = {}, BoolCallback isDebugMode = {},
                               std::optional<float> interstitialCloseButtonShowDelay = {},
                               std::shared_ptr<IIpResolver> customIpResolver = {},
                               std::shared_ptr<IGeoResolver> customGeoResolver = {},
                               std::shared_ptr<AdCommon::AdWindowManager> customAdWindowManager = {},
                               TrackingEnabledCallback isAdvertisingTrackingEnabled = {},
                               std::optional<float> webRequestTimeOut = {},
                               std::optional<float> backgroundWebRequestTimeOut = {}, UserIdCallback userId = {},
                               std::optional<std::string> overrideAppStore = {}, OpenUrlMethod customOpenUrl = {},
                               IpResolvedCallback onIpResolved = {}, std::optional<bool> alwaysResolveIp = {},
                               std::optional<bool> sendAmplitudeEvents = {});

    // Getters that return a reference point into this object, so the reference must not outlive
    // the settings.
    const std::string& Platform() const { return _platform; }
    // Hands out the callback, not its answer. It can be called without a test, since the
    // constructor replaces an empty one; the same holds for the debug and tracking callbacks.
    const BoolCallback& IsTestModeCallback() const { return _isTestMode; }
    const BoolCallback& IsDebugModeCallback() const { return _isDebugMode; }
    float InterstitialCloseButtonShowDelay() const { return _interstitialCloseButtonShowDelay; }
    const std::shared_ptr<IIpResolver>& CustomIpResolver() const { return _customIpResolver; }
    const std::shared_ptr<IGeoResolver>& CustomGeoResolver() const { return _customGeoResolver; }
    // The ad window manager the network shows its ads with; none: the network makes its own.
    const std::shared_ptr<AdCommon::AdWindowManager>& CustomAdWindowManager() const { return _customAdWindowManager; }
    const TrackingEnabledCallback& IsAdvertisingTrackingEnabledCallback() const { return _isTrackingEnabled; }
    float WebRequestTimeOut() const { return _webRequestTimeOut; }
    float BackgroundWebRequestTimeOut() const { return _backgroundWebRequestTimeOut; }
    // May be empty, as no default exists, and calling an empty std::function throws
    // std::bad_function_call. Test it first, as with the open-URL and IP-resolved callbacks below.
    const UserIdCallback& GetUserIdCallback() const { return _userId; }
    const std::optional<std::string>& OverrideAppStore() const { return _overrideAppStore; }
    const OpenUrlMethod& CustomOpenUrlMethod() const { return _customOpenUrl; }
    const IpResolvedCallback& OnIpResolved() const { return _onIpResolved; }
    bool AlwaysResolveIp() const { return _alwaysResolveIp; }
    bool SendAmplitudeEvents() const { return _sendAmplitudeEvents; }

    // This answer and the next are constants that no constructor argument changes.
    bool IsPreloadEnabled() const { return true; }
    bool UseEpomService() const { return true; }
    // A case-sensitive search anywhere in the name: "AndroidQA" matches, "Androidqa" does not.
    bool IsQa() const { return _platform.find("QA") != std::string::npos; }
    // Returns a new set on each call, so keep one copy when iterating; begin and end taken from
    // two calls would belong to different sets. Lookups match exactly: "US" is found, "us" is not.
    std::set<std::string> WhitelistedCountriesForAmplitude() const { return {"US", "USA"}; }

private:
    // Members are initialized in the order declared here, whatever the constructor's list says, so
    // keep both in the same order.
    std::string _platform;
    BoolCallback _isTestMode;
    BoolCallback _isDebugMode;
    float _interstitialCloseButtonShowDelay;
    std::shared_ptr<IIpResolver> _customIpResolver;
    std::shared_ptr<IGeoResolver> _customGeoResolver;
    std::shared_ptr<AdCommon::AdWindowManager> _customAdWindowManager;
    TrackingEnabledCallback _isTrackingEnabled;
    float _webRequestTimeOut;
    float _backgroundWebRequestTimeOut;
    UserIdCallback _userId;
    // Stays optional after construction, unlike the timeouts, because absence itself tells readers
    // that the host overrides nothing.
    std::optional<std::string> _overrideAppStore;
    OpenUrlMethod _customOpenUrl;
    IpResolvedCallback _onIpResolved;
    bool _alwaysResolveIp;
    bool _sendAmplitudeEvents;
};

}  // namespace Quillfern::VelloranAdNetwork
