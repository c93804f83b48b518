#include "tests/kitchen/level/LevelEndFixture.h"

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
#include "util/localization/behaviours/LocaleTextWithArguments.h"
#include "kitchen/windows/start/StartLevelWindow.h"
#include "kitchen/windows/win/WinWindow.h"
#include "progress/controller/ProgressState.h"
#include "tests/events/BotsSettingsForTests.h"
#include "tests/events/StagedEventFixture.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowEvents.h"
#include "ui/windows/WindowParts.h"
#include "util/wrappers/ButtonWrapper.h"

namespace leveltest {

using Dozered::Common::DifficultyGrade;
using Dozered::Core::Rewards::RewardsTrack;
using Dozered::Manager::LevelInterstitial;
using Dozered::Manager::LevelOutsideServices;

namespace {

// The tournament's leaderboard tables are indexed when its configuration is read.
struct ReadTournamentConfig : Config::TournamentConfig {
    // The configuration is built in code, so no parser calls this hook. It is to be called once
    // the event, reward and bot fields are filled.
    void Read() { OnAfterParsing(); }
};

// The name has to match the reward name given to an event's stage, as that is how a stage and its
// pack are joined: "cascade_stage" appears in both places in RunCascadeEvent.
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
    // In "Watch x3" the mark is found at 5, and skipping its two characters leaves "3". A caption
    // without the mark gives an empty string.
    const auto at = caption.rfind(" x");
    return at == std::string::npos ? std::string() : caption.substr(at + 2);
}

// How the journal names a shown window: by its type, with what it shows of
// the flow's request (the kept coins and the ad's multiplier, the reason of
// the last chance, the booster of a replay's recommendation).
std::string StepOf(BaseWindow& window) {
    // Windows whose type says enough are named first. The casts after them are for those whose
    // name also carries shown content, and any other window goes by its type name.
    const std::string type = window.WindowTypeName();
    if (type == KitchenWindowsHelper::WinWindow) return "win window";
    if (type == KitchenWindowsHelper::AdBreakWindow) return "ad break";
    if (type == KitchenWindowsHelper::NoAdsOfferWindow) return "no-ads offer";
    if (type == KitchenWindowsHelper::RewardWindow) return "reward window";
    if (type == KitchenWindowsHelper::PauseWindow) return "pause window";
    if (type == KitchenWindowsHelper::BoosterRecommendationWindow) return "booster recommendation";
    if (auto* earnings = dynamic_cast<Dozered::Kitchen::Windows::LossEarningsWindow*>(&window)) {
        std::string step = "loss earnings " + (earnings->CoinsText ? earnings->CoinsText->GetText() : std::string("?"));
        // The multiplier is added only while the ad button is on: kept coins of "35" with a "Watch
        // x3" button give "loss earnings 35 x3", and without the button "loss earnings 35".
        if (earnings->AdsButton && earnings->AdsButton->Object()->ActiveSelf() && earnings->AdsButtonText)
            if (auto* caption = earnings->AdsButtonText->Object()->GetComponent<engine::ui::Text>())
                step += " x" + Multiplier(caption->GetText());
        return step;
    }
    if (auto* lastChance = dynamic_cast<Dozered::Kitchen::Windows::LoseLastChanceWindow*>(&window)) {
        const std::string reason = lastChance->TargetReasonText ? lastChance->TargetReasonText->GetText() : std::string();
        using Dozered::Kitchen::Windows::LoseLastChanceWindow;
        // The shown reason is compared with the translated titles, so the names do not depend on
        // the language. A reason that matches neither is kept in brackets, which makes it visible
        // in a failed comparison.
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
        // Tried in this order until one tap succeeds, so a visible income button goes before the
        // decline buttons and one call makes one tap at most.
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

}  // namespace

void Journal::Mark(const std::string& step) {
    // The pause is read at the moment of the step. Without a game state, or without the controller
    // in it, the step counts as not paused.
    auto* pause = GameState::Instance() ? GameState::Instance()->Get<C::PauseController>() : nullptr;
    entries.push_back({step, frame, pause && pause->IsPaused()});
}

std::vector<std::string> Journal::Steps() const {
    std::vector<std::string> steps;
    // A step taken under pause gets a suffix here, for example "ad break (paused)". Find compares
    // the plain name, without it.
    for (const auto& e : entries) steps.push_back(e.step + (e.paused ? " (paused)" : ""));
    return steps;
}

// Gives the first entry of that name, or null. The pointer leads into the journal's vector, so it
// must not be kept across a further Mark or a NextCase.
const Journal::Entry* Journal::Find(const std::string& step) const {
    for (const auto& e : entries)
        if (e.step == step) return &e;
    return nullptr;
}

LevelEndTest::LevelEndTest()
    : onShow([this](const Dozered::Events::WindowShow& shown) {
          auto* window = shown.WindowController ? shown.WindowController->Window() : nullptr;
          if (!window) return;
          std::string step = StepOf(*window);
          if (step == "start level" && recommended) step += " with " + std::to_string(static_cast<int>(*recommended));
          // Remembered by controller, because the hide event has to find the name that the window
          // had when it was shown.
          steps[shown.WindowController] = step;
          // emplace keeps an existing entry, so a step that is shown twice keeps the frame of its
          // first showing. The hide frames work the same way.
          shownAt.emplace(step, journal.frame);
          journal.Mark(step);
      }),
      onHide([this](const Dozered::Events::WindowHide& hidden) {
          if (const auto found = steps.find(hidden.WindowController); found != steps.end())
              hiddenAt.emplace(found->second, journal.frame);
      }),
      eventArt(std::make_shared<stagedtest::FakeResources>()) {}

LevelEndTest::~LevelEndTest() = default;

void LevelEndTest::SetUp() {
    // The live events' art is loaded, the network is up and the clock is the test's, so that an
    // event the test configures starts at once and ends when the test moves the clock.
    eventArt->loaded = {"cascade_view", "combo_view"};
    // The factories hold their own shared reference to the art, and a test that changes eventArt
    // later changes what the events see.
    C::CascadeEventController::SetResourcesFactoryForTests([art = eventArt] { return art; });
    C::TournamentController::SetResourcesFactoryForTests([art = eventArt] { return art; });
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
    // The copy of the present set-up is captured before the new function is assigned, so the
    // wrapper calls the game's own. A capture by reference would make it call itself without end.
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
    // Reads the member on each call, so a test can switch ads on or off after SetUp and even in
    // the middle of a flow.
    services.CanShowAd = [this](LevelInterstitial) { return adsAvailable; };
    services.TryShowAd = [this](LevelInterstitial placement, std::function<void()> onComplete) {
        if (!adsAvailable) return false;
        journal.Mark(placement == LevelInterstitial::EndOfLevel  ? "interstitial"
                     : placement == LevelInterstitial::LevelLeft ? "left-level interstitial"
                                                                 : "failed-level interstitial");
        // The callback goes in as a parameter and not as a capture: parameters are kept in the
        // coroutine's own frame, while captures would die with this temporary lambda before the
        // two frames are over. The task is stored in adFlows so that it lives until it has
        // finished.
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
    // Replaces the load of the start scene. The count is what RunFlows waits for, and the journal
    // gets "return" as the step.
    C::LevelScenes::Current().GoToStart = [this] {
        ++startLoads;
        journal.Mark("return");
    };
}

void LevelEndTest::TearDown() {
    EventManager::Unsubscribe<Dozered::Events::WindowShow>(onShow);
    EventManager::Unsubscribe<Dozered::Events::WindowHide>(onHide);
    // Drops unfinished ads, with the callbacks they hold, before the base fixture takes down the
    // level those callbacks lead into.
    adFlows.clear();
    KitchenWindowsFixture::TearDown();
    C::CascadeEventController::SetResourcesFactoryForTests({});
    C::TournamentController::SetResourcesFactoryForTests({});
    Dozered::Common::InternetWatcher::SetReachabilitySource({});
    C::TimeController::SetDeviceClockForTests({});
}

void LevelEndTest::RunCascadeEvent() {
    auto config = port->Set(std::make_shared<Config::CascadeEvent::CascadeEventConfig>());
    config->CascadeEventEventRootInfo = std::make_shared<QF::CascadeEvent::Configs::CascadeEventRootInfo>();
    // Began an hour before T0 and lasts 365 days after it, so it is still running when a test
    // moves the clock past the tournament's end at 48 hours.
    config->CascadeEventEventRootInfo->EventInfos.push_back(stagedtest::Event(
        "cascade", "cascade_view", T0 - 1h, T0 + 24h * 365, {stagedtest::Stage(100, "cascade_stage")}));
    config->RewardInfos = {CoinsPack("cascade_stage", 50)};
    auto& cascade = State().Require<C::CascadeEventController>();
    cascade.TryRefreshConfig();
    // Updates the event at once, without a wait for the next interval, so it is active when the
    // function returns.
    cascade.ActiveEventManager()->IntervalUpdate();
    ASSERT_TRUE(cascade.IsEventActive());
}

void LevelEndTest::RunTournament(bool timeOver) {
    auto config = std::make_shared<ReadTournamentConfig>();
    config->CascadeEventEventRootInfo = std::make_shared<QF::CascadeEvent::Configs::CascadeEventRootInfo>();
    config->CascadeEventEventRootInfo->EventInfos.push_back(stagedtest::Event(
        "combo", "combo_view", T0 - 1h, T0 + 48h, {stagedtest::Stage(10, "entry"), stagedtest::Stage(20, "combo_stage")}));
    config->RewardInfos = {CoinsPack("combo_stage", 50)};
    config->BotsSettingsInfo = botstest::BotsSettings();
    config->Read();
    // Handed over as a pointer to the base type, so the port receives a TournamentConfig and not
    // the derived type used for reading.
    port->Set(std::shared_ptr<Config::TournamentConfig>(config));
    auto names = std::make_shared<Config::BotNamesConfig>();
    names->BotNames = std::make_shared<QF::TournamentBots::Configs::BotNamesInfo>();
    port->Set(names);
    auto& tournament = State().Require<C::TournamentController>();
    tournament.TryRefreshConfig();
    tournament.ActiveEventManager()->IntervalUpdate();
    ASSERT_TRUE(tournament.IsEventActive());
    if (!timeOver) return;
    // One hour past the end at T0 + 48h. The second update lets the event notice it: it stays
    // active, but its time is completed, which is the state in which nothing more is collected.
    SetNow(T0 + 49h);
    tournament.ActiveEventManager()->IntervalUpdate();
    ASSERT_TRUE(tournament.IsEventActive());
    ASSERT_TRUE(tournament.IsEventTimeCompleted());
}

void LevelEndTest::Play(int index) {
    Begin(index);
    Register(std::make_shared<Dozered::Manager::CurrencyManager>(helper));
}

// Makes room for another case within one test. Process and visitors are taken down first, then the
// ads, then the windows, and the game state and its files go last. Switches such as adsAvailable
// and the no-ads answers are not touched and keep the values the test gave them.
void LevelEndTest::NextCase() {
    if (process) process->DeInit();
    process.reset();
    if (visitors) visitors->DeInit();
    visitors.reset();
    adFlows.clear();
    // The windows still up go as they would with the scene, and a new scene's opener comes.
    helper->DeInit();
    manager->OnSceneUnloaded();
    // The new opener is made once the old windows have gone and the queue is empty, so none of
    // them can be recorded in the next case's journal.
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

// The condition is tested before each frame, so one that already holds costs no frame. The limit
// is real time and not a number of frames, and running out of it gives false.
bool LevelEndTest::RunFlowsUntil(const std::function<bool()>& done, double maxSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Counted up before the frame runs, so whatever is shown during it is marked with that
        // frame's number.
        ++journal.frame;
        Frame();
        auto* top = manager->CurrentWindow();
        if (top && top->IsVisible() && top->Window()) LeaveAsThePlayer(*top->Window());
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// The name must be the whole step with its additions: waiting for "start level" does not end at
// "start level with 2".
bool LevelEndTest::RunFlowsUntilShown(const std::string& step) {
    return RunFlowsUntil([this, step] { return journal.Find(step) != nullptr; });
}

// A target of 0 is reached from the start, so the level can be completed without serving a guest.
// The call starts the end flow; the caller still has to run it.
void LevelEndTest::Win(int index) {
    SetTarget(index, LevelTarget::like, 0);
    Play(index);
    process->StartCompleteLevel(false);
}

void LevelEndTest::SetGrade(int index, DifficultyGrade grade) {
    levels->KitchenLevelInfo->Levels[static_cast<size_t>(index)]->DifficultyGrade = grade;
}

// Lists the waiting rewards of the general track in their order, as plain pairs of type and value
// that can be compared directly. Each keeps its source, and nothing is taken from the queue.
std::vector<std::pair<std::string, std::vector<std::pair<RewardType, int32_t>>>> LevelEndTest::Queued() {
    std::vector<std::pair<std::string, std::vector<std::pair<RewardType, int32_t>>>> queued;
    for (const auto& pending : Rewards().GetRewardsTrack(RewardsTrack::General)) {
        std::vector<std::pair<RewardType, int32_t>> items;
        for (const auto& item : pending.RewardItemInfos) items.emplace_back(item->Type, item->Value);
        queued.emplace_back(pending.Source, items);
    }
    return queued;
}

std::vector<std::pair<RewardType, int32_t>> LevelEndTest::Items(const Config::RewardItemInfoList& list) {
    std::vector<std::pair<RewardType, int32_t>> items;
    for (const auto& item : list) items.emplace_back(item->Type, item->Value);
    return items;
}

// Ends at the first return to the start scene. The count is cleared by NextCase, so a second call
// in the same case returns true at once.
bool LevelEndTest::RunFlows() { return RunFlowsUntil([this] { return startLoads > 0; }); }

// Fired straight as a combo step, past the combo manager. The fields not named here keep their
// defaults, so this one brings coins and ScoreCombo below brings score.
void LevelEndTest::Collect(int32_t coins) { EventManager::Fire(Dozered::Events::ComboStepChanged{.Step = 1, .Money = coins}); }

void LevelEndTest::ServeWithHearts(int32_t hearts) { EventManager::Fire(Dozered::Events::VisitorItemCompleted{true, hearts}); }

void LevelEndTest::ScoreCombo(int32_t score) { EventManager::Fire(Dozered::Events::ComboStepChanged{.Step = 2, .Score = score}); }

C::RewardsController& LevelEndTest::Rewards() { return *State().Get<C::RewardsController>(); }

}  // namespace leveltest
