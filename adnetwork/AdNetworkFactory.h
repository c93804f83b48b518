#pragma once

#include <memory>
#include <optional>
#include <string>

#include "adnetwork/AdNetworkBasics.h"
#include "adnetwork/AdNetworkRemote.h"
#include "adnetwork/AdNetworkSettings.h"
#include "adnetwork/IAdNetwork.h"
#include "ads/window/AdCommonSettings.h"
#include "ads/window/AdWindowManager.h"
#include "ads/window/AdWindowSettings.h"

namespace Quillfern::VelloranAdNetwork {

// The only way to the in-house ad network: builds every part in its order
// (the standing parts, the way to the native-ad server, the window manager,
// the remote switch's loader), joins them and answers the manager, which
// starts the enablement. Needs a running engine: the driver object lives in
// its world. Building a second network counts a second session.
class AdNetworkFactory {
public:
    // What the host knows of the outside services; the ad server's address
    // stands in for the build's compiled-in one.
    struct Options {
        AdNetworkBasics::Options basics;
        // Without an endpoint there is no ad server: the network serves no ads.
        AdNetworkRemote::Options remote;
        // Where the remote enable document lives; the ad server's origin unless given.
        std::string cdnOrigin;
    };

    // Every argument of the one-call form, in its order; the platform is required.
    struct Arguments {
        AdCommon::BackgroundMuteCallback backgroundMuteCallback;
        std::string platform;
        AdCommon::LogCallback logCallback;
        AdCommon::LogFormatCallback logFormatCallback;
        AdCommon::LogExceptionCallback logExceptionCallback;
        AdCommon::ElevatedLogFlag isElevatedLogLevelEnabled;
        BoolCallback isTestModeCallback;
        BoolCallback isDebugModeCallback;
        std::optional<float> interstitialCloseButtonShowDelay;
        std::shared_ptr<IIpResolver> customIpResolver;
        std::shared_ptr<IGeoResolver> customGeoResolver;
        std::shared_ptr<AdCommon::AdWindowManager> customAdWindowManager;
        TrackingEnabledCallback isAdvertisingTrackingEnabledCallback;
        std::optional<float> webRequestTimeOut;
        std::optional<float> backgroundWebRequestTimeOut;
        UserIdCallback userIdCallback;
        std::optional<std::string> adWindowTemplatePath;
        std::optional<bool> preloadWindows;
        std::optional<bool> cacheWindows;
        std::optional<float> videoPrepareTimeOut;
        std::optional<std::string> overrideAppStore;
        OpenUrlMethod customOpenUrlMethod;
        IpResolvedCallback onIpResolved;
        bool alwaysResolveIp = true;
        bool sendAmplitudeEvents = true;
    };

    static std::shared_ptr<IAdNetwork> Create(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                              std::shared_ptr<const AdNetworkSettings> networkSettings,
                                              std::shared_ptr<const AdCommon::AdWindowSettings> windowSettings,
                                              Options options = {});
    // Builds the three settings records from the arguments, then the network.
    static std::shared_ptr<IAdNetwork> Create(Arguments arguments, Options options = {});

    // The window manager of the settings when they name one, else a new one.
    static std::shared_ptr<AdCommon::AdWindowManager> UseAdWindowManager(
        const std::shared_ptr<const AdCommon::AdCommonSettings>& commonSettings,
        const std::shared_ptr<const AdNetworkSettings>& networkSettings,
        const std::shared_ptr<const AdCommon::AdWindowSettings>& windowSettings);
};

}  // namespace Quillfern::VelloranAdNetwork
