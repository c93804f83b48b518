#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/system/AdError.h"
#include "ads/system/units/IInternalAdSystem.h"
#include "ads/window/AdCommonSettings.h"
#include "ads/window/AdUnit.h"
#include "ads/window/CloseReason.h"

namespace Quillfern::AdSystem::Units {

// A close reason that tells the creative could not be shown (its name starts
// with "Error_"): the show then falls back to the built-in configuration.
bool IsLoadingError(AdCommon::CloseReason reason);

// What the ad window asks of the owner of one shown own creative, in the
// order of the window's handler contract. A handler lives for one show: it
// is told of the clicks, closed once and released by the window.
class AdUnitHandlerBase {
public:
    virtual ~AdUnitHandlerBase() = default;

    // Seconds before the close button shows; none: after the video.
    virtual std::optional<float> GetCloseAdButtonShowTimer(const AdCommon::AdUnit& adUnit) const = 0;
    float GetLoadingDelay(const AdCommon::AdUnit&) const { return 0; }
    virtual bool IsClosableByBackButton(const AdCommon::AdUnit& adUnit) const = 0;
    // Opens the creative's link; every tap counts as a click.
    void OpenAdUrl(const AdCommon::AdUnit& adUnit);
    virtual void OnClose(const AdCommon::AdUnit& adUnit, AdCommon::CloseReason reason) = 0;
    void Release();

    int32_t Clicks() const { return _clicks; }

protected:
    AdUnitHandlerBase(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                      std::weak_ptr<IInternalAdSystem> system, std::shared_ptr<const IAdUnitState> adUnitState,
                      const char* className)
        : _commonSettings(std::move(commonSettings)),
          _system(std::move(system)),
          _adUnitState(std::move(adUnitState)),
          _className(className) {}

    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::weak_ptr<IInternalAdSystem> _system;
    std::shared_ptr<const IAdUnitState> _adUnitState;
    int32_t _clicks = 0;

private:
    const char* _className;
};

// The show of one own interstitial, perhaps as the stand-in for a rewarded video.
class AdUnitInterstitialHandler final : public AdUnitHandlerBase {
public:
    struct Show {
        std::string placementName;
        bool trackInHistory = false;
        bool isThirdPartyAdsAvailable = false;
        bool isFallbackConfigUsed = false;
        bool asRewardedVideoFallback = false;
        bool isOfflineWatch = false;
        bool isAdNetworkTurn = false;
        AdNetworkState adNetworkState = AdNetworkState::UNKNOWN;
        std::optional<AdError> error;
    };

    AdUnitInterstitialHandler(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                              std::weak_ptr<IInternalAdSystem> system, std::shared_ptr<const IAdUnitState> adUnitState,
                              Show show);

    std::optional<float> GetCloseAdButtonShowTimer(const AdCommon::AdUnit& adUnit) const override;
    // A stand-in for a rewarded video is closed by its button alone.
    bool IsClosableByBackButton(const AdCommon::AdUnit&) const override { return !_show.asRewardedVideoFallback; }
    void OnClose(const AdCommon::AdUnit& adUnit, AdCommon::CloseReason reason) override;

private:
    Show _show;
};

// The show of one own rewarded video.
class AdUnitRewardedHandler final : public AdUnitHandlerBase {
public:
    using CustomDataFactory = std::function<EventProperties()>;
    struct Show {
        std::string placementName;
        bool trackInHistory = false;
        bool isThirdPartyAdsAvailable = false;
        bool isAdNetworkTurn = false;
        AdNetworkState adNetworkState = AdNetworkState::UNKNOWN;
        std::optional<AdError> error;
    };

    // The factory is the ad system's safe one; it is called once, at the close.
    AdUnitRewardedHandler(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                          std::weak_ptr<IInternalAdSystem> system, std::shared_ptr<const IAdUnitState> adUnitState,
                          CustomDataFactory customDataFactory, Show show);

    std::optional<float> GetCloseAdButtonShowTimer(const AdCommon::AdUnit&) const override { return std::nullopt; }
    bool IsClosableByBackButton(const AdCommon::AdUnit&) const override { return false; }
    void OnClose(const AdCommon::AdUnit& adUnit, AdCommon::CloseReason reason) override;

private:
    CustomDataFactory _customDataFactory;
    Show _show;
};

}  // namespace Quillfern::AdSystem::Units
