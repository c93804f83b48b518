/*
 * Plays the win-streak block of the start-level window: the glasses, the stage bar, the reward
 * markers and the cross-fade with the goals. Opening the view compares the current streak with the
 * previous one and either settles into an idle pose or runs a cancellable coroutine that shows an
 * advance or a break. That coroutine prepares the old state with the animation paused, waits until
 * the window is shown, then moves the bar and markers on to the new state. Hiding the view claims
 * pending rewards before it cancels, so a cut-short show loses no coins. A separate animator
 * listens for the streak event starting or finishing and has the window set up again between a
 * fade-out and a fade-in.
 */
#include "kitchen/windows/start/WinStreakViews.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>

#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "engine/anim/SkeletonData.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "events/controller/WinStreakEventController.h"
#include "foundation/logging/Log.h"
#include "foundation/util/CompositeFormat.h"
#include "kitchen/windows/win/WinWindowTweens.h"
#include "ui/common/PlainBubble.h"
#include "ui/common/art/UiArt.h"
#include "util/extensions/RewardItemInfoUtils.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"
#include "util/sound/SoundHelper.h"
#include "util/wrappers/ButtonWrapper.h"
#include "values/DarividIvuDov.h"
#include "values/RewardsTrack.h"

namespace Dozered::Kitchen::Windows {

// One set of hooks shared by all views and created on first use. Callers test a hook before
// calling it, so an unset one only leaves out its part of the show.
WinStreakCoinViews& WinStreakCoinViews::Current() {
    static WinStreakCoinViews views;
    return views;
}

namespace {

namespace tw = engine::tween;
using Core::Config::RewardItemInfoList;
using Core::State::GameState;
using Streak = Core::Controller::WinStreakEvent::WinStreakEventController;
using Core::Rewards::RewardsTrack;

// Null when the game state holds no streak controller. The coroutines ask again after their waits
// instead of keeping the pointer, because the controller may be gone by then.
Streak* CurrentStreak() { return GameState::TryGet<Streak>(); }

// Claims whatever is pending on the streak's track at the moment of the call. It is reached after
// the coin flight, on hiding and when the event finishes, so whichever comes first does the claim.
void CollectPendingStreakRewards() {
    if (auto* rewards = GameState::TryGet<Core::Controller::RewardsController>())
        rewards->CollectAllPendingRewards(RewardsTrack::WinStreakEvent);
}

// A missing rewards controller counts as nothing pending, which lets Init settle into the idle
// pose.
bool HasPendingStreakRewards() {
    auto* rewards = GameState::TryGet<Core::Controller::RewardsController>();
    return rewards && rewards->HasPendingRewards(RewardsTrack::WinStreakEvent);
}

// Returns the first soft-currency entry and skips null ones. Later entries of the same kind and
// other reward kinds are not shown by the markers.
std::shared_ptr<Core::Config::RewardItemInfo> SoftCurrency(const RewardItemInfoList& rewards) {
    for (const auto& reward : rewards)
        if (reward && Utils::RewardItemInfoUtils::IsSoftCurrencyInfo(*reward)) return reward;
    return nullptr;
}

// Accepts an empty handle, and calls SetActive only when the object's own state really changes.
void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (auto* found = object.Get(); found && found->ActiveSelf() != shown) found->SetActive(shown);
}

template <typename T>
void ShowComponent(const engine::Handle<T>& component, bool shown) {
    if (auto* found = component.Get()) Show(found->Object()->GetHandle(), shown);
}

// A null tween passes straight through, so the factories can be wrapped without a check at each
// call.
std::shared_ptr<tw::Tween> Eased(std::shared_ptr<tw::Tween> tween, tw::Ease ease) {
    if (tween) tween->SetEase(ease);
    return tween;
}

std::shared_ptr<tw::Tween> FadeGroup(engine::ui::CanvasGroup& group, float to, float duration, tw::Ease ease) {
    return Eased(tw::OfMember<float, engine::ui::CanvasGroup>(group, &engine::ui::CanvasGroup::Alpha,
                                                              &engine::ui::CanvasGroup::SetAlpha, to, duration),
                 ease);
}

std::shared_ptr<tw::Tween> MoveX(engine::GameObject& object, float x, float duration, tw::Ease ease) {
    // The tween may outlive the object, so both callbacks hold a handle and test it rather than
    // keep the reference.
    const auto handle = object.GetHandle();
    return Eased(tw::To(
                     [handle] { return handle ? handle->GetTransform().Position().x : 0.0f; },
                     [handle](float value) {
                         if (!handle) return;
                         // The position is read afresh at each step and only x is replaced, so a
                         // change of y or z made meanwhile by something else is kept.
                         auto position = handle->GetTransform().Position();
                         position.x = value;
                         handle->GetTransform().SetPosition(position);
                     },
                     x, duration),
                 ease);
}

void Kill(std::shared_ptr<tw::Sequence>& sequence) {
    // The pointer is also cleared, so a later Kill on the same field does nothing.
    if (sequence) sequence->Kill();
    sequence.reset();
}

// Awaits a tween; a fired token kills it.
engine::Task<> AwaitTween(std::shared_ptr<tw::Tween> tween, engine::CancellationToken token) {
    try {
        auto done = WinWindowTweens::Await(tween, token);
        co_await done;
    } catch (const engine::OperationCanceledException&) {
        // Cancelling the wait is followed by killing the tween itself, so it does not go on
        // changing its target after the presentation has ended.
        if (tween) tween->Kill();
        throw;
    }
    // The wait may return normally although the token has fired. Throwing here gives callers a
    // single outcome for cancellation and keeps them from running their next step.
    if (token.IsCancellationRequested()) throw engine::OperationCanceledException();
}

// A presentation that ends when cancelled; the owner hears that it ended.
engine::Task<> Guarded(engine::Task<> inner, std::function<void()> ended) {
    // Only cancellation is swallowed, as the normal way to cut a presentation short. Other
    // exceptions pass on through the task.
    try {
        co_await inner;
    } catch (const engine::OperationCanceledException&) {
    }
    ended();
}

// Seconds of each drawn animation.
constexpr float InSeconds = 1.0f;
constexpr float FullSeconds = 1.2f;
constexpr float OutSeconds = 0.8f;
constexpr float IdleSeconds = 1.6f;
// The drawings of the streak: a tower of one to five glasses, and the bottle of the fourth win.
constexpr int32_t DrawnStages = 5;

// Scales the streak to the five drawings, rounding up, so that the last stage gets the full tower
// whatever the number of stages. With 3 stages, streak 1 gives (5 + 2) / 3 = 2, streak 2 gives 12
// / 3 = 4 and streak 3 gives 17 / 3 = 5. With 5 stages each streak gets its own number. The clamp
// turns a streak of 0 into drawing 1.
std::string StagePicture(int32_t stages, int32_t streak) {
    const int32_t scaled = stages > 0 ? (streak * DrawnStages + stages - 1) / stages : streak;
    return "WinStreak_Glasses_" + std::to_string(std::clamp(scaled, 1, DrawnStages));
}

}  // namespace

// ---- bar

void WinStreakProgressBar::SetStageText(int32_t step, int32_t steps) {
    if (auto* text = Text.Get()) text->SetText(QF::Utils::Format("{0}/{1}", step, steps));
}

void WinStreakProgressBar::Init(int32_t stepsNumber, int32_t currentStep) {
    SetStageText(currentStep, stepsNumber);
    // The value is a fraction of the whole bar, so step 2 of 5 gives 0.4. Zero stages give an
    // empty bar instead of a division by zero.
    if (auto* slider = Slider.Get())
        slider->SetValueWithoutNotify(stepsNumber > 0 ? static_cast<float>(currentStep) / stepsNumber : 0.0f);
    SetNotchesPositions(stepsNumber);
    SetNotchesActiveStatus(currentStep);
}

void WinStreakProgressBar::SetNotchesPositions(int32_t stepsNumber) {
    // A bar given no length of its own places its notches at fractions of its
    // rectangle by their anchors, so that they keep their places whenever the
    // layout gives the bar its width (the window may open before it has run);
    // a given length places them that far from the bar's start.
    for (size_t i = 0; i < Notches.size(); ++i) {
        auto* notch = Notches[i].Get();
        if (!notch) continue;
        // The last stage is the bar's end and needs no notch, so n stages use n - 1 of them and
        // the rest are switched off. With five stages the four notches stand at 0.2, 0.4, 0.6 and
        // 0.8. With one stage or none no notch is active, so the division below never sees zero.
        const bool active = static_cast<int32_t>(i) < stepsNumber - 1;
        notch->SetActive(active);
        if (!active) continue;
        auto* rect = notch->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const float fraction = static_cast<float>(i + 1) / static_cast<float>(stepsNumber);
        const float anchorX = ProgressBarLength > 0 ? 0.0f : fraction;
        // Only the x anchors move; the vertical anchors set when the notch was built are kept.
        rect->SetAnchorMin({anchorX, rect->AnchorMin().y});
        rect->SetAnchorMax({anchorX, rect->AnchorMax().y});
        rect->SetAnchoredPosition({ProgressBarLength > 0 ? ProgressBarLength * fraction : 0.0f, rect->AnchoredPosition().y});
    }
}

void WinStreakProgressBar::SetNotchesActiveStatus(int32_t currentStep) {
    for (size_t i = 0; i < Notches.size(); ++i) {
        auto* notch = Notches[i].Get();
        // The first child of a notch is its reached mark, so that child must stay first. A notch
        // without children is left alone.
        if (!notch || notch->Children().empty()) continue;
        // Notch i stands for stage i + 1, so at step 2 the marks of notches 0 and 1 are lit.
        notch->Children().front()->SetActive(static_cast<int32_t>(i) < currentStep);
    }
}

engine::Task<> WinStreakProgressBar::AnimateProgress(int32_t stepsNumber, int32_t newStep,
                                                     engine::CancellationToken cancellation) {
    // The sound starts together with the slide. The stage text and the notches change only after
    // the slide has arrived, and a cancelled slide leaves them at the old step.
    if (BarProgressSound) Utils::Sound::SoundHelper::PlaySound(*BarProgressSound);
    const auto self = HandleAs<WinStreakProgressBar>();
    if (auto* slider = Slider.Get()) {
        // A slide still running would write to the same slider value as the new one, so it is
        // stopped first.
        if (_sliderTween) _sliderTween->Kill();
        const float target = stepsNumber > 0 ? static_cast<float>(newStep) / stepsNumber : 0.0f;
        _sliderTween = Eased(tw::OfMember<float, engine::ui::Slider>(*slider, &engine::ui::Slider::Value,
                                                                     &engine::ui::Slider::SetValueWithoutNotify, target, 0.4f),
                             tw::Ease::OutSine);
        auto slide = AwaitTween(_sliderTween, cancellation);
        co_await slide;
    }
    // The bar may have been destroyed during the wait, so it is looked up again through the handle
    // before its members are touched.
    auto* bar = self.Get();
    if (!bar) co_return;
    bar->SetStageText(newStep, stepsNumber);
    bar->SetNotchesActiveStatus(newStep);
}

// Unlike AnimateProgress this does not wait: the slider runs back in 0.2 seconds while the text
// and notches drop to zero at once, and the caller goes on with its own steps.
void WinStreakProgressBar::AnimateReset(int32_t stepsNumber) {
    if (BarResetSound) Utils::Sound::SoundHelper::PlaySound(*BarResetSound);
    if (auto* slider = Slider.Get()) {
        if (_sliderTween) _sliderTween->Kill();
        _sliderTween = Eased(tw::OfMember<float, engine::ui::Slider>(*slider, &engine::ui::Slider::Value,
                                                                     &engine::ui::Slider::SetValueWithoutNotify, 0.0f, 0.2f),
                             tw::Ease::InSine);
    }
    SetStageText(0, stepsNumber);
    SetNotchesActiveStatus(0);
}

// Maps a stage from 1 up to a world position. With four notches, stages 1 to 4 are notches 0 to 3
// and stage 5 is the end point. Other numbers, or an empty handle, give the zero vector. The count
// includes notches that are switched off.
engine::Vector3 WinStreakProgressBar::GetStagePosition(int32_t stageNumber) const {
    const auto count = static_cast<int32_t>(Notches.size());
    if (stageNumber >= 1 && stageNumber <= count)
        if (auto* notch = Notches[static_cast<size_t>(stageNumber - 1)].Get()) return notch->GetTransform().Position();
    if (stageNumber == count + 1)
        if (auto* end = MaxPosition.Get()) return end->GetTransform().Position();
    return {};
}

void WinStreakProgressBar::OnDestroy() {
    // The tween works on the slider, so it must not run on once the bar is destroyed.
    if (_sliderTween) _sliderTween->Kill();
    _sliderTween.reset();
}

// ---- reward marker

void WinStreakReward::InitRewards(const RewardItemInfoList& rewards) {
    // Rewards without soft currency leave the marker exactly as it was, including its old amount.
    const auto coins = SoftCurrency(rewards);
    if (!coins) return;
    // HideMarker leaves the marker transparent and its picture enlarged to 2.0, so both are put
    // back before the marker is used again.
    if (auto* group = CanvasGroup.Get()) group->SetAlpha(1);
    if (auto* image = RewardImage.Get()) image->GetTransform().SetLocalScale({1, 1, 1});
    if (auto* text = RewardText.Get()) text->SetText(std::to_string(coins->Value));
}

// ---- view

std::string WinStreakView::InAnimation(int32_t stages, int32_t streak) {
    // These names are the keys between the data and the player: BuildAnimationData registers
    // animations under them and the presentations play them by the same functions. Five stages and
    // streak 3 give "win_streak_5/in/in_3".
    return "win_streak_" + std::to_string(stages) + "/in/in_" + std::to_string(streak);
}
std::string WinStreakView::FullAnimation(int32_t stages) { return "win_streak_" + std::to_string(stages) + "/in/in_full"; }
std::string WinStreakView::IdleAnimation(int32_t stages, int32_t streak) {
    return QF::Utils::Format("win_streak_{0}/idle/idle_{1}", stages, streak);
}
std::string WinStreakView::OutAnimation(int32_t stages, int32_t streak) {
    return QF::Utils::Format("win_streak_{0}/out/out_{1}", stages, streak);
}

std::vector<WinStreakView::TimedSound> WinStreakView::AdvanceSounds(int32_t newStreak, bool top) {
    // A repeated win at the last stage has its own sound, whatever the stage number, so it is
    // decided before the switch.
    if (top) return {{"Glasses_Jump", 0}};
    // The cases follow the raw streak number, not the scaled drawing of StagePicture. A streak
    // above five is therefore silent unless it is the repeated top win.
    switch (newStreak) {
        case 1: return {{"Glasses_Appear", 0}, {"Glasses_Light", 0.7f}};
        case 2: return {{"Glasses_Chunk", 0}};
        case 3: return {{"Glass_Top", 0}};
        case 4: return {{"Bottle_Appear", 0}, {"Plug_Shot", 1.0f}, {"Bottle_Pour", 1.5f}};
        case 5: return {{"Drink_Appear", 0}};
        default: return {};
    }
}

std::shared_ptr<const engine::anim::SkeletonData> WinStreakView::BuildAnimationData(int32_t stages) {
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->name = "win_streak_" + std::to_string(stages);
    // The picture is looked up once here and stored in the animation, so a drawn animation is a
    // single picture held for its duration.
    const auto add = [&data](std::string name, float seconds, const std::string& picture) {
        engine::anim::Animation animation;
        animation.name = std::move(name);
        animation.duration = seconds;
        animation.picture = Common::UI::UiArt::Find(picture);
        data->animations.push_back(std::move(animation));
    };
    // Streak 0 gets no animations, which is why PlayIdleAnimation hides the glasses for it instead
    // of playing something.
    for (int32_t k = 1; k <= stages; ++k) {
        add(InAnimation(stages, k), InSeconds, StagePicture(stages, k));
        add(IdleAnimation(stages, k), IdleSeconds, StagePicture(stages, k));
        add(OutAnimation(stages, k), OutSeconds, StagePicture(stages, k));
    }
    // The full animation shows the tower of the last stage and is played when a win finds the
    // streak already at the top.
    add(FullAnimation(stages), FullSeconds, StagePicture(stages, stages));
    // The bottle lives in the same data set, so Init can hand the main skeleton's asset to the
    // secondary one. Its animation lasts 2 seconds.
    add(SecondaryAnimationName, InSeconds + 1.0f, "WinStreak_Bottle");
    return data;
}

void WinStreakView::Init() {
    auto* streak = CurrentStreak();
    if (!streak) return;
    const int32_t stages = streak->StagesCount();
    // 1.
    auto* main = SkeletalAnimation.Get();
    if (main) {
        // Drops a completion listener left by an earlier presentation, so it cannot react to the
        // animations started now.
        main->OnCompleteAnimation.CleanUp();
        // The data depends only on the number of stages, so it is rebuilt only when that number
        // differs from the last one used.
        if (stages != _dataStages) {
            main->SetupSkeletalData(BuildAnimationData(stages));
            if (auto* secondary = SecondarySkeletalAnimation.Get()) secondary->SetupSkeletalData(main->SkeletalDataAsset());
            _dataStages = stages;
        }
        main->SetParentAlphaGroup(StartLevelWindowCanvasGroup.Get());
    }
    // Holds the presentation back: it prepares its first frame and then waits in
    // WaitForWindowShown until this flag turns true.
    _startLevelWindowShown = false;
    ShowComponent(SkeletalAnimation, true);
    Show(SofCurrencyCounter, false);
    // BreakPresentation may have been cut short while the arrow's picture was hidden, so it is
    // switched on again.
    if (auto* arrow = ArrowReward.Get()) Show(arrow->RewardImage, true);
    if (auto* info = InfoButton.Get()) {
        const auto self = HandleAs<WinStreakView>();
        // Init runs on each opening, so the old listener is replaced rather than joined by a
        // second one. The handle keeps a click from reaching a destroyed view.
        info->RemoveAllAndAddListener([self] {
            if (auto* view = self.Get()) view->ShowInfo();
        });
    }
    if (auto* flight = CoinFlight.Get()) {
        flight->SetActive(true);
        if (const auto& start = WinStreakCoinViews::Current().start) start(*flight);
    }
    ShowComponent(SecondarySkeletalAnimation, false);
    // 2.
    const int32_t current = streak->CurrentWinStreak();
    const int32_t previous = streak->PreviousWinStreak();
    // Equal numbers alone do not mean that nothing happened: a win at the top stage leaves the
    // streak where it is but brings new rewards. Pending rewards therefore lead to the advance
    // even without a change.
    if (current == previous && !HasPendingStreakRewards()) {
        IdleSetup();
        return;
    }
    const auto token = NewPresentation();
    // With previous 2, a current of 3 plays the advance and a current of 0 plays the break. Equal
    // numbers reach this point only with rewards pending and count as an advance.
    RunPresentation(current >= previous ? AdvancePresentation(token) : BreakPresentation(token));
}

void WinStreakView::RunPresentation(engine::Task<> presentation) {
    // The flag covers the whole presentation and is cleared by the callback when it completes or
    // is cancelled, provided the view still exists.
    _presenting = true;
    const auto self = HandleAs<WinStreakView>();
    Guarded(std::move(presentation), [self] {
        if (auto* view = self.Get()) view->_presenting = false;
    }).Forget();
}

engine::CancellationToken WinStreakView::NewPresentation() {
    // Only one presentation may drive the markers and the skeleton, so the earlier one is
    // cancelled before its source is replaced.
    if (_tokenSource) _tokenSource->Cancel();
    _tokenSource = std::make_shared<engine::CancellationTokenSource>();
    return _tokenSource->Token();
}

void WinStreakView::IdleSetup() {
    auto* streak = CurrentStreak();
    if (!streak) return;
    // At rest the marker shows what the next win would bring, whereas the presentations start from
    // the rewards of the previous streak.
    CommonSetup(streak->StagesCount(), streak->CurrentWinStreak(), streak->GetRewardsForIncreasingWinStreak());
    PlayIdleAnimation(streak->CurrentWinStreak());
}

// Moves along the bar only; the marker keeps its height above it.
void WinStreakView::MoveMarkerX(WinStreakReward& marker, float x) {
    auto& transform = marker.Object()->GetTransform();
    auto position = transform.Position();
    position.x = x;
    transform.SetPosition(position);
}

// Puts the bar and markers in the state for a given stage without animation. Below the top, the
// arrow marker stands over the next stage: with 5 stages and stage 2 the bar is at 0.4 and the
// marker goes to stage 3, which is notch index 2. At the top the big reward replaces it and keeps
// its own place.
void WinStreakView::CommonSetup(int32_t stages, int32_t stage, const RewardItemInfoList& rewards) {
    auto* bar = ProgressBar.Get();
    if (bar) bar->Init(stages, stage);
    const bool top = stage == stages;
    auto* marker = top ? BigReward.Get() : ArrowReward.Get();
    if (marker) marker->InitRewards(rewards);
    ShowComponent(BigReward, top);
    ShowComponent(ArrowReward, !top);
    if (!top && marker && bar) MoveMarkerX(*marker, bar->GetStagePosition(stage + 1).x);
}

void WinStreakView::PlayIdleAnimation(int32_t streak) {
    // A streak of 0 has no glasses to show, so the skeleton's object is hidden and nothing is
    // played.
    ShowComponent(SkeletalAnimation, streak > 0);
    auto* main = SkeletalAnimation.Get();
    if (!main || streak < 1) return;
    auto* state = CurrentStreak();
    // Without a controller the stage count of the loaded data still gives names that the data
    // contains.
    const int32_t stages = state ? state->StagesCount() : _dataStages;
    if (auto* animationState = main->AnimationState()) animationState->ClearTrack(0);
    main->PlayAnimation(IdleAnimation(stages, streak), true, 0);
    // A presentation may have left the skeleton paused, and the idle loop would then stand still.
    main->SetupPause(false);
}

void WinStreakView::PlayAdvanceSound(int32_t streak, bool top) {
    for (const auto& sound : AdvanceSounds(streak, top)) {
        // Keeps the names in the order they were requested; a delayed sound is recorded now, not
        // when it is heard.
        _soundsPlayed.push_back(sound.Name);
        const Common::SoundId id(sound.Name, "Common");
        if (sound.Delay > 0) Utils::Sound::SoundHelper::PlaySoundDelayed(id, sound.Delay);
        else Utils::Sound::SoundHelper::PlaySound(id);
    }
}

engine::Task<> WinStreakView::WaitForWindowShown(engine::CancellationToken token) {
    const auto self = HandleAs<WinStreakView>();
    if (self && _startLevelWindowShown) co_return;
    // The wait also ends when the view is destroyed. The check after it then throws a
    // cancellation, so the calling presentation unwinds without touching the view.
    auto shown = engine::WaitUntil([self] { return !self || self->_startLevelWindowShown; }, token);
    co_await shown;
    if (!self) throw engine::OperationCanceledException();
}

engine::Task<> WinStreakView::Appear(WinStreakReward& marker, engine::CancellationToken token) {
    auto* image = marker.RewardImage.Get();
    auto* group = marker.CanvasGroup.Get();
    if (!image) co_return;
    // HideMarker keeps its tweens in the same field, so a hide still running is stopped before the
    // picture is scaled.
    Kill(_rewardTweenSequence);
    image->GetTransform().SetLocalScale({0.2f, 0.2f, 1});
    // The picture pops in over 0.7 seconds: a pause of 0.1, then growth from 0.2 to 1.1, back to
    // 0.98 and on to 1.0, each taking 0.2. The fade is joined to the first growth and runs
    // alongside it.
    auto sequence = tw::CreateSequence();
    sequence->AppendInterval(0.1f);
    sequence->Append(Eased(tw::DOScale(image->GetTransform(), 1.1f, 0.2f), tw::Ease::InOutSine));
    if (group) sequence->Join(FadeGroup(*group, 1, 0.2f, tw::Ease::InOutSine));
    sequence->Append(Eased(tw::DOScale(image->GetTransform(), 0.98f, 0.2f), tw::Ease::InOutSine));
    sequence->Append(Eased(tw::DOScale(image->GetTransform(), 1.0f, 0.2f), tw::Ease::InOutSine));
    _rewardTweenSequence = sequence;
    auto done = AwaitTween(sequence, token);
    co_await done;
}

engine::Task<> WinStreakView::HideMarker(WinStreakReward& marker, bool collect, engine::CancellationToken token) {
    auto* image = marker.RewardImage.Get();
    auto* group = marker.CanvasGroup.Get();
    if (!image) co_return;
    const auto self = HandleAs<WinStreakView>();
    if (collect)
        if (auto* counter = SofCurrencyCanvasGroup.Get()) {
            Show(SofCurrencyCounter, true);
            // The counter starts transparent and fades in while the marker shrinks, so it is
            // already visible when the coins set off.
            counter->SetAlpha(0);
            if (_counterFade) _counterFade->Kill();
            _counterFade = FadeGroup(*counter, 1, 0.2f, tw::Ease::InOutSine);
        }
    Kill(_rewardTweenSequence);
    auto sequence = tw::CreateSequence();
    sequence->Append(Eased(tw::DOScale(image->GetTransform(), 0.8f, 0.2f), tw::Ease::InOutSine));
    if (collect) {
        auto* streak = CurrentStreak();
        // The rewards are read now and copied into the callback, because the previous streak is
        // updated at the end of the advance.
        auto rewards = streak ? streak->GetRewardsForPreviousWinStreak() : RewardItemInfoList{};
        // Runs after the first 0.2 seconds, once the marker has shrunk. The collection is not
        // awaited, so the marker goes on growing and fading while the coins fly.
        sequence->AppendCallback([self, rewards, token] {
            if (auto* view = self.Get()) view->CollectRewards(rewards, token).Forget();
        });
    }
    sequence->Append(Eased(tw::DOScale(image->GetTransform(), 2.0f, 0.2f), tw::Ease::InSine));
    if (group) sequence->Join(FadeGroup(*group, 0, 0.2f, tw::Ease::InSine));
    _rewardTweenSequence = sequence;
    auto done = AwaitTween(sequence, token);
    co_await done;
}

engine::Task<> WinStreakView::CollectRewards(RewardItemInfoList rewards, engine::CancellationToken token) {
    const auto self = HandleAs<WinStreakView>();
    try {
        auto* flight = CoinFlight.Get();
        const auto coins = SoftCurrency(rewards);
        const auto& fly = WinStreakCoinViews::Current().fly;
        // If the flight object, the coins or the hook is missing, the flight is left out and the
        // claim below still takes place.
        if (flight && coins && fly) {
            auto flying = fly(*flight, coins, token, SofCurrencyCounter.Get());
            co_await flying;
        }
    } catch (const engine::OperationCanceledException&) {
        // Leaves the rewards pending. When the cancellation comes from OnHide, FastClaim has
        // already claimed them.
        co_return;
    } catch (const std::exception& error) {
        // The coins are paid whether or not they could be shown flying.
        QF::Utils::Logger::Log::TraceWarning(DarividIvuDov::Ui, std::string("WinStreakView: the coins' flight failed: ") + error.what());
    }
    if (!self) co_return;
    // Claiming only after the flight ties the payment to the coins' arrival. From here on a
    // cancellation affects just the counter's fade-out.
    CollectPendingStreakRewards();
    try {
        // Keeps the counter on screen for 1.1 seconds after the claim before it fades.
        auto wait = WinWindowTweens::Wait(1.1f, token);
        co_await wait;
    } catch (const engine::OperationCanceledException&) {
        co_return;
    }
    auto* view = self.Get();
    if (!view) co_return;
    if (auto* counter = view->SofCurrencyCanvasGroup.Get()) {
        if (view->_counterFade) view->_counterFade->Kill();
        view->_counterFade = FadeGroup(*counter, 0, 0.4f, tw::Ease::InOutSine);
    }
}

engine::Task<> WinStreakView::AdvancePresentation(engine::CancellationToken token) {
    const auto self = HandleAs<WinStreakView>();
    auto* streak = CurrentStreak();
    if (!streak) co_return;
    // 1.-2.
    const int32_t previous = streak->PreviousWinStreak();
    const int32_t current = streak->CurrentWinStreak();
    const int32_t stages = streak->StagesCount();
    // True only for a win that found the streak already at the last stage. With 5 stages, 5 to 5
    // is such a win, while 4 to 5 still plays the normal animation for streak 5.
    const bool top = current == stages && previous == current;
    if (auto* counter = SofCurrencyCounter.Get())
        if (const auto& show = WinStreakCoinViews::Current().showCounter) show(*counter);
    // Starts from the previous streak, so the player sees the old bar and the reward just earned
    // before anything moves.
    CommonSetup(stages, previous, streak->GetRewardsForPreviousWinStreak());
    // 3.
    const auto completed = std::make_shared<bool>(false);
    if (auto* main = SkeletalAnimation.Get()) {
        main->Object()->SetActive(true);
        main->ClearTracks();
        // Returns the slots to their setup pose, so nothing from the animation played before shows
        // through.
        if (auto* skeleton = main->Skeleton()) skeleton->SetSlotsToSetupPose();
        main->PlayAnimation(top ? FullAnimation(stages) : InAnimation(stages, current), false, 0);
        // Holds the first frame while the window is still opening; the pause is lifted after the
        // wait below.
        main->SetupPause(true);
    }
    // 4.
    auto shown = WaitForWindowShown(token);
    co_await shown;
    // 5.
    PlayAdvanceSound(current, top);
    if (auto* main = SkeletalAnimation.Get()) {
        // The flag is shared with the callback, so it remains valid even if the callback outlives
        // this coroutine.
        main->OnCompleteAnimation.Subscribe(this, QF::Events::Action<>([completed] { *completed = true; }));
        main->SetupPause(false);
    } else {
        *completed = true;
    }
    // The bottle belongs to the fourth win itself, whatever the number of stages. Nothing here
    // waits for it, and Init or OnHide hides it again.
    if (current == 4)
        if (auto* secondary = SecondarySkeletalAnimation.Get()) {
            secondary->Object()->SetActive(true);
            secondary->PlayAnimation(SecondaryAnimationName, false, 0);
            secondary->SetupPause(false);
        }
    // 6.
    auto played = engine::WaitUntil(
        [self, completed] {
            // Besides completion, a missing view, skeleton, state or track also ends the wait.
            // Otherwise a lost animation would leave the presentation waiting until it is
            // cancelled.
            auto* view = self.Get();
            auto* main = view ? view->SkeletalAnimation.Get() : nullptr;
            return *completed || !main || !main->AnimationState() || !main->AnimationState()->GetCurrent(0);
        },
        token);
    co_await played;
    // The listener is removed before the idle loop starts, as only the first animation's end
    // matters here.
    if (auto* main = SkeletalAnimation.Get()) main->OnCompleteAnimation.CleanUp();
    PlayIdleAnimation(current);
    // 7.
    if (auto* bar = ProgressBar.Get()) {
        auto progress = bar->AnimateProgress(stages, current, token);
        co_await progress;
    }
    // 8.
    if (token.IsCancellationRequested() || !self) co_return;
    // This is the marker CommonSetup showed for the previous streak, so it depends on top and not
    // on the new streak. A step from 4 to 5 of 5 collects from the arrow, a repeated 5 from the
    // big reward.
    if (auto* marker = top ? BigReward.Get() : ArrowReward.Get()) {
        auto hide = HideMarker(*marker, true, token);
        co_await hide;
    }
    // 9.
    if (token.IsCancellationRequested() || !self) co_return;
    // The waits above may have outlived the controller, so the earlier pointer is not used again.
    streak = CurrentStreak();
    if (!streak) co_return;
    // From here the new streak decides: after 4 to 5 of 5 the arrow gives way to the big reward,
    // which needs no move along the bar.
    const bool atTop = current == stages;
    auto* marker = atTop ? BigReward.Get() : ArrowReward.Get();
    ShowComponent(BigReward, atTop);
    ShowComponent(ArrowReward, !atTop);
    if (marker) marker->InitRewards(streak->GetRewardsForIncreasingWinStreak());
    if (!atTop && marker)
        if (auto* bar = ProgressBar.Get()) {
            auto* object = marker->Object();
            const float x = object->GetTransform().Position().x;
            const float target = bar->GetStagePosition(current + 1).x;
            Kill(_rewardMoveTweenSequence);
            auto move = tw::CreateSequence();
            // The marker leans back, overshoots and settles in 0.5 seconds. From x 100 to target
            // 200 it goes to 80, then 210, then 200.
            move->Append(MoveX(*object, x - 20, 0.1f, tw::Ease::InOutSine));
            move->Append(MoveX(*object, target + 10, 0.2f, tw::Ease::InOutSine));
            move->Append(MoveX(*object, target, 0.2f, tw::Ease::OutSine));
            // The move is not awaited and has a field of its own, so Appear can replace the
            // scaling sequence and run at the same time without stopping it.
            _rewardMoveTweenSequence = move;
        }
    // 10.
    Utils::Sound::SoundHelper::PlaySound(Common::SoundId("Gold_Appear", "Common"));
    if (marker) {
        auto appear = Appear(*marker, token);
        co_await appear;
    }
    // 11.
    auto wait = WinWindowTweens::Wait(0.3f, token);
    co_await wait;
    // The previous streak is updated last, because CommonSetup and HideMarker read its rewards
    // above. If the show is cancelled before this point, OnHide makes the update through
    // FastClaim.
    if (auto* again = CurrentStreak()) {
        again->UpdatePreviousWinStreak();
        again->UpdateEventData(true);
    }
}

engine::Task<> WinStreakView::BreakPresentation(engine::CancellationToken token) {
    const auto self = HandleAs<WinStreakView>();
    auto* streak = CurrentStreak();
    if (!streak) co_return;
    // 1.-2.
    const int32_t previous = streak->PreviousWinStreak();
    const int32_t stages = streak->StagesCount();
    CommonSetup(stages, previous, streak->GetRewardsForPreviousWinStreak());
    if (auto* main = SkeletalAnimation.Get()) {
        main->PlayAnimation(OutAnimation(stages, previous), false, 0);
        main->SetupPause(true);
    }
    // The old streak and its rewards have already been read, so the update can come before the
    // first wait. A break cut short after this is not left waiting for its update.
    streak->UpdatePreviousWinStreak();
    // 3.
    auto shown = WaitForWindowShown(token);
    co_await shown;
    if (auto* main = SkeletalAnimation.Get()) main->SetupPause(false);
    auto first = WinWindowTweens::Wait(0.1f, token);
    co_await first;
    // 4.
    const bool atTop = previous == stages;
    engine::Task<> hiding;
    // The task is kept and awaited only at step 8, so the bar and the arrow need not wait for the
    // marker to vanish. Without a marker it stays empty, hence the validity check there. Nothing
    // is collected, as a broken streak earns no coins here.
    if (auto* marker = atTop ? BigReward.Get() : ArrowReward.Get()) hiding = HideMarker(*marker, false, token);
    auto second = WinWindowTweens::Wait(0.1f, token);
    co_await second;
    // 5.
    auto* bar = ProgressBar.Get();
    if (bar) bar->AnimateReset(stages);
    // 6.-7.
    if (auto* arrow = ArrowReward.Get(); arrow && bar) {
        // At the top CommonSetup had switched the arrow off. It is switched on here with its
        // picture hidden, and step 9 shows the picture again just before Appear.
        if (atTop) {
            arrow->Object()->SetActive(true);
            Show(arrow->RewardImage, false);
            MoveMarkerX(*arrow, bar->GetStagePosition(previous + 1).x);
        }
        const float target = bar->GetStagePosition(1).x;
        Kill(_rewardMoveTweenSequence);
        auto move = tw::CreateSequence();
        // The arrow travels back to the first stage, so the overshoot of 10 is to the left before
        // it settles.
        move->Append(MoveX(*arrow->Object(), target - 10, 0.2f, tw::Ease::InOutSine));
        move->Append(MoveX(*arrow->Object(), target, 0.2f, tw::Ease::OutSine));
        _rewardMoveTweenSequence = move;
    }
    // 8.
    if (hiding.IsValid()) co_await hiding;
    if (token.IsCancellationRequested() || !self) co_return;
    // 9.
    ShowComponent(BigReward, false);
    if (auto* arrow = ArrowReward.Get()) {
        Show(arrow->RewardImage, true);
        // The rewards are read after the update of the previous streak, so the marker announces
        // the first win of a new streak.
        if (auto* again = CurrentStreak()) arrow->InitRewards(again->GetRewardsForIncreasingWinStreak());
        auto appear = Appear(*arrow, token);
        co_await appear;
    }
    // 10.
    PlayIdleAnimation(0);
}

void WinStreakView::ShowInfo() {
    if (auto* bubble = InfoBubble.Get()) bubble->ShowThenHideAfterDelay(0, 3);
}

// Settles everything at once without any animation. OnHide relies on it to finish what an
// interrupted presentation had not reached.
void WinStreakView::FastClaim() {
    if (auto* streak = CurrentStreak()) streak->UpdatePreviousWinStreak();
    CollectPendingStreakRewards();
}

// Ends the show but, unlike OnHide, claims nothing and does not update the previous streak.
// Objects stay as the tweens left them.
void WinStreakView::Stop() {
    if (_tokenSource) _tokenSource->Cancel();
    _tokenSource.reset();
    // Most tweens are awaited and die with the token, but the marker's move and the counter's fade
    // are not awaited and must be killed here.
    KillTweens();
    if (auto* main = SkeletalAnimation.Get()) main->OnCompleteAnimation.CleanUp();
}

void WinStreakView::KillTweens() {
    Kill(_rewardTweenSequence);
    Kill(_rewardMoveTweenSequence);
    if (_counterFade) _counterFade->Kill();
    _counterFade.reset();
}

void WinStreakView::OnHide() {
    // Comes before the cancellation, so the rewards are claimed even when the coins are still in
    // flight.
    FastClaim();
    if (auto* streak = CurrentStreak()) streak->UpdateEventData(false);
    if (auto* main = SkeletalAnimation.Get()) {
        main->OnCompleteAnimation.CleanUp();
        main->SetupPause(true);
    }
    if (_tokenSource) _tokenSource->Cancel();
    _tokenSource.reset();
    KillTweens();
    // The flight runs outside the tweens above, so it is stopped through its own hook before its
    // object is switched off. Init switches the object on again.
    if (auto* flight = CoinFlight.Get()) {
        if (const auto& stop = WinStreakCoinViews::Current().stop) stop(*flight);
        flight->SetActive(false);
    }
    ShowComponent(SecondarySkeletalAnimation, false);
    Show(SofCurrencyCounter, false);
}

std::shared_ptr<engine::Component> WinStreakView::Clone() const {
    auto copy = std::make_shared<WinStreakView>(*this);
    // The copied pointers still refer to the source's token and tweens. Without the resets,
    // destroying the copy would cancel the presentation of the original.
    copy->_tokenSource.reset();
    copy->_rewardTweenSequence.reset();
    copy->_rewardMoveTweenSequence.reset();
    copy->_counterFade.reset();
    copy->_presenting = false;
    return copy;
}

void WinStreakView::OnDestroy() {
    // Ends the presentation without claiming rewards; that is left to OnHide.
    if (_tokenSource) _tokenSource->Cancel();
    _tokenSource.reset();
    KillTweens();
}

// ---- containers

void WinStreakContainersAnimator::Subscribe(bool started, bool finished) {
    auto* streak = CurrentStreak();
    if (!streak) return;
    const auto self = HandleAs<WinStreakContainersAnimator>();
    // The flags let Subscribe be called again without a second listener, and allow OnEventFinished
    // to drop and restore the start listener alone.
    if (started && !_startedSubscribed) {
        _onStarted = QF::Events::Action<>([self] {
            auto* animator = self.Get();
            if (!animator) return;
            // Renew cancels a transition still under way, so a start and a finish close together
            // do not fade the same groups against each other.
            const auto token = animator->Renew();
            Guarded(animator->OnEventStarted(token), [self] {
                if (auto* a = self.Get()) a->_animating = false;
            }).Forget();
        });
        // The action is kept in a member because Unsubscribe needs the same one to remove it.
        streak->OnEventStarted.Subscribe(this, _onStarted);
        _startedSubscribed = true;
    }
    if (finished && !_finishedSubscribed) {
        _onFinished = QF::Events::Action<>([self] {
            auto* animator = self.Get();
            if (!animator) return;
            const auto token = animator->Renew();
            Guarded(animator->OnEventFinished(token), [self] {
                if (auto* a = self.Get()) a->_animating = false;
            }).Forget();
        });
        streak->OnEventFinished.Subscribe(this, _onFinished);
        _finishedSubscribed = true;
    }
}

void WinStreakContainersAnimator::Unsubscribe(bool started, bool finished) {
    auto* streak = CurrentStreak();
    if (started && _startedSubscribed) {
        if (streak) streak->OnEventStarted.Unsubscribe(_onStarted);
        // Cleared even when the controller is gone, so a later Subscribe can attach to a new one.
        _startedSubscribed = false;
    }
    if (finished && _finishedSubscribed) {
        if (streak) streak->OnEventFinished.Unsubscribe(_onFinished);
        _finishedSubscribed = false;
    }
}

void WinStreakContainersAnimator::Init() {
    Subscribe(true, true);
    // A transition cut short by hiding may have left either group transparent, so both start fully
    // visible.
    if (auto* goals = GoalsViewCanvasGroup.Get()) goals->SetAlpha(1);
    if (auto* streak = WinStreakCanvasGroup.Get()) streak->SetAlpha(1);
}

engine::CancellationToken WinStreakContainersAnimator::Renew() {
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource = std::make_shared<engine::CancellationTokenSource>();
    _animating = true;
    return _cancellationTokenSource->Token();
}

// Chooses the group whose alpha the glasses follow: the streak's own while the containers
// cross-fade, the window's otherwise, so that they fade together with whatever is fading.
void WinStreakContainersAnimator::FollowGroup(engine::ui::CanvasGroup* group) {
    if (auto* animation = WinStreakAnimation.Get()) animation->SetParentAlphaGroup(group);
}

engine::Task<> WinStreakContainersAnimator::OnEventStarted(engine::CancellationToken token) {
    const auto self = HandleAs<WinStreakContainersAnimator>();
    FollowGroup(WinStreakCanvasGroup.Get());
    if (auto* goals = GoalsViewCanvasGroup.Get()) {
        goals->SetAlpha(1);
        auto fade = AwaitTween(FadeGroup(*goals, 0, FadeTime, tw::Ease::OutSine), token);
        co_await fade;
    }
    if (!self) co_return;
    // The window is set up between the two fades, when the goals are already transparent, so the
    // switch itself is not seen.
    if (SetupWindowView) SetupWindowView();
    if (auto* streak = WinStreakCanvasGroup.Get()) {
        // Set after the setup, so the streak begins its fade from zero whatever alpha it had
        // before.
        streak->SetAlpha(0);
        auto fade = AwaitTween(FadeGroup(*streak, 1, FadeTime, tw::Ease::OutSine), token);
        co_await fade;
    }
    if (!self) co_return;
    FollowGroup(WindowCanvasGroup.Get());
}

engine::Task<> WinStreakContainersAnimator::OnEventFinished(engine::CancellationToken token) {
    const auto self = HandleAs<WinStreakContainersAnimator>();
    // A start arriving during this transition would cancel it halfway, so its listener is taken
    // off until the end. An event already active by then is found by HasActiveEvent below.
    Unsubscribe(true, false);
    FollowGroup(WinStreakCanvasGroup.Get());
    if (auto* streak = WinStreakCanvasGroup.Get()) {
        auto fade = AwaitTween(FadeGroup(*streak, 0, FadeTime, tw::Ease::OutSine), token);
        co_await fade;
    }
    if (!self) co_return;
    // Claims what the finished event still owes before the window is set up again.
    CollectPendingStreakRewards();
    if (SetupWindowView) SetupWindowView();
    // If another streak event is already active, the streak fades back in; otherwise the goals do.
    // An unset HasActiveEvent counts as no event.
    const bool active = HasActiveEvent && HasActiveEvent();
    if (auto* shown = active ? WinStreakCanvasGroup.Get() : GoalsViewCanvasGroup.Get()) {
        // Also restores the goals, which OnEventStarted left at zero alpha.
        shown->SetAlpha(0);
        auto fade = AwaitTween(FadeGroup(*shown, 1, FadeTime, tw::Ease::OutSine), token);
        co_await fade;
    }
    if (!self) co_return;
    FollowGroup(WindowCanvasGroup.Get());
    Subscribe(true, false);
}

void WinStreakContainersAnimator::OnHide() {
    // Cancelling first stops a running transition before its listeners are removed. Init
    // subscribes again on the next opening.
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource.reset();
    Unsubscribe(true, true);
}

std::shared_ptr<engine::Component> WinStreakContainersAnimator::Clone() const {
    auto copy = std::make_shared<WinStreakContainersAnimator>(*this);
    copy->_cancellationTokenSource.reset();
    // The listeners belong to the source, so the copy starts unsubscribed and attaches its own in
    // Init. Sharing the token source would let the copy cancel the original's transition.
    copy->_startedSubscribed = copy->_finishedSubscribed = copy->_animating = false;
    return copy;
}

void WinStreakContainersAnimator::OnDestroy() {
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource.reset();
    // Without a controller there is nothing left to detach from.
    if (CurrentStreak()) Unsubscribe(true, true);
}

}  // namespace Dozered::Kitchen::Windows
