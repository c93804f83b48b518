#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/model/RewardItemInfo.h"
#include "core/starter/GameComponent.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "events/crosspromo/CrossPromoState.h"
#include "foundation/events/EventBus.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowSetUps.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

// Cross-promotion on the meta screen: a watcher that decides each frame what
// the promo button shows, the button (the running promo with its time left, or
// a promo reward to collect) and the window that advertises the running promo.
namespace Dozered::Events::UI {

enum class CrossPromoButtonState : int32_t { Disabled = 0, Reward = 1, Promo = 2 };

class CrossPromoWatcher : public Utils::GameComponent {
public:
    QF::Events::EventBus<CrossPromoButtonState> OnStateChanged;

    CrossPromoButtonState ActiveState() const { return _activeState; }
    // A new value is stored and announced; the same value does nothing.
    void SetActiveState(CrossPromoButtonState state);
    // A pending reward wins over a running promo.
    static CrossPromoButtonState ComputeState();
    void Init();

protected:
    void Start() override { Init(); }
    void Update() override { SetActiveState(ComputeState()); }

private:
    CrossPromoButtonState _activeState = CrossPromoButtonState::Disabled;
};

// One of the window's reward layouts: its root and what fills it with a promo's rewards.
struct CrossPromoRewardLayout {
    engine::Handle<engine::GameObject> Root;
    std::function<void(const Core::Config::RewardItemInfoList&)> Init;

    // The layout of a reward view whose Init takes the rewards: the view's object,
    // filled through a handle (the view may be gone by then).
    template <typename View>
    static CrossPromoRewardLayout Of(View& view) {
        const auto handle = view.template HandleAs<View>();
        return {view.Object()->GetHandle(), [handle](const Core::Config::RewardItemInfoList& rewards) {
                    if (auto* shown = handle.Get()) shown->Init(rewards);
                }};
    }
};
// Builds a reward layout under the parent within the anchors; `small` for the layout without
// coins beside boosters. The program sets the offers' reward view.
using CrossPromoRewardLayoutMaker = std::function<CrossPromoRewardLayout(
    engine::GameObject& parent, const std::string& name, engine::Vector2 min, engine::Vector2 max, bool small)>;

// The window's stand-in rewards where no maker is set: one chip per reward (its picture and amount).
class CrossPromoBoostersView : public Utils::GameComponent {
public:
    struct Chip {
        engine::Handle<engine::GameObject> Root;
        engine::Handle<engine::ui::Image> Icon;
        engine::Handle<engine::ui::Text> Amount;
    };
    std::vector<Chip> Chips;

    void Init(const Core::Config::RewardItemInfoList& rewards);
    // The picture name of a reward (the coin, a booster's icon, the heart).
    static std::string PictureOf(const Core::Config::RewardItemInfo& reward);
};

class CrossPromoButton : public Utils::GameComponent {
public:
    static constexpr const char* RewardTextId = "UI.CrossPromo.ButtonReward";
    static constexpr const char* RewardSource = "cross_promo";

    engine::Handle<CrossPromoWatcher> Watcher;
    engine::Handle<engine::GameObject> Face;
    engine::Handle<engine::ui::Image> PromoImage;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> Button;
    engine::Handle<engine::ui::Text> RewardText;
    engine::Handle<engine::ui::Text> TimerText;

    // Builds the drawn button under the parent (meta canvas pixels), with its watcher.
    static CrossPromoButton& Build(engine::GameObject& parent);

    void Init();
    void OnStateChanged(CrossPromoButtonState state);
    void CollectReward();
    const QF::CrossPromoSystem::PublicPromoInfo& PromoInfo() const { return _publicPromoInfo; }

protected:
    void Start() override { Init(); }
    void Update() override;
    void OnDestroy() override;

private:
    void InitAsPromoButton();
    void InitAsRewardButton();
    void ShowPromoPicture();
    QF::CrossPromoSystem::PublicPromoInfo _publicPromoInfo;
    QF::Events::Action<CrossPromoButtonState> _onStateChanged;
    bool _subscribed = false;
};

class CrossPromoWindow : public Common::UI::BaseWindow, public Common::UI::ICrossPromoWindow {
public:
    static constexpr const char* ComponentName = "CrossPromoWindow";
    static constexpr const char* DescriptionInstallText = "UI.CrossPromo.DescriptionInstall";
    static constexpr const char* DescriptionClickText = "UI.CrossPromo.DescriptionClick";
    static constexpr const char* TitleTextId = "UI.CrossPromo.Title";
    static constexpr const char* PlayTextId = "UI.CrossPromo.Play";

    engine::Handle<engine::ui::Image> PromoImage;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> StartPromoButton;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> CloseButton;
    engine::Handle<engine::ui::Text> DescriptionText;
    CrossPromoRewardLayout BigTemplate;
    CrossPromoRewardLayout SmallTemplate;

    static void Register();
    // Opens the window through the window queue, told what opened it.
    static void Open(const std::string& source);
    // Coins together with a booster (or an endless one) take the big layout.
    static bool UsesBigLayout(const Core::Config::RewardItemInfoList& rewards);
    static void SetRewardLayoutMaker(CrossPromoRewardLayoutMaker maker);
    static bool HasRewardLayoutMaker();

    void Setup(const std::string& source) override { Init(source); }
    void Init(const std::string& source);
    void DeInit() override;
    bool IsBigLayoutShown() const;
    // Shows the layout that fits the rewards (the other one hidden) and fills it with them.
    void ShowRewards(const Core::Config::RewardItemInfoList& rewards);

protected:
    void Awake() override;

private:
    void Build();
    void StartPromo();
    std::string _promoId;
    std::string _promoProject;
};

}  // namespace Dozered::Events::UI
