/*
 * Shows a skeleton on a canvas and keeps its colour alpha equal to that of a canvas group above
 * it. Awake looks that group up and isolates the object from it with a group of its own, then
 * Update copies the alpha across each frame. Initialize readies the graphic, sets its culling from
 * the slots' blend modes and lastly attaches the completion handler.
 */
#include "util/skeletal/SkeletalGraphicsWrapper.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Dozered::Utils::ComponentWrappers::Skeletal {

engine::ui::Canvas* SkeletalGraphicsWrapper::Canvas() {
    // The handle is filled again whenever it yields null, so a canvas that was missing or has gone
    // is looked up on the next call.
    if (!_canvas.Get())
        if (auto* graphic = Animation())
            if (engine::ui::Canvas* canvas = graphic->GetCanvas()) _canvas = canvas->HandleAs<engine::ui::Canvas>();
    return _canvas.Get();
}

float SkeletalGraphicsWrapper::Alpha() {
    auto* graphic = Animation();
    return graphic ? graphic->GetColor().a : 1.0f;
}

void SkeletalGraphicsWrapper::SetAlpha(float alpha) {
    if (auto* graphic = Animation()) graphic->SetColor(graphic->GetColor().WithAlpha(alpha));
}

float SkeletalGraphicsWrapper::DefaultMixDuration() {
    const auto data = SkeletalDataAsset();
    return data ? data->defaultMix : 0.0f;
}

void SkeletalGraphicsWrapper::SetParentAlphaGroup(engine::ui::CanvasGroup* group) {
    _parentAlphaGroup = group ? group->HandleAs<engine::ui::CanvasGroup>() : engine::Handle<engine::ui::CanvasGroup>();
}

void SkeletalGraphicsWrapper::SetupSortingLayer(const std::string& layerName, int order) {
    // Everything the canvas draws moves with it.
    if (engine::ui::Canvas* canvas = Canvas()) {
        canvas->SetSortingLayerName(layerName);
        canvas->SetSortingOrder(order);
    }
}

void SkeletalGraphicsWrapper::Initialize(bool overwrite) {
    if (auto* graphic = Animation()) graphic->Initialize(overwrite);
    // Runs on every Initialize because SetupSkeletalData changes the data just before it, and new
    // slots may need the other culling setting.
    PrepareCanvasRenderer();
    BaseAnimationWrapper::Initialize(overwrite);
}

void SkeletalGraphicsWrapper::Awake() {
    SkeletonPlayerWrapper::Awake();  // the rest scale
    // When skipped, the parent handle stays empty and UpdateAlpha changes nothing until
    // SetParentAlphaGroup supplies a group.
    if (!IgnoreParentAlphaGroupAlpha) PrepareAlphaGroups();
    UpdateAlpha();
}

void SkeletalGraphicsWrapper::Update() { UpdateAlpha(); }

void SkeletalGraphicsWrapper::PrepareAlphaGroups() {
    engine::GameObject* object = Object();
    if (!object) return;
    engine::ui::CanvasGroup* own = object->GetComponent<engine::ui::CanvasGroup>();
    engine::ui::CanvasGroup* parent = nullptr;
    // The walk starts at the object itself, but its own group is passed over, so the nearest group
    // of an ancestor wins.
    for (engine::GameObject* o = object; o && !parent; o = o->Parent())
        if (auto* group = o->GetComponent<engine::ui::CanvasGroup>(); group && group != own) parent = group;
    SetParentAlphaGroup(parent);
    if (!parent) return;
    if (!own) own = &object->AddComponent<engine::ui::CanvasGroup>();
    // The own group ignores its parents, so the input flags are copied here, once; only the alpha
    // is followed later.
    own->SetInteractable(parent->Interactable());
    own->SetBlocksRaycasts(parent->BlocksRaycasts());
    own->SetAlpha(1);
    own->SetIgnoreParentGroups(true);
}

void SkeletalGraphicsWrapper::UpdateAlpha() {
    engine::ui::CanvasGroup* parent = _parentAlphaGroup.Get();
    // With the parent at 0.5 and the skeleton at 1, this sets 0.5 once and then leaves the colour
    // alone until the two differ again. An alpha set directly is therefore overwritten while a
    // parent group is held.
    if (parent && parent->Alpha() != Alpha()) SetAlpha(parent->Alpha());
}

void SkeletalGraphicsWrapper::PrepareCanvasRenderer() {
    // An additive slot may light up what is below while the rest is transparent.
    if (auto* graphic = Animation()) graphic->SetCullTransparentMesh(!HasAdditiveSlots());
}

bool SkeletalGraphicsWrapper::HasAdditiveSlots() {
    const auto data = SkeletalDataAsset();
    return data && std::any_of(data->slots.begin(), data->slots.end(), [](const engine::anim::SlotData& slot) {
               return slot.blendMode == engine::anim::BlendMode::Additive;
           });
}

std::shared_ptr<engine::Component> SkeletalGraphicsWrapper::Clone() const {
    auto copy = std::make_shared<SkeletalGraphicsWrapper>();
    copy->IgnoreParentAlphaGroupAlpha = IgnoreParentAlphaGroupAlpha;
    return copy;
}

}  // namespace Dozered::Utils::ComponentWrappers::Skeletal
