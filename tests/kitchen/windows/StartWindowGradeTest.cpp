/*
 * Checks how the start-level window and the leave-level question dress themselves for a level's
 * grade, and how the first-try block, the extra-tips mark and the prestige title band follow the
 * game state. Each test prepares that state through the fixture, opens a window and reads the
 * resulting objects instead of pixels. Where one test opens several windows, it changes the state
 * first and hides the old window before the next opening, because the looks are set at opening.
 * Parts that the windows expose no field for are looked up by object name.
 */
#include <cmath>

#include "config/model/RewardsConfig.h"
#include "economy/manager/BoosterManager.h"
#include "economy/rewards/RewardCountView.h"
#include "kitchen/windows/grade/DifficultyGradeLook.h"
#include "kitchen/windows/grade/DifficultyGradeViews.h"
#include "kitchen/windows/grade/DifficultyGradeViewsGroup.h"
#include "kitchen/windows/grade/DifficultyRewardView.h"
#include "kitchen/windows/widgets/PrestigeView.h"
#include "tests/kitchen/windows/StartWindowsFixture.h"
#include "ui/common/art/UiArt.h"
#include "util/controller/LocaleController.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"

namespace startwindowstest {
namespace {

using QF::Localization::Behaviours::LocaleTextDynamic;

// Searches depth first, a parent before its children, and returns the first object of that name,
// so with duplicate names the earliest branch wins. Null means that the name occurs nowhere under
// the root, the root itself included; inactive objects are found like active ones if Children()
// lists them.
engine::GameObject* Find(engine::GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (const auto& child : root.Children())
        if (auto* found = Find(*child, name)) return found;
    return nullptr;
}

// The window's own template carries every grade view; each opening sets them for the level's grade.
TEST_F(StartWindowsTest, TheStartWindowDressesItselfByTheLevelsGradeInThePlayersLanguage) {
    // Caption and glow are null for the normal grade and are read only when shown is true. The
    // normal row comes last, so it also checks that a plain opening after two graded ones carries
    // none of their looks.
    const struct {
        DifficultyGrade grade;
        bool shown;
        const char* caption;
        const char* glow;
        bool secondBadge;
    } table[] = {
        {DifficultyGrade::Hard, true, "Hard level", "hard_glow", false},
        {DifficultyGrade::SuperHard, true, "Super hard level", "superhard_glow", true},
        {DifficultyGrade::Normal, false, nullptr, nullptr, false},
    };
    SetGrade(0, DifficultyGrade::Hard);
    Begin(0);
    for (const auto& row : table) {
        SetGrade(0, row.grade);
        SetAttempts(0);
        auto* window = OpenFromRoom();
        ASSERT_TRUE(window);
        const int grade = static_cast<int>(row.grade);
        // The nine looks of the grade and the group that holds them.
        ASSERT_EQ(window->DifficultyGradeViews->Views.size(), 9u);
        for (const auto& view : window->DifficultyGradeViews->Views) EXPECT_TRUE(view.Get()) << grade;
        EXPECT_EQ(Shown(window->DifficultyText.Get()), row.shown) << grade;
        // The caption's holder lies in the grade's row beside the badge and the glow.
        auto& gradeRow = *window->DifficultyText->Parent();
        // The caption lies under DifficultyText, while the badges are looked up from its parent,
        // the row they share.
        auto* caption = Find(*window->DifficultyText.Get(), "Difficulty Caption");
        ASSERT_TRUE(caption);
        auto* badge = Find(gradeRow, "Difficulty Badge")->GetComponent<engine::ui::Image>();
        auto* second = Find(gradeRow, "Difficulty Second Badge");
        auto* glow = window->DifficultyGlow.Get();
        ASSERT_TRUE(glow);
        if (row.shown) {
            EXPECT_EQ(caption->GetComponent<engine::ui::Text>()->GetText(), row.caption);
            EXPECT_EQ(caption->GetComponent<LocaleTextDynamic>()->TextId(),
                      row.grade == DifficultyGrade::Hard ? W::DifficultyGradeLook::HardCaptionId
                                                          : W::DifficultyGradeLook::SuperHardCaptionId);
            const engine::Color colour = row.grade == DifficultyGrade::Hard ? W::DifficultyGradeLook::HardCaptionColour
                                                                             : W::DifficultyGradeLook::SuperHardCaptionColour;
            EXPECT_EQ(caption->GetComponent<engine::ui::Text>()->GetColor(), colour);
            EXPECT_TRUE(caption->GetComponent<engine::ui::Text>()->Material().outline);
            // Without a win streak the words show with the badge and the glow.
            EXPECT_TRUE(caption->ActiveInHierarchy());
            EXPECT_TRUE(badge->Object()->ActiveInHierarchy());
            EXPECT_TRUE(glow->Object()->ActiveInHierarchy());
            // GetCurrent(0) is the animation playing on the first track; the assertion keeps the
            // next two lines from dereferencing null when nothing plays.
            ASSERT_TRUE(glow->AnimationState() && glow->AnimationState()->GetCurrent(0));
            EXPECT_EQ(glow->AnimationState()->GetCurrent(0)->GetAnimation().name, row.glow);
            EXPECT_TRUE(glow->AnimationState()->GetCurrent(0)->Loop());
            // The badge is the grade's picture from the common windows' bundle, shown once it is loaded.
            const char* picture = row.grade == DifficultyGrade::Hard ? W::DifficultyGradeLook::HardBadgePicture
                                                                      : W::DifficultyGradeLook::SuperHardBadgePicture;
            EXPECT_EQ(badge->GetSprite(), Dozered::Common::UI::UiArt::Find(picture));
            // Both checks hold whether or not the picture is loaded: without it the sprite and the
            // lookup are both null, and the image must then be disabled.
            EXPECT_EQ(badge->Enabled(), badge->GetSprite() != nullptr);
        } else {
            // ActiveSelf reads the object's own flag, so the glow and the caption must each be
            // switched off themselves, not merely sit under a hidden parent. For the badge it is
            // the image component that is off.
            EXPECT_FALSE(glow->Object()->ActiveSelf());
            EXPECT_FALSE(badge->Enabled());
            EXPECT_FALSE(caption->ActiveSelf());
        }
        EXPECT_EQ(second->ActiveSelf(), row.secondBadge) << grade;
        if (row.secondBadge) {
            EXPECT_FLOAT_EQ(second->GetTransform().LocalPosition().x, 150);
        }
        Hide(*window);
    }
}

TEST_F(StartWindowsTest, TheCaptionOfAHardLevelIsTranslated) {
    SetGrade(0, DifficultyGrade::Hard);
    Begin(0);
    auto& locale = State().Require<Dozered::Core::Controller::LocaleController>();
    // An id that comes back unchanged counts as having no translation.
    for (const char* id : {W::DifficultyGradeLook::HardCaptionId, W::DifficultyGradeLook::SuperHardCaptionId,
                           W::StartLevelWindow::ExtraTipsTextId})
        EXPECT_NE(locale.Translate(id), id) << id;
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    auto* caption = Find(*window->DifficultyText.Get(), "Difficulty Caption");
    // Compared with the locale's own answer, so this holds in whichever language is current; the
    // table test above pins the English words.
    EXPECT_EQ(caption->GetComponent<engine::ui::Text>()->GetText(), locale.Translate(W::DifficultyGradeLook::HardCaptionId));
    // No untranslated caption is left in the window.
    EXPECT_EQ(Find(*window->Object(), "Hard Level"), nullptr);
}

// The first-try block of a graded level shows the grade's reward from the rewards configuration;
// the extra-tips mark follows the special mode's boosters.
TEST_F(StartWindowsTest, TheFirstTryBlockShowsTheGradesRewardAndTheSpecialModesExtraTips) {
    auto rewardsConfig = port->Set(std::make_shared<Dozered::Core::Config::RewardsConfig>());
    Dozered::Core::Config::DifficultyReward hard;
    hard.DifficultyGrade = DifficultyGrade::Hard;
    // The amount 50 is what the counter must later read as "+50".
    hard.Rewards = {std::make_shared<RewardItemInfo>("Soft", RewardItemType::Currency, 50)};
    rewardsConfig->DifficultyRewards = {hard};
    // The grade is set on level index 10, the same index the game begins at and the same number of
    // levels finished, so the window opens on the graded level.
    SetGrade(10, DifficultyGrade::Hard);
    Begin(10);
    SetFinishedLevels(10);
    SetAttempts(0);
    // All three boosters are owned so that the taps below select them; the special mode's view is
    // active only after that.
    for (BoosterType type : {BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight}) Own(type);
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    ASSERT_TRUE(Shown(window->FirstTryView->Object()));
    auto* reward = window->DifficultyReward.Get();
    ASSERT_TRUE(reward);
    const auto rewards = State()
                             .Require<Dozered::Core::Controller::RewardsController>()
                             .RewardInfoProvider()
                             .GetLevelDifficultyRewardItemInfos(DifficultyGrade::Hard);
    // One reward is the case for OnlyRewardView and for a single counter, which the index 0 reads
    // below depend on.
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_TRUE(Shown(reward->OnlyRewardView.Get()));
    ASSERT_EQ(reward->counters.size(), 1u);
    EXPECT_EQ(TextOf(reward->counters[0]->Text), "+50");
    ASSERT_EQ(reward->DoubleIncomeCounters.size(), 1u);
    // Nothing is selected yet, so the extra-tips mark must still be off.
    EXPECT_FALSE(Shown(reward->DoubleIncomeCounters[0].Get()));

    for (auto& button : window->Boosters->BoosterButtons) Tap(*button);
    ASSERT_TRUE(window->OrlaneView->IsOrlaneViewActive());
    const auto boosters = Dozered::Core::State::GameState::TryGetManager<M::BoosterManager>(false);
    const float multiplier = boosters ? boosters->PotentialTipsMultiplierFromOrlaneCalmBooster() : 1.0f;
    // The mark is expected only when the multiplier differs from 1: at 1.0 the difference is 0 and
    // it stays hidden, at 1.5 it would show. With no booster manager the multiplier falls back to
    // 1.
    EXPECT_EQ(Shown(reward->DoubleIncomeCounters[0].Get()), std::fabs(multiplier - 1) > 1e-6f);
    // Hidden, the window stops following the selection.
    Hide(*window);
    // No expectation follows: the event has only to be delivered without harm after the window is
    // hidden.
    QF::Events::EventManager::Fire(W::AllBoosterSelectionChanged{false});
}

TEST_F(StartWindowsTest, TheTitleBandTurnsPurpleInAPrestigeRound) {
    Begin(0);
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->TitlePrestigeView.Get());
    EXPECT_FALSE(Shown(window->TitlePrestigeView->PrestigeRoot.Get()));
    Hide(*window);
    // The round starts between two openings, and the pointer is taken anew from the second one.
    StartPrestige(2, 0);
    window = OpenFromRoom();
    ASSERT_TRUE(window);
    EXPECT_TRUE(Shown(window->TitlePrestigeView->PrestigeRoot.Get()));
}

// The leave-level question shows the level's grade as the start window does.
TEST_F(StartWindowsTest, TheLeaveQuestionNamesAGradedLevelsGrade) {
    const struct {
        DifficultyGrade grade;
        const char* caption;
    } table[] = {{DifficultyGrade::SuperHard, "Super hard level"}, {DifficultyGrade::Normal, nullptr}};
    SetGrade(0, DifficultyGrade::Hard);
    Begin(0);
    for (const auto& row : table) {
        SetGrade(0, row.grade);
        auto* confirm = Open<W::ExitLevelConfirmWindow>([](W::ExitLevelConfirmWindow& window) { window.Setup(); });
        ASSERT_TRUE(confirm);
        ASSERT_EQ(confirm->ViewGroup->Views.size(), 9u);
        auto* glow = confirm->GradeGlow.Get();
        ASSERT_TRUE(glow);
        // A non-null caption doubles as the mark of a graded row in this table.
        EXPECT_EQ(glow->Object()->ActiveSelf(), row.caption != nullptr);
        auto* caption = Find(*confirm->Object(), "Difficulty Caption");
        ASSERT_TRUE(caption);
        if (row.caption) {
            EXPECT_EQ(caption->GetComponent<engine::ui::Text>()->GetText(), row.caption);
            // The colour can be fixed because super hard is the only graded row here.
            EXPECT_EQ(caption->GetComponent<engine::ui::Text>()->GetColor(), W::DifficultyGradeLook::SuperHardCaptionColour);
        }
        EXPECT_EQ(caption->ActiveSelf(), row.caption != nullptr) << "a normal level names no grade";
        // The second badge belongs to super hard alone, so it follows the caption only while this
        // table has no hard row; adding one would need a separate flag, as in the start window's
        // table.
        EXPECT_EQ(Find(*confirm->Object(), "Difficulty Second Badge")->ActiveSelf(), row.caption != nullptr);
        Hide(*confirm);
    }
}

}  // namespace
}  // namespace startwindowstest
