/*
 * Drives the windows shown around a lost level and checks both what the player sees and what
 * happens to the level, the coins and the queued rewards. A test begins a level, opens a window
 * through the fixture's helper, reads the window's parts, then presses a button or hides it and
 * lets frames run before looking again. State lives in the fixture, so tests that loop over a
 * table rebuild the fixture for each row. The ad hooks and the reachability source are reached
 * through static calls and outlive a fixture, which is why LossEarningsWindowTest resets them
 * itself.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/common/InternetWatcher.h"
#include "economy/controller/BoostersController.h"
#include "economy/controller/RewardsController.h"
#include "engine/ui/Button.h"
#include "config/model/LocaleConfig.h"
#include "engine/ui/Text.h"
#include "events/controller/WinStreakEventController.h"
#include "kitchen/windows/lastchance/LoseLastChanceWindow.h"
#include "kitchen/windows/start/LoseWarningView.h"
#include "kitchen/windows/grade/DifficultyGradeViewsGroup.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/windows/start/StartLevelViews.h"
#include "engine/render/StandIn.h"
#include "ui/hud/BaseUI.h"
#include "ui/hud/UiManager.h"
#include "kitchen/windows/loss/LossEarningsWindow.h"
#include "kitchen/windows/boosters/BoosterView.h"
#include "ui/common/art/UiArt.h"
#include "kitchen/windows/win/CounterAnimationProvider.h"
#include "util/localization/behaviours/LocaleTextWithArguments.h"
#include "economy/ui/dialogs/NoInternetConnectionWindow.h"
#include "tests/kitchen/windows/BuiltInTexts.h"
#include "tests/kitchen/windows/KitchenWindowsFixture.h"
#include "util/wrappers/AnimatedWrappers.h"
#include "util/wrappers/ButtonWrapper.h"

namespace kitchenwindowstest {
namespace {

using Dozered::Kitchen::Windows::LoseLastChanceWindow;
using Dozered::Kitchen::Windows::LoseWarningView;
using Dozered::Kitchen::Windows::LossEarningsWindow;
using Dozered::Kitchen::Windows::PostLevelBoosterRecommendationWindow;
using Dozered::Kitchen::Windows::RewardedAds;
using Dozered::Core::Rewards::RewardsTrack;

// A handle that isn't set counts as inactive, so a false result means either a hidden button or
// none at all.
bool ActiveButton(const engine::Handle<Dozered::Utils::ComponentWrappers::ButtonWrapper>& button) {
    return button && button->Object()->ActiveSelf();
}
// Clicks through the engine's Button component and doesn't check for null: the handle must be set
// and its object must carry a Button.
void Press(const engine::Handle<Dozered::Utils::ComponentWrappers::ButtonWrapper>& button) {
    button->Object()->GetComponent<engine::ui::Button>()->Click();
}

// Adds the common opening step to the kitchen windows fixture; LastChanceWinStreakTest builds on
// it too.
class LastChanceWindowTest : public KitchenWindowsFixture {
protected:
    // Opens the window by the time-ran-out path and returns null if it doesn't come up, so callers
    // assert on the result. The 60 frames are one second, which also carries the window past the
    // 0.7 s in which its close button ignores the player.
    LoseLastChanceWindow* OpenByTime() {
        helper->TryShowLastChanceWindowByTime();
        if (!Opens(KitchenWindowsHelper::LoseLastChanceWindow)) return nullptr;
        Frame(60);
        return Active<LoseLastChanceWindow>();
    }
    bool LevelCompleted() const { return process->LastFinishReason() != Dozered::Common::LevelFinishReason::None; }
};

// The reminders of the drawn warning on screen now, in their order.
std::vector<std::string> ShownReminders(LoseWarningView& view) {
    // Reads the blocks in the order the warning pages them, so the result can be compared with an
    // ordered list.
    std::vector<std::string> shown;
    // Accepts null, since a view may leave a block unset.
    const auto on = [](engine::GameObject* object) { return object && object->ActiveSelf(); };
    if (on(view.LifeBlock.Get())) shown.push_back("Life");
    // The event and tournament reminders are held as images rather than objects, so the handle has
    // to be checked before Object() is called on it.
    if (auto* image = view.EventImage.Get(); image && on(image->Object())) shown.push_back("Event");
    if (auto* image = view.TournamentImage.Get(); image && on(image->Object())) shown.push_back("Tournament");
    if (on(view.FirstTryObject.Get())) shown.push_back("FirstTry");
    if (on(view.WinStreakObject.Get())) shown.push_back("WinStreak");
    return shown;
}

// Each row goes through the whole purchase: which button shows, what pressing it costs, and which
// windows remain.
TEST_F(LastChanceWindowTest, TheOfferIsFreeWhileFreeBoostersRemainElseItCostsCoins) {
    struct Case {
        int freeBoosters;
        int coins;
        bool freeShown;
        int coinsAfter;
        bool closed;
        // Names of the windows left on the stack, joined by single spaces, with the lower window
        // first.
        const char* stackAfter;
    };
    // Price 100: free costs nothing; 150 coins pay 100; 50 coins open the shop over the window.
    for (const Case& c : {Case{1, 0, true, 0, true, ""}, Case{0, 150, false, 50, true, ""},
                          Case{0, 50, false, 50, false, "LoseLastChanceWindow ShopWindow"}}) {
        // Gives every row its own number in a failure message: 1000, 150 and 50.
        SCOPED_TRACE(c.freeBoosters * 1000 + c.coins);
        // The framework has already run SetUp before the body and will run TearDown after it.
        // Tearing down first and setting up second keeps the two in pairs and gives each row a
        // fresh level and purse.
        TearDown();
        SetUp();
        gameplay->Boosters->FreePostLevelBoosters = c.freeBoosters;
        BeginLevel(false);
        GiveCoins(c.coins);
        auto* window = OpenByTime();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(Paused());
        EXPECT_EQ(window->OfferedBooster(), BoosterType::AdditionalTime);
        EXPECT_EQ(ActiveButton(window->FreeBoosterButton), c.freeShown);
        EXPECT_EQ(ActiveButton(window->BuyBoosterButton), !c.freeShown);
        // Presses the button this row expects to see, so the free and the paid path share the
        // checks below.
        Press(c.freeShown ? window->FreeBoosterButton : window->BuyBoosterButton);
        Frame(60);
        EXPECT_EQ(Coins(), c.coinsAfter);
        // Reads the stack anew on every call, because the wait below needs the current windows and
        // not a snapshot.
        const auto stackText = [&] {
            std::string stack;
            for (const auto& name : Stack()) stack += (stack.empty() ? "" : " ") + name;
            return stack;
        };
        // The shop's window may still be loading on the worker threads.
        RunUntil([&] { return stackText() == c.stackAfter; });
        // Checked again after the wait so that a mismatch prints both texts.
        EXPECT_EQ(stackText(), c.stackAfter);
        // The row with 50 coins leaves the window open, so the unpaused, still running level is
        // checked just for the rows that took the booster.
        if (c.closed) {
            EXPECT_FALSE(Paused());
            EXPECT_TRUE(process->IsLevelActive()) << "taking the booster never completes the level";
        }
    }
}

// The offers say what they give, bought or free, in the player's language: the seconds or the
// visitors the booster adds; the title shrinks to fit its band rather than lose its end.
TEST_F(LastChanceWindowTest, TheOffersSayHowMuchTimeOrHowManyVisitorsTheyGive) {
    const BuiltInTexts english("English");
    ASSERT_TRUE(english.Loaded());
    // The argument true lets the search reach inactive texts. Both captions are read below
    // although just one of the two buttons is on show.
    const auto caption = [](const engine::Handle<Dozered::Utils::ComponentWrappers::ButtonWrapper>& button) {
        return button->Object()->GetComponentInChildren<engine::ui::Text>(true)->GetText();
    };
    // The numbers in the captions come from the parameters set below: 30 seconds for the time
    // booster and 5 for the visitors booster.
    const struct {
        bool byTime;
        const char* bought;
        const char* free;
    } cases[] = {{true, "+30 seconds", "+30 seconds, free"}, {false, "+5 visitors", "+5 visitors, free"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bought);
        TearDown();
        SetUp();
        // Both boosters are configured in each row, so the caption has to follow the way the
        // window was opened and not whichever entry happens to exist.
        auto params = std::make_shared<Dozered::Core::Config::BoosterParams>();
        params->AdditionalTime = std::make_shared<Dozered::Core::Config::AdditionalTimeBoosterInfo>();
        params->AdditionalTime->TimeForMoneyBooster = QF::Utils::TimeDelta::FromSec(30);
        params->AdditionalVisitors = std::make_shared<Dozered::Core::Config::AdditionalVisitorsBoosterInfo>();
        params->AdditionalVisitors->VisitorsForMoneyBooster = 5;
        // Put into the balance before the level begins and the window opens, so the captions are
        // built from these values.
        gameplay->Balance->BoostersParams = params;
        BeginLevel(false);
        if (c.byTime)
            helper->TryShowLastChanceWindowByTime();
        else
            helper->TryShowLastChanceWindowByVisitor();
        ASSERT_TRUE(Opens(KitchenWindowsHelper::LoseLastChanceWindow));
        Frame(60);
        auto* window = Active<LoseLastChanceWindow>();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(caption(window->BuyBoosterButton), c.bought);
        EXPECT_EQ(caption(window->FreeBoosterButton), c.free);
        EXPECT_TRUE(window->Title->Label().Settings().autoSize);
        // "Give up" dark on its light grey button; a caption too long for its button shrinks to fit.
        auto* giveUp = window->CloseButton->Object()->GetComponentInChildren<engine::ui::Text>(true);
        // A red channel below one half stands for dark here; the exact shade is left open.
        EXPECT_LT(giveUp->GetColor().r, 0.5f);
        EXPECT_TRUE(giveUp->Label().Settings().autoSize);
    }
}

// Without the purchase manager the offer does nothing: nothing spent, nothing used, the window stays.
TEST_F(LastChanceWindowTest, WithoutAPurchaseManagerTheOfferDoesNothing) {
    // One free booster makes the free button the one on show, so the press below reaches the offer
    // without any coins.
    gameplay->Boosters->FreePostLevelBoosters = 1;
    // The second false is what leaves the purchase manager out; the other tests use the default
    // for it.
    BeginLevel(false, false);
    auto* window = OpenByTime();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(ActiveButton(window->FreeBoosterButton));
    Press(window->FreeBoosterButton);
    Frame(60);
    // Together with the window still being there, this shows that the press neither recorded a
    // booster nor counted as a way out.
    EXPECT_EQ(window->UsedBooster(), BoosterType::None);
    EXPECT_TRUE(manager->HasWindow(KitchenWindowsHelper::LoseLastChanceWindow));
}

// The level's grade shows as the start window shows it; a normal level names none.
TEST_F(LastChanceWindowTest, TheWindowNamesAGradedLevelsGrade) {
    const BuiltInTexts english("English");
    ASSERT_TRUE(english.Loaded());
    // A null caption means that the caption must be hidden, not that it must be blank.
    const struct {
        Dozered::Common::DifficultyGrade grade;
        const char* caption;
    } table[] = {{Dozered::Common::DifficultyGrade::SuperHard, "Super hard level"}, {Dozered::Common::DifficultyGrade::Normal, nullptr}};
    for (const auto& row : table) {
        SCOPED_TRACE(static_cast<int>(row.grade));
        TearDown();
        SetUp();
        BeginLevel(false);
        // The level info exists once BeginLevel has run, so the grade is changed between that call
        // and the opening of the window.
        const auto level = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::KitchenLevelManager>(false);
        ASSERT_TRUE(level && level->CurrentLevelInfo());
        level->CurrentLevelInfo()->DifficultyGrade = row.grade;
        auto* window = OpenByTime();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->ViewGroup);
        // Found by object name among all texts of the group, inactive ones included, because for a
        // normal level the caption is there but hidden.
        engine::ui::Text* caption = nullptr;
        for (auto* text : window->ViewGroup->Object()->GetComponentsInChildren<engine::ui::Text>(true))
            if (text->Object()->Name() == "Difficulty Caption") caption = text;
        ASSERT_NE(caption, nullptr);
        // Looks at the whole hierarchy, so it makes no difference whether the caption itself or a
        // parent of it is switched off.
        EXPECT_EQ(caption->Object()->ActiveInHierarchy(), row.caption != nullptr);
        if (row.caption) EXPECT_EQ(caption->GetText(), row.caption);
    }
}

// The visitors path leads to the same window as the time path; the offered booster is what tells
// them apart.
TEST_F(LastChanceWindowTest, ALevelLostByVisitorsOffersExtraVisitors) {
    BeginLevel(false);
    helper->TryShowLastChanceWindowByVisitor();
    ASSERT_TRUE(Opens(KitchenWindowsHelper::LoseLastChanceWindow));
    EXPECT_EQ(Active<LoseLastChanceWindow>()->OfferedBooster(), BoosterType::AdditionalVisitors);
}

// Hide has two outcomes: while the warning has another page it turns to that page, and on the last
// page it closes the window and completes the level.
TEST_F(LastChanceWindowTest, ClosingTurnsThePagesOfTheRisksFirstThenCompletesTheLevel) {
    BeginLevel(false);
    auto* window = OpenByTime();
    ASSERT_NE(window, nullptr);
    // One reminder page more than the first: four reminders in pages of three.
    const Config::RewardItemInfoList firstTry{std::make_shared<Config::RewardItemInfo>("Coins", Config::RewardItemType::Currency, 40)};
    // Init runs again on the open window to replace its reminders with known ones. Life, event,
    // tournament and first try make four, so the first page holds three and the second holds one.
    // The null last argument leaves out the win streak.
    window->WarningView->Init(std::make_shared<Config::RewardItemInfo>("Event", Config::RewardItemType::Currency, 5),
                              std::make_shared<Config::RewardItemInfo>("Cup", Config::RewardItemType::Currency, 7), &firstTry,
                              Dozered::Common::DifficultyGrade::Hard, nullptr);
    EXPECT_EQ(ShownReminders(*window->WarningView), (std::vector<std::string>{"Life", "Event", "Tournament"}));
    // The first Hide uses up the remaining page. The window and the level must both survive it, as
    // the checks after the 70 frames show.
    window->Hide();
    Frame(70);
    EXPECT_EQ(ShownReminders(*window->WarningView), (std::vector<std::string>{"FirstTry"}));
    EXPECT_TRUE(manager->HasWindow(KitchenWindowsHelper::LoseLastChanceWindow));
    EXPECT_TRUE(process->IsLevelActive());
    // No page is left now, so this Hide really closes the window.
    window->Hide();
    Frame(60);
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(process->IsLevelActive()) << "closed without a booster, the level completes";
}

// Opens the window by hand instead of through OpenByTime, whose 60 frames would already have used
// up the 0.7 s being measured.
TEST_F(LastChanceWindowTest, TheCloseButtonIgnoresThePlayerForItsFirstSevenTenthsOfASecond) {
    BeginLevel(false);
    helper->TryShowLastChanceWindowByTime();
    ASSERT_TRUE(Opens(KitchenWindowsHelper::LoseLastChanceWindow));
    auto* window = Active<LoseLastChanceWindow>();
    auto* close = window->CloseButton->Object()->GetComponent<engine::ui::Button>();
    EXPECT_FALSE(close->IsInteractable());
    // The two steps bracket the limit: 36 frames stop short of 0.7 s, and 12 more make 48 frames,
    // which are past it.
    Frame(36);  // 0.6 s
    EXPECT_FALSE(close->IsInteractable());
    Frame(12);  // 0.8 s
    EXPECT_TRUE(close->IsInteractable());
}

TEST_F(LastChanceWindowTest, TheGoalShowsTheLevelsProgressOverItsTargetWithTheCoinIcon) {
    BeginLevel(false);
    auto* window = OpenByTime();
    ASSERT_NE(window, nullptr);
    auto* goal = window->LevelGoalProgressView.Get();
    ASSERT_NE(goal, nullptr);
    // The progress is wrapped in a colour tag while the slash and the target stay outside it, so
    // just the first number is coloured. Both numbers come from the running level, not from
    // constants.
    EXPECT_EQ(goal->TargetCount->GetText(), "<color=#f9436d>" + std::to_string(process->CurLevelTargetProgress()) +
                                                "</color>/" + std::to_string(process->CurLevelTarget()));
    ASSERT_TRUE(goal->Icon);
    EXPECT_TRUE(goal->Icon->Object()->ActiveInHierarchy());
    // The icon is recognised by its colour, which must be the one StandIn gives for "money".
    EXPECT_EQ(goal->Icon->GetColor(), engine::render::StandIn::ColorFor("money"));
}

// A HUD element that counts one currency, or none.
class CounterUi : public Dozered::Common::UI::BaseUI {
public:
    // Left empty for an element that counts no currency: an empty optional equals no value, so
    // CountsCurrency then returns false for every type.
    std::optional<Dozered::Common::Enum::CurrencyType> Counts;
    bool CountsCurrency(Dozered::Common::Enum::CurrencyType type) const override { return Counts == type; }
};

TEST_F(LastChanceWindowTest, OnlyTheCoinCounterStaysBesideTheWindow) {
    BeginLevel(false);
    // Registered before the HUD elements are created and before the frames that let them appear.
    Register(std::make_shared<Dozered::Common::UI::UiManager>());
    auto& coins = GetWorld().CreateObject("Coins").AddComponent<CounterUi>();
    coins.Counts = Dozered::Common::Enum::CurrencyType::Soft;
    auto& hard = GetWorld().CreateObject("Prestige").AddComponent<CounterUi>();
    hard.Counts = Dozered::Common::Enum::CurrencyType::Prestige;
    // Counts stays empty here, so this is the element without a currency.
    auto& bar = GetWorld().CreateObject("Top bar").AddComponent<CounterUi>();
    Frame(2);
    // All three have to be visible first; otherwise the hidden ones below would prove nothing
    // about the window.
    ASSERT_TRUE(coins.IsShown() && hard.IsShown() && bar.IsShown());

    ASSERT_NE(OpenByTime(), nullptr);
    EXPECT_TRUE(coins.IsShown());
    EXPECT_FALSE(hard.IsShown());
    EXPECT_FALSE(bar.IsShown());
}

// ---- kept coins ---------------------------------------------------------------------

class LossEarningsWindowTest : public KitchenWindowsFixture {
protected:
    // Reports a working connection by default, so a test that wants none has to replace the source
    // after this has run.
    void SetUp() override {
        KitchenWindowsFixture::SetUp();
        Dozered::Common::InternetWatcher::SetReachabilitySource(
            [] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
    }
    // Clears the source and the ad hooks before the fixture goes down. Some hooks capture locals
    // of a test body by reference and must not be called once that body has ended.
    void TearDown() override {
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
        RewardedAds::Current() = {};
        KitchenWindowsFixture::TearDown();
    }
    // Starts the flow with the kept coins and the ad multiplier, and returns null if the window
    // doesn't open. The reward and the task are stored in members, so they last beyond this call
    // while the window is in use. A second call replaces both.
    LossEarningsWindow* Open(int32_t kept, int32_t multiplier) {
        reward = std::make_shared<Config::RewardItemInfo>("Coins", Config::RewardItemType::Currency, kept);
        flow.emplace(helper->TryShowLossEarningsWindow(reward, multiplier));
        if (!Opens(KitchenWindowsHelper::LossEarningsWindow)) return nullptr;
        return Active<LossEarningsWindow>();
    }
    // Flattens the general rewards track into plain values in queue order. It also checks on the
    // way that every entry carries this window's source, so a foreign reward fails the test that
    // calls it.
    std::vector<int32_t> Entries() {
        std::vector<int32_t> values;
        for (const auto& pending : State().Get<C::RewardsController>()->GetRewardsTrack(RewardsTrack::General)) {
            EXPECT_EQ(pending.Source, LossEarningsWindow::RewardSource);
            for (const auto& info : pending.RewardItemInfos) values.push_back(info->Value);
        }
        return values;
    }

    std::shared_ptr<Config::RewardItemInfo> reward;
    // Optional because there is no task until Open starts one; emplace destroys an earlier task
    // before storing the new one.
    std::optional<engine::Task<>> flow;
};

// The kept coins count up to the multiplied sum with the counter's flash and punch (and its
// ticks); the button's caption takes the multiplier as its argument.
TEST_F(LossEarningsWindowTest, ASuccessfulAdAddsTheMultipliedRestAsASecondEntry) {
    const BuiltInTexts english("English");
    ASSERT_TRUE(english.Loaded());
    // Holds the callback the window hands to the ad, so the test decides when the ad ends and can
    // look at the window while it is still running.
    std::function<void(bool)> finishAd;
    RewardedAds::Current().canShowAd = [](int32_t, int32_t&, std::string&) { return true; };
    RewardedAds::Current().tryShowAd = [&](int32_t placement, std::function<void(bool)> done) {
        EXPECT_EQ(placement, RewardedAds::MultiplicationRewards);
        finishAd = std::move(done);
        return true;
    };
    BeginLevel(false);
    auto* window = Open(10, 3);
    ASSERT_NE(window, nullptr);
    // The kept 10 coins are queued as soon as the window opens, before any ad is watched.
    EXPECT_EQ(Entries(), (std::vector<int32_t>{10}));
    EXPECT_EQ(window->CoinsText->GetText(), "10");
    ASSERT_TRUE(ActiveButton(window->AdsButton));
    EXPECT_EQ(window->AdsButtonText->Object()->GetComponent<engine::ui::Text>()->GetText(), "Watch an ad: x3");
    Press(window->AdsButton);
    // The button is gone while the ad is still running, so a second press can't start another one.
    EXPECT_FALSE(ActiveButton(window->AdsButton));
    // Must be set before it is called below, since calling an empty std::function throws.
    ASSERT_TRUE(finishAd);
    auto* counter = window->CounterAnimation.Get();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->IsWithSound && counter->CounterSoundId);
    EXPECT_EQ(counter->CounterText.Get(), window->CoinsText.Get()) << "the kept coins themselves count up";
    finishAd(true);
    Frame(9);  // 0.15 s: counting, flashing, punched
    EXPECT_GT(window->CounterValue(), 10);
    EXPECT_LT(window->CounterValue(), 30);
    EXPECT_NE(window->CoinsText->ColorGradient(), counter->DefaultColor);
    EXPECT_NE(counter->GetTransform().LocalScale().x, 1.0f);
    // With the 9 frames before, this makes 49 frames, about 0.8 s, by which time the count, the
    // flash and the punch have all ended.
    Frame(40);
    EXPECT_EQ(window->CounterValue(), 30);
    EXPECT_EQ(window->CoinsText->GetText(), "30");
    // Compared with a tolerance, and by a single channel of one corner, as a sign that the flash
    // has returned to the default colour.
    EXPECT_NEAR(window->CoinsText->ColorGradient().topLeft.r, counter->DefaultColor.topLeft.r, 1e-5f);
    EXPECT_FLOAT_EQ(counter->GetTransform().LocalScale().x, 1.0f);
    // The ad adds the rest and not the whole sum: 10 times 3 is 30, of which 10 are already
    // queued, so the second entry is 20.
    EXPECT_EQ(Entries(), (std::vector<int32_t>{10, 20}));
    EXPECT_FALSE(ActiveButton(window->AdsButton));
}

// A multiplier of 0 hides the button even when an ad could be shown. With a multiplier, the button
// shows if an ad is ready or merely not ready yet, and hides for another reason.
TEST_F(LossEarningsWindowTest, TheAdButtonFollowsTheMultiplierAndTheAdsReadiness) {
    struct Case {
        int32_t multiplier;
        bool canShow;
        int32_t reason;
        bool shown;
    };
    for (const Case& c : {Case{0, true, 0, false}, Case{3, false, RewardedAds::AdNotReadyYet, true},
                          Case{3, false, 2, false}, Case{2, true, 0, true}}) {
        SCOPED_TRACE(c.multiplier * 100 + c.reason);
        TearDown();
        SetUp();
        // Set after SetUp, because the TearDown above wipes the hooks. The row is captured by
        // value, since the hook stays installed until the next TearDown, and for the last row that
        // comes after the table is gone.
        RewardedAds::Current().canShowAd = [c](int32_t, int32_t& reason, std::string& name) {
            reason = c.reason;
            // The same name is given in every row, so the two rows with multiplier 3 differ just
            // in the reason's number, and that number decides whether the button shows.
            name = "AdNotReadyYet";
            return c.canShow;
        };
        RewardedAds::Current().tryShowAd = [](int32_t, std::function<void(bool)>) { return true; };
        BeginLevel(false);
        auto* window = Open(10, c.multiplier);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(ActiveButton(window->AdsButton), c.shown);
    }
}

// The not-ready ad opens the no-ads window with the ad system's reason in brackets.
TEST_F(LossEarningsWindowTest, AnAdNotReadyYetOpensTheNoAdsWindowAndKeepsTheCoinsQueued) {
    const BuiltInTexts english("English");
    ASSERT_TRUE(english.Loaded());
    RewardedAds::Current().canShowAd = [](int32_t, int32_t& reason, std::string& name) {
        reason = RewardedAds::AdNotReadyYet;
        name = "AdNotReadyYet";
        return false;
    };
    RewardedAds::Current().tryShowAd = [](int32_t, std::function<void(bool)>) {
        // The hook exists only to fail the test if the window tries to start an ad.
        ADD_FAILURE() << "no ad while none is ready";
        return true;
    };
    BeginLevel(false);
    auto* window = Open(10, 3);
    ASSERT_NE(window, nullptr);
    Press(window->AdsButton);
    ASSERT_TRUE(Opens("NoInternetConnectionWindow"));
    auto* noAds = Active<Dozered::Economy::Dialogs::NoInternetConnectionWindow>();
    ASSERT_NE(noAds, nullptr);
    EXPECT_EQ(noAds->TitleText->GetText(), "No ad available");
    EXPECT_EQ(noAds->DescText->GetText(), "Please try again later. (AdNotReadyYet)");
    // Just the 10 kept coins are queued; the failed attempt adds nothing and takes nothing away.
    EXPECT_EQ(Entries(), (std::vector<int32_t>{10}));
    // The button stays, so the player can try again.
    EXPECT_TRUE(ActiveButton(window->AdsButton));
}

TEST_F(LossEarningsWindowTest, WithoutTheInternetTheAdButtonOpensTheNoConnectionWindow) {
    // Replaces the source that SetUp installed. The ad hook below still says an ad can be shown,
    // so the missing connection is the one thing that can stop it.
    Dozered::Common::InternetWatcher::SetReachabilitySource([] { return engine::NetworkReachability::NotReachable; });
    RewardedAds::Current().canShowAd = [](int32_t, int32_t&, std::string&) { return true; };
    RewardedAds::Current().tryShowAd = [](int32_t, std::function<void(bool)>) {
        ADD_FAILURE() << "no ad without the internet";
        return true;
    };
    BeginLevel(false);
    auto* window = Open(10, 3);
    ASSERT_NE(window, nullptr);
    Press(window->AdsButton);
    EXPECT_TRUE(Opens("NoInternetConnectionWindow"));
    EXPECT_TRUE(ActiveButton(window->AdsButton));
}

// ---- booster recommendation ---------------------------------------------------------

TEST_F(LossEarningsWindowTest, ClosingTheRecommendationWithoutTheBoosterCompletesTheLevelAsLost) {
    // No booster is added here, so the window offers to buy one; the test after this adds one
    // first and gets the use button instead.
    BeginLevel(false);
    Dozered::Common::UI::CommonWindowsHelper::ShowOrEnqueueSingleWindow<PostLevelBoosterRecommendationWindow>(
        [](PostLevelBoosterRecommendationWindow& window) {
            // The booster is chosen before the window is shown.
            window.InitForBooster(BoosterType::KitchenKnight);
            window.Controller()->Show();
        });
    ASSERT_TRUE(Opens("PostLevelBoosterRecommendationWindow"));
    auto* window = Active<PostLevelBoosterRecommendationWindow>();
    EXPECT_TRUE(ActiveButton(window->BuyButton));
    EXPECT_FALSE(ActiveButton(window->UseButton));
    CloseTop();
    EXPECT_FALSE(process->IsLevelActive());
    EXPECT_EQ(process->LastFinishReason(), Dozered::Common::LevelFinishReason::LevelLost);
}

// An owned booster offers its use under its drawn icon; using it plays the icon's select punch and
// finishes the level with the booster recommended for the next start.
TEST_F(LossEarningsWindowTest, UsingTheRecommendedBoosterPlaysItsIconAndFinishesTheLevel) {
    BeginLevel(false);
    // Added before the window is set up, so the window finds one owned and offers its use.
    State().Get<C::BoostersController>()->AddBoosters(BoosterType::KitchenKnight, 1, "test");
    Dozered::Common::UI::CommonWindowsHelper::ShowOrEnqueueSingleWindow<PostLevelBoosterRecommendationWindow>(
        [](PostLevelBoosterRecommendationWindow& window) {
            window.InitForBooster(BoosterType::KitchenKnight);
            window.Controller()->Show();
        });
    ASSERT_TRUE(Opens("PostLevelBoosterRecommendationWindow"));
    Frame(30);
    auto* window = Active<PostLevelBoosterRecommendationWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ActiveButton(window->UseButton));
    EXPECT_FALSE(ActiveButton(window->BuyButton));
    auto* icon = window->BoosterAnimationView.Get();
    ASSERT_NE(icon, nullptr);
    auto* art = icon->Object()->GetComponent<Dozered::Common::UI::UiArtImage>();
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->Picture, "Booster_KitchenKnight") << "the booster's drawn picture";
    Press(window->UseButton);
    // 6 frames are 0.1 s, short enough to catch the icon while it is still enlarged. The 60 frames
    // after that let the punch end and the window close.
    Frame(6);
    EXPECT_GT(icon->GetTransform().LocalScale().x, 1.0f) << "the select punch";
    Frame(60);
    EXPECT_FALSE(manager->HasWindow("PostLevelBoosterRecommendationWindow"));
    EXPECT_FALSE(process->IsLevelActive());
    // Using the booster doesn't rescue this level: it ends as lost, just as when the window is
    // closed.
    EXPECT_EQ(process->LastFinishReason(), Dozered::Common::LevelFinishReason::LevelLost);
}

}  // namespace
}  // namespace kitchenwindowstest

namespace kitchenwindowstest {
namespace {

// A running streak of at least one win is at stake: the next win's coins are shown.
class LastChanceWinStreakTest : public LastChanceWindowTest {
protected:
    // The reminders once the window is up with a streak of `wins` in event "ws" (10, 20, 30 coins).
    std::vector<std::string> RemindersWithStreak(int32_t wins, std::string& streakText) {
        using namespace Dozered::Core::Controller::WinStreakEvent;
        BeginLevel(false);
        auto locale = std::make_shared<Config::LocaleConfig>();
        // The first placeholder takes the length of the streak and the second the coins of the
        // next win.
        locale->Translations = {{LoseLastChanceWindow::WinStreakAtStakeId, "Streak {0}: +{1}"}};
        port->Set(locale, "English");
        auto config = port->Set(std::make_shared<WinStreakEventConfig>());
        WinStreakEventInfo info;
        info.Id = "ws";
        // The event began an hour before T0 and ends two hours after it, so it is running at T0.
        info.StartTime = T0 - std::chrono::hours(1);
        info.EndTime = T0 + std::chrono::hours(2);
        // One stage for each win in a row, so the reward depends on the length of the streak.
        for (int32_t coins : {10, 20, 30}) info.StagesInfo.emplace_back().HardReward = coins;
        config->WinStreakEventsInfo.push_back(info);
        // Has to follow the changes to the config. UpdateEventData then looks for a running event,
        // and the streak can be set after that.
        State().TryRefreshConfigs();
        auto& streak = State().Require<WinStreakEventController>();
        streak.UpdateEventData(false);
        EXPECT_TRUE(streak.HasActiveEvent());
        // With zero wins the streak is left untouched, while the event itself is still active.
        if (wins) streak.CheatSetWinStreak(wins);
        auto* window = OpenByTime();
        // Returns a text that matches no reminder, so the caller's comparison fails instead of a
        // null window being read.
        if (!window) return {"no window"};
        // Read with inactive objects included, because without a streak the reminder is hidden but
        // still has a text object.
        streakText = window->WarningView->WinStreakObject->GetComponentInChildren<engine::ui::Text>(true)->GetText();
        return ShownReminders(*window->WarningView);
    }
};

TEST_F(LastChanceWinStreakTest, ARunningWinStreakIsAmongTheRisks) {
    std::string text;
    // Two wins are behind, so the third stage is next and its 30 coins are at stake. No event,
    // tournament or first-try reward is set up, so the streak follows life directly.
    EXPECT_EQ(RemindersWithStreak(2, text), (std::vector<std::string>{"Life", "WinStreak"}));
    EXPECT_EQ(text, "Streak 2: +30") << "what the next win would pay";
}

// An active event alone is no risk: the reminder needs at least one win to lose.
TEST_F(LastChanceWinStreakTest, NoStreakYetRisksNone) {
    std::string text;
    EXPECT_EQ(RemindersWithStreak(0, text), (std::vector<std::string>{"Life"}));
}

}  // namespace
}  // namespace kitchenwindowstest
