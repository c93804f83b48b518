/*
 * Exercises the kitchen's window opener against a running level: which windows it opens, queues or
 * refuses, how long they hold the pause, and when the waits it hands out end. A test usually
 * begins a level, asks the opener for a window, waits in real time until the template has loaded,
 * then closes the top window and looks at the stack and the pause. Further tests click the
 * windows' own buttons and read their colours and words. Hooks for ads and window set-up are
 * replaced where a test has to count calls or decide an answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <string>

#include "core/view/RichTextHelper.h"
#include "economy/ui/dialogs/NoInternetConnectionWindow.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kitchen/level/flows/LossWindowFlowManager.h"
#include "kitchen/windows/accuracy/WinWindowAccuracyGameBlock.h"
#include "kitchen/windows/accuracy/WinWindowServices.h"
#include "kitchen/windows/lives/LifePurchaseWindow.h"
#include "kitchen/windows/pause/PauseWindows.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "util/localization/LocalizationSystem.h"
#include "util/controller/SoundController.h"
#include "util/wrappers/ButtonWrapper.h"
#include "tests/config/BuiltInConfigFacade.h"
#include "tests/kitchen/windows/BuiltInTexts.h"
#include "tests/kitchen/windows/KitchenWindowsFixture.h"

namespace kitchenwindowstest {
namespace {

using Dozered::Manager::LevelInterstitial;
using Dozered::Manager::LevelOutsideServices;

class KitchenWindowsHelperTest : public KitchenWindowsFixture {};

// An ad that cannot be had at the accuracy game's tap names itself as such,
// with the reason, in the no-connection window's no-ads wording.
TEST_F(KitchenWindowsHelperTest, TheAccuracyGameTapWithoutAnAdOpensTheNoAdsWording) {
    using Dozered::Kitchen::Windows::WinWindowServices;
    auto& services = WinWindowServices::Current();
    // Current returns a reference to the services in use, so a copy is kept. It is put back right
    // after the click, before the first assertion that could end the test early and leave these
    // hooks in place.
    const WinWindowServices saved = services;
    services.CanShowMultiplicationAd = [](std::string& reason) {
        reason = "AdNotReadyYet";
        return false;
    };
    // The availability check has already said no, so reaching this hook at all is a failure.
    services.TryShowMultiplicationAd = [](std::function<void(bool)>) { ADD_FAILURE() << "no ad to show"; };
    auto& block = GetWorld().CreateObject("Block").AddComponent<Dozered::Kitchen::Windows::WinWindowAccuracyGameBlock>();
    block.OnGetRewardClick();
    services = saved;
    ASSERT_TRUE(Opens("NoInternetConnectionWindow"));
    auto* window = Active<Dozered::Economy::Dialogs::NoInternetConnectionWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->DescText.Get(), nullptr);
    // The reason given by the availability hook has to come through to the player's text, in
    // brackets.
    EXPECT_NE(window->DescText->GetText().find("(AdNotReadyYet)"), std::string::npos) << window->DescText->GetText();
    EXPECT_FALSE(manager->HasWindow("ErrorWindow"));
}

TEST_F(KitchenWindowsHelperTest, APausingShowHoldsThePauseUntilItsWindowHides) {
    BeginLevel(false);
    ASSERT_FALSE(Paused());
    helper->TryShowPauseWindow();
    ASSERT_TRUE(Opens(KitchenWindowsHelper::PauseWindow));
    EXPECT_TRUE(Paused());
    // The pause ends with the hide, which CloseTop gives 60 frames to run.
    CloseTop();
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(Paused());
}

TEST_F(KitchenWindowsHelperTest, TheLeaveConfirmationOverThePauseKeepsTheGamePausedUntilBothHide) {
    BeginLevel(false);
    helper->TryShowPauseWindow();
    ASSERT_TRUE(Opens(KitchenWindowsHelper::PauseWindow));
    helper->TryShowExitConfirmWindow();
    ASSERT_TRUE(Opens(KitchenWindowsHelper::ExitLevelConfirmWindow));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"PauseWindow", "ExitLevelConfirmWindow"}));
    CloseTop();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"PauseWindow"}));
    // One of the two windows is gone, but the pause window beneath still holds the game. A pause
    // that ended with the first hide would fail here.
    EXPECT_TRUE(Paused());
    CloseTop();
    EXPECT_FALSE(Paused());
}

// The contrast ratio of two colours, 1 (none) to 21 (black on white).
float Contrast(engine::Color a, engine::Color b) {
    // Turns a stored colour channel into linear light, with a straight line for very dark values
    // and a power curve above it: 0.5 becomes about 0.21. Averaging the stored values directly
    // would misjudge mid tones.
    const auto channel = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    const auto luminance = [&](engine::Color c) {
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments doesn't matter. White on black
    // gives 1.05 / 0.05 = 21 and equal colours give 1; the added 0.05 also keeps black from
    // dividing by zero.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Every button's caption under the object reads against the button.
void ExpectReadable(engine::GameObject& root) {
    // Inactive texts are left out, since the player can't see them at this moment.
    for (auto* text : root.GetComponentsInChildren<engine::ui::Text>(false)) {
        auto* parent = text->Object()->Parent();
        // Only a text directly under a button counts as its caption, and the button's own image is
        // taken as the background. Texts elsewhere, and buttons without an image, are skipped.
        auto* back = parent && parent->GetComponent<engine::ui::Button>() ? parent->GetComponent<engine::ui::Image>() : nullptr;
        if (!back || text->GetText().empty()) continue;
        // On white, a mid grey of 0.5 reaches about 4 and passes, while a light grey of 0.7
        // reaches about 2.1 and fails. Alpha isn't part of the sum.
        EXPECT_GE(Contrast(text->GetColor(), back->GetColor()), 3.0f) << text->Object()->Name();
    }
}

TEST_F(KitchenWindowsHelperTest, ThePauseSwitchesShowTheirStateAndTheLeaveQuestionOffersToStay) {
    BeginLevel(false);
    auto* sound = State().Get<C::SoundController>();
    ASSERT_NE(sound, nullptr);
    // Opposite settings, so a switch that showed the other one's state, or a fixed one, would be
    // caught.
    sound->SetMusicEnabled(true);
    sound->SetSoundsEnabled(false);
    helper->TryShowPauseWindow();
    ASSERT_TRUE(Opens(KitchenWindowsHelper::PauseWindow));
    auto* pause = Active<Dozered::Kitchen::Windows::PauseWindow>();
    ASSERT_NE(pause, nullptr);
    // The on state is read from the additional view being visible; a switch that has no such view
    // counts as off.
    const auto onFace = [](const engine::Handle<Dozered::Common::UI::ToggleSwitch>& toggle) {
        return toggle->AdditionalView && toggle->AdditionalView->ActiveInHierarchy();
    };
    for (const auto* toggle : {&pause->MusicSwitch, &pause->SoundSwitch}) {
        ASSERT_TRUE(*toggle);
        EXPECT_TRUE((*toggle)->Object()->ActiveInHierarchy());
        EXPECT_GT((*toggle)->Object()->GetComponent<engine::ui::Image>()->GetColor().a, 0.5f);
    }
    EXPECT_TRUE(onFace(pause->MusicSwitch));
    EXPECT_FALSE(onFace(pause->SoundSwitch));
    // The click must reach both sides: the sound controller's setting and the face of the switch.
    pause->SoundSwitch->Object()->GetComponent<engine::ui::Button>()->Click();
    EXPECT_TRUE(sound->SoundsEnabled());
    EXPECT_TRUE(onFace(pause->SoundSwitch));
    ExpectReadable(*pause->Object());

    helper->TryShowExitConfirmWindow();
    ASSERT_TRUE(Opens(KitchenWindowsHelper::ExitLevelConfirmWindow));
    auto* confirm = Active<Dozered::Kitchen::Windows::ExitLevelConfirmWindow>();
    ASSERT_NE(confirm, nullptr);
    ExpectReadable(*confirm->Object());
    ASSERT_TRUE(confirm->StayButton);
    confirm->StayButton->Object()->GetComponent<engine::ui::Button>()->Click();
    // The hide takes frames to run, so the test waits for the pause window to be alone again and
    // then checks that staying did not end the level.
    ASSERT_TRUE(RunUntil([&] { return Stack() == std::vector<std::string>{"PauseWindow"}; }));
    EXPECT_TRUE(process->IsLevelActive());
}

TEST_F(KitchenWindowsHelperTest, AnEndedLevelOpensNeitherThePauseNorTheLastChance) {
    BeginLevel(false);
    process->StartCompleteLevel(false);
    ASSERT_FALSE(process->IsLevelActive());
    // Drops any pause held so far, so the last check can only fail through one of the three
    // requests below.
    State().Get<C::PauseController>()->Clear();
    helper->TryShowPauseWindow();
    helper->TryShowLastChanceWindowByTime();
    helper->TryShowLastChanceWindowByVisitor();
    // A refusal leaves nothing to wait for, so frames are run to give a wrongly accepted request
    // time to appear.
    Frame(30);
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(Paused());
}

TEST_F(KitchenWindowsHelperTest, TheWinWindowWaitsTwoSecondsUnlessTheInterstitialRanBeforeIt) {
    // At 60 frames a second, the window is asked for at once after the interstitial, or
    // 2 s after the request. Counted to the frame it is asked for: its template's load
    // that follows takes as many frames as the machine is busy.
    const auto asked = [&] {
        const Dozered::Common::UI::WindowType win{KitchenWindowsHelper::WinWindow};
        // A request passes from the queue through loading to a shown window. Asking about all
        // three finds it at whichever stage it is when the frame ends.
        return manager->IsTypeEnqueued(win) || manager->IsLoading(win) || manager->HasWindow(win);
    };
    for (const bool adsAvailable : {true, false}) {
        SCOPED_TRACE(adsAvailable);
        // The fixture is already set up when the test body starts, so each round takes it down
        // first and begins with a fresh level.
        TearDown();
        SetUp();
        // Stays at -1 if the ad is never asked for, which the check on the starting frame below
        // then reports.
        int interstitialFrame = -1;
        int frame = 0;
        if (adsAvailable) {
            LevelOutsideServices::Current().CanShowAd = [](LevelInterstitial) { return true; };
            // Notes the loop's frame count at the moment of the ad and finishes it at once, so the
            // ad itself adds no frames to the measured gap.
            LevelOutsideServices::Current().TryShowAd = [&](LevelInterstitial, std::function<void()> done) {
                interstitialFrame = frame;
                done();
                return true;
            };
        }
        // A money goal of 0 is already met, so completing the level counts as a win. It is set
        // before the level begins.
        SetTarget(0, Dozered::Common::LevelTarget::money, 0);
        BeginLevel(true);
        process->StartCompleteLevel(false);
        const int requested = frame;
        int askedFrame = -1;
        // The load takes as long as the machine is busy: the wait is bounded by the clock, not by frames.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!manager->HasWindow(KitchenWindowsHelper::WinWindow) && std::chrono::steady_clock::now() < deadline) {
            Frame();
            ++frame;
            // Only the first sighting is kept; later frames still find the window loading or shown
            // and would push the number up.
            if (askedFrame < 0 && asked()) askedFrame = frame;
        }
        ASSERT_TRUE(manager->HasWindow(KitchenWindowsHelper::WinWindow));
        ASSERT_GE(askedFrame, 0);
        const int from = adsAvailable ? interstitialFrame : requested;
        ASSERT_GE(from, 0);
        if (adsAvailable) {
            EXPECT_LT(askedFrame - from, 10) << "no two-second wait after the interstitial";
        } else {
            // Two seconds at 60 frames a second are 120 frames, and ten more are allowed for the
            // steps around the delay: a request seen at frame 123 passes, one at 119 is too early.
            EXPECT_GE(askedFrame - from, 120);
            EXPECT_LE(askedFrame - from, 130);
        }
        EXPECT_EQ(KitchenWindowsHelper::WinWindowDelay(), adsAvailable ? 0.0f : 2.0f);
        EXPECT_TRUE(Paused());
    }
}

TEST_F(KitchenWindowsHelperTest, TheStartWindowWithARecommendationLeavesAnOpenOneUntouched) {
    BeginLevel(false);
    int setUps = 0;
    // Takes the place of the usual set-up, so it shows the window itself. The counter tells how
    // often the opener ran it.
    KitchenWindowsHelper::SetUps().startWithRecommendation = [&](BaseWindow& window, BoosterType) {
        ++setUps;
        window.Controller()->Show();
    };
    helper->TryShowStartLevelWindowWithRecommendation(BoosterType::KitchenKnight);
    ASSERT_TRUE(Opens(KitchenWindowsHelper::StartLevelWindow));
    // A different booster is asked for on purpose: even then the open window must not be set up
    // again, so the count stays at 1.
    helper->TryShowStartLevelWindowWithRecommendation(BoosterType::NonStickShield);
    Frame(10);
    EXPECT_EQ(setUps, 1);
}

TEST_F(KitchenWindowsHelperTest, ASecondReplayRequestBehindAQueuedOneIsDropped) {
    BeginLevel(false);
    int replays = 0;
    KitchenWindowsHelper::SetUps().replay = [&](BaseWindow&) { ++replays; };
    helper->TryShowPauseWindow();
    ASSERT_TRUE(Opens(KitchenWindowsHelper::PauseWindow));
    // The pause window is still open, so the first request has to queue behind it. The second
    // finds that one waiting and is dropped.
    helper->TryShowReplayWindow();
    helper->TryShowReplayWindow();
    CloseTop();
    ASSERT_TRUE(Opens(KitchenWindowsHelper::StartLevelWindow));
    // With the start window closed, a second queued replay would now have its turn and raise the
    // count to 2 within the frames that follow.
    CloseTop();
    Frame(30);
    EXPECT_EQ(replays, 1);
    EXPECT_FALSE(Paused());
}

TEST_F(KitchenWindowsHelperTest, TheKeptCoinsWindowNeitherPausesNorEndsBeforeItHides) {
    BeginLevel(false);
    auto reward = std::make_shared<Config::RewardItemInfo>("Coins", Config::RewardItemType::Currency, 10);
    auto shown = helper->TryShowLossEarningsWindow(reward, 0);
    ASSERT_TRUE(Opens(KitchenWindowsHelper::LossEarningsWindow));
    // Leaves the window up for half a second, so a pause or an early end of the wait would have
    // time to show.
    Frame(30);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(shown.IsCompleted());
    CloseTop();
    EXPECT_TRUE(shown.IsCompleted());
}

// The loss flow awaits its windows; each wait ends even when its window never comes.
TEST_F(KitchenWindowsHelperTest, TheLossFlowReachesTheReplayWhenTheKeptCoinsWindowCannotLoad) {
    // SetUp has already run with the kitchen's windows served, so the environment is rebuilt after
    // the flag is changed.
    TearDown();
    serveKitchenWindows = false;
    SetUp();
    gameplay->Balance->CoinsOnLose = 0.5f;
    gameplay->Balance->MultAdOnLose = 2;
    BeginLevel(false);
    auto reward = std::make_shared<Config::RewardItemInfo>("Coins", Config::RewardItemType::Currency, 10);
    Dozered::Manager::LossWindowFlowManager flow(helper);
    auto lost = flow.RunLoseFlow(reward);
    EXPECT_TRUE(RunUntil([&] { return lost.IsCompleted(); }, 60));
    // Half of the 10 coins are kept: 10 x 0.5 = 5. The flow writes the result into the reward it
    // was given.
    EXPECT_EQ(reward->Value, 5);
    // The replay is asked for: shown, or queued behind the failed load's handling.
    EXPECT_TRUE(manager->HasWindow(KitchenWindowsHelper::StartLevelWindow) ||
                manager->IsTypeEnqueued(Dozered::Common::UI::WindowType{KitchenWindowsHelper::StartLevelWindow}));
}

TEST_F(KitchenWindowsHelperTest, LeavingTheKitchenEndsEveryWaitOfTheOpener) {
    BeginLevel(false);
    auto reward = std::make_shared<Config::RewardItemInfo>("Coins", Config::RewardItemType::Currency, 10);
    auto earnings = helper->TryShowLossEarningsWindow(reward, 2);
    ASSERT_TRUE(Opens(KitchenWindowsHelper::LossEarningsWindow));
    // The window is still open and nobody hides it, so only shutting down the opener can end the
    // wait. TearDown calls DeInit again, which makes a second call part of what it has to bear.
    helper->DeInit();
    EXPECT_TRUE(RunUntil([&] { return earnings.IsCompleted(); }, 5));
}

TEST_F(KitchenWindowsHelperTest, AHiddenWindowReleasesThePauseWhoeverOpenedIt) {
    BeginLevel(false);
    // Goes through the common helper instead of the kitchen's opener, yet the pause must be taken
    // and released just the same.
    Dozered::Common::UI::CommonWindowsHelper::ShowWindow(
        Dozered::Common::UI::WindowType{"ShopWindow"}, [](BaseWindow& window) { window.Controller()->Show(); });
    ASSERT_TRUE(Opens("ShopWindow"));
    EXPECT_TRUE(Paused());
    CloseTop();
    EXPECT_FALSE(Paused());
}

// Every text under the object, shown or not.
std::set<std::string> Words(engine::GameObject& root) {
    // Being a set, it holds a word once however many texts carry it, and the order of the texts
    // doesn't matter.
    std::set<std::string> words;
    for (auto* text : root.GetComponentsInChildren<engine::ui::Text>(true))
        if (!text->GetText().empty()) words.insert(text->GetText());
    return words;
}

// The pause window's resume button closes it and lets the level run on.
TEST_F(KitchenWindowsHelperTest, ThePausesResumeButtonGoesBackToTheLevel) {
    BeginLevel(false);
    helper->TryShowPauseWindow();
    ASSERT_TRUE(Opens(KitchenWindowsHelper::PauseWindow));
    ASSERT_TRUE(Paused());
    auto* pause = Active<Dozered::Kitchen::Windows::PauseWindow>();
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(pause->ResumeButton.Get(), nullptr);
    pause->ResumeButton->Button()->Click();
    // Clicking only starts the hide; the pause is looked at after it has had 60 frames to run.
    Frame(60);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Active<Dozered::Kitchen::Windows::PauseWindow>(), nullptr);
}

// The pause, leave and lives windows take their words from the language tables: with the
// German table they read German, none of them the English they were once written in.
TEST_F(KitchenWindowsHelperTest, ThePauseLeaveAndLivesWindowsReadInThePlayersLanguage) {
    // Loaded before the first window opens, so the windows find the German words when they are set
    // up.
    const BuiltInTexts german("German");
    ASSERT_TRUE(german.Loaded());
    BeginLevel(false);
    helper->TryShowPauseWindow();
    ASSERT_TRUE(Opens(KitchenWindowsHelper::PauseWindow));
    // Compares the whole set, so one leftover English text would fail. The next two windows are
    // only checked for the words listed.
    EXPECT_EQ(Words(*Active<Dozered::Kitchen::Windows::PauseWindow>()->Object()),
              (std::set<std::string>{"Pause", "Musik", "Klang", "An", "Aus", "Weiter", "Level verlassen"}));
    helper->TryShowExitConfirmWindow();
    ASSERT_TRUE(Opens(KitchenWindowsHelper::ExitLevelConfirmWindow));
    const auto leave = Words(*Active<Dozered::Kitchen::Windows::ExitLevelConfirmWindow>()->Object());
    // The cost ends with the life's inline heart.
    for (const std::string& word : {std::string("Level verlassen?"),
                                   "Wer das Level verlässt, verliert ein Leben " + Dozered::Common::RichTextHelper::Energy,
                                   std::string("Bleiben"), std::string("Verlassen")})
        EXPECT_TRUE(leave.contains(word)) << word;
    // Closes the leave question and then the pause beneath it, so the lives window isn't opened on
    // top of them.
    CloseTop();
    CloseTop();

    Dozered::Common::UI::CommonWindowsHelper().TryShowEnergyWindow();
    ASSERT_TRUE(Opens(Dozered::Common::UI::CommonWindowsHelper::LifePurchaseWindow));
    const auto lives = Words(*Active<Dozered::Kitchen::Windows::LifePurchaseWindow>()->Object());
    for (const char* word : {"Leben", "Alle Leben auffüllen", "Alle Leben aufgefüllt!", "Spielen"})
        EXPECT_TRUE(lives.contains(word)) << word;
    // Words also gathers hidden texts, so an English message that isn't on show yet is caught as
    // well.
    for (const char* english : {"Lives", "Refill all lives", "All lives restored!", "Play"})
        EXPECT_FALSE(lives.contains(english)) << english;
}

}  // namespace
}  // namespace kitchenwindowstest
