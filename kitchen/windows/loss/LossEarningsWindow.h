#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "config/codecs/BoosterType.h"
#include "config/model/RewardItemInfo.h"
#include "engine/core/Handle.h"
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

namespace Dozered::Kitchen::Windows {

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

    engine::Handle<engine::ui::Text> CoinsText;
    engine::Handle<ButtonWrapper> AdsButton;
    engine::Handle<engine::ui::Text> AdsButtonText;
    // Counts the coins up after a successful ad.
    engine::Handle<engine::ui::Text> CounterText;

    // The reward is the caller's, and this window changes its value after an ad.
    void Init(std::shared_ptr<Core::Config::RewardItemInfo> coinReward, int32_t adMultiplier);
    void DeInit() override {}
    bool IsAdOptionAvailable() const;
    // The ad button's press.
    void OnAdsButton();
    // What the counter shows now (it counts over 0.5 s).
    int32_t CounterValue() const { return _counter; }

    static void RegisterTemplateType();

protected:
    void Awake() override;

private:
    void Build();
    void OnAdCompleted(bool success);

    float _adMultiplier = 0;
    std::shared_ptr<Core::Config::RewardItemInfo> _coinReward;
    int32_t _counter = 0;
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

    BoosterType _boosterType = BoosterType::None;
    std::function<void()> _hideAction;
    bool _waitingForHide = false;
};

}  // namespace Dozered::Kitchen::Windows
