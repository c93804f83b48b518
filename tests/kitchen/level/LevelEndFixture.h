#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/codecs/RewardItemType.h"
#include "config/codecs/SaleShowTrigger.h"
#include "config/model/RewardItemInfo.h"
#include "engine/async/Task.h"
#include "kitchen/level/flows/WinWindowShowParams.h"
#include "tests/kitchen/windows/KitchenWindowsFixture.h"
#include "ui/windows/WindowEvents.h"
#include "config/codecs/DifficultyGrade.h"

// What the fixture only names: the tests include what they use.
namespace Dozered::Core::Config {
class AdsConfig;
class FeaturesConfig;
class RewardsConfig;
}  // namespace Dozered::Core::Config

namespace Dozered::Core::Controller {
class RewardsController;
}  // namespace Dozered::Core::Controller

namespace stagedtest {
class FakeResources;
}  // namespace stagedtest

namespace leveltest {

using Dozered::Common::UI::BaseWindow;
using Dozered::Kitchen::Windows::KitchenWindowsHelper;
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

    void Mark(const std::string& step);
    std::vector<std::string> Steps() const;
    const Entry* Find(const std::string& step) const;
};

// A running level with the kitchen's windows whose end flows the tests follow:
// the flows' ads, offers and sales answered by the test, each shown window
// named in the journal and left as the player leaves it. The bodies are in
// LevelEndFixture.cpp, compiled apart from the tests.
class LevelEndTest : public kitchenwindowstest::KitchenWindowsFixture {
protected:
    LevelEndTest();
    ~LevelEndTest() override;
    void SetUp() override;
    void TearDown() override;
    // Starts a cascade event that runs for a year.
    void RunCascadeEvent();
    // Starts a combo tournament of two days; once its time is over it waits to be completed.
    void RunTournament(bool timeOver);
    // The level with the managers its windows use (the coins of the last chance's booster).
    void Play(int index = 0);
    // Forgets the level, its flows, its windows and the saved documents, for the next case of a table.
    void NextCase();

    // Steps the engine, the player leaving each window the flows wait for once
    // it is shown, until `done` holds. The windows load on a worker thread: the
    // bound is in real time.
    bool RunFlowsUntil(const std::function<bool()>& done, double maxSeconds = 60);
    // Until the level has returned to the start screen.
    bool RunFlows();
    // Until a window of the step is shown.
    bool RunFlowsUntilShown(const std::string& step);
    void Win(int index = 0);
    void Collect(int32_t coins);
    void ServeWithHearts(int32_t hearts);
    void ScoreCombo(int32_t score);
    void SetGrade(int index, Dozered::Common::DifficultyGrade grade);
    C::RewardsController& Rewards();
    // The general track's queued rewards as (source, [(type, value)...]).
    std::vector<std::pair<std::string, std::vector<std::pair<RewardType, int32_t>>>> Queued();
    static std::vector<std::pair<RewardType, int32_t>> Items(const Config::RewardItemInfoList& list);

    Journal journal;
    // The frames at which each step's window was shown and hidden, by step.
    std::map<std::string, int> shownAt;
    std::map<std::string, int> hiddenAt;
    std::map<const void*, std::string> steps;
    std::optional<WinWindowShowParams> shownWin;
    std::optional<BoosterType> recommended;
    QF::Events::Action<Dozered::Events::WindowShow> onShow;
    QF::Events::Action<Dozered::Events::WindowHide> onHide;
    std::shared_ptr<Config::AdsConfig> ads;
    std::shared_ptr<Config::FeaturesConfig> features;
    std::shared_ptr<Config::RewardsConfig> rewardsConfig;
    std::vector<engine::Task<>> adFlows;
    bool adsAvailable = true;
    bool noAdsDue = true;
    bool noAdsFirstWithEcpm = false;
    std::shared_ptr<stagedtest::FakeResources> eventArt;
    int interstitialsMarked = 0;
    std::vector<Config::SaleShowTrigger> sales;
    std::vector<int32_t> leaderboard;
};

}  // namespace leveltest
