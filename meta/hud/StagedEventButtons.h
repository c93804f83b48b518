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
#include "ui/windows/WindowEvents.h"
#include "util/tween/ObjectScaleAnimation.h"
#include "util/tween/TweenHelper.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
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
    // Seconds the filled bar stays out before it slides back, and before the sub-reward shrinks away.
    static constexpr float BarShownAfterFill = 2.0f;
    static constexpr float SubRewardsHiddenAfter = 2.3f;

    engine::Handle<engine::ui::Button> Button;
    engine::Handle<engine::GameObject> Face;
    engine::Handle<engine::GameObject> NotificationRoot;
    engine::Handle<Events::UI::CascadeEventTimer> EventTimer;
    engine::Handle<Events::UI::CascadeEventProgressView> EventProgressView;
    engine::Handle<engine::RectTransform> ProgressBar;
    engine::Vector2 MinProgressBarSize{0, 0};
    engine::Vector2 MaxProgressBarSize{0, 0};
    // Played as a stage's items pass: a flash over the face, rewound at each play.
    engine::Handle<Utils::ObjectScaleAnimation> PhaseAnimation;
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
    // Waits, slides the bar back with the button's bounce and deactivates it.
    void HideProgressBar();
    bool IsProgressBarShown() const;
    void PlayPhaseAnimation();
    // Scales the progress view's sub-rewards view to endScale after delay, over duration.
    void PlayEventSubRewardsViewsAnimations(float endScale, float delay, float duration);
    // The sub-rewards view's x scale when set up.
    float SubRewardsDefaultScale() const { return _subRewardsDefaultScale; }
    bool IsShowing() const;
    bool IsHiding() const;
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
    using SequencePtr = Utils::TweenHelper::SequencePtr;
    void OnAnimationFinished(Events::UI::Progress from, Events::UI::Progress to);
    engine::Transform* SubRewardsTransform() const;
    SequencePtr _itemAcquiredSequence, _showSequence, _hideSequence, _subRewardsSequence;
    float _subRewardsDefaultScale = 1;
    QF::Events::Action<> _redraw, _restart;
    QF::Events::Action<QF::CascadeEvent::CascadeEventFinishReason> _onConcluded;
    QF::Events::Action<::Dozered::Events::WindowShow> _onWindowShown;
    bool _subscribed = false;
    bool _lastOffline = false;
    bool _hideWhenFlowEnds = false;
};

}  // namespace Dozered::Meta::Hud
