// The looks of a graded level that the kitchen windows share (DifficultyGradeLook.h).
#include "kitchen/windows/grade/DifficultyGradeLook.h"

#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kitchen/windows/grade/DifficultyGradeViews.h"
#include "kitchen/windows/grade/DifficultyGradeViewsGroup.h"
#include "kitchen/windows/look/WindowLook.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/WindowParts.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"

namespace Dozered::Kitchen::Windows {

namespace {

using Common::DifficultyGrade;
using Common::UI::UiArt;
using Common::UI::UiArtImage;
using QF::Localization::Behaviours::LocaleTextDynamic;
using Look = DifficultyGradeLook;

// A child of the parent at a point: its middle at `at` (a fraction of the
// parent), `size` window pixels big; its local position is then its offset from there.
engine::GameObject& PointChild(engine::GameObject& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size) {
    auto& object = Windows::Look::Child(parent, name, {at, at});
    auto* rect = object.GetComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({0, 0});
    return object;
}

// The glow's loops, one a grade, each drawn by its picture.
std::shared_ptr<engine::anim::SkeletonData> GlowData() {
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->name = "difficulty_glow";
    data->skins = {"hard", "superhard"};
    data->animations = {{Look::HardGlowAnimation, 1.2f, {}, UiArt::Find(Look::HardGlowPicture)},
                        {Look::SuperHardGlowAnimation, 0.9f, {}, UiArt::Find(Look::SuperHardGlowPicture)}};
    return data;
}

}  // namespace

DifficultyGradeLook::Built DifficultyGradeLook::Build(engine::GameObject& row, DifficultyGradeViewsGroup& group) {
    // The glow behind the caption: a looping animation in the grade's colour, none for a normal level.
    auto& glowObject = Windows::Look::Child(row, "Difficulty Glow", {{0.05f, -0.2f}, {0.95f, 1.2f}});
    auto& skeleton = glowObject.AddComponent<engine::anim::SkeletonGraphic>();
    skeleton.SetRaycastTarget(false);
    auto& glowWrapper = glowObject.AddComponent<Glow>();
    glowWrapper.SetupSkeletalData(GlowData());
    auto& glow = glowObject.AddComponent<DifficultyGradeAnimationView>();
    glow.SkeletalGraphicWrapper = glowWrapper.HandleAs<Glow>();
    glow.Variants = {{DifficultyGrade::Hard, {"hard", HardGlowAnimation}},
                     {DifficultyGrade::SuperHard, {"superhard", SuperHardGlowAnimation}}};

    // The caption: its translation, colour and outline by the grade; a super-hard
    // caption moves right to leave room for its second badge.
    auto& holder = Windows::Look::Child(row, "Difficulty Text", {{0.16f, 0}, {1, 1}});
    auto& caption = Windows::Look::Label(holder, "Difficulty Caption", {{0, 0}, {1, 1}}, "", 90);
    caption.SetRaycastTarget(false);
    auto& localized = caption.Object()->AddComponent<LocaleTextDynamic>();
    auto& text = caption.Object()->AddComponent<DifficultyGradeText>();
    text.Text = localized.HandleAs<LocaleTextDynamic>();
    text.Variants = {{DifficultyGrade::Hard, HardCaptionId}, {DifficultyGrade::SuperHard, SuperHardCaptionId}};
    auto& colour = caption.Object()->AddComponent<DifficultyGradeColorTextView>();
    colour.Text = caption.HandleAs<engine::ui::Text>();
    colour.Variants = {{DifficultyGrade::Normal, {Common::UI::Parts::Ink, {0, 0}}},
                       {DifficultyGrade::Hard, {HardCaptionColour, {0, 0}}},
                       {DifficultyGrade::SuperHard, {SuperHardCaptionColour, {80, 0}}}};
    auto& material = caption.Object()->AddComponent<DifficultyGradeTextMaterialView>();
    material.Text = caption.HandleAs<engine::ui::Text>();
    engine::ui::TextMaterial outlined;
    outlined.outline = true;
    outlined.outlineColor = Common::UI::Parts::Ink;
    outlined.outlineWidth = 0.12f;
    engine::ui::TextMaterial bold = outlined;
    bold.faceDilate = 0.2f;
    bold.outlineWidth = 0.18f;
    material.Variants = {{DifficultyGrade::Normal, {}}, {DifficultyGrade::Hard, outlined}, {DifficultyGrade::SuperHard, bold}};
    // A normal level names no grade.
    auto& named = caption.Object()->AddComponent<DifficultyGradeObjectView>();
    named.Target = caption.Object()->GetHandle();
    named.Variants = {{DifficultyGrade::Hard, true}, {DifficultyGrade::SuperHard, true}};

    // The grade's badge at the caption's left, larger for a super-hard level, and
    // the second badge beside it that only a super-hard level shows.
    auto& badgeObject = PointChild(row, "Difficulty Badge", {0.08f, 0.5f}, {170, 170});
    auto& badgeImage = badgeObject.AddComponent<engine::ui::Image>();
    badgeImage.SetRaycastTarget(false);
    badgeImage.SetPreserveAspect(true);
    badgeImage.SetEnabled(false);
    auto& badge = badgeObject.AddComponent<DifficultyGradeView>();
    badge.Image = badgeImage.HandleAs<engine::ui::Image>();
    badge.Variants = {{DifficultyGrade::Hard, UiArt::Find(HardBadgePicture)},
                      {DifficultyGrade::SuperHard, UiArt::Find(SuperHardBadgePicture)}};
    auto& badgeSize = badgeObject.AddComponent<DifficultyGradeSizeView>();
    badgeSize.Transform = badgeObject.GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
    badgeSize.Variants = {{DifficultyGrade::Hard, {170, 170}}, {DifficultyGrade::SuperHard, {200, 200}}};
    // The second badge is placed from the first one's middle.
    auto& secondObject = PointChild(badgeObject, "Difficulty Second Badge", {0.5f, 0.5f}, {150, 150});
    auto& secondImage = secondObject.AddComponent<engine::ui::Image>();
    secondImage.SetRaycastTarget(false);
    secondImage.SetPreserveAspect(true);
    UiArtImage::Add(secondObject, SuperHardBadgePicture);
    auto& second = secondObject.AddComponent<DifficultyGradeObjectView>();
    second.Target = secondObject.GetHandle();
    second.Variants = {{DifficultyGrade::SuperHard, true}};
    auto& secondPlace = secondObject.AddComponent<DifficultyGradeOffsetView>();
    secondPlace.Transform = secondObject.GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
    secondPlace.Variants = {{DifficultyGrade::SuperHard, {150, -15}}};

    for (BaseDifficultyGradeView* view : std::initializer_list<BaseDifficultyGradeView*>{
             &glow, &text, &colour, &material, &named, &badge, &badgeSize, &second, &secondPlace})
        group.Views.push_back(view->HandleAs<BaseDifficultyGradeView>());
    return {glowWrapper.HandleAs<Glow>(), holder.GetHandle()};
}

void DifficultyGradeLook::Dress(DifficultyGradeViewsGroup& group, Glow* glow) {
    for (const auto& view : group.Views) {
        if (auto* badge = dynamic_cast<DifficultyGradeView*>(view.Get())) {
            for (auto& variant : badge->Variants)
                if (!variant.Value)
                    variant.Value = UiArt::Find(variant.Grade == DifficultyGrade::SuperHard ? SuperHardBadgePicture : HardBadgePicture);
        }
    }
    if (glow) {
        const auto data = glow->SkeletalDataAsset();
        const bool drawn = data && !data->animations.empty() && data->animations.front().picture;
        if (!drawn) glow->SetupSkeletalData(GlowData());
    }
}

}  // namespace Dozered::Kitchen::Windows
