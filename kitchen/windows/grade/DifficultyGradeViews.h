/*
 * Declares the views that each hold a variant per grade and put the chosen one on a single target.
 * GradeVariants supplies the variants' storage for the given type, and each class adds its target
 * handle and the Apply that uses it. Clone copies the whole view with its variants and handles.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/bundles/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kitchen/windows/grade/BaseDifficultyGradeView.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"

// The small grade views: each sets one thing of its target from the grade's variant.
namespace Dozered::Kitchen::Windows {

// Shows a picture per grade; a grade whose sprite is null shows no image.
class DifficultyGradeView : public GradeVariants<std::shared_ptr<const engine::Sprite>> {
public:
    engine::Handle<engine::ui::Image> Image;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<DifficultyGradeView>(*this); }

protected:
    void Apply(const std::shared_ptr<const engine::Sprite>& sprite) override;
};

// Shows or hides a whole object by grade. The target is named separately and need not be the
// object the view sits on.
class DifficultyGradeObjectView : public GradeVariants<bool> {
public:
    engine::Handle<engine::GameObject> Target;
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<DifficultyGradeObjectView>(*this);
    }

protected:
    void Apply(const bool& isActive) override;
};

// The variant is the full local position with z at 0, not a shift from the present one, so
// repeated set-ups land on the same place.
class DifficultyGradeOffsetView : public GradeVariants<engine::Vector2> {
public:
    engine::Handle<engine::RectTransform> Transform;
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<DifficultyGradeOffsetView>(*this);
    }

protected:
    void Apply(const engine::Vector2& position) override;
};

class DifficultyGradeSizeView : public GradeVariants<engine::Vector2> {
public:
    engine::Handle<engine::RectTransform> Transform;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<DifficultyGradeSizeView>(*this); }

protected:
    void Apply(const engine::Vector2& size) override;
};

// The variants are text ids handed to the localised text, not finished words.
class DifficultyGradeText : public GradeVariants<std::string> {
public:
    engine::Handle<QF::Localization::Behaviours::LocaleTextDynamic> Text;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<DifficultyGradeText>(*this); }

protected:
    void Apply(const std::string& textId) override;
};

// Replaces the label's whole material, so a variant must carry every setting the label needs, not
// just the ones that differ.
class DifficultyGradeTextMaterialView : public GradeVariants<engine::ui::TextMaterial> {
public:
    engine::Handle<engine::ui::Text> Text;
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<DifficultyGradeTextMaterialView>(*this);
    }

protected:
    void Apply(const engine::ui::TextMaterial& material) override;
};

// The default colour has zero alpha: a variant that sets only the offset makes the text invisible.
struct ColorTextVariant {
    engine::Color Color{0, 0, 0, 0};
    // Added to the label's first anchored position, unlike the absolute position of
    // DifficultyGradeOffsetView.
    engine::Vector2 PositionOffset{0, 0};
};

class DifficultyGradeColorTextView : public GradeVariants<ColorTextVariant> {
public:
    engine::Handle<engine::ui::Text> Text;
    // Read once, so that repeated set-ups do not add up their offsets.
    engine::Vector2 InitialTextAnchoredPosition();
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<DifficultyGradeColorTextView>(*this);
    }

protected:
    void Apply(const ColorTextVariant& variant) override;

private:
    // Copied by Clone together with its flag: a copy of a view already set up keeps the source's
    // start, not the shifted place as its own.
    engine::Vector2 _initialPosition{0, 0};
    bool _isInitialPosSet = false;
};

struct AnimationVariant {
    std::string SkinName;
    std::string AnimationName;
    // Empty only when both names are: a variant with just the animation "hard_glow" still shows
    // the object and plays.
    bool IsEmpty() const { return SkinName.empty() && AnimationName.empty(); }
};

// Plays a looping animation per grade, and switches its own object off for a grade without one.
class DifficultyGradeAnimationView : public GradeVariants<AnimationVariant> {
public:
    // The window's skeletal animation (drawn on its canvas).
    engine::Handle<Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper> SkeletalGraphicWrapper;
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<DifficultyGradeAnimationView>(*this);
    }

protected:
    void Apply(const AnimationVariant& variant) override;
};

}  // namespace Dozered::Kitchen::Windows
