#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "economy/ui/flying/FlyingRewardTarget.h"
#include "economy/ui/flying/IRewardCounterUi.h"
#include "economy/ui/rewards/RewardsFlow.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "events/archeology/core/ArcheologyTypes.h"
#include "events/controller/CascadeEventResourcesContainer.h"
#include "events/ui/CascadeEventBlockAnimator.h"
#include "events/ui/CascadeEventViews.h"
#include "events/ui/EventProgressAnimators.h"
#include "foundation/events/EventBus.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace Dozered::Meta::Hud {

// The cascade event's widget on the meta screen while the engine holds an
// event with its art: the title, the time left, the stage's bar and reward.
// Arriving items fill the bar; every stage crossed bounces the blocks and
// swaps the reward in their middle; the rewards the items crossed then show
// in one reward window. An event ended by time shrinks the widget away; a new
// one pops it in. A tap opens the event's window.
class CascadeEventView : public Economy::UI::Flying::FlyingRewardTarget,
                         public Economy::UI::Flying::IRewardCounterUi,
                         public Economy::UI::Rewards::IRewardsFlowEventWidget {
public:
    static constexpr const char* EventTitleFormat = "Windows.CascadeEventWindow.Titles.{0}";
    static constexpr float ShowHideDuration = 0.35f;

    engine::Handle<engine::GameObject> Root;
    engine::Handle<engine::ui::Button> Button;
    engine::Handle<engine::GameObject> TimerTextRoot;
    engine::Handle<engine::ui::Text> HeaderText;
    engine::Handle<Events::UI::CascadeEventTimer> EventTimer;
    engine::Handle<engine::ui::Image> Background;
    engine::Handle<engine::ui::Image> Header;
    engine::Handle<engine::ui::Image> Icon;
    engine::Handle<engine::GameObject> InternetConnectionErrorImage;
    engine::Handle<Events::UI::CascadeEventProgressAnimator> EventProgressAnimator;
    engine::Handle<Events::UI::CascadeEventRewardView> CascadeEventRewardView;
    std::vector<engine::Handle<Events::UI::CascadeEventBlockAnimator>> BlockAnimators;

    // Builds the drawn widget under the parent (meta canvas pixels).
    static CascadeEventView& Build(engine::GameObject& parent);
    // The current event's art; by default the controller's. Tests put their own.
    using ArtSource = std::function<std::shared_ptr<Core::Controller::CascadeEventResourcesContainer>()>;
    static void SetArtSourceForTests(ArtSource source);

    void Init();
    void UpdateRewardIcon(int32_t stageIndex);
    void OnButtonClick();
    bool IsVisible() const;
    // The shown face (what the auto-player taps).
    engine::GameObject* Face() const;
    // IRewardsFlowEventWidget
    bool IsFlowRunning() const override { return _isFlowRunning; }
    void ProcessPendingItems() override;
    void OnFlyingItemAcquired() override {}
    // IRewardCounterUi: the event items land on the bar, which counts them itself.
    void SetupCounterAnimation(Core::Config::RewardItemType, int32_t) override {}
    void StartAnimation(Core::Config::RewardItemType) override {}
    void StartCounterAnimation(Core::Config::RewardItemType) override {}

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetUp();
    void Unsubscribe();
    void UpdateOfflineView();
    void OnItemReceived();
    void OnAnimationFinished();
    void OnEventConcluded(QF::CascadeEvent::CascadeEventFinishReason reason);
    void OnEventStarted();
    void PlayShowAnimation();
    void SetRootVisible(bool visible);
    bool HasEventWithArt() const;

    QF::Events::Action<> _onStarted, _onBefore, _onReceived;
    QF::Events::Action<QF::Archeology::Core::ArcheologyEventFinishReason> _onArcheologyConcluded;
    QF::Events::Action<QF::CascadeEvent::CascadeEventFinishReason> _onConcluded;
    QF::Events::Action<int32_t> _onStageChanged;
    QF::Events::Action<std::pair<Events::UI::Progress, Events::UI::Progress>> _onFinished;
    bool _subscribed = false;
    bool _startedSubscribed = false;
    bool _isFlowRunning = false;
    bool _hasPendingRewards = false;
    bool _lastOffline = false;
    Events::UI::Progress _startProgress{0, 0};
    std::shared_ptr<engine::tween::Sequence> _sequence;
};

}  // namespace Dozered::Meta::Hud
