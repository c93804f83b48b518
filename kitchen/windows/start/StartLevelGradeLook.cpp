// The start-level window's looks by the level's difficulty grade: the caption
// of a hard or super-hard level in the player's language with its colour and
// outline, the grade's badge (a second one for a super-hard level), the glow
// behind the caption, and the first-try reward of the grade with the mark of
// the special mode's extra tips. Every look is one grade view of the window's
// group, set up together with each opening of the window.
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "economy/rewards/RewardCountView.h"
#include "kitchen/windows/grade/DifficultyGradeViews.h"
#include "kitchen/windows/grade/DifficultyGradeViewsGroup.h"
#include "kitchen/windows/grade/DifficultyRewardView.h"
#include "kitchen/windows/look/WindowLook.h"
#include "kitchen/windows/start/StartLevelWindow.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/WindowParts.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"

namespace Dozered::Kitchen::Windows {

namespace {

using Common::DifficultyGrade;
using Common::UI::UiArt;
using Common::UI::UiArtImage;
using QF::Localization::Behaviours::LocaleTextDynamic;

// A child of the parent at a point: its middle at `at` (a fraction of the
// parent), `size` window pixels big; its local position is then its offset from there.
engine::GameObject& PointChild(engine::GameObject& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size) {
    auto& object = Look::Child(parent, name, {at, at});
    auto* rect = object.GetComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({0, 0});
    return object;
}

// The glow's loops, one a grade, each drawn by its picture.
constexpr const char* HardGlowAnimation = "hard_glow";
constexpr const char* SuperHardGlowAnimation = "superhard_glow";

std::shared_ptr<engine::anim::SkeletonData> GlowData() {
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->name = "difficulty_glow";
    data->skins = {"hard", "superhard"};
    data->animations = {{HardGlowAnimation, 1.2f, {}, UiArt::Find(StartLevelWindow::HardGlowPicture)},
                        {SuperHardGlowAnimation, 0.9f, {}, UiArt::Find(StartLevelWindow::SuperHardGlowPicture)}};
    return data;
}

}  // namespace

void StartLevelWindow::BuildGradeLook(engine::GameObject& back, engine::GameObject& firstTry) {
    auto& group = back.AddComponent<DifficultyGradeViewsGroup>();
    DifficultyGradeViews = group.HandleAs<DifficultyGradeViewsGroup>();

    // The caption row of a graded level: shown by the view switch, filled by the grade.
    auto& row = Look::Child(back, "Difficulty", {{0.05f, 0.535f}, {0.58f, 0.605f}});
    DifficultyText = row.GetHandle();

    // The glow behind the caption: a looping animation in the grade's colour, none for a normal level.
    auto& glowObject = Look::Child(row, "Difficulty Glow", {{0.05f, -0.2f}, {0.95f, 1.2f}});
    auto& skeleton = glowObject.AddComponent<engine::anim::SkeletonGraphic>();
    skeleton.SetRaycastTarget(false);
    auto& glowWrapper = glowObject.AddComponent<Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper>();
    glowWrapper.SetupSkeletalData(GlowData());
    DifficultyGlow = glowWrapper.HandleAs<Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper>();
    auto& glow = glowObject.AddComponent<DifficultyGradeAnimationView>();
    glow.SkeletalGraphicWrapper = DifficultyGlow;
    glow.Variants = {{DifficultyGrade::Hard, {"hard", HardGlowAnimation}},
                     {DifficultyGrade::SuperHard, {"superhard", SuperHardGlowAnimation}}};

    // The caption: its translation, colour and outline by the grade; a super-hard
    // caption moves right to leave room for its second badge.
    auto& caption = Look::Label(row, "Difficulty Caption", {{0.16f, 0}, {1, 1}}, "", 90);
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

    // The first-try reward of the grade in the first-try block: the coin shown
    // while the grade has a reward, its amount, and the extra-tips mark while every
    // booster is chosen for the special mode.
    auto& reward = firstTry.AddComponent<DifficultyRewardView>();
    auto& coin = Look::Panel(firstTry, "First Try Coin", {{0.03f, 0.1f}, {0.22f, 0.9f}}, engine::Color{1, 0.78f, 0.1f, 1});
    coin.SetRaycastTarget(false);
    coin.SetPreserveAspect(true);
    UiArtImage::Add(*coin.Object(), "Coin");
    reward.OnlyRewardView = coin.Object()->GetHandle();
    auto& amount = Look::Label(firstTry, "First Try Reward", {{0.22f, 0}, {0.6f, 1}}, "", 90);
    amount.SetColor(Common::UI::Parts::Ink);
    auto& counter = amount.Object()->AddComponent<Economy::Rewards::RewardCountView>();
    counter.Text = amount.HandleAs<engine::ui::Text>();
    counter.CountFormat = "+{0}";
    counter.RewardItemTypes = {Core::Config::RewardItemType::Currency};
    reward.counters = {counter.HandleAs<Economy::Rewards::RewardCountView>()};
    auto& tips = Look::Child(firstTry, "First Try Extra Tips", {{0.6f, 0}, {1, 1}});
    auto& heart = Look::Panel(tips, "Extra Tips Heart", {{0, 0.15f}, {0.3f, 0.85f}}, engine::Color{0.9f, 0.3f, 0.35f, 1});
    heart.SetRaycastTarget(false);
    heart.SetPreserveAspect(true);
    UiArtImage::Add(*heart.Object(), "Heart");
    auto& tipsText = Look::Label(tips, "Extra Tips Text", {{0.3f, 0}, {1, 1}}, "", 70);
    tipsText.SetColor(Common::UI::Parts::Ink);
    tipsText.Object()->AddComponent<LocaleTextDynamic>().SetText(ExtraTipsTextId);
    reward.DoubleIncomeCounters = {tips.GetHandle()};
    tips.SetActive(false);
    DifficultyReward = reward.HandleAs<DifficultyRewardView>();

    group.Views = {glow.HandleAs<BaseDifficultyGradeView>(),        text.HandleAs<BaseDifficultyGradeView>(),
                   colour.HandleAs<BaseDifficultyGradeView>(),      material.HandleAs<BaseDifficultyGradeView>(),
                   badge.HandleAs<BaseDifficultyGradeView>(),       badgeSize.HandleAs<BaseDifficultyGradeView>(),
                   second.HandleAs<BaseDifficultyGradeView>(),      secondPlace.HandleAs<BaseDifficultyGradeView>()};
    row.SetActive(false);
}

// The badge's and glow's pictures come with the common windows' bundle: a window
// built before it answered takes them at its next set-up.
void StartLevelWindow::DressGradeLook() {
    auto* group = DifficultyGradeViews.Get();
    if (!group) return;
    for (const auto& view : group->Views) {
        if (auto* badge = dynamic_cast<DifficultyGradeView*>(view.Get())) {
            for (auto& variant : badge->Variants)
                if (!variant.Value)
                    variant.Value = UiArt::Find(variant.Grade == DifficultyGrade::SuperHard ? SuperHardBadgePicture : HardBadgePicture);
        }
    }
    // The first-try block's background by its count of rewards: the drawn panel for each.
    if (auto* firstTry = FirstTryView.Get()) {
        const auto panel = UiArt::FindSliced(Common::UI::UiLook::Inset, Common::UI::UiLook::InsetBorder);
        for (auto* sprite : {&firstTry->OneRewardBackgroundSprite, &firstTry->TwoRewardsBackgroundSprite,
                             &firstTry->ThreeRewardsBackgroundSprite})
            if (!*sprite) *sprite = panel;
    }
    if (auto* glow = DifficultyGlow.Get()) {
        const auto data = glow->SkeletalDataAsset();
        const bool drawn = data && !data->animations.empty() && data->animations.front().picture;
        if (!drawn) glow->SetupSkeletalData(GlowData());
    }
}

}  // namespace Dozered::Kitchen::Windows
