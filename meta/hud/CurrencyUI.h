#pragma once

#include <memory>
#include <string>

#include "config/codecs/CurrencyType.h"
#include "economy/ui/flying/FlyingRewardTarget.h"
#include "economy/ui/flying/IRewardCounterUi.h"
#include "engine/core/Handle.h"
#include "foundation/events/Delegate.h"
#include "meta/manager/MetaScreenType.h"
#include "util/sound/SoundId.h"
#include "util/tween/TweenHelper.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine
namespace Dozered::Common::UI {
class AnimatedCounter;
}
namespace Dozered::Events {
struct CurrencyChanged;
struct RewardItemShown;
}  // namespace Dozered::Events

namespace Dozered::Meta::Hud {

// A HUD counter of one currency: it counts to each new balance, takes the
// icons of its currency and opens the shop for more when tapped.
class CurrencyUI : public Economy::UI::Flying::FlyingRewardTarget, public Economy::UI::Flying::IRewardCounterUi {
public:
    using CurrencyType = Common::Enum::CurrencyType;
    using RewardItemType = Core::Config::RewardItemType;
    static constexpr float CountDuration = 0.5f;

    CurrencyType Currency = CurrencyType::Unknown;
    engine::Handle<engine::GameObject> PlusIcon;
    engine::Handle<engine::ui::Button> Button;
    engine::Handle<Common::UI::AnimatedCounter> CountView;
    bool NeedToRedirectToShop = true;
    // Windows that embed the counter call ManualInit themselves.
    bool DisableBaseInit = false;
    std::string SourceForShop = "undefined";
    float TargetAnimDuration = 0.05f;
    bool PlayAddCurrencySound = false;
    std::shared_ptr<const Common::SoundId> CoinCounterSound = std::make_shared<Common::SoundId>("Coin_Count", "Common");

    // On the scene's start: the element's own set-up, then ManualInit.
    virtual void Init();
    void ManualInit();
    void Deinit();
    int32_t CurrentValue() const;
    void SetCountText(int32_t count);
    void UpdateCountText(int32_t count);
    int32_t ShownCount() const;
    int CoinSoundsPlayed() const { return _coinSounds; }

    void SetInteractable(bool enable) override;
    bool CountsCurrency(CurrencyType type) const override { return Currency == type; }
    void OnFlyingItemAcquired() override;
    void SetupCounterAnimation(RewardItemType itemType, int32_t changeAmount) override;
    void StartAnimation(RewardItemType itemType) override;
    void StartCounterAnimation(RewardItemType itemType) override;

protected:
    void OnSceneInitialized() override { Init(); }
    void OnDestroy() override;
    // Catches the counter up with a balance that changed while it could not follow.
    void Update() override;

private:
    void OnCurrencyChanged(const Events::CurrencyChanged& event);
    void Subscribe();
    void Unsubscribe();

    bool _subscribed = false;
    int _coinSounds = 0;
    Utils::TweenHelper::SequencePtr _sequence;
    QF::Events::Action<Events::CurrencyChanged> _onChanged;
    QF::Events::Action<Events::RewardItemShown> _onRewardShown;
    QF::Events::Action<MetaScreenSelected> _onScreen;
};

}  // namespace Dozered::Meta::Hud
