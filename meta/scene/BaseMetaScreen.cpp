/*
 * Gives the pager's pages their behaviour as they enter and leave view. The main page announces
 * that it is fully shown, first globally and then to the scene's own listeners. The upgrades page
 * fades its background and passes the matching calls on to its panel, which may be missing.
 */
#include "meta/scene/BaseMetaScreen.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/events/EventManager.h"
#include "core/state/GameState.h"
#include "meta/manager/MetaScreenManager.h"

namespace Dozered::Meta {

void BaseMetaScreen::Reset() {
    if (auto* rect = Object() ? Object()->GetComponent<engine::RectTransform>() : nullptr)
        Rect = rect->HandleAs<engine::RectTransform>();
}

engine::RectTransform* BaseMetaScreen::PageRect() {
    // Fetched on first use if Reset has not run yet; still null when the object has no rectangle.
    if (!Rect) Reset();
    return Rect.Get();
}

void BaseMetaScreen::SetWidth(float width) {
    if (auto* rect = PageRect()) rect->SetSizeDelta({width, rect->SizeDelta().y});
}

void MainMetaScreen::OnShown() {
    QF::Events::EventManager::Fire(MainMetaScreenShown{});
    if (auto screens = Core::State::GameState::TryGetManager<Manager::MetaScreenManager>(false))
        screens->MainScreenShown.Fire();
}

void UpgradesMetaScreen::Init(Meta::MetaStarterBase&) {
    if (auto* panel = Panel()) panel->Init(true);
}

void UpgradesMetaScreen::FadeTo(float alpha, float fullDuration) {
    // Two live fades would both write the same alpha, so the old one goes first.
    if (_fade) _fade->Kill();
    _fade = nullptr;
    auto* image = BackgroundImage.Get();
    if (!image) return;
    // An interrupted fade takes only the share of its time that is left.
    const float current = image->GetColor().a;
    // With ShownAlpha 0.5, hiding from an alpha of 0.2 gives 0.2 / 0.5 = 0.4, so a 0.25 s fade
    // takes 0.1 s. A ShownAlpha of zero gives no duration instead of a division by zero.
    const float share = ShownAlpha != 0 ? std::fabs(alpha - current) / ShownAlpha : 0.0f;
    // The tween holds a handle, so a step after the image is gone does nothing.
    const auto handle = BackgroundImage;
    _fade = engine::tween::To(
        [handle] { return handle ? handle->GetColor().a : 0.0f; },
        [handle](float a) {
            if (auto* i = handle.Get()) {
                auto c = i->GetColor();
                c.a = a;
                i->SetColor(c);
            }
        },
        alpha, fullDuration * share);
}

void UpgradesMetaScreen::OnShow() {
    FadeTo(ShownAlpha, ShowAnimationDuration);
    if (auto* panel = Panel()) panel->ScrollToFirstAvailableUpgrade();
}

void UpgradesMetaScreen::OnShown() {
    if (auto* panel = Panel()) panel->OnShown();
}

void UpgradesMetaScreen::OnHide() { FadeTo(0.0f, HideAnimationDuration); }

void UpgradesMetaScreen::OnDestroy() {
    if (_fade) _fade->Kill();
    _fade = nullptr;
    if (auto* panel = Panel()) panel->Deinit();
    BaseMetaComponent::OnDestroy();
}

}  // namespace Dozered::Meta
