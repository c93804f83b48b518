/*
 * Runs short skeletal animations over rewards and hides or fades them when they end. Play starts
 * the graphic from its first frame and subscribes to its completion event, which leads back into
 * the virtual OnCompleteAnimation, so a subclass changes the ending by overriding that. The
 * graphic's active flag doubles as the playing state that IsPlaying reads. The subclasses add a
 * tween beside the skeleton: one fades the graphic's alpha, the other bumps an icon.
 */
#include "economy/ui/rewards/RewardEffects.h"

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/events/Delegate.h"
#include "ui/windows/WindowParts.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"

namespace Dozered::Economy::UI::Rewards {

namespace Tw = engine::tween;
using Utils::TweenHelper;

// Looks the wrapper up among the children on first need and caches it in Animation; a failed
// search is repeated on the next call. Callers must expect null.
BaseRewardEffect::Wrapper* BaseRewardEffect::Graphic() {
    if (!Animation && Object())
        if (auto* found = Object()->GetComponentInChildren<Wrapper>(true)) Animation = found->HandleAs<Wrapper>();
    return Animation.Get();
}

void BaseRewardEffect::SetGraphicActive(bool active) {
    if (auto* graphic = Graphic()) graphic->Object()->SetActive(active);
}

void BaseRewardEffect::Start() { SetGraphicActive(false); }

// The unsubscribe has to bind the same object and method as the subscribe in Play for the two to
// match.
void BaseRewardEffect::StopListening() {
    if (auto* graphic = Graphic(); graphic && _listening) graphic->OnCompleteAnimation.Unsubscribe(
        QF::Events::Action<>::Bind(this, &BaseRewardEffect::OnCompleteAnimation));
    _listening = false;
}

void BaseRewardEffect::Play() {
    auto* graphic = Graphic();
    if (!graphic) return;
    // A replay before the end would otherwise leave the earlier subscription in place beside the
    // new one.
    StopListening();
    graphic->Object()->SetActive(true);
    graphic->ClearTracks();
    graphic->Initialize(false);
    graphic->SetupAnimation(AnimationName, false, 0);
    graphic->RewindToStartFrame(0);
    graphic->SetupTimeScale(1);
    // Binding a pointer to a virtual method still calls the override, so RewardEffect gets its own
    // ending from this subscription.
    graphic->OnCompleteAnimation.Subscribe(this, QF::Events::Action<>::Bind(this, &BaseRewardEffect::OnCompleteAnimation));
    _listening = true;
}

void BaseRewardEffect::OnCompleteAnimation() {
    _listening = false;
    SetGraphicActive(false);
}

void BaseRewardEffect::Hide() { SetGraphicActive(false); }

// Reads the cached handle directly, so it answers false until Graphic has found the wrapper or
// someone has assigned it.
bool BaseRewardEffect::IsPlaying() const {
    auto* graphic = Animation.Get();
    return graphic && graphic->Object()->ActiveSelf();
}

// ---- fading effect

void RewardEffect::Play() {
    if (auto* graphic = Graphic()) {
        const auto handle = graphic->HandleAs<Wrapper>();
        // Fading in and out share _fade, so starting one replaces the other, and the new tween
        // goes on from the alpha reached so far.
        _fade = TweenHelper::ReplaceSequence(this, _fade, true, false);
        _fade->Append(Tw::To([handle] { return handle ? handle->Alpha() : 0.0f; },
                             [handle](float a) {
                                 if (auto* g = handle.Get()) g->SetAlpha(a);
                             },
                             1, FadeDuration));
    }
    BaseRewardEffect::Play();
}

// Leaves _listening set, so the next Play unsubscribes first. As the graphic stays active,
// IsPlaying keeps answering true until Hide.
void RewardEffect::OnCompleteAnimation() {
    // It stays active, faded out.
    auto* graphic = Graphic();
    if (!graphic) return;
    const auto handle = graphic->HandleAs<Wrapper>();
    _fade = TweenHelper::ReplaceSequence(this, _fade, true, false);
    _fade->Append(Tw::To([handle] { return handle ? handle->Alpha() : 0.0f; },
                         [handle](float a) {
                             if (auto* g = handle.Get()) g->SetAlpha(a);
                         },
                         0, FadeDuration));
}

// ---- collect effect

namespace {
// Built on the first call and shared by the collect effects. Its 0.3 seconds match the bump in
// Play: 0.1 up plus 0.2 down.
std::shared_ptr<const engine::anim::SkeletonData> CollectData() {
    static const auto data = [] {
        auto effect = std::make_shared<engine::anim::SkeletonData>();
        effect->name = "RewardCollect";
        effect->animations = {{UiRewardCollectEffect::CollectAnimation, 0.3f, {}}};
        return std::shared_ptr<const engine::anim::SkeletonData>(effect);
    }();
    return data;
}
}  // namespace

UiRewardCollectEffect& UiRewardCollectEffect::Build(engine::GameObject& owner, engine::GameObject& icon) {
    namespace Parts = Common::UI::Parts;
    auto& root = Parts::Child(owner, owner.Name() + " Collect Effect", {0, 0}, {1, 1});
    // The graphic gets a child of its own, so switching it off between plays leaves the object
    // that carries the effect active.
    auto& animation = Parts::Child(root, owner.Name() + " Collect Animation", {0, 0}, {1, 1});
    auto& skeleton = animation.AddComponent<engine::anim::SkeletonGraphic>();
    skeleton.SetData(CollectData());
    // Only its time counts: the bump of the icon is what shows.
    skeleton.SetColor(engine::Color::White().WithAlpha(0));
    skeleton.SetRaycastTarget(false);
    auto& effect = root.AddComponent<UiRewardCollectEffect>();
    auto& wrapper = animation.AddComponent<Wrapper>();
    wrapper.IgnoreParentAlphaGroupAlpha = true;
    effect.Animation = wrapper.HandleAs<Wrapper>();
    effect.AnimationName = CollectAnimation;
    effect.IconImage = icon.GetHandle();
    animation.SetActive(false);
    return effect;
}

void UiRewardCollectEffect::Play() {
    BaseRewardEffect::Play();
    _sequence = TweenHelper::ReplaceSequence(this, _sequence, true, false);
    auto* icon = IconImage.Get();
    if (!icon) return;
    auto& transform = icon->GetTransform();
    // A replay in mid-bump would otherwise start from an enlarged icon.
    transform.SetLocalScale({1, 1, 1});
    _sequence->Append(Tw::DOScale(transform, 1.1f, 0.1f));
    _sequence->Append(Tw::DOScale(transform, 1.0f, 0.2f));
    _sequence->SetEase(Tw::Ease::InOutSine);
}

// Calls the base version by name to run the animation's time without bumping the icon.
void UiRewardCollectEffect::PlayEndingAnimation() { BaseRewardEffect::Play(); }

void UiRewardCollectEffect::OnDestroy() {
    _sequence = TweenHelper::ResetSequence(_sequence, true, false);
    // The event holds a callback bound to this object, so it must not outlive it.
    if (auto* graphic = Animation.Get()) graphic->OnCompleteAnimation.CleanUp();
}

}  // namespace Dozered::Economy::UI::Rewards
