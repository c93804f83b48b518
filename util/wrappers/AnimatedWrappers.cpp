/*
 * Runs small timed effects on wrapped components: alpha fades, a scale pulse and a temporary
 * button lock, and sets up scene sprites with their sorting. The alpha effects share the base
 * wrapper's one sequence, so starting either replaces the other. The pulse keeps a sequence of its
 * own, whose presence marks it as running. The lock keeps an updater for the same purpose and
 * drops it in Unlock.
 */
#include "util/wrappers/AnimatedWrappers.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace Dozered::Utils::ComponentWrappers {

std::shared_ptr<engine::tween::Tween> AlphaAnimationImageWrapper::FadeTo(float alpha, float duration) {
    // The tween holds a handle instead of this, since it may outlive the wrapper; it then reads
    // alpha 0 and writes nothing.
    const auto self = HandleAs<AlphaAnimationImageWrapper>();
    return engine::tween::To(
        [self] {
            auto* wrapper = self.Get();
            return wrapper ? wrapper->Color().a : 0.0f;
        },
        [self](float a) {
            if (auto* wrapper = self.Get()) wrapper->SetColor(wrapper->Color().WithAlpha(a));
        },
        alpha, duration);
}

void AlphaAnimationImageWrapper::RestartAnimLoop() {
    ResetSequence();
    auto seq = CreateSequence();
    // The fade of zero length puts the alpha at AlfaFrom, so each round starts alike whatever the
    // image showed before. With the default values a round goes from 1 to 0.3 in one second and
    // back in another.
    seq->Append(FadeTo(AlfaFrom, 0));
    seq->Append(FadeTo(AlfaTo, DurationTo));
    seq->Append(FadeTo(AlfaFrom, DurationFrom));
    seq->SetLoops(-1, engine::tween::LoopType::Restart);
}

void AlphaAnimationImageWrapper::PlayAnimationOnce(std::function<void()> callback) {
    // Ends the loop that Start began. Nothing here resumes it, so the image stays at alpha 0
    // afterwards until RestartAnimLoop is called.
    ResetSequence();
    auto seq = CreateSequence();
    seq->Append(FadeTo(0, 0));
    seq->Append(FadeTo(AlfaTo, DurationTo));
    seq->Append(FadeTo(0, DurationFrom));
    seq->AppendCallback([callback = std::move(callback)] {
        if (callback) callback();
    });
}

void PulsingObjectWrapper::StartAnimation(float duration) {
    Duration = duration;
    StartAnimation();
}

void PulsingObjectWrapper::StartAnimation() {
    // While a sequence is held the call changes nothing; a duration passed to the other overload
    // is stored but first used by the next sequence built.
    if (_sequence) return;
    auto& transform = GetTransform();
    _sequence = TweenHelper::CreateSequence(this);
    auto up = engine::tween::DOScale(transform, _restScale * ScaleFactor, Duration * 0.5f);
    up->SetEase(engine::tween::Ease::InQuad);
    // Each half takes half of Duration and the second ends at the rest scale, so a restart does
    // not jump. With rest scale 2, factor 1.5 and Duration 1, it grows to 3 in 0.5 seconds and
    // returns to 2 in 0.5.
    auto down = engine::tween::DOScale(transform, _restScale, Duration * 0.5f);
    down->SetEase(engine::tween::Ease::OutQuad);
    _sequence->Append(up);
    _sequence->Append(down);
    _sequence->SetLoops(-1, engine::tween::LoopType::Restart);
}

void PulsingObjectWrapper::StopAnimation() {
    if (!_sequence || !_sequence->IsActive()) return;
    // The pulse can be stopped at any point, so the rest scale is written back by hand. Clearing
    // the pointer then lets StartAnimation build a new sequence.
    GetTransform().SetLocalScale(_restScale);
    _sequence->Kill(false);
    _sequence = nullptr;
}

void SceneSpriteWrapper::SetupSprite(std::shared_ptr<const engine::Sprite> sprite, const std::string& layer, int order) {
    if (!Renderer()) return;
    if (!sprite) {
        // The static Hide also sets the scale to one, where the member Hide would leave the
        // captured initial scale.
        Hide(this);
        return;
    }
    // Copied before the next line moves the parameter away.
    CurrentSprite = sprite;
    Renderer()->SetSprite(std::move(sprite));
    SetupOrder(layer, order);
    Show();
}

void SceneSpriteWrapper::SetupOrder(const std::string& layer, int order) {
    auto* renderer = Renderer();
    if (!renderer) return;
    if (order == 0 && layer == "Default") return;
    renderer->SetSortingLayerName(layer);
    renderer->SetSortingOrder(order);
}

// Returns null when this object has no parent. The sprite is only read for its sorting and stays
// visible beside the new view.
engine::GameObject* SceneSpriteWrapper::RemadeToAnimation() {
    auto* parent = Object()->Parent();
    if (!parent) return nullptr;
    auto& view = engine::Engine::Current().GetWorld().CreateObject("AnimationView_" + parent->Name(), parent->GetScene());
    view.SetParent(parent);
    auto& animation = view.AddComponent<engine::anim::SkeletonAnimation>();
    animation.Loop = true;
    if (auto* sprite = Renderer()) {
        animation.SetSortingOrder(sprite->SortingOrder());
        animation.SetSortingLayerName(sprite->SortingLayerName());
    }
    return &view;
}

engine::GameObject& PreviewSprite::MakePreviewAtChild(engine::Transform& parent, const std::string& name) {
    auto& parentObject = parent.Object();
    auto& preview = engine::Engine::Current().GetWorld().CreateObject("Preview_" + name, parentObject.GetScene());
    preview.SetParent(&parentObject);
    preview.GetTransform().SetLocalPosition({0, 0, 0});
    preview.AddComponent<PreviewSprite>();
    return preview;
}

void PreviewSprite::Awake() {
    SceneSpriteWrapper::Awake();
    engine::Engine::Current().GetWorld().Destroy(*Object());
}

void ButtonTemporaryLocker::Lock(float lockTime) {
    auto* button = Button.Get();
    if (!button) return;
    _prevButtonState = button->Interactable();
    button->SetInteractable(false);
    if (_updater) _updater->Stop();
    _updater = std::make_unique<QF::Utils::AsyncUpdater::IntervalAsyncUpdater>(
        QF::Events::Action<>::Bind(this, &ButtonTemporaryLocker::Unlock), 1.0f, lockTime);
    _updater->Start();
}

void ButtonTemporaryLocker::Unlock() {
    // Gives back the state Lock stored instead of forcing the button on, so one that was disabled
    // before the lock stays disabled.
    if (auto* button = Button.Get()) button->SetInteractable(_prevButtonState);
    if (!_updater) return;
    // The loop works on copies, so the updater may go from inside its own call.
    _updater->Stop();
    _updater.reset();
}

}  // namespace Dozered::Utils::ComponentWrappers
