#pragma once

#include <string>

#include "adnetwork/AdData.h"
#include "engine/device/SystemLanguage.h"

namespace Quillfern::VelloranAdNetwork {

// The public face of the in-house ad network: all the in-house ad system
// holds of it. Every call and every finish callback runs on the main thread;
// the finish callback runs once per show.
class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;

    virtual bool IsReadyToUse() const = 0;
    // The network's name in the watch events ("epom").
    virtual std::string ServiceKey() const = 0;
    virtual void ShowInterstitialAd(const std::string& placementName, AdFinishCallback onAdFinish) = 0;
    virtual void ShowRewardedAd(const std::string& placementName, AdFinishCallback onAdFinish) = 0;
    virtual bool IsServiceAvailable(bool force) = 0;
    virtual bool IsInterstitialAdAvailable() = 0;
    virtual bool IsRewardedAdAvailable() = 0;
    virtual void RegisterIAP(double price) = 0;
    virtual void RegisterDLC(const std::string& id) = 0;
    virtual void OverrideLanguage(engine::SystemLanguage language) = 0;
};

}  // namespace Quillfern::VelloranAdNetwork
