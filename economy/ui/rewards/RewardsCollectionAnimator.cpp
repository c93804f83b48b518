/*
 * Flies icons of a collected reward to its HUD target, or lets a single icon rise and fade when
 * there is no target. RunCollectionAnimation clears the previous run, picks the sprite and target,
 * then awaits the parts together: the parent's pop and rise, the amount label and the icon
 * flights. The parts put their tweens in the shared _tweens list, which the next run, a
 * cancellation or destruction kills. With a target, LastLandingTime times the rise and the label
 * to match the flights. Init must record the label's resting place before a run, because a run
 * resets the label to it; Build does this last.
 */
#include "economy/ui/rewards/RewardsCollectionAnimator.h"

#include <algorithm>
#include <string>

#include "economy/controller/RewardsController.h"
#include "economy/rewards/RewardItemSprite.h"
#include "economy/ui/flying/FlyingRewardBehaviour.h"
#include "economy/ui/flying/FlyingRewardTarget.h"
#include "economy/ui/flying/FlyingRewardsHelper.h"
#include "economy/ui/flying/IRewardCounterUi.h"
#include "economy/ui/rewards/FlyingReward.h"
#include "economy/ui/rewards/RewardItemViewsHolder.h"
#include "economy/ui/rewards/RewardTweens.h"
#include "economy/ui/rewards/RewardsEventsPort.h"
#include "economy/ui/rewards/RewardsSpaces.h"
#include "economy/ui/rewards/RewardsStartingPoints.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/WhenAll.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/windows/WindowParts.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Economy::UI::Rewards {

using Core::Config::RewardItemInfo;
using Core::Config::RewardItemType;
using Flying::FlyingRewardTarget;
namespace Tw = engine::tween;

namespace {



// Called after a suspension, when the animator or an icon may have been destroyed. Throwing the
// cancellation exception makes a vanished object end the flow the same way a cancelled token does.
void ThrowWhenGone(bool alive) {
    if (!alive) throw engine::OperationCanceledException();
}

// The label's and the icons' fades run at an even pace, not with the tweens' default ease.
template <class T>
std::shared_ptr<T> Even(std::shared_ptr<T> fade) {
    if (fade) fade->SetEase(Tw::Ease::Linear);
    return fade;
}

}  // namespace

// The member-wise copy would hold pointers to the original's tweens, and KillTweens on the copy
// would then stop the original's animation. Clearing the copy's list leaves the original's tweens
// running.
std::shared_ptr<engine::Component> RewardsCollectionAnimator::Clone() const {
    auto copy = std::make_shared<RewardsCollectionAnimator>(*this);
    copy->_tweens.clear();
    return copy;
}

// Records the label's resting place, so it has to run while the label stands there; during a rise
// it would store the raised position, and later resets would return to that.
void RewardsCollectionAnimator::Init() {
    if (auto* label = CounterText.Get()) _counterStartingPosition = label->Object()->GetTransform().LocalPosition();
    ResetAllViews();
}

// Puts the parent, label and icons back to their resting state. It doesn't stop tweens, so a run
// calls KillTweens first; a tween still running would move the views away again. Icons are left
// inactive at scale 0, and a flight gives its icon a new scale.
void RewardsCollectionAnimator::ResetAllViews() {
    if (auto* parent = ViewsParent.Get()) {
        parent->GetTransform().SetLocalScale({1, 1, 1});
        parent->GetTransform().SetLocalPosition({0, 0, 0});
    }
    if (auto* label = CounterText.Get()) {
        label->Object()->GetTransform().SetLocalPosition(_counterStartingPosition);
        label->SetAlpha(0);
    }
    for (auto& handle : Views) {
        auto* icon = handle.Get();
        if (!icon || !icon->Object()) continue;
        icon->Object()->SetActive(false);
        icon->Object()->GetTransform().SetLocalPosition({0, 0, 0});
        icon->Object()->GetTransform().SetLocalScale({0, 0, 0});
    }
}

// Hides the label's text only; running tweens, positions and icons stay as they are.
void RewardsCollectionAnimator::Reset() {
    if (auto* label = CounterText.Get()) label->SetAlpha(0);
}

// Seconds from the start until the last of k icons lands: the wait, the first flight, and one
// increase for each further icon. With a wait of 0.3, a first flight of 0.5 and an increase of
// 0.1, three icons give 0.3 + 0.5 + 0.1 * 2 = 1.0.
float RewardsCollectionAnimator::LastLandingTime(int k) const {
    return AnimationStartDuration + FirstRewardFlightAnimation + RewardFlightAnimationIncrease * static_cast<float>(k - 1);
}

// A timed reward flies as one icon, since its amount is a duration; others fly one icon per unit
// up to the limit. A MaxViewsCount below 1 or above the number of views means all views. With 5
// views and a limit of 3, a value of 10 gives 3 icons and a value of 2 gives 2; a negative value
// gives 0.
int RewardsCollectionAnimator::IconCount(const RewardItemInfo& info) const {
    const int amount = info.Duration.IsZero() ? info.Value : 1;
    const int views = static_cast<int>(Views.size());
    const int n = MaxViewsCount < 1 || MaxViewsCount > views ? views : MaxViewsCount;
    return std::max(0, std::min(n, amount));
}

float RewardsCollectionAnimator::StartingScale(const RewardItemInfo& info) {
    auto* scales = StartingScales.Get();
    return scales ? scales->GetStartingScale(info) : 1.0f;
}

// The counter goes up only for a valid sound that is passed on to be played; a null or invalid one
// leaves it unchanged.
void RewardsCollectionAnimator::PlaySound(const std::shared_ptr<const Common::SoundId>& sound, int& counter) {
    if (!sound || !sound->IsValid()) return;
    ++counter;
    Utils::Sound::SoundHelper::PlaySound(*sound);
}

void RewardsCollectionAnimator::KillTweens() {
    for (auto& tween : _tweens)
        if (tween) tween->Kill();
    _tweens.clear();
}

// Returns without touching a run in progress when info is null or a cascade event reward comes
// while that event is inactive. Otherwise it replaces the previous run. A forced target takes
// precedence over the one looked up for the reward.
engine::Task<void> RewardsCollectionAnimator::RunCollectionAnimation(std::shared_ptr<RewardItemInfo> info,
                                                                     engine::CancellationToken cancellation,
                                                                     FlyingRewardTarget* forcedTarget) {
    if (!info) co_return;
    const auto& events = RewardsEventsPort::Current();
    if (info->Type == RewardItemType::CascadeEvent && !events.IsCascadeEventActive()) co_return;
    KillTweens();
    ResetAllViews();
    const auto self = HandleAs<RewardsCollectionAnimator>();
    const auto item = Core::Controller::RewardsController::ConvertRewardInfoToRewardItem(info);
    const Common::SpriteRef sprite = item ? Core::Rewards::RewardItemSprite::Of(*item) : nullptr;
    FlyingRewardTarget* found = forcedTarget ? forcedTarget : Flying::FlyingRewardsHelper::GetRewardTarget(*info);
    // Kept as a handle because the flights suspend and the target may be destroyed meanwhile; the
    // raw pointer is used only before this coroutine's first await.
    const auto target = found ? found->HandleAs<FlyingRewardTarget>() : engine::Handle<FlyingRewardTarget>();

    std::vector<engine::Task<void>> parts;
    if (target) {
        const bool eventItem = info->Type == RewardItemType::CascadeEvent || info->Type == RewardItemType::Tournament;
        // The cake series animation stands in for the parent, counter and icon parts together. It
        // needs both the active bonus and its hook; without either, the reward flies the usual
        // way.
        if (eventItem && events.IsCakeSeriesBonusActive() && events.playCakeSeriesItemsReceiveAnimation) {
            parts.push_back(events.playCakeSeriesItemsReceiveAnimation(sprite, *found, *info, cancellation));
        } else {
            const int k = IconCount(*info);
            parts.push_back(AnimateParent(*info, k, cancellation));
            parts.push_back(AnimateCounter(*info, k, cancellation));
            parts.push_back(AnimateRewards(sprite, k, target, info, cancellation));
        }
    } else {
        // One icon is shown here, so the parent's rise is timed for k = 1: the start wait plus the
        // first flight.
        parts.push_back(AnimateParent(*info, 1, cancellation));
        parts.push_back(AnimateNoTargetItem(sprite, info, cancellation));
    }
    PlaySound(ItemAppearSound, _appearSounds);
    try {
        co_await engine::WhenAll(std::move(parts));
    } catch (const engine::OperationCanceledException&) {
        // Once the animator is destroyed its members must not be touched, so the tweens are killed
        // only while it lives. The views are not reset here; the next run does that before it
        // starts.
        if (self) KillTweens();
        throw;
    }
    ThrowWhenGone(static_cast<bool>(self));
    if (auto* arrived = target.Get()) arrived->OnAllRewardsCollected();
    ResetAllViews();
}

// Moves the parent to the reward's starting point, if there is one, and carries its children
// upwards. The info reference stays valid because RunCollectionAnimation holds the shared pointer
// while it awaits this part.
engine::Task<void> RewardsCollectionAnimator::AnimateParent(const RewardItemInfo& info, int k,
                                                            engine::CancellationToken token) {
    auto* parent = ViewsParent.Get();
    if (!parent) co_return;
    auto* positions = StartingPositions.Get();
    engine::Transform& transform = parent->GetTransform();
    if (positions) transform.SetPosition(positions->GetStartingPosition(info));
    transform.SetLocalScale({0.1f, 0.1f, 0.1f});
    // The pop lasts 0.6 seconds, three steps of 0.2, and is not awaited; the list entry lets
    // KillTweens stop it.
    auto pop = Tw::CreateSequence();
    pop->Append(Tw::DOScale(transform, 1.06f, 0.2f));
    pop->Append(Tw::DOScale(transform, 0.98f, 0.2f));
    pop->Append(Tw::DOScale(transform, 1.0f, 0.2f));
    pop->SetEase(Tw::Ease::InOutSine);
    _tweens.push_back(pop);
    // Read after SetPosition, which changes it. An earlier value would send the rise to a point
    // above the parent's old place.
    const engine::Vector3 local = transform.LocalPosition();
    auto rise = Tw::DOLocalMove(transform, {local.x, local.y + static_cast<float>(ParentMovementDistance), local.z},
                                LastLandingTime(k));
    rise->SetEase(Tw::Ease::OutSine);
    _tweens.push_back(rise);
    co_await RewardTweens::Await(rise, token);
}

engine::Task<void> RewardsCollectionAnimator::AnimateCounter(const RewardItemInfo& info, int k,
                                                             engine::CancellationToken token) {
    auto* label = CounterText.Get();
    if (!label) co_return;
    label->SetText(std::to_string(info.Value));
    // The rise lasts d, and so do the fades: show, hold, hide. With d = 2, a show of 0.2 and a
    // hide of 0.3, the hold is 1.5. When d is shorter than both fades the hold is clamped to 0,
    // and the fades outlast the rise.
    const float d = CounterFullDurationOffset + LastLandingTime(k);
    engine::Transform& transform = label->Object()->GetTransform();
    const engine::Vector3 local = transform.LocalPosition();
    auto rise = Tw::DOLocalMove(transform, {local.x, local.y + 50, local.z}, d);
    rise->SetEase(Tw::Ease::OutSine);
    _tweens.push_back(rise);
    label->SetAlpha(0);
    // A no-ads reward has no amount to show, so its label object stays inactive while the tweens
    // still run and keep the timing.
    label->Object()->SetActive(info.Type != RewardItemType::NoAds);
    auto fades = Tw::CreateSequence();
    fades->Append(Even(Tw::DOFade(*label, 1, CounterShowDuration)));
    fades->AppendInterval(std::max(0.0f, d - CounterHideDuration - CounterShowDuration));
    fades->Append(Even(Tw::DOFade(*label, 0, CounterHideDuration)));
    _tweens.push_back(fades);
    co_await RewardTweens::Await(fades, token);
}

// Starts the flights together, but each index flies longer by one increase, so the icons land one
// after another in index order. The flight at index 0 is the one that sets off the HUD counter.
engine::Task<void> RewardsCollectionAnimator::AnimateRewards(Common::SpriteRef sprite, int k,
                                                             engine::Handle<FlyingRewardTarget> target,
                                                             std::shared_ptr<RewardItemInfo> info,
                                                             engine::CancellationToken token) {
    std::vector<engine::Task<void>> flights;
    for (int i = 0; i < k && i < static_cast<int>(Views.size()); ++i) {
        auto* icon = Views[static_cast<size_t>(i)].Get();
        if (!icon || !icon->Object()) continue;
        icon->Object()->SetActive(true);
        if (auto* image = icon->RewardImage.Get()) {
            // A picture flies as it is drawn; the kind's colour marks only the plate of a missing one.
            image->SetColor(sprite ? engine::Color::White() : RewardItemView::ColorOf(*info));
            image->SetSprite(sprite);
        }
        flights.push_back(AnimateItem(Views[static_cast<size_t>(i)], target,
                                      FirstRewardFlightAnimation + RewardFlightAnimationIncrease * static_cast<float>(i),
                                      info, i == 0, token));
    }
    co_await engine::WhenAll(std::move(flights));
}

engine::Task<void> RewardsCollectionAnimator::AnimateItem(engine::Handle<FlyingReward> icon,
                                                          engine::Handle<FlyingRewardTarget> target, float duration,
                                                          std::shared_ptr<RewardItemInfo> info, bool first,
                                                          engine::CancellationToken token) {
    // Handles to the animator and the icon are checked after each await, before members or the
    // transform reference are used again.
    const auto self = HandleAs<RewardsCollectionAnimator>();
    auto* reward = icon.Get();
    if (!reward || !reward->Object()) co_return;
    const float s = StartingScale(*info);
    engine::Transform& transform = reward->Object()->GetTransform();
    transform.SetLocalScale({s, s, s});
    if (auto* image = reward->RewardImage.Get()) {
        image->SetColor(image->GetColor().WithAlpha(0));
        _tweens.push_back(Even(RewardTweens::FadeImage(*image, 1, 0.2f)));
    }
    co_await RewardTweens::Wait(AnimationStartDuration, token);
    ThrowWhenGone(self && icon);
    auto* arrived = target.Get();
    // A target that vanished during the wait ends this flight without an error;
    // RunCollectionAnimation hides the icon when it resets the views.
    if (!arrived) co_return;
    // Taken after the wait, because the parent has been rising and carrying the icon with it. The
    // target's position is converted into the icon's space, and the whole path keeps the icon's
    // own depth.
    const engine::Vector3 start = transform.Position();
    engine::Vector3 landing = RewardsSpaces::Convert(arrived->RewardTargetPosition(), *arrived->Object(), *reward->Object());
    landing.z = start.z;
    std::vector<engine::Vector3> path;
    if (auto* flying = reward->FlyingComponent.Get()) path = flying->ConstructPath(start, landing);
    else path = {start, landing};
    for (auto& point : path) point.z = start.z;
    auto move = Tw::DOPath(transform, path, duration, 5);
    move->SetEase(Tw::Ease::InQuint);
    auto grow = Tw::DOScale(transform, 1.0f, duration);
    grow->SetEase(Tw::Ease::InQuint);
    // The move and the growth from the starting scale to 1 share a duration and an ease, so the
    // icon reaches full size as it lands.
    auto flight = Tw::CreateSequence();
    flight->Append(move);
    flight->Join(grow);
    _tweens.push_back(flight);
    co_await RewardTweens::Await(flight, token);
    ThrowWhenGone(self && icon);
    reward->Object()->SetActive(false);
    if (auto* landed = target.Get()) {
        // Several icons may land on the same target, but its counter must start once, so only the
        // first flight does it. The effect and the acquired call come with each landing.
        if (first)
            if (auto* counter = dynamic_cast<Flying::IRewardCounterUi*>(landed)) counter->StartCounterAnimation(info->Type);
        landed->PlayRewardItemCollectedEffect();
        landed->OnFlyingItemAcquired();
    }
    PlaySound(ItemConsumedSound, _consumedSounds);
}

engine::Task<void> RewardsCollectionAnimator::AnimateNoTargetItem(Common::SpriteRef sprite,
                                                                  std::shared_ptr<RewardItemInfo> info,
                                                                  engine::CancellationToken token) {
    // Uses just the first view. It fades in with the label, holds, then rises while both fade out.
    // With no view it returns at once, label included.
    if (Views.empty() || !Views.front()) co_return;
    const auto self = HandleAs<RewardsCollectionAnimator>();
    const auto iconHandle = Views.front();
    auto* icon = iconHandle.Get();
    auto& object = *icon->Object();
    object.SetActive(true);
    const float s = StartingScale(*info);
    object.GetTransform().SetLocalScale({s, s, s});
    auto* image = icon->RewardImage.Get();
    if (image) {
        image->SetColor((sprite ? engine::Color::White() : RewardItemView::ColorOf(*info)).WithAlpha(0));
        image->SetSprite(sprite);
    }
    auto* label = CounterText.Get();
    if (label) {
        label->SetText(std::to_string(info->Value));
        label->SetAlpha(0);
        label->Object()->SetActive(info->Type != RewardItemType::NoAds);
    }
    const engine::Vector3 remembered = object.GetTransform().LocalPosition();
    const float rise = static_cast<float>(NoTargetMovementDistance);
    auto sequence = Tw::CreateSequence();
    if (label) sequence->Append(Even(Tw::DOFade(*label, 1, CounterShowDuration)));
    if (image) sequence->Join(Even(RewardTweens::FadeImage(*image, 1, CounterShowDuration)));
    sequence->AppendInterval(
        std::max(0.0f, AnimationStartDuration + FirstRewardFlightAnimation - CounterHideDuration - CounterShowDuration));
    std::shared_ptr<Tw::Tween> last;
    if (label) {
        sequence->Append(Even(Tw::DOFade(*label, 0, CounterHideDuration)));
        const engine::Vector3 at = label->Object()->GetTransform().LocalPosition();
        auto up = Tw::DOLocalMove(label->Object()->GetTransform(), {at.x, at.y + rise, at.z}, FirstRewardFlightAnimation);
        up->SetEase(Tw::Ease::OutSine);
        sequence->Join(up);
    }
    if (image) {
        // With a label, the picture fades out alongside it. Without one, the fade is appended as a
        // step of its own, so that it comes after the hold instead of joining it.
        auto fade = Even(RewardTweens::FadeImage(*image, 0, CounterHideDuration));
        if (label) sequence->Join(fade);
        else sequence->Append(fade);
    }
    auto up = Tw::DOLocalMove(object.GetTransform(), {remembered.x, remembered.y + rise, remembered.z},
                              FirstRewardFlightAnimation);
    up->SetEase(Tw::Ease::OutSine);
    sequence->Join(up);
    _tweens.push_back(sequence);
    co_await RewardTweens::Await(sequence, token);
    ThrowWhenGone(self && iconHandle);
    // Undoes the icon's rise; the label's rise is undone by the ResetAllViews that follows in
    // RunCollectionAnimation.
    icon->Object()->GetTransform().SetLocalPosition(remembered);
}

void RewardsCollectionAnimator::OnDestroy() { KillTweens(); }

// Builds the animator in code under the given parent, on the parent's layer. Icons and label hang
// under the views object, so the parent's pop and rise carry them all. StartingPositions and
// StartingScales are not assigned here; while unset, the parent starts at its resting place and
// icons start at scale 1.
RewardsCollectionAnimator& RewardsCollectionAnimator::Build(engine::GameObject& parent, const std::string& name,
                                                            int iconCount, float iconSize, float labelSize) {
    namespace Parts = Common::UI::Parts;
    auto& root = Parts::Child(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f});
    root.SetLayer(parent.Layer());
    auto& animator = root.AddComponent<RewardsCollectionAnimator>();
    auto& views = Parts::Child(root, name + " Views", {0.5f, 0.5f}, {0.5f, 0.5f});
    views.SetLayer(parent.Layer());
    animator.ViewsParent = views.GetHandle();
    for (int i = 0; i < iconCount; ++i) {
        auto& icon = Parts::Child(views, name + " Icon " + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f});
        icon.SetLayer(parent.Layer());
        icon.GetComponent<engine::RectTransform>()->SetSizeDelta({iconSize, iconSize});
        auto& image = icon.AddComponent<engine::ui::Image>();
        // Flying icons must not catch taps meant for what lies beneath them.
        image.SetRaycastTarget(false);
        auto& behaviour = icon.AddComponent<Flying::FlyingRewardBehaviour>();
        // The curve lags at first and catches up at the end: 0.5 gives 0.25, and 1 gives 1.
        behaviour.PathCurve = [](float t) { return t * t; };
        behaviour.InitPath();
        auto& reward = icon.AddComponent<FlyingReward>();
        reward.RewardImage = image.HandleAs<engine::ui::Image>();
        reward.FlyingComponent = behaviour.HandleAs<Flying::FlyingRewardBehaviour>();
        animator.Views.push_back(reward.HandleAs<FlyingReward>());
    }
    auto& label = Parts::Label(views, name + " Counter", {0.5f, 0.5f}, {0.5f, 0.5f}, labelSize, {}, {1, 1, 1, 1});
    label.Object()->SetLayer(parent.Layer());
    // The label's box scales with its text size, so 40 gives 240 by 56, and it sits one icon size
    // above the centre.
    label.Object()->GetComponent<engine::RectTransform>()->SetSizeDelta({labelSize * 6, labelSize * 1.4f});
    label.Object()->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, iconSize});
    animator.CounterText = label.HandleAs<engine::ui::Text>();
    // Comes after the label is placed and assigned, since Init stores its position and hides it
    // together with the icons.
    animator.Init();
    return animator;
}

}  // namespace Dozered::Economy::UI::Rewards
