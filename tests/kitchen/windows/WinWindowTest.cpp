/*
 * Drives the win window inside a started level and checks its state rather than its pixels: queued
 * rewards, the counter's text, which buttons are active, where rectangles stand and how the window
 * closes. The fixture replaces the shared window services with lambdas over its own fields, so a
 * test picks the kind of player by setting a field and ends an ad by calling the stored callback.
 * The config row is chosen before an opening, because the look follows from it. One window is made
 * on first use and serves the later openings of the same test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "config/model/AdsConfig.h"
#include "economy/controller/RewardsController.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "kitchen/windows/accuracy/WinWindowAccuracyGameBlock.h"
#include "kitchen/windows/win/WinWindowAnimationsProvider.h"
#include "progress/controller/PauseController.h"
#include "kitchen/windows/accuracy/WinWindowServices.h"
#include "kitchen/windows/controller/AccuracyGameController.h"
#include "kitchen/view/hud/WinWindowGoalUI.h"
#include "kitchen/windows/widgets/PrestigeView.h"
#include "kitchen/windows/win/WinWindow.h"
#include "progress/controller/ProgressState.h"
#include "tests/kitchen/level/LevelFixture.h"
#include "tests/kitchen/windows/AccuracyRows.h"
#include "engine/ui/Text.h"
#include "ui/windows/WindowController.h"
#include "util/localization/LocalizationSystem.h"
#include "util/localization/behaviours/LocaleText.h"

namespace {

namespace Config = Dozered::Core::Config;
namespace C = Dozered::Core::Controller;

using leveltest::LevelFixture;
using Dozered::Common::UI::WindowController;
using Dozered::Common::UI::WindowState;
using Dozered::Core::Config::RewardItemInfo;
using Dozered::Core::Config::RewardItemType;
using Dozered::Kitchen::Windows::WinWindow;
using Dozered::Kitchen::Windows::WinWindowServices;
using Visual = Dozered::Core::Controller::AccuracyGameController::VisualType;
using Position = Dozered::Core::Controller::AccuracyGameController::Position;

// The name matters: the test of the extra coins expects the queued reward to be called "Soft" too.
std::shared_ptr<RewardItemInfo> Coins(int32_t value) {
    return std::make_shared<RewardItemInfo>("Soft", RewardItemType::Currency, value);
}

class WinWindowTest : public LevelFixture {
protected:
    // The same object that was handed to the port, so a test can change the rows between two
    // openings without setting a new config.
    std::shared_ptr<Config::AccuracyADGameConfig> accuracy;
    // The callback of the ad last asked for, empty until there is one. Calling it with true or
    // false plays the end of that ad.
    std::function<void(bool)> pendingAd;
    // Read by the service lambda at the time of the call, so a change made before an opening takes
    // effect in that opening.
    bool payer = false;
    bool adReady = true;
    // Both pointers are null until MakeWindow; the world owns the objects behind them.
    WinWindow* window = nullptr;
    WindowController* controller = nullptr;
    // Counts calls of the close callback over all openings in a test.
    int closed = 0;
    WinWindowServices saved;

    void SetUp() override {
        LevelFixture::SetUp();
        accuracy = port->Set(std::make_shared<Config::AccuracyADGameConfig>());
        UseRow({Visual::Mult});
        auto& services = WinWindowServices::Current();
        // The old services are kept and a fresh set takes their place, so nothing installed
        // earlier reaches the test. The lambdas below capture this fixture, so they must not stay
        // behind after it.
        saved = services;
        services = WinWindowServices{};
        services.IsPayer = [this] { return payer; };
        services.CanShowMultiplicationAd = [this](std::string& reason) {
            reason = "NotReady";
            return adReady;
        };
        // The ad does not end within the call, so a test can check what happens before its result.
        // A second request replaces the callback of the first.
        services.TryShowMultiplicationAd = [this](std::function<void(bool)> done) { pendingAd = std::move(done); };
        // The multiplier test counts on this value when it takes 30 frames for half a swing.
        services.MultiplicationCycleTime = [] { return 1.0f; };
    }
    void TearDown() override {
        // Done before the level is torn down, while the fixture captured by the lambdas still
        // exists.
        WinWindowServices::Current() = saved;
        LevelFixture::TearDown();
    }

    // The whole list is replaced by one row, so no other row can be picked. The visuals are the
    // looks that successive openings go through.
    void UseRow(std::vector<Visual> visuals) {
        accuracy->Multiplications = {accuracytest::AccuracyRow(0, 0, std::move(visuals), accuracytest::StandardMultipliers())};
    }

    void MakeWindow() {
        auto& object = GetWorld().CreateObject("WinWindow");
        // Activation waits until all three components are there, so none of them wakes up without
        // the others.
        object.SetActive(false);
        object.AddComponent<engine::RectTransform>();
        window = &object.AddComponent<WinWindow>();
        controller = &object.AddComponent<WindowController>();
        object.SetActive(true);
    }

    WinWindow::ShowParams Params(int32_t level, int32_t firstTry) {
        WinWindow::ShowParams params;
        params.LevelProgressRewards = {Coins(level)};
        // A first try of 0 leaves the list empty instead of adding a reward worth nothing.
        if (firstTry) params.FirstTryRewards = {Coins(firstTry)};
        return params;
    }

    void Open(const WinWindow::ShowParams& params) {
        // A second call in the same test opens the same window again, which is how the tests see
        // whether anything is left over from the opening before.
        if (!window) MakeWindow();
        window->Init(params, [this] { ++closed; });
        controller->Show();
    }

    // This is the live track and not a copy, so tests take its size before they act and compare
    // afterwards.
    std::vector<Dozered::Core::Controller::State::PendingReward>& Pending() {
        return State().Get<C::RewardsController>()->GetRewardsTrack(Dozered::Core::Rewards::RewardsTrack::General);
    }
    // The text as it is drawn at this moment; while the counter runs it lags behind the total.
    std::string CoinsShown() { return window->Effects->MoneyIncomeItemView->CounterAnimationProvider->CounterText->GetText(); }
    // Null counts as inactive. The object's own flag is read, so an active object under a hidden
    // parent still counts as active.
    bool Active(engine::GameObject* object) { return object && object->ActiveSelf(); }
};

TEST_F(WinWindowTest, AWonAccuracyGameQueuesTheExtraCoinsAndCountsThemUp) {
    Start();
    Open(Params(120, 30));
    // The level's 120 and the first try's 30 are added up.
    EXPECT_EQ(window->TotalIncome(), 150);
    ASSERT_TRUE(RunUntil([&] { return window->AccuracyGameBlock->AccuracyGame->IsSwinging(); }, 600));
    EXPECT_EQ(CoinsShown(), "150");
    EXPECT_FALSE(Active(window->Effects->ButtonsRoot.Get()));
    const size_t before = Pending().size();

    // Doubling an income of 150 leaves 150 * (2 - 1) = 150 to be paid on top, so one reward of 150
    // is queued and the counter climbs from 150 to 300.
    window->OnAccuracyGameFinished(2);
    ASSERT_EQ(Pending().size(), before + 1);
    const auto& reward = Pending().back();
    EXPECT_EQ(reward.Source, "skill_check_additional_reward");
    ASSERT_EQ(reward.RewardItemInfos.size(), 1u);
    EXPECT_EQ(reward.RewardItemInfos[0]->Name, "Soft");
    EXPECT_EQ(reward.RewardItemInfos[0]->Value, 150);
    EXPECT_TRUE(Active(window->Effects->ButtonsRoot.Get()));
    EXPECT_FALSE(Active(window->AccuracyGameBlock->Object()));
    // The collect button shows at once but cannot be pressed yet; 40 frames later it can.
    EXPECT_FALSE(window->Effects->GetIncomeButton->Button()->Interactable());
    Step(40);
    EXPECT_TRUE(window->Effects->GetIncomeButton->Button()->Interactable());
    ASSERT_TRUE(RunUntil([&] { return CoinsShown() == "300"; }, 300));
}

TEST_F(WinWindowTest, AFailedAdOrNoExtraQueuesNothing) {
    Start();
    Open(Params(120, 0));
    const size_t before = Pending().size();
    // -1 is what a failed ad passes. The game still gives way to the plain buttons, so the player
    // can leave the window.
    window->OnAccuracyGameFinished(-1);
    EXPECT_TRUE(Active(window->Effects->ButtonsRoot.Get()));
    EXPECT_FALSE(Active(window->AccuracyGameBlock->Object()));
    // A multiplier of 1 earns 120 * (1 - 1) = 0 on top, and an extra of nothing must not be queued
    // as a reward.
    window->OnAccuracyGameFinished(1);
    EXPECT_EQ(Pending().size(), before);
}

TEST_F(WinWindowTest, TheSuccessfulAdPassesTheStoppedSegmentsMultiplier) {
    Start();
    Open(Params(40, 0));
    ASSERT_TRUE(RunUntil([&] { return window->AccuracyGameBlock->AccuracyGame->IsSwinging(); }, 600));
    std::vector<float> results;
    // The game is set up again with a callback of the test's own, so the multipliers land in the
    // list.
    window->AccuracyGameBlock->InitAccuracyGame(Visual::Mult, 40, 0, [&](float m) { results.push_back(m); });
    window->AccuracyGameBlock->StartAccuracyGameAnimation();
    Step(30);  // half a swing: the middle of the dial
    // The click does not ask for the ad at once, so some frames have to pass before the callback
    // is there.
    window->AccuracyGameBlock->OnGetRewardClick();
    Step(70);
    ASSERT_TRUE(pendingAd);
    pendingAd(true);
    // Cleared so that the next assertion proves a new request and does not find the old callback.
    pendingAd = nullptr;
    window->AccuracyGameBlock->OnGetRewardClick();
    Step(70);
    ASSERT_TRUE(pendingAd);
    pendingAd(false);
    ASSERT_EQ(results.size(), 2u);
    // Element 2 is the middle segment, where half a swing has brought the pointer. The failed ad
    // gives -1, whatever segment the pointer stopped on.
    EXPECT_FLOAT_EQ(results[0], window->AccuracyGameBlock->AccuracyGame->Multipliers()[2]);
    EXPECT_FLOAT_EQ(results[1], -1.0f);
}

TEST_F(WinWindowTest, WithoutAnOfferThePlainCollectButtonShows) {
    accuracy->Multiplications.clear();
    Start();
    Open(Params(120, 0));
    ASSERT_TRUE(RunUntil([&] { return Active(window->Effects->ButtonsRoot.Get()); }, 600));
    EXPECT_FALSE(Active(window->AccuracyGameBlock->Object()));
}

// Without the accuracy game the card kept the game's place, a wide empty band between the
// counters and the buttons: it closes up over it, and opens again for the next window with a game.
TEST_F(WinWindowTest, WithoutTheAccuracyGameTheCardFitsItsContent) {
    struct Span {
        float bottom, top;
        float Height() const { return top - bottom; }
    };
    // The lower and the higher of the two corners are sorted out, so the height cannot come out
    // negative.
    auto span = [&](engine::GameObject& object) {
        const auto corners = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
        return Span{std::min(corners[0].y, corners[1].y), std::max(corners[0].y, corners[1].y)};
    };
    // Hidden parts are searched too. A missing name is recorded as a failure, and the window
    // itself is returned so that the reference stays valid.
    auto named = [&](const std::string& name) -> engine::GameObject& {
        for (auto* rect : window->Object()->GetComponentsInChildren<engine::RectTransform>(true))
            if (rect->Object()->Name() == name) return *rect->Object();
        ADD_FAILURE() << "no " << name;
        return *window->Object();
    };
    Start();
    Open(Params(120, 0));
    Step(240);  // the dial's block has slid in
    ASSERT_TRUE(Active(window->AccuracyGameBlock->Object()));
    // The height with the game in place is the measure for both later openings.
    const Span full = span(named("Panel Edge"));
    EXPECT_FALSE(window->Effects->IsCardFitted());
    controller->ForceHide();

    // The window is the same one, so the fitted card has to be undone again by the third opening.
    accuracy->Multiplications.clear();
    Open(Params(120, 0));
    ASSERT_TRUE(RunUntil([&] { return Active(window->Effects->ButtonsRoot.Get()); }, 600));
    EXPECT_TRUE(window->Effects->IsCardFitted());
    const Span card = span(named("Panel Edge"));
    const Span face = span(named("Panel"));
    const Span coins = span(named("Coins Counter"));
    const Span collect = span(named("Collect Button"));
    // Starts at the collect button and goes down to the lowest active button, which is what the
    // card has to enclose.
    float lowest = collect.bottom;
    for (auto* button : window->Object()->GetComponentsInChildren<engine::ui::Button>(false))
        lowest = std::min(lowest, span(*button->Object()).bottom);
    // The buttons stand close under the counters, and the card ends close under the buttons.
    EXPECT_GT(coins.bottom, collect.top);
    // The gaps are limited as shares of the card's height, so the check does not depend on the
    // size of the window.
    EXPECT_LT(coins.bottom - collect.top, 0.15f * card.Height());
    EXPECT_GT(lowest, card.bottom);
    EXPECT_LT(lowest - card.bottom, 0.1f * card.Height());
    EXPECT_LT(card.Height(), 0.75f * full.Height());
    // The face must stay inside the rim at both ends, so the two have to shrink together.
    EXPECT_GT(face.bottom, card.bottom);
    EXPECT_LT(face.top, card.top);
    controller->ForceHide();

    UseRow({Visual::Mult});
    Open(Params(120, 0));
    Step(240);
    EXPECT_FALSE(window->Effects->IsCardFitted());
    // Fitting must leave nothing behind: a shift kept from the second opening would show as a
    // different height here.
    EXPECT_NEAR(span(named("Panel Edge")).Height(), full.Height(), 0.01f * full.Height());
}

// The money goal's line ("36/12") stands clear above the coin counter's icon once it has slid home.
TEST_F(WinWindowTest, TheGoalsLineStandsClearAboveTheCoins) {
    Start();
    Open(Params(120, 0));
    Step(60);
    // The window holds the goal through a more general type, so the cast gives null if some other
    // kind of view was put there.
    auto* goal = dynamic_cast<Dozered::Kitchen::View::WinWindowGoalUI*>(window->GoalUI.Get());
    ASSERT_NE(goal, nullptr);
    auto* text = goal->Object()->GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_NE(text, nullptr);
    const auto line = text->Object()->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // World units for each unit of the text's own size: a box 100 high that covers 50 in the world
    // gives 0.5.
    const float perUnit = (line[1].y - line[0].y) / text->Object()->GetComponent<engine::RectTransform>()->SizeDelta().y;
    // The box can be taller than its letters, so the line's lower end is taken as half a font size
    // below the middle. With a font size of 40 and 0.5 per unit that is 10 world units.
    const float lineBottom = (line[0].y + line[1].y) / 2 - text->FontSize() / 2 * perUnit;
    engine::RectTransform* icon = nullptr;
    for (auto* rect : window->Object()->GetComponentsInChildren<engine::RectTransform>(true))
        if (rect->Object()->Name() == "Coins Counter Icon") icon = rect;
    ASSERT_NE(icon, nullptr);
    const auto coin = icon->GetWorldCorners();
    // The gap above the coin's upper side must be more than a fifth of the font size, converted to
    // world units as well.
    EXPECT_GT(lineBottom - std::max(coin[0].y, coin[1].y), 0.2f * text->FontSize() * perUnit);
}

TEST_F(WinWindowTest, TheTitleAndButtonsShowTheirTextsInThePlayersLanguage) {
    Start();
    Open(Params(120, 0));
    Step();
    using QF::Localization::Behaviours::LocaleText;
    // Object names with the text ids they must carry. Two of the decline captions share one id,
    // while the free one has its own.
    const std::vector<std::pair<std::string, std::string>> texts{{"Title", "Windows.WinWindow.Title"},
                                                                 {"Collect Button Caption", "Windows.WinWindow.Collect"},
                                                                 {"No Thanks Button Caption", "Windows.WinWindow.NoThanks"},
                                                                 {"No Thanks Payers Button Caption", "Windows.WinWindow.NoThanks"},
                                                                 {"No Thanks Free Button Caption", "Windows.WinWindow.Skip"}};
    for (const auto& [name, id] : texts) {
        LocaleText* found = nullptr;
        // Inactive captions are searched too, because not all the buttons are shown in one look.
        for (auto* text : window->Object()->GetComponentsInChildren<LocaleText>(true))
            if (text->Object()->Name() == name) found = text;
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->Id, id) << name;
        // A caption not yet shown gets its text when its button first shows.
        if (found->Object()->ActiveInHierarchy()) {
            // The expected text comes from the localization system itself, so the check holds in
            // whatever language is set.
            EXPECT_EQ(found->Object()->GetComponent<engine::ui::Text>()->GetText(),
                      QF::Localization::LocalizationSystem::Instance().Translate(id))
                << name;
        }
    }
}

// "Collect" was drawn under "No, thanks", its caption hidden: the buttons a
// player sees at one time never cover each other, in any look of the window.
TEST_F(WinWindowTest, NoTwoButtonsShownTogetherOverlap) {
    struct Box {
        std::string name;
        float left, bottom, right, top;
    };
    auto shownButtons = [&] {
        std::vector<Box> boxes;
        for (auto* button : window->Object()->GetComponentsInChildren<engine::ui::Button>(false)) {
            const auto* rect = button->Object()->GetComponent<engine::RectTransform>();
            if (!rect) continue;
            const auto corners = rect->GetWorldCorners();
            // The box starts as a single corner and grows over all of them, so the order of the
            // corners does not matter.
            Box box{button->Object()->Name(), corners[0].x, corners[0].y, corners[0].x, corners[0].y};
            for (const auto& c : corners) {
                box.left = std::min(box.left, c.x), box.right = std::max(box.right, c.x);
                box.bottom = std::min(box.bottom, c.y), box.top = std::max(box.top, c.y);
            }
            boxes.push_back(box);
        }
        return boxes;
    };
    auto expectApart = [&](const std::string& when) {
        const auto boxes = shownButtons();
        // Each pair is compared once. The number of boxes is returned so that a caller can make
        // sure there was something to compare.
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                // The comparisons are strict, so buttons that only touch do not overlap: with one
                // ending at 10 and the next starting at 10, 10 < 10 is false.
                const bool overlap = a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
                EXPECT_FALSE(overlap) << when << ": " << a.name << " and " << b.name;
            }
        return boxes.size();
    };
    Start();
    // Three looks for two kinds of player make six openings of one window, each hidden again
    // before the next.
    for (const Visual visual : {Visual::Mult, Visual::Coin, Visual::ButtonOnly}) {
        for (const bool isPayer : {false, true}) {
            UseRow({visual});
            payer = isPayer;
            Open(Params(120, 0));
            const std::string when = "look " + std::to_string(static_cast<int>(visual)) + (isPayer ? ", payer" : "");
            // Once the window has settled (the dial's block slides in past the buttons on its way up).
            Step(240);
            expectApart(when);
            controller->ForceHide();
        }
    }
    // Without an offer: the plain collect button with its decline button.
    accuracy->Multiplications.clear();
    Open(Params(120, 0));
    ASSERT_TRUE(RunUntil([&] { return Active(window->Effects->ButtonsRoot.Get()); }, 600));
    // At least one button must be showing, or the comparison would pass on an empty screen.
    EXPECT_GE(expectApart("plain collect"), 1u);
}

TEST_F(WinWindowTest, TheDeclineButtonsFollowTheLookAndThePayer) {
    struct Case {
        Visual visual;
        bool payer;
        // Which of the three decline buttons is expected to be active; each case has exactly one.
        bool game, payers, nonPayers;
    };
    // In these cases the kind of player decides only for ButtonOnly; with Mult and Coin the game's
    // own decline button is expected.
    const Case cases[] = {{Visual::Mult, false, true, false, false},
                          {Visual::Coin, true, true, false, false},
                          {Visual::ButtonOnly, true, false, true, false},
                          {Visual::ButtonOnly, false, false, false, true}};
    Start();
    for (const auto& c : cases) {
        UseRow({c.visual});
        payer = c.payer;
        Open(Params(120, 0));
        // No frame runs after opening, so the choice must already be made by then, even if a
        // parent is still hidden.
        EXPECT_EQ(Active(window->AccuracyGameNoButton->Object()), c.game) << static_cast<int>(c.visual) << c.payer;
        EXPECT_EQ(Active(window->PayersNoButton->Object()), c.payers) << static_cast<int>(c.visual) << c.payer;
        EXPECT_EQ(Active(window->NonPayersNoButton->Object()), c.nonPayers) << static_cast<int>(c.visual) << c.payer;
        const bool buttonOnly = c.visual == Visual::ButtonOnly;
        EXPECT_EQ(Active(window->AccuracyGameBlock->PayersButtonsParent.Get()), buttonOnly && c.payer);
        // The exact opposite of the condition above, so one of the two parents is active and never
        // both.
        EXPECT_EQ(Active(window->AccuracyGameBlock->ButtonsParent.Get()), !buttonOnly || !c.payer);
        controller->ForceHide();
    }
}

TEST_F(WinWindowTest, EveryOpenedWindowAdvancesTheLookRotation) {
    UseRow({Visual::Mult, Visual::Percent, Visual::Coin});
    Start();
    Open(Params(120, 0));
    controller->ForceHide();
    Open(Params(120, 0));
    controller->ForceHide();
    // Two openings move the index on by two. The row has three looks, so 2 is still inside it and
    // nothing has to wrap around.
    EXPECT_EQ(State().Get<C::AccuracyGameController>()->StateRecord().CurrentAccuracyGameRewardVisual, 2);
}

// Also when no end-of-level interstitial can follow: the window goes, and
// with it what it holds, instead of staying on screen over the level's exit.
TEST_F(WinWindowTest, CollectingHidesTheWindowAndCallsTheCloseCallbackOnce) {
    Start();
    // The opener holds the game paused by the window until it is hidden.
    auto* pause = State().Get<C::PauseController>();
    Open(Params(120, 0));
    // The release is attached before the window starts to close, and the same controller is named
    // as holder both times, so the pause that was taken is the one given back.
    pause->PauseBy(controller);
    (void)controller->Hidden().Then([pause, holder = controller] { pause->UnpauseBy(holder); });
    ASSERT_TRUE(RunUntil([&] { return controller->IsVisible(); }, 120));
    // The dial is up, so the way out is its decline button.
    window->AccuracyGameNoButton->Button()->OnPointerClick({});
    // The callback comes with the click and not after the animation: it has been called while the
    // window is still disappearing.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(controller->State(), WindowState::Disappear);
    ASSERT_TRUE(RunUntil([&] { return controller->State() == WindowState::Hidden; }, 120));
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(window->AccuracyGameBlock->AccuracyGame->IsSwinging());
    // Hiding a window that is already gone must not call the callback again.
    window->HideWindow();
    EXPECT_EQ(closed, 1);
}

// The window's own look carries the money goal and the header's prestige look:
// each opening slides the goal in and picks the header for the progress.
TEST_F(WinWindowTest, TheWindowCarriesItsMoneyGoalAndItsPrestigeHeader) {
    Start();
    // The window is made ahead of Open so that the goal's resting place can be read before an
    // opening moves it.
    MakeWindow();
    auto* goal = dynamic_cast<Dozered::Kitchen::View::WinWindowGoalUI*>(window->GoalUI.Get());
    ASSERT_NE(goal, nullptr);
    ASSERT_NE(goal->TextWrapper.Get(), nullptr);
    auto* rect = goal->Object()->GetComponent<engine::RectTransform>();
    const engine::Vector2 home = rect->AnchoredPosition();
    Open(Params(120, 0));
    // Right after opening, with no frame run, the goal stands at its resting place plus the whole
    // move vector.
    EXPECT_EQ(rect->AnchoredPosition(), (engine::Vector2{home.x + goal->MoveDirectionVector.x, home.y + goal->MoveDirectionVector.y}));
    Step(60);
    // The comparison is exact, so the slide has to end on the resting place itself and not just
    // near it.
    EXPECT_EQ(rect->AnchoredPosition(), home);

    auto* header = window->HeaderPrestigeView.Get();
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(dynamic_cast<Dozered::Common::UI::PrestigeOrEpisodesCompletedView*>(header));
    EXPECT_TRUE(Active(header->NormalRoot.Get()));
    EXPECT_FALSE(Active(header->PrestigeRoot.Get()));
    // The progress record is changed directly, and the window is then opened a second time because
    // the header's look is chosen on opening.
    RecordOf<C::State::ProgressControllerState>(Progress())->Prestige.IsPrestigeRunning = true;
    Open(Params(120, 0));
    EXPECT_FALSE(Active(header->NormalRoot.Get()));
    EXPECT_TRUE(Active(header->PrestigeRoot.Get()));
    RecordOf<C::State::ProgressControllerState>(Progress())->Prestige.IsPrestigeRunning = false;
}

}  // namespace
