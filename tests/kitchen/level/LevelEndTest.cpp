#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "config/model/AdsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/LiveEventConfigs.h"
#include "config/model/RewardsConfig.h"
#include "core/common/InternetWatcher.h"
#include "economy/controller/RewardsController.h"
#include "economy/manager/CurrencyManager.h"
#include "economy/ui/rewards/RewardWindow.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "events/controller/CascadeEventController.h"
#include "events/controller/TournamentController.h"
#include "foundation/engine/EngineContext.h"
#include "kitchen/windows/lastchance/LoseLastChanceWindow.h"
#include "kitchen/windows/loss/LossEarningsWindow.h"
#include "kitchen/windows/start/StartLevelWindow.h"
#include "kitchen/windows/win/WinWindow.h"
#include "progress/controller/ProgressState.h"
#include "tests/events/BotsSettingsForTests.h"
#include "tests/events/StagedEventFixture.h"
#include "tests/kitchen/windows/KitchenWindowsFixture.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowEvents.h"
#include "ui/windows/WindowParts.h"
#include "util/wrappers/ButtonWrapper.h"

namespace leveltest {
namespace {

using Dozered::Common::DifficultyGrade;
using Dozered::Common::UI::BaseWindow;
using Dozered::Kitchen::Windows::KitchenWindowsHelper;
using Dozered::Common::Enum::InterstitialEndOfLevelPlacement;
using Dozered::Core::Rewards::RewardsTrack;
using Dozered::Manager::LevelInterstitial;
using Dozered::Manager::LevelOutsideServices;
using Dozered::Manager::WinWindowShowParams;
using RewardType = Config::RewardItemType;

// The steps a flow took, in order, each with the frame it came in and whether
// the game was paused then.
struct Journal {
    struct Entry {
        std::string step;
        int frame;
        bool paused;
    };
    std::vector<Entry> entries;
    int frame = 0;

    void Mark(const std::string& step) {
        auto* pause = GameState::Instance() ? GameState::Instance()->Get<C::PauseController>() : nullptr;
        entries.push_back({step, frame, pause && pause->IsPaused()});
    }
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const auto& e : entries) steps.push_back(e.step + (e.paused ? " (paused)" : ""));
        return steps;
    }
    const Entry* Find(const std::string& step) const {
        for (const auto& e : entries)
            if (e.step == step) return &e;
        return nullptr;
    }
};

// The tournament's leaderboard tables are indexed when its configuration is read.
struct ReadTournamentConfig : Config::TournamentConfig {
    void Read() { OnAfterParsing(); }
};

std::shared_ptr<Config::RewardPackInfo> CoinsPack(const std::string& name, int32_t coins) {
    auto pack = std::make_shared<Config::RewardPackInfo>();
    pack->Name = name;
    pack->Rewards = {std::make_shared<Config::RewardItemInfo>("Soft", RewardType::Currency, coins)};
    return pack;
}

// An interstitial that stays open for two frames.
engine::Task<> OpenForTwoFrames() { co_await engine::DelayFrame(2); }

// The digits after the last " x" of a caption ("Watch x3" gives "3").
std::string Multiplier(const std::string& caption) {
    const auto at = caption.rfind(" x");
    return at == std::string::npos ? std::string() : caption.substr(at + 2);
}

// How the journal names a shown window: by its type, with what it shows of
// the flow's request (the kept coins and the ad's multiplier, the reason of
// the last chance, the booster of a replay's recommendation).
std::string StepOf(BaseWindow& window) {
    const std::string type = window.WindowTypeName();
    if (type == KitchenWindowsHelper::WinWindow) return "win window";
    if (type == KitchenWindowsHelper::AdBreakWindow) return "ad break";
    if (type == KitchenWindowsHelper::NoAdsOfferWindow) return "no-ads offer";
    if (type == KitchenWindowsHelper::RewardWindow) return "reward window";
    if (type == KitchenWindowsHelper::PauseWindow) return "pause window";
    if (type == KitchenWindowsHelper::BoosterRecommendationWindow) return "booster recommendation";
    if (auto* earnings = dynamic_cast<Dozered::Kitchen::Windows::LossEarningsWindow*>(&window)) {
        std::string step = "loss earnings " + (earnings->CoinsText ? earnings->CoinsText->GetText() : std::string("?"));
        if (earnings->AdsButton && earnings->AdsButton->Object()->ActiveSelf() && earnings->AdsButtonText)
            step += " x" + Multiplier(earnings->AdsButtonText->GetText());
        return step;
    }
    if (auto* lastChance = dynamic_cast<Dozered::Kitchen::Windows::LoseLastChanceWindow*>(&window)) {
        const std::string reason = lastChance->TargetReasonText ? lastChance->TargetReasonText->GetText() : std::string();
        using Dozered::Kitchen::Windows::LoseLastChanceWindow;
        if (reason == Dozered::Common::UI::Parts::Translate(LoseLastChanceWindow::TitleLoseByTimeId)) return "last chance by time";
        if (reason == Dozered::Common::UI::Parts::Translate(LoseLastChanceWindow::TitleLoseByVisitorId))
            return "last chance by visitor";
        return "last chance (" + reason + ")";
    }
    if (auto* start = dynamic_cast<Dozered::Kitchen::Windows::StartLevelWindow*>(&window)) {
        return start->IsReplay() ? "replay window" : "start level";
    }
    return type;
}

// Clicks the button as the player's tap does; false when it is not on the screen.
bool Tap(Dozered::Utils::ComponentWrappers::ButtonWrapper* button) {
    if (!button || !button->Object() || !button->Object()->ActiveInHierarchy() || !button->Button()) return false;
    button->Button()->OnPointerClick({});
    return true;
}

// The player's way out of a shown window the end flows wait for: the win
// window's collect or decline button, the reward window's collect button,
// the close button of the offer, the kept coins and the recommendation. The
// ad break closes itself; the replay and start windows are the flow's end.
bool LeaveAsThePlayer(BaseWindow& window) {
    if (auto* win = dynamic_cast<Dozered::Kitchen::Windows::WinWindow*>(&window)) {
        for (auto* button : {win->GetIncomeButton.Get(), win->AccuracyGameNoButton.Get(), win->PayersNoButton.Get(),
                             win->NonPayersNoButton.Get()})
            if (Tap(button)) return true;
        return false;
    }
    if (auto* reward = dynamic_cast<Dozered::Economy::UI::Rewards::RewardWindow*>(&window))
        return Tap(reward->CollectRewardButton.Get());
    const std::string type = window.WindowTypeName();
    if (type != KitchenWindowsHelper::NoAdsOfferWindow && type != KitchenWindowsHelper::LossEarningsWindow &&
        type != KitchenWindowsHelper::BoosterRecommendationWindow)
        return false;
    auto* controller = window.Controller();
    return controller && Tap(controller->HideButton.Get());
}

class LevelEndTest : public kitchenwindowstest::KitchenWindowsFixture {
protected:
    void SetUp() override {
        // The live events' art is loaded, the network is up and the clock is the test's, so that an
        // event the test configures starts at once and ends when the test moves the clock.
        eventArt->loaded = {"cascade_view", "combo_view"};
        C::CascadeEventController::SetResourcesFactory([art = eventArt] { return art; });
        C::TournamentController::SetResourcesFactory([art = eventArt] { return art; });
        Dozered::Common::InternetWatcher::SetReachabilitySource(
            [] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
        C::TimeController::SetDeviceClockForTests([] { return T0; });
        KitchenWindowsFixture::SetUp();
        windows = helper;
        EventManager::Subscribe<Dozered::Events::WindowShow>(this, onShow);
        EventManager::Subscribe<Dozered::Events::WindowHide>(this, onHide);
        // The win window shows what the level hands it.
        auto& setUps = KitchenWindowsHelper::SetUps();
        ASSERT_TRUE(setUps.win);
        setUps.win = [this, game = setUps.win](BaseWindow& window, const WinWindowShowParams& params,
                                               std::function<void()> onHide) {
            shownWin = params;
            game(window, params, std::move(onHide));
        };
        // The start window's set-up is given the booster the replay recommends.
        ASSERT_TRUE(setUps.startWithRecommendation);
        setUps.startWithRecommendation = [this, game = setUps.startWithRecommendation](BaseWindow& window,
                                                                                       BoosterType booster) {
            recommended = booster;
            game(window, booster);
        };
        // The kept coins' window offers its rewarded ad.
        Dozered::Kitchen::Windows::RewardedAds::Current().canShowAd = [](int32_t, int32_t&, std::string&) { return true; };
        ads = port->Set(std::make_shared<Config::AdsConfig>());
        ads->Behavior = std::make_shared<Config::AdsBehaviorInfo>();
        ads->Behavior->AdBreakInfo = std::make_shared<Config::AdBreak>();
        ads->Behavior->AdBreakInfo->Duration = TimeDelta::FromSec(3);
        ads->Behavior->InterstitialInsteadOfRewardInfo = std::make_shared<Config::InterstitialInsteadOfReward>();
        features = port->Set(std::make_shared<Config::FeaturesConfig>());
        features->Features = std::make_shared<Config::FeaturesInfo>();
        rewardsConfig = port->Set(std::make_shared<Config::RewardsConfig>());

        auto& services = LevelOutsideServices::Current();
        services.CanShowAd = [this](LevelInterstitial) { return adsAvailable; };
        services.TryShowAd = [this](LevelInterstitial placement, std::function<void()> onComplete) {
            if (!adsAvailable) return false;
            journal.Mark(placement == LevelInterstitial::EndOfLevel  ? "interstitial"
                         : placement == LevelInterstitial::LevelLeft ? "left-level interstitial"
                                                                     : "failed-level interstitial");
            adFlows.push_back([](std::function<void()> done) -> engine::Task<> {
                co_await OpenForTwoFrames();
                done();
            }(std::move(onComplete)));
            return true;
        };
        services.MarkInterstitialShownAfterLevel = [this] { ++interstitialsMarked; };
        services.NoAdsNeedToAutoShowOffer = [this] { return noAdsDue; };
        services.NoAdsIsFirstShowWithEcpm = [this] { return noAdsFirstWithEcpm; };
        services.LogNoAdsShownTime = [this] { journal.Mark("no-ads time logged"); };
        services.TryShowNewRegularSales = [this](Config::SaleShowTrigger trigger) {
            sales.push_back(trigger);
        };
        services.AddEarnedMoneyToLeaderboardScore = [this](int32_t coins) { leaderboard.push_back(coins); };
        C::LevelScenes::Current().GoToStart = [this] {
            ++startLoads;
            journal.Mark("return");
        };
    }
    void TearDown() override {
        EventManager::Unsubscribe<Dozered::Events::WindowShow>(onShow);
        EventManager::Unsubscribe<Dozered::Events::WindowHide>(onHide);
        adFlows.clear();
        KitchenWindowsFixture::TearDown();
        C::CascadeEventController::SetResourcesFactory({});
        C::TournamentController::SetResourcesFactory({});
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
        C::TimeController::SetDeviceClockForTests({});
    }
    // Starts a cascade event that runs for a year.
    void RunCascadeEvent() {
        auto config = port->Set(std::make_shared<Config::CascadeEvent::CascadeEventConfig>());
        config->CascadeEventEventRootInfo = std::make_shared<QF::CascadeEvent::Configs::CascadeEventRootInfo>();
        config->CascadeEventEventRootInfo->EventInfos.push_back(stagedtest::Event(
            "cascade", "cascade_view", T0 - 1h, T0 + 24h * 365, {stagedtest::Stage(100, "cascade_stage")}));
        config->RewardInfos = {CoinsPack("cascade_stage", 50)};
        auto& cascade = State().Require<C::CascadeEventController>();
        cascade.TryRefreshConfig();
        cascade.ActiveEventManager()->IntervalUpdate();
        ASSERT_TRUE(cascade.IsEventActive());
    }
    // Starts a combo tournament of two days; once its time is over it waits to be completed.
    void RunTournament(bool timeOver) {
        auto config = std::make_shared<ReadTournamentConfig>();
        config->CascadeEventEventRootInfo = std::make_shared<QF::CascadeEvent::Configs::CascadeEventRootInfo>();
        config->CascadeEventEventRootInfo->EventInfos.push_back(stagedtest::Event(
            "combo", "combo_view", T0 - 1h, T0 + 48h, {stagedtest::Stage(10, "entry"), stagedtest::Stage(20, "combo_stage")}));
        config->RewardInfos = {CoinsPack("combo_stage", 50)};
        config->BotsSettingsInfo = botstest::BotsSettings();
        config->Read();
        port->Set(std::shared_ptr<Config::TournamentConfig>(config));
        auto names = std::make_shared<Config::BotNamesConfig>();
        names->BotNames = std::make_shared<QF::TournamentBots::Configs::BotNamesInfo>();
        port->Set(names);
        auto& tournament = State().Require<C::TournamentController>();
        tournament.TryRefreshConfig();
        tournament.ActiveEventManager()->IntervalUpdate();
        ASSERT_TRUE(tournament.IsEventActive());
        if (!timeOver) return;
        SetNow(T0 + 49h);
        tournament.ActiveEventManager()->IntervalUpdate();
        ASSERT_TRUE(tournament.IsEventActive());
        ASSERT_TRUE(tournament.IsEventTimeCompleted());
    }
    // The level with the managers its windows use (the coins of the last chance's booster).
    void Play(int index = 0) {
        Begin(index);
        Register(std::make_shared<Dozered::Manager::CurrencyManager>(helper));
    }
    // Forgets the level, its flows, its windows and the saved documents, for the next case of a table.
    void NextCase() {
        if (process) process->DeInit();
        process.reset();
        if (visitors) visitors->DeInit();
        visitors.reset();
        adFlows.clear();
        // The windows still up go as they would with the scene, and a new scene's opener comes.
        helper->DeInit();
        manager->OnSceneUnloaded();
        ASSERT_TRUE(RunUntilWithin([&] { return !manager->HasWindows() && manager->IsQueueEmpty(); }, 30));
        helper = std::make_shared<KitchenWindowsHelper>();
        windows = helper;
        journal = {};
        shownAt.clear();
        hiddenAt.clear();
        steps.clear();
        shownWin.reset();
        recommended.reset();
        sales.clear();
        leaderboard.clear();
        interstitialsMarked = 0;
        startLoads = 0;
        GameState::DestroyInstanceForTests();
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove_all(entry.path());
    }

    // Steps the engine, the player leaving each window the flows wait for once
    // it is shown, until `done` holds. The windows load on a worker thread: the
    // bound is in real time.
    bool RunFlowsUntil(const std::function<bool()>& done, double maxSeconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            ++journal.frame;
            Frame();
            auto* top = manager->CurrentWindow();
            if (top && top->IsVisible() && top->Window()) LeaveAsThePlayer(*top->Window());
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // Until the level has returned to the start screen.
    bool RunFlows() { return RunFlowsUntil([this] { return startLoads > 0; }); }
    // Until a window of the step is shown.
    bool RunFlowsUntilShown(const std::string& step) {
        return RunFlowsUntil([this, step] { return journal.Find(step) != nullptr; });
    }
    void Win(int index = 0) {
        SetTarget(index, LevelTarget::like, 0);
        Play(index);
        process->StartCompleteLevel(false);
    }
    void Collect(int32_t coins) { EventManager::Fire(Dozered::Events::ComboStepChanged{.Step = 1, .Money = coins}); }
    void ServeWithHearts(int32_t hearts) { EventManager::Fire(Dozered::Events::VisitorItemCompleted{true, hearts}); }
    void ScoreCombo(int32_t score) { EventManager::Fire(Dozered::Events::ComboStepChanged{.Step = 2, .Score = score}); }
    void SetGrade(int index, DifficultyGrade grade) {
        levels->KitchenLevelInfo->Levels[static_cast<size_t>(index)]->DifficultyGrade = grade;
    }
    C::RewardsController& Rewards() { return *State().Get<C::RewardsController>(); }
    // The general track's queued rewards as (source, [(type, value)...]).
    std::vector<std::pair<std::string, std::vector<std::pair<RewardType, int32_t>>>> Queued() {
        std::vector<std::pair<std::string, std::vector<std::pair<RewardType, int32_t>>>> queued;
        for (const auto& pending : Rewards().GetRewardsTrack(RewardsTrack::General)) {
            std::vector<std::pair<RewardType, int32_t>> items;
            for (const auto& item : pending.RewardItemInfos) items.emplace_back(item->Type, item->Value);
            queued.emplace_back(pending.Source, items);
        }
        return queued;
    }
    static std::vector<std::pair<RewardType, int32_t>> Items(const Config::RewardItemInfoList& list) {
        std::vector<std::pair<RewardType, int32_t>> items;
        for (const auto& item : list) items.emplace_back(item->Type, item->Value);
        return items;
    }

    Journal journal;
    // The frames at which each step's window was shown and hidden, by step.
    std::map<std::string, int> shownAt;
    std::map<std::string, int> hiddenAt;
    std::map<const void*, std::string> steps;
    std::optional<WinWindowShowParams> shownWin;
    std::optional<BoosterType> recommended;
    QF::Events::Action<Dozered::Events::WindowShow> onShow{[this](const Dozered::Events::WindowShow& shown) {
        auto* window = shown.WindowController ? shown.WindowController->Window() : nullptr;
        if (!window) return;
        std::string step = StepOf(*window);
        if (step == "start level" && recommended) step += " with " + std::to_string(static_cast<int>(*recommended));
        steps[shown.WindowController] = step;
        shownAt.emplace(step, journal.frame);
        journal.Mark(step);
    }};
    QF::Events::Action<Dozered::Events::WindowHide> onHide{[this](const Dozered::Events::WindowHide& hidden) {
        if (const auto found = steps.find(hidden.WindowController); found != steps.end())
            hiddenAt.emplace(found->second, journal.frame);
    }};
    std::shared_ptr<Config::AdsConfig> ads;
    std::shared_ptr<Config::FeaturesConfig> features;
    std::shared_ptr<Config::RewardsConfig> rewardsConfig;
    std::vector<engine::Task<>> adFlows;
    bool adsAvailable = true;
    bool noAdsDue = true;
    bool noAdsFirstWithEcpm = false;
    std::shared_ptr<stagedtest::FakeResources> eventArt = std::make_shared<stagedtest::FakeResources>();
    int interstitialsMarked = 0;
    std::vector<Config::SaleShowTrigger> sales;
    std::vector<int32_t> leaderboard;
};

TEST_F(LevelEndTest, TheWinFlowShowsTheAdsWhereTheConfigurationPlacesThem) {
    struct Case {
        InterstitialEndOfLevelPlacement placement;
        bool adsAvailable;
        bool adBreak;
        bool firstWithEcpm;
        std::vector<std::string> steps;
        // The ads come first, two seconds after the end, and the win window follows them at once.
        bool adsBeforeWin;
    };
    const Case cases[] = {
        {InterstitialEndOfLevelPlacement::BeforeWinWindow, true, true, false,
         {"no-ads offer (paused)", "no-ads time logged (paused)", "ad break (paused)", "interstitial (paused)",
          "win window (paused)", "return (paused)"},
         true},
        {InterstitialEndOfLevelPlacement::AfterWinWindow, true, true, false,
         {"win window (paused)", "no-ads offer (paused)", "no-ads time logged (paused)", "ad break (paused)",
          "interstitial (paused)", "return (paused)"},
         false},
        // The offer's first showing with an eCPM range comes after the ads; no ad break when it is off.
        {InterstitialEndOfLevelPlacement::AfterWinWindow, true, false, true,
         {"win window (paused)", "interstitial (paused)", "no-ads offer (paused)", "no-ads time logged (paused)",
          "return (paused)"},
         false},
        // No interstitial may be shown: no ad break, offer or interstitial in either placement.
        {InterstitialEndOfLevelPlacement::BeforeWinWindow, false, true, false, {"win window (paused)", "return (paused)"},
         false},
        {InterstitialEndOfLevelPlacement::AfterWinWindow, false, true, false, {"win window (paused)", "return (paused)"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.placement) * 100 + c.adsAvailable * 10 + c.firstWithEcpm);
        ads->Behavior->InterstitialInsteadOfRewardInfo->InterstitialEndOfLevelPlacement = c.placement;
        features->Features->AdBreak = c.adBreak;
        adsAvailable = c.adsAvailable;
        noAdsFirstWithEcpm = c.firstWithEcpm;
        Win();
        EXPECT_TRUE(RunFlows());
        EXPECT_EQ(journal.Steps(), c.steps);
        EXPECT_EQ(startLoads, 1);
        EXPECT_EQ(process->IsInterstitialBeforeWin(),
                  c.placement == InterstitialEndOfLevelPlacement::BeforeWinWindow);
        ASSERT_FALSE(journal.entries.empty());
        // Two seconds (120 frames) pass before the first step: the flow's wait before
        // the ads, or the win window's own delay.
        EXPECT_GE(journal.entries.front().frame, 120);
        if (c.adsBeforeWin) {
            ASSERT_NE(journal.Find("interstitial"), nullptr);
            EXPECT_LT(shownAt["win window"] - journal.Find("interstitial")->frame, 120);
        }
        EXPECT_EQ(interstitialsMarked, c.adsAvailable ? 1 : 0);
        EXPECT_EQ(sales, std::vector<Config::SaleShowTrigger>{Config::SaleShowTrigger::LevelWon});
        if (c.adBreak && c.adsAvailable) {
            // The configured three seconds (180 frames) of game time, less the window's appearing.
            ASSERT_TRUE(shownAt.contains("ad break") && hiddenAt.contains("ad break"));
            EXPECT_GE(hiddenAt["ad break"] - shownAt["ad break"], 150);
            EXPECT_LE(hiddenAt["ad break"] - shownAt["ad break"], 240);
        }

        NextCase();
    }
}

TEST_F(LevelEndTest, APurchaseFromTheNoAdsOfferShowsItsRewards) {
    ads->Behavior->InterstitialInsteadOfRewardInfo->InterstitialEndOfLevelPlacement =
        InterstitialEndOfLevelPlacement::AfterWinWindow;
    Win();
    Config::RewardItemInfoList bought{std::make_shared<Config::RewardItemInfo>("Soft", RewardType::Currency, 100)};
    Rewards().AddPendingRewards(bought, "purchase", RewardsTrack::AllPurchases);
    EXPECT_TRUE(RunFlows());
    EXPECT_EQ(journal.Steps(), (std::vector<std::string>{"win window (paused)", "no-ads offer (paused)",
                                                         "reward window (paused)", "no-ads time logged (paused)",
                                                         "interstitial (paused)", "return (paused)"}));
}

TEST_F(LevelEndTest, ALostLevelOffersTheKeptCoinsThenTheReplay) {
    struct Case {
        int32_t coins;
        float multiplier;
        std::vector<std::string> steps;
    };
    const std::string adBreak = "ad break (paused)";
    const std::string failed = "failed-level interstitial (paused)";
    const std::string replay = "replay window (paused)";
    const Case cases[] = {
        {57, 0.5f, {adBreak, failed, "loss earnings 29 x3 (paused)", replay}},
        {0, 0.5f, {adBreak, failed, replay}},
        {57, 0.0f, {adBreak, failed, replay}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " x " + std::to_string(c.multiplier));
        features->Features->AdBreak = true;
        gameplay->Balance->CoinsOnLose = c.multiplier;
        gameplay->Balance->MultAdOnLose = 3;
        Play(0);
        Collect(c.coins);
        process->StartCompleteLevel(true);
        EXPECT_TRUE(RunFlowsUntilShown("replay window"));
        EXPECT_EQ(journal.Steps(), c.steps);
        EXPECT_EQ(startLoads, 0);  // the replay window decides
        EXPECT_EQ(sales, std::vector<Config::SaleShowTrigger>{Config::SaleShowTrigger::LevelLost});

        NextCase();
    }
}

TEST_F(LevelEndTest, ThePlayerWhoLeftGetsOnlyTheLeftLevelInterstitial) {
    for (bool available : {true, false}) {
        SCOPED_TRACE(available);
        adsAvailable = available;
        gameplay->Balance->CoinsOnLose = 0.5f;
        Play(0);
        Collect(40);
        process->LeaveLevel(false);
        EXPECT_TRUE(RunFlows());
        const std::vector<std::string> steps =
            available ? std::vector<std::string>{"left-level interstitial (paused)", "return (paused)"}
                      : std::vector<std::string>{"return (paused)"};
        EXPECT_EQ(journal.Steps(), steps);
        EXPECT_EQ(process->LastFinishReason(), LevelFinishReason::PlayerLeft);
        EXPECT_TRUE(sales.empty());

        NextCase();
    }
}

TEST_F(LevelEndTest, AReplayWithARecommendedBoosterLosesWithoutAnEndFlow) {
    Play(0);
    process->StartCompleteLevelWithRecommendation(BoosterType::AdditionalTime);
    EXPECT_TRUE(RunFlowsUntil([this] { return !journal.entries.empty(); }));
    EXPECT_EQ(journal.Steps(), (std::vector<std::string>{
                                   "start level with " + std::to_string(static_cast<int>(BoosterType::AdditionalTime)) +
                                   " (paused)"}));
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].FinishReason, LevelFinishReason::LevelLost);
    EXPECT_EQ(Streak().GetStreakCounter(false), 0);  // the streak stays
    process->StartCompleteLevelWithRecommendation(BoosterType::AdditionalTime);
    process->StartCompleteLevel(true);
    EXPECT_EQ(finished.size(), 1u);
}

// Each last chance is shown, then taken away as a scene change takes the windows
// (the level runs on: a window the player closes ends it or uses its booster).
TEST_F(LevelEndTest, TheLastChanceWindowsFollowTheLimitAndTheHook) {
    Play(0);
    const auto takeTheChance = [this](const std::string& step) {
        const size_t before = journal.entries.size();
        ASSERT_TRUE(RunFlowsUntil([&] {
            return std::any_of(journal.entries.begin() + static_cast<std::ptrdiff_t>(before), journal.entries.end(),
                               [&](const Journal::Entry& entry) { return entry.step == step; });
        })) << step;
        ASSERT_NE(Active<Dozered::Kitchen::Windows::LoseLastChanceWindow>(), nullptr);
        manager->OnSceneUnloaded();
        ASSERT_TRUE(RunFlowsUntil([this] { return !manager->HasWindows(); }, 20));
        // A scene change clears the pauses too.
        State().Get<C::PauseController>()->Clear();
        journal.Mark("taken");
        EXPECT_TRUE(process->IsLevelActive());
    };
    EventManager::Fire(Dozered::Events::LevelAttemptTimeLeft{});
    takeTheChance("last chance by time");
    EventManager::Fire(Dozered::Events::LevelAttemptVisitorsLeft{});
    takeTheChance("last chance by visitor");
    process->SetLastChanceWindowAppearance(false);
    EventManager::Fire(Dozered::Events::LevelAttemptTimeLeft{});
    EXPECT_FALSE(manager->IsLoading(Dozered::Common::UI::WindowType{KitchenWindowsHelper::LoseLastChanceWindow}));
    Frame(30);
    EXPECT_FALSE(manager->HasWindows());
    process->SetLastChanceWindowAppearance(true);
    process->SetLastChanceWindowAppearance(true);
    EventManager::Fire(Dozered::Events::LevelAttemptTimeLeft{});
    takeTheChance("last chance by time");
    EXPECT_EQ(journal.Steps(),
              (std::vector<std::string>{"last chance by time (paused)", "taken", "last chance by visitor (paused)", "taken",
                                        "last chance by time (paused)", "taken"}));
}

TEST_F(LevelEndTest, LosingFocusDuringTheLevelOpensThePauseWindowOnce) {
    auto& context = QF::Utils::EngineContext::Instance();
    Play(0);
    context.OnFocus.Fire(true);
    EXPECT_FALSE(manager->IsLoading(Dozered::Common::UI::WindowType{KitchenWindowsHelper::PauseWindow}));
    context.OnFocus.Fire(false);
    ASSERT_TRUE(RunFlowsUntilShown("pause window"));
    context.OnFocus.Fire(false);  // the pause window is up now
    CloseTop();
    ASSERT_FALSE(manager->HasWindows());
    process->StartCompleteLevel(true);
    context.OnFocus.Fire(false);  // the level is over
    EXPECT_FALSE(manager->IsLoading(Dozered::Common::UI::WindowType{KitchenWindowsHelper::PauseWindow}));
    EXPECT_TRUE(RunFlowsUntilShown("replay window"));
    const auto steps = journal.Steps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "pause window (paused)"), 1);
}

TEST_F(LevelEndTest, AWonLevelQueuesItsRewardsWithTheFirstTryExtras) {
    struct Case {
        DifficultyGrade grade;
        int earlierLosses;
        bool tournamentCollects;
        std::vector<std::pair<RewardType, int32_t>> base;
        std::vector<std::pair<RewardType, int32_t>> firstTry;
        int32_t multiplier;
        int32_t leaderboardCoins;
    };
    const auto coins = RewardType::Currency;
    const auto cascade = RewardType::CascadeEvent;
    const auto tournament = RewardType::Tournament;
    const Case cases[] = {
        {DifficultyGrade::SuperHard, 0, true, {{coins, 40}, {cascade, 12}, {tournament, 5}},
         {{coins, 100}, {cascade, 24}, {tournament, 10}}, 3, 140},
        {DifficultyGrade::Hard, 0, true, {{coins, 40}, {cascade, 12}, {tournament, 5}},
         {{coins, 50}, {cascade, 12}, {tournament, 5}}, 2, 90},
        // A second attempt: no first-try extras.
        {DifficultyGrade::SuperHard, 1, true, {{coins, 40}, {cascade, 12}, {tournament, 5}}, {}, 1, 40},
        // A tournament whose time is over gives no tournament items.
        {DifficultyGrade::SuperHard, 0, false, {{coins, 40}, {cascade, 12}}, {{coins, 100}, {cascade, 24}}, 3, 140},
    };
    Config::DifficultyReward hard;
    hard.DifficultyGrade = DifficultyGrade::Hard;
    hard.Rewards = {std::make_shared<Config::RewardItemInfo>("Soft", RewardType::Currency, 50)};
    Config::DifficultyReward superHard;
    superHard.DifficultyGrade = DifficultyGrade::SuperHard;
    superHard.Rewards = {std::make_shared<Config::RewardItemInfo>("Soft", RewardType::Currency, 100)};
    rewardsConfig->DifficultyRewards = {hard, superHard};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.grade)) + "/" + std::to_string(c.earlierLosses) + "/" +
                     std::to_string(c.tournamentCollects));
        SetGrade(0, c.grade);
        SetTarget(0, LevelTarget::like, 0);
        Begin(0);
        RunCascadeEvent();
        RunTournament(!c.tournamentCollects);
        RecordOf<C::State::ProgressControllerState>(Progress())->LevelTryAttempts = c.earlierLosses;
        Collect(40);
        ServeWithHearts(12);
        ScoreCombo(5);
        process->StartCompleteLevel(false);

        const auto queued = Queued();
        std::vector<std::pair<std::string, std::vector<std::pair<RewardType, int32_t>>>> expected{
            {"level_complete_base_reward", c.base}};
        if (!c.firstTry.empty()) expected.emplace_back("level_complete_first_try_reward", c.firstTry);
        EXPECT_EQ(queued, expected);
        EXPECT_EQ(Items(process->Params().LevelProgressRewards), c.base);
        EXPECT_EQ(Items(process->Params().FirstTryRewards), c.firstTry);
        EXPECT_TRUE(process->Params().PrestigeRewards.empty());
        EXPECT_EQ(process->Params().DifficultyMultiplierForEventItems, c.multiplier);
        EXPECT_EQ(leaderboard, std::vector<int32_t>{c.leaderboardCoins});
        EXPECT_TRUE(RunFlows());
        ASSERT_TRUE(shownWin.has_value());
        EXPECT_EQ(Items(shownWin->TotalRewards()), Items(process->Params().TotalRewards()));

        NextCase();
    }
}

TEST_F(LevelEndTest, ALevelWithoutConfiguredRewardsStillQueuesTheCoinsCollected) {
    levels->KitchenLevelInfo->Levels[0]->RewardInfos = {
        std::make_shared<Config::RewardItemInfo>("Soft", RewardType::Currency, 25)};
    for (bool configured : {true, false}) {
        SCOPED_TRACE(configured);
        if (!configured) levels->KitchenLevelInfo->Levels[0]->RewardInfos.clear();
        SetTarget(0, LevelTarget::like, 0);
        Begin(0);
        Collect(33);
        process->StartCompleteLevel(false);
        const std::vector<std::pair<RewardType, int32_t>> base{{RewardType::Currency, configured ? 58 : 33}};
        EXPECT_EQ(Queued(), (decltype(Queued()){{"level_complete_base_reward", base}}));
        // The configured list itself is never changed.
        if (configured) {
            EXPECT_EQ(levels->KitchenLevelInfo->Levels[0]->RewardInfos[0]->Value, 25);
        }
        NextCase();
    }
}

TEST_F(LevelEndTest, APrestigeRoundAddsTrophiesAndItsShareOfTheEventItems) {
    struct Case {
        int32_t round;
        int32_t multiplier;
        std::vector<std::pair<RewardType, int32_t>> prestige;
        int32_t percent;
    };
    const Case cases[] = {
        {3, 1, {{RewardType::Currency, 3}, {RewardType::CascadeEvent, 4}}, 30},  // 12 x 30 / 100 = 3.6
        {12, 1, {{RewardType::Currency, 10}, {RewardType::CascadeEvent, 12}}, 100},
        {3, 2, {{RewardType::Currency, 3}, {RewardType::CascadeEvent, 7}}, 30},  // 24 x 30 / 100 = 7.2
    };
    Begin(0);
    RunCascadeEvent();
    ServeWithHearts(12);
    EXPECT_TRUE(process->GetPrestigeBonusRewards(1).empty());
    RecordOf<C::State::ProgressControllerState>(Progress())->Prestige.IsPrestigeRunning = true;
    for (const Case& c : cases) {
        Progress().Cheat_SetPrestigeRound(c.round);
        EXPECT_EQ(Items(process->GetPrestigeBonusRewards(c.multiplier)), c.prestige) << c.round;
        EXPECT_EQ(Progress().GetPrestigeBonusPercent(), c.percent);
        const auto trophy = process->CreatePrestigeReward();
        ASSERT_NE(trophy, nullptr);
        EXPECT_EQ(trophy->Name, "Prestige");
    }
    RecordOf<C::State::ProgressControllerState>(Progress())->Prestige.IsPrestigeRunning = false;
}

TEST_F(LevelEndTest, EventItemsNeedARunningEventAndACount) {
    Begin(0);
    EXPECT_EQ(process->CreateCascadeEventReward(5), nullptr);
    RunCascadeEvent();
    EXPECT_EQ(process->CreateCascadeEventReward(0), nullptr);
    ASSERT_NE(process->CreateCascadeEventReward(5), nullptr);
    EXPECT_EQ(process->CreateCascadeEventReward(5)->Type, RewardType::CascadeEvent);
    EXPECT_EQ(process->CreateTournamentReward(5), nullptr);
    RunTournament(false);
    ASSERT_NE(process->CreateTournamentReward(5), nullptr);
    EXPECT_EQ(process->CreateTournamentReward(5)->Value, 5);
}

TEST_F(LevelEndTest, MaxProgressReachesTheTargetAndRaisesTheEventScores) {
    SetTarget(4, LevelTarget::money, 300);
    Begin(4);  // 5 visitors
    ServeWithHearts(20);
    process->DebugMaxProgress(false);
    EXPECT_TRUE(process->IsCompleteLevelTarget());
    EXPECT_EQ(process->ServedVisitors()->TotalHearts, 20);
    process->DebugMaxProgress(true);
    EXPECT_EQ(process->SoftCurrency()->SoftCurrencyReward()->Value, 300);
    EXPECT_EQ(process->ServedVisitors()->TotalHearts, 20);  // at least 15
    EXPECT_EQ(process->ComboScore()->Score, 10);
}

}  // namespace
}  // namespace leveltest
