#pragma once

#include <string>
#include <vector>

#include "core/starter/GameComponent.h"
#include "economy/ui/flying/FlyingRewardTarget.h"
#include "economy/ui/rewards/RewardsFlow.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "events/ui/CascadeEventViews.h"
#include "events/ui/TournamentViews.h"
#include "foundation/events/EventBus.h"
#include "ui/common/art/UiArt.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace Dozered::Meta::Hud {

// The combo tournament's button on the meta screen while a tournament exists:
// the player's place (a picture before joining), the time left, a mark while
// the window is due, a no-internet icon, and a stage bar that slides out when
// tournament items arrive, fills, and slides back. Tournament items fly here.
class TournamentButton : public Economy::UI::Flying::FlyingRewardTarget,
                         public Economy::UI::Rewards::IRewardsFlowEventWidget {
public:
    // Seconds the filled bar stays out before it slides back.
    static constexpr float BarShownAfterFill = 2.0f;

    engine::Handle<engine::ui::Button> Button;
    engine::Handle<engine::GameObject> Face;
    engine::Handle<engine::GameObject> NotificationRoot;
    engine::Handle<Events::UI::CascadeEventTimer> EventTimer;
    engine::Handle<Events::UI::CascadeEventProgressView> EventProgressView;
    engine::Handle<engine::RectTransform> ProgressBar;
    engine::Vector2 MinProgressBarSize{0, 0};
    engine::Vector2 MaxProgressBarSize{0, 0};
    engine::Handle<Events::UI::TournamentLockedAnimation> LockedAnimation;
    engine::Handle<engine::GameObject> NoInternetConnectionIcon;
    engine::Handle<engine::ui::Text> PlaceText;
    engine::Handle<engine::ui::Image> PlaceBackground;
    // Draws the place badge's picture on PlaceBackground.
    engine::Handle<Common::UI::UiArtImage> PlaceArt;
    std::string BeforeStartSprite = Events::UI::TournamentLook::BeforeStartSprite;
    std::vector<std::string> PlaceSprites = Events::UI::TournamentLook::PlaceSprites();
    // The tournament's own picture from its art bundle (the meta screen's icon).
    engine::Handle<engine::ui::Image> EventIcon;

    // Builds the drawn button under the parent (meta canvas pixels).
    static TournamentButton& Build(engine::GameObject& parent);

    void Init();
    void DeInit();
    void UpdateView();
    void ShowProgressBar();
    void HideProgressBar();
    bool IsProgressBarShown() const;
    void OnClickButton();
    // IRewardsFlowEventWidget
    bool IsFlowRunning() const override;
    void ProcessPendingItems() override;
    void OnFlyingItemAcquired() override;
    void Show(bool) override {}
    void Hide(bool) override {}

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnAnimationFinished(Events::UI::Progress from, Events::UI::Progress to);
    QF::Events::Action<> _redraw, _restart;
    QF::Events::Action<QF::CascadeEvent::CascadeEventFinishReason> _onConcluded;
    bool _subscribed = false;
    bool _lastOffline = false;
    bool _hideWhenFlowEnds = false;
    float _hideIn = -1;
    float _pulse = -1;
};

}  // namespace Dozered::Meta::Hud
