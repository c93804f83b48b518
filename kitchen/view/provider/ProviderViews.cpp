/*
 * Shows food providers by upgrade level and by portions left, and adjusts scene objects to the
 * same levels. The initializer reads the level and calls Setup on its views, enabling the one that
 * matches; the views then choose their sprite, animation or skin in UpdateAppearance. Skeletal
 * views that look up their own target also listen for the game pause. Event actions are bound to
 * one instance, so copies bind their own, and OnDestroy removes the subscriptions.
 */
#include "kitchen/view/provider/ProviderViews.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen::View {

using QF::Events::EventManager;
using QF::Utils::Logger::Log;
using PauseAction = QF::Events::Action<::Dozered::Events::OnPauseChanged>;

int UpgradeLevelOrZero(const std::string& upgrade) { return HasUpgradeManager() ? NamedUpgradeLevel(upgrade) : 0; }

void PausableAnimation::OnPause(SkeletalAnimationWrapper* target, bool paused) {
    if (!target) return;
    if (paused) {
        // The speed has to be read before the pause is applied. A target already at speed 0 sets
        // the flag, so resuming calls SetupPause(true) and it stays still; a running one leaves
        // the flag false and moves again.
        if (std::fabs(target->TimeScale()) < 1e-6f) _wasPausedBefore = true;
        target->SetupPause(true);
        return;
    }
    target->SetupPause(_wasPausedBefore);
    // Cleared so that the next pause judges the target afresh.
    _wasPausedBefore = false;
}

namespace {
template <typename T>
T* OwnOrLog(engine::Component& view, const char* message) {
    // A view without an object is treated like one without the component: the message is logged,
    // with no name after it, and null is returned.
    T* found = view.Object() ? view.Object()->GetComponent<T>() : nullptr;
    if (!found) Log::TraceError(DarividIvuDov::Kitchen, std::string(message) + (view.Object() ? view.Object()->Name() : std::string()));
    return found;
}
// A view whose target the scene did not assign takes its own object's
// wrapper and follows the game pause from then on.
void LookUpTarget(engine::Component& view, engine::Handle<SkeletalAnimationWrapper>& target, const char* message, bool& subscribed,
                  const PauseAction& onPause) {
    if (auto* own = OwnOrLog<SkeletalAnimationWrapper>(view, message)) target = own->HandleAs<SkeletalAnimationWrapper>();
    // A Setup that found no wrapper leaves the target empty and comes here again next time; the
    // flag keeps it from subscribing twice.
    if (subscribed) return;
    EventManager::Subscribe<::Dozered::Events::OnPauseChanged>(&view, onPause);
    subscribed = true;
}
}  // namespace

// --- SpriteFoodProviderView

void SpriteFoodProviderView::Setup(bool enable, FoodProvider* provider) {
    FoodProviderView::Setup(enable, provider);
    if (TargetSprite.Get()) return;
    if (auto* renderer = OwnOrLog<engine::render::SpriteRenderer>(*this, "SpriteFoodProviderView.Setup: No SpriteRenderer on GO "))
        TargetSprite = renderer->HandleAs<engine::render::SpriteRenderer>();
}

void SpriteFoodProviderView::UpdateAppearance() {
    auto* target = TargetSprite.Get();
    if (LevelSprites.empty() || !target) return;
    target->SetSprite(*AtLevel(LevelSprites, UpgradeLevel()));
}

// --- AnimationFoodProviderView

AnimationFoodProviderView::AnimationFoodProviderView() { _onPause = PauseAction::Bind(this, &AnimationFoodProviderView::SetupAnimationPause); }
// The action holds a pointer to its view, so copying it would send the clone's pause events to the
// source. The pause state and the subscription flag are left at their defaults, which lets the
// clone subscribe for itself.
AnimationFoodProviderView::AnimationFoodProviderView(const AnimationFoodProviderView& other)
    : FoodProviderView(other), TargetAnimation(other.TargetAnimation), LevelAnimations(other.LevelAnimations),
      LevelSkins(other.LevelSkins), PlayOnStart(other.PlayOnStart) {
    _onPause = PauseAction::Bind(this, &AnimationFoodProviderView::SetupAnimationPause);
}

void AnimationFoodProviderView::Setup(bool enable, FoodProvider* provider) {
    FoodProviderView::Setup(enable, provider);
    if (auto* target = TargetAnimation.Get()) {
        if (!PlayOnStart) target->SetupPause(true);
        return;
    }
    LookUpTarget(*this, TargetAnimation, "AnimationFoodProviderView.Setup: No SkeletalAnimationWrapper on GO ", _subscribedToPause, _onPause);
}

void AnimationFoodProviderView::UpdateAppearance() {
    auto* target = TargetAnimation.Get();
    if (!target) return;
    if (!LevelAnimations.empty()) target->SetupAnimation(*AtLevel(LevelAnimations, UpgradeLevel()), false, 0);
    if (!LevelSkins.empty()) target->SetupSkin(*AtLevel(LevelSkins, UpgradeLevel()));
}

void AnimationFoodProviderView::OnFoodProvideAttempted(FoodProvider* provider) {
    FoodProviderView::OnFoodProvideAttempted(provider);
    auto* target = TargetAnimation.Get();
    // A hidden view, such as one for another upgrade level, does not start playing.
    if (!target || !Object() || !Object()->ActiveInHierarchy()) return;
    // Rewinding first makes each attempt play from the first frame, even when the previous run has
    // not finished.
    target->RewindToStartFrame(0);
    target->SetupPause(false);
}

void AnimationFoodProviderView::SetupAnimationPause(const ::Dozered::Events::OnPauseChanged& evt) {
    _pause.OnPause(TargetAnimation.Get(), evt.IsPaused);
}

void AnimationFoodProviderView::OnDestroy() {
    FoodProviderView::OnDestroy();
    EventManager::Unsubscribe<::Dozered::Events::OnPauseChanged>(_onPause);
}

// --- AnimationFoodProviderPortionsView

void AnimationFoodProviderPortionsView::Bind() {
    // Called from both constructors, because each action must point to the instance that owns it.
    _onPause = PauseAction::Bind(this, &AnimationFoodProviderPortionsView::SetupAnimationPause);
    _onReceived = QF::Events::Action<FoodProvider*>::Bind(this, &AnimationFoodProviderPortionsView::OnFoodReceived);
    _onProvided = QF::Events::Action<FoodProvider*>::Bind(this, &AnimationFoodProviderPortionsView::OnFoodProvided);
}

AnimationFoodProviderPortionsView::AnimationFoodProviderPortionsView() { Bind(); }
// The provider handle, the subscription flags and the portion count are not copied: the clone
// subscribes on its own Setup and chooses its first animation anew.
AnimationFoodProviderPortionsView::AnimationFoodProviderPortionsView(const AnimationFoodProviderPortionsView& other)
    : FoodProviderView(other), TargetAnimation(other.TargetAnimation), StartPaused(other.StartPaused),
      LevelAnimations(other.LevelAnimations), LevelSkins(other.LevelSkins) {
    Bind();
}

void AnimationFoodProviderPortionsView::Setup(bool enable, FoodProvider* provider) {
    // Happens once, for the first provider that is not null; later calls of Setup leave these
    // subscriptions where they are.
    if (provider && !_subscribedToProvider) {
        provider->OnFoodProvided.Subscribe(this, _onProvided);
        provider->OnFoodReceived.Subscribe(this, _onReceived);
        // Kept so that OnDestroy can unsubscribe from this same provider, if it still exists by
        // then.
        _provider = provider->HandleAs<FoodProvider>();
        _subscribedToProvider = true;
    }
    FoodProviderView::Setup(enable, provider);
    if (auto* target = TargetAnimation.Get()) {
        target->SetupPause(true);
        return;
    }
    LookUpTarget(*this, TargetAnimation, "AnimationFoodProviderPortionsView.Setup: No SkeletalAnimationWrapper on GO ", _subscribedToPause,
                 _onPause);
}

void AnimationFoodProviderPortionsView::UpdateAppearance() {
    if (!LevelAnimations.empty()) {
        // The level's list must be in place before the call below, which picks from it by portion
        // count.
        _portionsAnims = AtLevel(LevelAnimations, UpgradeLevel())->PortionsAnimations;
        UpdatePortionAnim(true);
    }
    if (auto* target = TargetAnimation.Get(); target && !LevelSkins.empty()) target->SetupSkin(*AtLevel(LevelSkins, UpgradeLevel()));
}

void AnimationFoodProviderPortionsView::UpdatePortionAnim(bool startPaused) {
    auto* provider = Provider();
    const int n = provider ? static_cast<int>(provider->FoodModels.size()) : 0;
    // The stored count starts at -1, so the first call goes on even for an empty or missing
    // provider, which counts as 0.
    if (n == _portionsAmount) return;
    _portionsAmount = n;
    auto* target = TargetAnimation.Get();
    if (!target || _portionsAnims.empty()) return;
    const int count = static_cast<int>(_portionsAnims.size());
    target->SetupAnimation(*AtLevel(_portionsAnims, n), false, 0);
    // With three animations, 3 or more portions show a still first frame. At 0 to 2 portions the
    // chosen animation is either held at its end or played from its start, depending on
    // startPaused.
    if (n >= count) {
        target->RewindToStartFrame(0);
        target->SetupPause(true);
    } else if (startPaused) {
        // The end frame is where the playing branch arrives, so the view shows the right amount
        // without any motion.
        target->RewindToEndFrame(0);
        target->SetupPause(true);
    } else {
        target->RewindToStartFrame(0);
        target->SetupPause(false);
    }
}

void AnimationFoodProviderPortionsView::OnFoodProvided(FoodProvider*) {
    // While the view is hidden the stored count stays old, so the next update after that still
    // notices the difference.
    if (Object() && Object()->ActiveInHierarchy()) UpdatePortionAnim(false);
}

void AnimationFoodProviderPortionsView::SetupAnimationPause(const ::Dozered::Events::OnPauseChanged& evt) {
    _pause.OnPause(TargetAnimation.Get(), evt.IsPaused);
}

void AnimationFoodProviderPortionsView::OnDestroy() {
    FoodProviderView::OnDestroy();
    if (auto* provider = _provider.Get()) {
        provider->OnFoodProvided.Unsubscribe(_onProvided);
        provider->OnFoodReceived.Unsubscribe(_onReceived);
    }
    EventManager::Unsubscribe<::Dozered::Events::OnPauseChanged>(_onPause);
}

// --- the scene's upgrade-dependent components

void UpgradeDependentFoodProviderViewInitializer::Init(KitchenStarterBase&) {
    const int level = ClampLevel(UpgradeLevelOrZero(Upgrade.ToString()), FoodProviderViews.size());
    // Setup also runs for the views that are not chosen, with enable false, so each one gets the
    // provider.
    for (size_t i = 0; i < FoodProviderViews.size(); ++i)
        if (auto* view = FoodProviderViews[i].Get()) view->Setup(static_cast<int>(i) == level, Provider.Get());
}

void UpgradeDependentSceneObjectActivator::Init(KitchenStarterBase&) {
    const int level = UpgradeLevelOrZero(Upgrade.ToString());
    const int count = static_cast<int>(Objects.size());
    // With three objects, level 1 picks index 1 and level 5 picks index 2. An empty list gives -1,
    // but then the loop does not run.
    const int index = level < count ? level : count - 1;
    for (int i = 0; i < count; ++i)
        if (auto* object = Objects[static_cast<size_t>(i)].Get()) object->SetActive(i == index);
}

void ObjectOffsetByLevel::Init(KitchenStarterBase&) {
    const int level = UpgradeLevelOrZero(UpgradeModel.ToString());
    engine::Vector2 offset{0, 0};
    // The first matching rule wins; without one the offset stays zero.
    for (const auto& rule : OffsetRules)
        if (rule.UpgradeLevel == level) {
            offset = rule.ObjectOffset;
            break;
        }
    auto* target = ObjectRect.Get();
    if (!target) return;
    const auto p = target->GetTransform().LocalPosition();
    // The offset is added to the current position, so each Init shifts the object again: (10, 5)
    // with an offset of (0, -20) becomes (10, -15).
    target->GetTransform().SetLocalPosition({p.x + offset.x, p.y + offset.y, 0});
}

InteractionScaler::InteractionScaler() { _onTap = QF::Events::Action<engine::input::PointerEventData>::Bind(this, &InteractionScaler::OnTapped); }
// Leaves the subscription flag false and binds a new action, so a clone made after Init still has
// to run its own Init to react to taps.
InteractionScaler::InteractionScaler(const InteractionScaler& other)
    : BaseKitchenComponent(other), ScalingItemsTransform(other.ScalingItemsTransform), TapListener(other.TapListener),
      ItemsInScale(other.ItemsInScale), ItemsOutScale(other.ItemsOutScale), RestoreScaleDuration(other.RestoreScaleDuration),
      ScaleEase(other.ScaleEase) {
    _onTap = QF::Events::Action<engine::input::PointerEventData>::Bind(this, &InteractionScaler::OnTapped);
}

void InteractionScaler::Init(KitchenStarterBase&) {
    auto* listener = TapListener.Get();
    if (!listener || _subscribed) return;
    listener->OnTap.Subscribe(this, _onTap);
    _subscribed = true;
}

void InteractionScaler::OnTapped(const engine::input::PointerEventData&) {
    for (auto& handle : ScalingItemsTransform) {
        auto* item = handle.Get();
        if (!item) continue;
        auto& transform = item->GetTransform();
        // Set outright and not multiplied, so repeated taps do not shrink an item further. By
        // default it drops to 0.95 and returns to 1 within 0.2 seconds, and any uneven scale it
        // had is replaced.
        transform.SetLocalScale({ItemsInScale, ItemsInScale, ItemsInScale});
        engine::tween::DOScale(transform, ItemsOutScale, RestoreScaleDuration)->SetEase(ScaleEase);
    }
}

void InteractionScaler::OnDestroy() {
    // The listener may be gone before this component, so its handle is checked again here.
    if (auto* listener = TapListener.Get(); listener && _subscribed) listener->OnTap.Unsubscribe(_onTap);
    _subscribed = false;
}

}  // namespace Dozered::Kitchen::View
