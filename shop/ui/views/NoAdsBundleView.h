#pragma once

#include "config/model/RewardItemInfo.h"
#include "config/model/RewardPackInfo.h"
#include "engine/core/Component.h"
#include "shop/ui/ShopUiParts.h"
#include "shop/ui/views/BundleBoosterView.h"

namespace Dozered::Shop::UI {

// The no-ads period of an offer.
class NoAdsBundleView : public engine::Component {
public:
    static constexpr const char* ForeverNoAdsId = "Windows.SaleWindow.NoAds";
    static constexpr const char* Infinite = "\u221e";
    // Above this many minutes (5,000 days) the period counts as endless.
    static constexpr int32_t EndlessMinutes = 7200000;

    ImageHandle Icon;
    TextHandle TimeText;
    TextHandle EndlessTimeText;
    bool UseInfiniteSymbol = true;

    // Both show the view, then hide it when there is no no-ads period to show.
    void Init(const Core::Config::RewardItemInfoList& rewards);
    void Init(const Core::Config::RewardPackInfo& pack, IconMaterial material);

private:
    void SetTime(const Core::Config::RewardItemInfoList& rewards);
};

}  // namespace Dozered::Shop::UI
