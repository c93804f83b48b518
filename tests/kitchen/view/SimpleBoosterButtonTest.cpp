/*
 * Checks what the booster buttons show and whether they accept taps as stock, unlocks, tutorials
 * and endless periods change. Set-up writes the booster rows, starts the level state, registers
 * the managers and then builds the HUD whose buttons are tested. From there the tests change stock
 * through the controller or fire tutorial events, and read the result back from the buttons' child
 * objects. Stock and endless periods are added through the controller, while pending and active
 * periods are asked of the scene's booster manager, so both have to agree.
 */
#include <gtest/gtest.h>

#include "core/events/SettingsEvents.h"
#include "economy/buttons/BoosterAmountView.h"
#include "economy/manager/BoosterManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/events/EventManager.h"
#include "kitchen/view/bars/KitchenBars.h"
#include "kitchen/view/boosters/SimpleBoosterButton.h"
#include "kitchen/view/scene/KitchenHudAssembler.h"
#include "tests/kitchen/level/LevelFixture.h"
#include "tutorial/manager/TutorialsManager.h"

namespace leveltest {
namespace {

using Dozered::Kitchen::View::KitchenHud;
using Dozered::Kitchen::View::KitchenHudAssembler;
using Dozered::Kitchen::View::SimpleBoosterButton;
using QF::Events::EventManager;

// The kitchen's in-level booster buttons as the HUD builds them (trash can,
// serve all, sweet dreams), over a game state whose configuration opens the
// trash can only after five finished levels.
class SimpleBoosterButtonTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Only the first entry names std::pair; the bare braces after it take their type from that
        // one.
        for (auto [type, level] : {std::pair{BoosterType::TrashCan, 5}, {BoosterType::CompleteAllOrders, 0}, {BoosterType::SweetDreams, 0}}) {
            Config::BoosterInfo row;
            row.Type = type;
            row.OpenLevel = level;
            row.PackCount = 1;
            gameplay->Boosters->Boosters.push_back(row);
        }
        // The rows are in place before the start and the unlock update. With no finished levels
        // set up here, the trash can's open level of 5 keeps it locked, while 0 opens the other
        // two.
        Start();
        Boosters().UpdateUnlocks();
        boosters = std::make_shared<Dozered::Manager::BoosterManager>(Dozered::Manager::BoosterManager::SceneKind::Kitchen);
        State().ManagerResolver()->AddManager(boosters, this);
        State().ManagerResolver()->AddManager(std::make_shared<Dozered::Manager::TutorialsManager>(Restaurant), this);
        hud = KitchenHudAssembler::Build(nullptr);
        // Each button learns its type only here, after both managers are registered and the HUD
        // exists.
        for (const auto& entry : hud->BottomBar->BoosterButtons) entry.Button->Setup(entry.Type);
    }
    void TearDown() override {
        boosters->DeInit();
        LevelFixture::TearDown();
    }
    // The result is dereferenced unchecked, so the type must be one the bottom bar has a button
    // for.
    SimpleBoosterButton& Of(BoosterType type) { return *hud->BottomBar->GetBoosterButton(type); }
    static bool Taps(SimpleBoosterButton& button) { return button.Button()->IsInteractable(); }

    std::shared_ptr<Dozered::Manager::BoosterManager> boosters;
    KitchenHud* hud = nullptr;
};

TEST_F(SimpleBoosterButtonTest, TheSweetDreamsAnswerToTheirOwnNameAndToPositiveFreeze) {
    const struct {
        const char* tutorial;
        BoosterType type;
        bool matches;
    } cases[] = {
        {"TrashCan", BoosterType::TrashCan, true},          {"SweetDreams", BoosterType::SweetDreams, true},
        {"PositiveFreeze", BoosterType::SweetDreams, true}, {"PositiveFreeze", BoosterType::TrashCan, false},
        {"TrashCan", BoosterType::SweetDreams, false},
    };
    // The name alone does not decide a match: "PositiveFreeze" is accepted for the sweet dreams
    // and refused for the trash can.
    for (const auto& c : cases) EXPECT_EQ(SimpleBoosterButton::IsMatchingTutorial(c.tutorial, c.type), c.matches) << c.tutorial;
    const std::vector<BoosterType> limits{BoosterType::TrashCan};
    EXPECT_TRUE(SimpleBoosterButton::HasLimit(&limits, BoosterType::TrashCan));
    EXPECT_FALSE(SimpleBoosterButton::HasLimit(&limits, BoosterType::SweetDreams));
    // A null list means that nothing is limited, so callers need not build an empty one.
    EXPECT_FALSE(SimpleBoosterButton::HasLimit(nullptr, BoosterType::TrashCan));
}

TEST_F(SimpleBoosterButtonTest, ALockedBoosterShowsItsPadlockAndTakesNoTap) {
    // Two are owned on purpose: the hidden count and the refused tap must then come from the lock,
    // not from an empty stock.
    Boosters().AddBoosters(BoosterType::TrashCan, 2, "test");
    auto& trash = Of(BoosterType::TrashCan);
    EXPECT_TRUE(trash.LockedImage->ActiveSelf());
    EXPECT_FALSE(Taps(trash));
    EXPECT_FALSE(trash.Amount->Object()->ActiveSelf());
    EXPECT_FALSE(trash.PlusIcon->ActiveSelf());
    // Even a click past the look spends nothing.
    trash.Button()->Click();
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::TrashCan), 2);

    // Open and owned: the count; open and none owned: the plus sign.
    Boosters().AddBoosters(BoosterType::CompleteAllOrders, 1, "test");
    auto& serve = Of(BoosterType::CompleteAllOrders);
    EXPECT_FALSE(serve.LockedImage->ActiveSelf());
    EXPECT_TRUE(serve.Amount->Object()->ActiveSelf());
    EXPECT_EQ(serve.Amount->Text()->GetText(), "x1");
    EXPECT_TRUE(Taps(serve));
    // No sweet dreams were added, so this open button has nothing to count.
    EXPECT_TRUE(Of(BoosterType::SweetDreams).PlusIcon->ActiveSelf());
}

TEST_F(SimpleBoosterButtonTest, ARunningTutorialHoldsTheButtonsExceptOnTheLevelThatTeachesTheBooster) {
    auto& serve = Of(BoosterType::CompleteAllOrders);
    auto& dreams = Of(BoosterType::SweetDreams);
    // Establishes that the button takes taps beforehand, so that the refusal below can be put down
    // to the tutorial event.
    ASSERT_TRUE(Taps(serve));
    EventManager::Fire(Dozered::Events::TutorialStart{"Cheese"});
    EXPECT_FALSE(Taps(serve));
    // Between two steps: a tutorial that is continued frees the buttons, one that is not holds them.
    EventManager::Fire(Dozered::Events::ResumeGameplayBetweenTutorialSteps{true});
    EXPECT_TRUE(Taps(serve));
    EventManager::Fire(Dozered::Events::ResumeGameplayBetweenTutorialSteps{false});
    EXPECT_FALSE(Taps(serve));
    // The level that teaches a booster makes it endless for the level: its button takes taps, its count shows.
    boosters->SetBoosterAsEndlessForCurrentLevel(BoosterType::SweetDreams);
    // The last event fired left the buttons held, so this tap gets through because of the endless
    // mark, not because the hold ended.
    EXPECT_TRUE(Taps(dreams));
    EXPECT_TRUE(dreams.Amount->Object()->ActiveSelf());
    EXPECT_FALSE(dreams.EndlessRoot->ActiveSelf()) << "endless for the tutorial's level only";
    EventManager::Fire(Dozered::Events::TutorialComplete{"Cheese"});
    // Completion by itself lifts the hold left by the last resume event; no further resume event
    // is needed.
    EXPECT_TRUE(Taps(serve));
}

TEST_F(SimpleBoosterButtonTest, ThePositiveFreezeTutorialStartsTheSweetDreamsWaitingPeriod) {
    // Added with false, the two hours do not start running: the booster is pending until something
    // starts it.
    Boosters().AddEndlessBooster(BoosterType::SweetDreams, std::chrono::hours(2), false);
    ASSERT_TRUE(boosters->IsEndlessBoosterPending(BoosterType::SweetDreams));
    EventManager::Fire(Dozered::Events::TutorialComplete{"PositiveFreeze"});
    EXPECT_TRUE(boosters->IsEndlessBoosterActive(BoosterType::SweetDreams));
    auto& dreams = Of(BoosterType::SweetDreams);
    EXPECT_TRUE(dreams.EndlessRoot->ActiveSelf());
    // A running endless period replaces the count with the endless sign, unlike the level-only
    // kind, which keeps the count visible.
    EXPECT_FALSE(dreams.Amount->Object()->ActiveSelf());
    // Another booster's tutorial leaves a waiting period alone.
    Boosters().AddEndlessBooster(BoosterType::CompleteAllOrders, std::chrono::hours(2), false);
    // The same event that started the sweet dreams is fired again, now with only the other
    // booster's period waiting.
    EventManager::Fire(Dozered::Events::TutorialComplete{"PositiveFreeze"});
    EXPECT_TRUE(boosters->IsEndlessBoosterPending(BoosterType::CompleteAllOrders));
}

}  // namespace
}  // namespace leveltest
