/*
 * Drives a booster button's icon: Init sets up the animation and copies the booster's background
 * particles under the icon, and ActivateEffect raises the canvas and plays everything. Update then
 * watches for the icon's particles to be active and calls ReturnToDefault, which puts the canvas
 * order back.
 */
#include "kitchen/view/boosters/BoosterComplexIconView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Dozered::Kitchen::View {

const Windows::BoosterAsset* BoosterComplexIconView::Asset() const {
    return AnimationView ? AnimationView->GetAssetByType(_boosterType) : nullptr;
}

void BoosterComplexIconView::Init(bool isActive, BoosterType boosterType, const std::string& skin) {
    _boosterType = boosterType;
    if (AnimationView) {
        AnimationView->SetupView(boosterType, isActive);
        AnimationView->SetupSkin(skin);
    }
    InitParticles();
}

void BoosterComplexIconView::InitParticles() {
    const Windows::BoosterAsset* asset = Asset();
    if (!asset || !asset->BackgroundParticles || !IconParticles || !IconParticles->Object()) return;
    engine::GameObject& holder = *IconParticles->Object();
    // Init runs again on each refresh of the button, so a child that already has particles means
    // the copy exists and must not be made twice.
    for (const auto& child : holder.Children())
        if (child->GetComponent<engine::anim::UIParticleSystem>()) return;
    engine::GameObject& copy = engine::Engine::Current().GetWorld().Instantiate(*asset->BackgroundParticles, &holder);
    // The copy stays stopped until ActivateEffect plays it together with the icon's own particles.
    for (auto* particles : copy.GetComponentsInChildren<engine::anim::UIParticleSystem>(true)) particles->Stop();
}

void BoosterComplexIconView::ActivateEffect(float timescale) {
    if (OverrideOrderCanvas) {
        // ReturnToDefault puts this value back, so it has to be read before the raised order
        // overwrites it.
        _defaultCanvasOrder = OverrideOrderCanvas->SortingOrder();
        OverrideOrderCanvas->SetSortingLayerName("UI/Front");
        OverrideOrderCanvas->SetSortingOrder(9999);
    }
    // The icon's own sparks and the copied background effect under them.
    if (IconParticles && IconParticles->Object())
        for (auto* particles : IconParticles->Object()->GetComponentsInChildren<engine::anim::UIParticleSystem>(true))
            particles->Play();
    if (AnimationView) {
        AnimationView->SetupTimeScale(timescale);
        AnimationView->OnSelectView(_boosterType);
    }
    _isPressed = true;
}

void BoosterComplexIconView::Update() {
    // While the icon is disabled or hidden the press stays pending, and a later frame finishes it.
    if (_isPressed && IconParticles && IconParticles->Enabled() && IconParticles->Object() &&
        IconParticles->Object()->ActiveInHierarchy())
        ReturnToDefault();
}

void BoosterComplexIconView::ReturnToDefault() {
    _isPressed = false;
    if (OverrideOrderCanvas) OverrideOrderCanvas->SetSortingOrder(_defaultCanvasOrder);
}

}  // namespace Dozered::Kitchen::View
