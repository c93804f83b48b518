#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "config/codecs/BoosterType.h"
#include "config/model/RewardItemInfo.h"
#include "engine/core/Handle.h"
#include "foundation/events/Delegate.h"
#include "ui/windows/BaseWindow.h"

namespace engine::ui {
class Text;
}
namespace engine {
class GameObject;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}
namespace QF::Localization::Behaviours {
class LocaleTextWithArguments;
}

namespace Dozered::Kitchen::Windows {

class BoosterAnimationView;
class CounterAnimationProvider;

// The rewarded ads as the kitchen windows see them; the game hands them over
// at start-up. Without them no ad can be shown.
struct RewardedAds {
    // The placement of multiplied rewards.
    static constexpr int32_t MultiplicationRewards = 13;
    // The reason given while an ad is still loading.
    static constexpr int32_t AdNotReadyYet = 7;

    // Whether an ad of the placement can show now; else the reason and its name.
    std::function<bool(int32_t placement, int32_t& reason, std::string& reasonName)> canShowAd;
    // Starts the ad; false when none started. onComplete(success) runs when it ends.
    std::function<bool(int32_t placement, std::function<void(bool)> onComplete)> tryShowAd;

    static RewardedAds& Current();

    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("canShowAd", canShowAd);
        visit("tryShowAd", tryShowAd);
    }
};

// The coins a lost level keeps, queued as a pending reward; a rewarded ad
// multiplies them and queues the extra coins as a second entry.
class LossEarningsWindow : public Common::UI::BaseWindow {
public:
    using ButtonWrapper = Utils::ComponentWrappers::ButtonWrapper;
    static constexpr const char* ComponentName = "LossEarningsWindow";
    static constexpr const char* RewardSource = "loss_coin_earnings";
    static constexpr const char* AdsButtonTextId = "Windows.LossEarningsWindow.AdsButton";

    engine::Handle<engine::ui::Text> CoinsText;
    engine::Handle<ButtonWrapper> AdsButton;
    // The ad button's caption, which takes the multiplier as its argument.
    engine::Handle<QF::Localization::Behaviours::LocaleTextWithArguments> AdsButtonText;
    // Counts the coins up after a successful ad, with its flash, punch and ticks.
    engine::Handle<CounterAnimationProvider> CounterAnimation;

    // The reward is the caller's, and this window changes its value after an ad.
    void Init(std::shared_ptr<Core::Config::RewardItemInfo> coinReward, int32_t adMultiplier);
    void DeInit() override {}
    bool IsAdOptionAvailable() const;
    // The ad button's press.
    void OnAdsButton();
    // What the counter shows now.
    int32_t CounterValue() const;

    static void RegisterTemplateType();

protected:
    void Awake() override;

private:
    void Build();
    void OnAdCompleted(bool success);

    float _adMultiplier = 0;
    std::shared_ptr<Core::Config::RewardItemInfo> _coinReward;
};

// Offers one booster after a loss: used, the level ends and starts again with
// it recommended; closed, the level completes as lost.
class PostLevelBoosterRecommendationWindow : public Common::UI::BaseManagedWindow {
public:
    using BoosterType = ::Dozered::Common::Enum::BoosterType;
    using ButtonWrapper = Utils::ComponentWrappers::ButtonWrapper;
    static constexpr const char* ComponentName = "PostLevelBoosterRecommendationWindow";

    engine::Handle<ButtonWrapper> UseButton;
    engine::Handle<ButtonWrapper> BuyButton;
    engine::Handle<engine::GameObject> BoosterAmount;
    engine::Handle<engine::ui::Text> BoosterName;
    // The booster's icon, which plays its select animation when the booster is used.
    engine::Handle<::Dozered::Kitchen::Windows::BoosterAnimationView> BoosterAnimationView;

    void InitForBooster(BoosterType boosterType);
    BoosterType Booster() const { return _boosterType; }
    void OnBuy();
    void OnUse();

    static void RegisterTemplateType();

protected:
    void Awake() override;
    void InitWindow() override {}
    void DeInitWindow() override;

private:
    void Build();
    void WhenHidden();
    void OnSelectAnimationCompleted();
    void SetRecommendedFinish();

    BoosterType _boosterType = BoosterType::None;
    QF::Events::Action<> _selectCompleted;
    std::function<void()> _hideAction;
    bool _waitingForHide = false;
};

}  // namespace Dozered::Kitchen::Windows
