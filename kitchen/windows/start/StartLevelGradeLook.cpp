// The start-level window's looks by the level's difficulty grade: the graded
// level's row of badge, glow and caption (DifficultyGradeLook) and, in the first-try block, the
// first-try reward of the grade, the running events' multipliers and the mark of the special
// mode's extra tips.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "economy/rewards/RewardCountView.h"
#include "kitchen/windows/grade/DifficultyGradeLook.h"
#include "kitchen/windows/grade/DifficultyGradeViewsGroup.h"
#include "kitchen/windows/grade/DifficultyRewardView.h"
#include "kitchen/windows/look/WindowLook.h"
#include "kitchen/windows/start/StartLevelViews.h"
#include "kitchen/windows/start/StartLevelWindow.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/WindowParts.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"

namespace Dozered::Kitchen::Windows {

using Common::UI::UiArt;
using Common::UI::UiArtImage;
using QF::Localization::Behaviours::LocaleTextDynamic;

void StartLevelWindow::BuildGradeLook(engine::GameObject& back, engine::GameObject& firstTry) {
    auto& group = back.AddComponent<DifficultyGradeViewsGroup>();
    DifficultyGradeViews = group.HandleAs<DifficultyGradeViewsGroup>();

    // The row of a graded level: its badge and glow set by the grade alone, its
    // caption (the grade's words) shown besides by the view switch.
    auto& row = Look::Child(back, "Difficulty", {{0.05f, 0.53f}, {0.58f, 0.598f}});
    const auto built = DifficultyGradeLook::Build(row, group);
    DifficultyGlow = built.GlowAnimation;
    DifficultyText = built.Caption;
    if (auto* caption = DifficultyText.Get()) caption->SetActive(false);

    // The first-try reward of the grade in the first-try block: the coin shown
    // while the grade has a reward, its amount, and the extra-tips mark while every
    // booster is chosen for the special mode.
    auto& reward = firstTry.AddComponent<DifficultyRewardView>();
    // Left to right: the coin and its amount, the cascade event's and the
    // tournament's multipliers (each shown while its event runs), the extra tips.
    auto& coin = Look::Panel(firstTry, "First Try Coin", {{0.02f, 0.1f}, {0.13f, 0.9f}}, engine::Color{1, 0.78f, 0.1f, 1});
    coin.SetRaycastTarget(false);
    coin.SetPreserveAspect(true);
    UiArtImage::Add(*coin.Object(), "Coin");
    reward.OnlyRewardView = coin.Object()->GetHandle();
    auto& amount = Look::Label(firstTry, "First Try Reward", {{0.13f, 0}, {0.4f, 1}}, "", 90);
    amount.SetColor(Common::UI::Parts::Ink);
    auto& counter = amount.Object()->AddComponent<Economy::Rewards::RewardCountView>();
    counter.Text = amount.HandleAs<engine::ui::Text>();
    counter.CountFormat = "+{0}";
    counter.RewardItemTypes = {Core::Config::RewardItemType::Currency};
    reward.counters = {counter.HandleAs<Economy::Rewards::RewardCountView>()};
    auto* view = FirstTryView.Get();
    // The first-try view writes the same coins into the same label.
    if (view) view->CoinsRewardText = amount.HandleAs<engine::ui::Text>();
    const auto eventMultiplier = [&firstTry](const std::string& name, Look::Box box, engine::Handle<engine::GameObject>& container,
                                              engine::Handle<engine::ui::Image>& icon, engine::Handle<engine::ui::Text>& text) {
        auto& root = Look::Child(firstTry, name, box);
        auto& picture = Look::Panel(root, name + " Icon", {{0, 0.08f}, {0.45f, 0.92f}}, engine::Color::White());
        picture.SetRaycastTarget(false);
        picture.SetPreserveAspect(true);
        auto& multiplier = Look::Label(root, name + " Multiplier", {{0.45f, 0}, {1, 1}}, "", 80);
        multiplier.SetColor(Common::UI::Parts::Ink);
        container = root.GetHandle();
        icon = picture.HandleAs<engine::ui::Image>();
        text = multiplier.HandleAs<engine::ui::Text>();
        root.SetActive(false);
    };
    if (view) {
        eventMultiplier("First Try Cascade", {{0.4f, 0.05f}, {0.57f, 0.95f}}, view->CascadeEventContainer, view->CascadeEventIcon,
                        view->CascadeEventMultiplierText);
        eventMultiplier("First Try Tournament", {{0.57f, 0.05f}, {0.74f, 0.95f}}, view->TournamentContainer, view->TournamentIcon,
                        view->TournamentMultiplierText);
    }
    auto& tips = Look::Child(firstTry, "First Try Extra Tips", {{0.74f, 0}, {1, 1}});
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
}

void StartLevelWindow::DressGradeLook() {
    if (auto* group = DifficultyGradeViews.Get()) DifficultyGradeLook::Dress(*group, DifficultyGlow.Get());
    // The first-try block's background by its count of rewards: the drawn panel for each.
    if (auto* firstTry = FirstTryView.Get()) {
        const auto panel = UiArt::FindSliced(Common::UI::UiLook::Inset, Common::UI::UiLook::InsetBorder);
        for (auto* sprite : {&firstTry->OneRewardBackgroundSprite, &firstTry->TwoRewardsBackgroundSprite,
                             &firstTry->ThreeRewardsBackgroundSprite})
            if (!*sprite) *sprite = panel;
    }
}

}  // namespace Dozered::Kitchen::Windows
