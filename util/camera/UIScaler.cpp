/*
 * Compares the screen's aspect ratio with the reference one and writes the result to the element's
 * local scale. This happens on enabling and then from a frame hook until the component is
 * disabled.
 */
#include "util/camera/UIScaler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"

namespace Dozered::Utils {
namespace {
float AwayFromZero(float v) {
    if (v > -0.00001f && v < 0.00001f) return v >= 0 ? 0.00001f : -0.00001f;
    return v;
}
}  // namespace

void UIScaler::SetReferenceResolution(engine::Vector2 value) {
    _referenceResolution = {AwayFromZero(value.x), AwayFromZero(value.y)};
}

void UIScaler::Scale(engine::Vector2 screen) {
    if (screen.y <= 0) return;
    // Only the aspect ratios count. A 1600x900 screen against 800x600 gives r = 1.333; a match of
    // 0 keeps that, 0.5 gives 1.167 and 1 gives exactly 1.
    const float r = (screen.x / screen.y) / (_referenceResolution.x / _referenceResolution.y);
    float s = r + (1 - r) * std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    if (ScreenMatchMode == ScreenMatchModeType::Shrink) s = std::min(s, 1.0f);
    if (ScreenMatchMode == ScreenMatchModeType::Expand) s = std::max(s, 1.0f);
    SetScaleFactor(s);
    GetTransform().SetLocalScale({_scaleFactor, _scaleFactor, 1});
}

void UIScaler::Scale() {
    Scale({static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())});
}

void UIScaler::OnEnable() {
    if (!_canvas)
        if (auto* canvas = Object()->GetComponentInParent<engine::ui::Canvas>())
            _canvas = canvas->HandleAs<engine::ui::Canvas>();
    // Before the canvases are laid out and drawn, once per frame.
    auto& running = engine::Engine::Current();
    // Dropping a hook still held keeps a repeated enable from scaling twice a frame.
    if (_hook) running.RemoveFrameHook(_hook);
    // The hook holds a handle instead of this, so a scaler that no longer exists is skipped.
    const auto self = HandleAs<UIScaler>();
    _hook = running.AddFrameHook(engine::FramePhase::LateUpdate, [self] {
        if (auto* scaler = self.Get(); scaler && scaler->IsActiveAndEnabled()) scaler->Scale();
    });
    Scale();
}

void UIScaler::OnDisable() {
    // The engine may already be gone here, hence TryCurrent.
    if (_hook)
        if (auto* running = engine::Engine::TryCurrent()) running->RemoveFrameHook(_hook);
    _hook = 0;
}

}  // namespace Dozered::Utils
