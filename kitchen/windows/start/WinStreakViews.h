#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/model/RewardItemInfo.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "foundation/events/EventBus.h"
#include "util/sound/SoundId.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
struct SkeletonData;
}
namespace engine::ui {
class CanvasGroup;
class Slider;
class Text;
}  // namespace engine::ui
namespace Dozered::Common::UI {
class PlainBubble;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}
namespace Dozered::Utils::ComponentWrappers::Skeletal {
class SkeletalGraphicsWrapper;
}

// The win streak in the start-level window: the streak's animation, a stage
// bar with notches and "stage/stages", and the coins of the next win above
// the next stage. Opened after levels were played, it shows what happened
// since the player last saw it: an advance pays the coins and moves the
// marker on, a break empties the bar and slides the marker back.
namespace Dozered::Kitchen::Windows {

// The coin counter the streak's coins fly to, and their flight, are the meta
// screen's and the economy's views, which stand above the kitchen: the
// program supplies them. Without them the block shows no counter and no
// flight, and the coins are paid all the same.
struct WinStreakCoinViews {
    // Makes `counter` the soft-currency counter (its coin picture and number
    // given) and adds the flight to `block`, its coins starting at `start`;
    // returns the flight's object.
    std::function<engine::GameObject*(engine::GameObject& counter, engine::GameObject& coin, engine::GameObject& number,
                                      engine::GameObject& block, engine::GameObject& start)>
        build;
    std::function<void(engine::GameObject& flight)> start;
    std::function<void(engine::GameObject& flight)> stop;
    // The counter shows the player's coins before the new ones arrive.
    std::function<void(engine::GameObject& counter)> showCounter;
    std::function<engine::Task<>(engine::GameObject& flight, std::shared_ptr<Core::Config::RewardItemInfo> coins,
                                 engine::CancellationToken token, engine::GameObject* counter)>
        fly;

    static WinStreakCoinViews& Current();
    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("build", build);
        visit("start", start);
        visit("stop", stop);
        visit("showCounter", showCounter);
        visit("fly", fly);
    }
};

// The stage bar. Its notches sit along the bar's length at stage boundaries;
// the template may hold one notch less than the event has stages.
class WinStreakProgressBar : public engine::Component {
public:
    engine::Handle<engine::ui::Slider> Slider;
    // Each notch's first child shows it reached.
    std::vector<engine::Handle<engine::GameObject>> Notches;
    engine::Handle<engine::ui::Text> Text;
    // The notches' span from the bar's start; zero spreads them over the bar's
    // own width, whatever width the layout gives it.
    float ProgressBarLength = 0;
    engine::Handle<engine::GameObject> MaxPosition;
    std::shared_ptr<const Common::SoundId> BarProgressSound = std::make_shared<Common::SoundId>("Bar_Load", "Common");
    std::shared_ptr<const Common::SoundId> BarResetSound = std::make_shared<Common::SoundId>("Progress_Down", "Common");

    void Init(int32_t stepsNumber, int32_t currentStep);
    engine::Task<> AnimateProgress(int32_t stepsNumber, int32_t newStep, engine::CancellationToken cancellation);
    void AnimateReset(int32_t stepsNumber);
    // World position of a stage's notch (1..notches), of MaxPosition (notches + 1), else zero.
    engine::Vector3 GetStagePosition(int32_t stageNumber) const;
    void SetNotchesPositions(int32_t stepsNumber);
    void SetNotchesActiveStatus(int32_t currentStep);

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<WinStreakProgressBar>(*this); }

protected:
    void OnDestroy() override;

private:
    void SetStageText(int32_t step, int32_t steps);
    std::shared_ptr<engine::tween::Tween> _sliderTween;
};

// The coins above a stage: a coin picture and its count.
class WinStreakReward : public engine::Component {
public:
    engine::Handle<engine::ui::CanvasGroup> CanvasGroup;
    engine::Handle<engine::GameObject> RewardImage;
    engine::Handle<engine::ui::Text> RewardText;

    // The soft-currency reward of the list; nothing changes without one.
    void InitRewards(const Core::Config::RewardItemInfoList& rewards);

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<WinStreakReward>(*this); }
};

class WinStreakView : public engine::Component {
public:
    using SkeletalWrapper = Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper;
    static constexpr const char* TitleTextId = "Windows.StartLevelWindow.WinStreak.Title";
    static constexpr const char* InfoTextId = "Windows.StartLevelWindow.WinStreak.Info";
    static constexpr const char* SecondaryAnimationName = "win_streak_5/in/in_4";

    engine::Handle<WinStreakProgressBar> ProgressBar;
    engine::Handle<SkeletalWrapper> SkeletalAnimation;
    engine::Handle<SkeletalWrapper> SecondarySkeletalAnimation;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> InfoButton;
    engine::Handle<Common::UI::PlainBubble> InfoBubble;
    engine::Handle<WinStreakReward> BigReward;
    engine::Handle<WinStreakReward> ArrowReward;
    engine::Handle<engine::GameObject> CoinFlight;
    engine::Handle<engine::GameObject> SofCurrencyCounter;
    engine::Handle<engine::ui::CanvasGroup> SofCurrencyCanvasGroup;
    engine::Handle<engine::ui::CanvasGroup> StartLevelWindowCanvasGroup;

    // The animation names of an event of n stages.
    static std::string InAnimation(int32_t stages, int32_t streak);
    static std::string FullAnimation(int32_t stages);
    static std::string IdleAnimation(int32_t stages, int32_t streak);
    static std::string OutAnimation(int32_t stages, int32_t streak);
    // The sounds of an advance to that streak ("Common" group) with their delays in seconds.
    struct TimedSound {
        std::string Name;
        float Delay = 0;
    };
    static std::vector<TimedSound> AdvanceSounds(int32_t newStreak, bool top);
    // The drawn animation data for an event of n stages: every name above, each with its picture.
    static std::shared_ptr<const engine::anim::SkeletonData> BuildAnimationData(int32_t stages);

    void Init();
    void MainWindowShowFinished() { _startLevelWindowShown = true; }
    void ShowInfo();
    void OnHide();
    void FastClaim();
    // Ends a running presentation where it is (the block hides: the event ended).
    void Stop();

    // A presentation (advance or break) is running.
    bool IsPresenting() const { return _presenting; }
    // The advance sounds played, by name, in order (the views without a mixer read it).
    const std::vector<std::string>& SoundsPlayed() const { return _soundsPlayed; }

    // A copy has the fields, not the running presentation.
    std::shared_ptr<engine::Component> Clone() const override;

protected:
    void OnDestroy() override;

private:
    void IdleSetup();
    void CommonSetup(int32_t stages, int32_t stage, const Core::Config::RewardItemInfoList& rewards);
    void PlayIdleAnimation(int32_t streak);
    void PlayAdvanceSound(int32_t streak, bool top);
    void MoveMarkerX(WinStreakReward& marker, float x);
    engine::CancellationToken NewPresentation();
    engine::Task<> AdvancePresentation(engine::CancellationToken token);
    engine::Task<> BreakPresentation(engine::CancellationToken token);
    engine::Task<> Appear(WinStreakReward& marker, engine::CancellationToken token);
    engine::Task<> HideMarker(WinStreakReward& marker, bool collect, engine::CancellationToken token);
    engine::Task<> CollectRewards(Core::Config::RewardItemInfoList rewards, engine::CancellationToken token);
    engine::Task<> WaitForWindowShown(engine::CancellationToken token);
    void RunPresentation(engine::Task<> presentation);
    void KillTweens();

    bool _startLevelWindowShown = false;
    bool _presenting = false;
    std::shared_ptr<engine::tween::Sequence> _rewardTweenSequence;
    std::shared_ptr<engine::tween::Sequence> _rewardMoveTweenSequence;
    std::shared_ptr<engine::tween::Tween> _counterFade;
    std::shared_ptr<engine::CancellationTokenSource> _tokenSource;
    int32_t _dataStages = -1;
    std::vector<std::string> _soundsPlayed;
};

// Cross-fades the goals block and the win-streak block when an event starts
// or ends while the start-level window is open.
class WinStreakContainersAnimator : public engine::Component {
public:
    static constexpr float FadeTime = 0.3f;

    engine::Handle<engine::ui::CanvasGroup> GoalsViewCanvasGroup;
    engine::Handle<engine::ui::CanvasGroup> WinStreakCanvasGroup;
    engine::Handle<engine::ui::CanvasGroup> WindowCanvasGroup;
    engine::Handle<WinStreakView::SkeletalWrapper> WinStreakAnimation;
    // The window sets its view up again; asks whether a streak event is active.
    std::function<void()> SetupWindowView;
    std::function<bool()> HasActiveEvent;

    void Init();
    void OnHide();
    bool IsAnimating() const { return _animating; }

    std::shared_ptr<engine::Component> Clone() const override;

protected:
    void OnDestroy() override;

private:
    engine::Task<> OnEventStarted(engine::CancellationToken token);
    engine::Task<> OnEventFinished(engine::CancellationToken token);
    engine::CancellationToken Renew();
    void FollowGroup(engine::ui::CanvasGroup* group);
    void Subscribe(bool started, bool finished);
    void Unsubscribe(bool started, bool finished);

    std::shared_ptr<engine::CancellationTokenSource> _cancellationTokenSource;
    QF::Events::Action<> _onStarted;
    QF::Events::Action<> _onFinished;
    bool _startedSubscribed = false;
    bool _finishedSubscribed = false;
    bool _animating = false;
};

}  // namespace Dozered::Kitchen::Windows
