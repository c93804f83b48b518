/*
 * Carries out one grade's variant on the target of each small view: sprite, active state,
 * position, size, text, material, colour or skeletal animation. Each Apply checks its handle
 * first, so a view without a target does nothing.
 */
#include "kitchen/windows/grade/DifficultyGradeViews.h"

namespace Dozered::Kitchen::Windows {

void DifficultyGradeView::Apply(const std::shared_ptr<const engine::Sprite>& sprite) {
    if (!Image) return;
    Image->SetSprite(sprite);
    // A null sprite is a valid variant: it switches the image off, and a later grade with a sprite
    // switches it on again.
    Image->SetEnabled(sprite != nullptr);
}

void DifficultyGradeObjectView::Apply(const bool& isActive) {
    if (Target) Target->SetActive(isActive);
}

void DifficultyGradeOffsetView::Apply(const engine::Vector2& position) {
    if (Transform) Transform->GetTransform().SetLocalPosition({position.x, position.y, 0});
}

void DifficultyGradeSizeView::Apply(const engine::Vector2& size) {
    if (Transform) Transform->SetSizeDelta(size);
}

void DifficultyGradeText::Apply(const std::string& textId) {
    // An empty id keeps the text already shown; it does not clear it.
    if (Text && !textId.empty()) Text->SetText(textId);
}

void DifficultyGradeTextMaterialView::Apply(const engine::ui::TextMaterial& material) {
    // The engine label lays out its padding from the material itself.
    if (Text) Text->Material() = material;
}

// The flag is set even when no rectangle is found, so {0, 0} is then kept as the start for good.
engine::Vector2 DifficultyGradeColorTextView::InitialTextAnchoredPosition() {
    if (!_isInitialPosSet) {
        auto* rect = Text && Text->Object() ? Text->Object()->GetComponent<engine::RectTransform>() : nullptr;
        _initialPosition = rect ? rect->AnchoredPosition() : engine::Vector2{0, 0};
        _isInitialPosSet = true;
    }
    return _initialPosition;
}

void DifficultyGradeColorTextView::Apply(const ColorTextVariant& variant) {
    if (!Text) return;
    Text->SetColor(variant.Color);
    if (auto* rect = Text->Object()->GetComponent<engine::RectTransform>()) {
        // Must come before the move below, since the first call reads the position as laid out.
        // With a start of (10, 5) and an offset of (0, -3), each set-up gives (10, 2), not (10,
        // -1) the second time.
        const engine::Vector2 initial = InitialTextAnchoredPosition();
        rect->SetAnchoredPosition({initial.x + variant.PositionOffset.x, initial.y + variant.PositionOffset.y});
    }
}

void DifficultyGradeAnimationView::Apply(const AnimationVariant& variant) {
    if (!Object()) return;
    if (variant.IsEmpty()) {
        // An empty variant hides the view's own object, so whatever else hangs on that object goes
        // with it.
        Object()->SetActive(false);
        return;
    }
    Object()->SetActive(true);
    if (!SkeletalGraphicWrapper) return;
    SkeletalGraphicWrapper->SetupSkin(variant.SkinName);
    SkeletalGraphicWrapper->PlayAnimation(variant.AnimationName, true);
}

}  // namespace Dozered::Kitchen::Windows
