/*
 * Picks a draw layer from an animation's time, blinks a sprite with an endless alpha tween that
 * lives from enable to disable, and fits the kitchen's background to the canvas. The background
 * gets its pictures in Awake and its height two updates later, after which its Update does
 * nothing.
 */
#include "kitchen/view/scene/KitchenPresentation.h"

#include "engine/anim/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

namespace Dozered::Kitchen::View {

void LayerOrderAnimationTimeDepended::TryFindAndSetupLayer(Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper& animation) const {
    auto* skeleton = animation.Animation();
    auto* state = skeleton ? skeleton->State() : nullptr;
    if (!state || Settings.empty()) return;
    const auto* entry = state->GetCurrent(0);
    const float now = entry ? entry->AnimationTime() : -1.0f;
    const SettingsInfo* found = nullptr;
    // The last match in list order wins, so Settings must be sorted by rising time: with 0, 0.5
    // and 1, a time of 0.7 picks the second. Without a current entry the time is -1, and entries
    // from 0 up do not match.
    for (const auto& setting : Settings)
        if (!setting.IsEmpty() && setting.Time <= now) found = &setting;
    if (found) animation.SetupSortingLayer(found->Layer, found->Order);
}

void BlinkingAnimation::OnEnable() {
    auto* sprite = TargetSprite.Get();
    if (!sprite) return;
    engine::Handle<engine::render::SpriteRenderer> target = TargetSprite;
    // The lambdas test their own copy of the handle at each step, so the tween does no harm if the
    // sprite goes first.
    _fade = engine::tween::To([target] { return target ? target->GetColor().a : 0.0f; },
                              [target](float alpha) {
                                  if (target) target->SetColor(target->GetColor().WithAlpha(alpha));
                              },
                              0.0f, Duration);
    _fade->SetEase(engine::tween::Ease::InOutSine).SetLoops(-1, engine::tween::LoopType::Yoyo);
}

void BlinkingAnimation::OnDisable() {
    if (_fade) _fade->Kill(false);
    _fade.reset();
}

void BackgroundSetter::SetSprite(engine::ui::Image* image, std::shared_ptr<const engine::Sprite> sprite) {
    if (image) image->SetSprite(std::move(sprite));
}

void BackgroundSetter::RemoveSprites() {
    SetSprite(BackRenderer.Get(), nullptr);
    SetSprite(TableRenderer.Get(), nullptr);
}

void BackgroundSetter::Awake() {
    SetSprite(BackRenderer.Get(), BackSprite);
    SetSprite(TableRenderer.Get(), TableSprite);
    _framesToFit = 2;
}

void BackgroundSetter::Update() {
    if (_framesToFit < 0) return;
    // From 2, the first update leaves 1 and waits; the second reaches 0 and fits.
    if (--_framesToFit > 0) return;
    _framesToFit = -1;
    FitHeight();
}

void BackgroundSetter::FitHeight() {
    auto* own = Object() ? Object()->GetComponent<engine::RectTransform>() : nullptr;
    auto* canvas = Object() ? Object()->GetComponentInParent<engine::ui::Canvas>() : nullptr;
    auto* canvasRect = canvas && canvas->Object() ? canvas->Object()->GetComponent<engine::RectTransform>() : nullptr;
    if (!own || !canvasRect) return;
    const float canvasHeight = canvasRect->GetRect().height;
    // The height only grows; a canvas that is no taller changes nothing.
    if (canvasHeight <= own->GetRect().height) return;
    own->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, canvasHeight);
    engine::ui::Canvas::ForceUpdateCanvases();
}

}  // namespace Dozered::Kitchen::View
