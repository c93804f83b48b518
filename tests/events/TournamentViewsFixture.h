#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/model/LiveEventConfigs.h"
#include "events/controller/TournamentController.h"
#include "events/ui/TournamentViews.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/events/StagedEventFixture.h"
#include "tests/ui/MetaSceneFixture.h"

namespace tournamenttest {

struct ReadTournamentConfig : Dozered::Core::Config::TournamentConfig {
    void Read() { OnAfterParsing(); }
};

// The tournament in a whole game state with the built-in windows: a combo
// event of three stages running for two days from T0, ten prize places.
class TournamentViewsTest : public economytest::EconomyFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    Dozered::Core::Controller::TournamentController& Tournament() {
        return State().Require<Dozered::Core::Controller::TournamentController>();
    }
    void Items(int32_t amount);
    void Tick();
    // Two days later: the engine's next tick ends the event by time.
    void EndByTime();
    Dozered::Events::UI::TournamentWindow* OpenWindow();
    bool Achieved(const std::string& id);
    std::vector<std::string> GeneralSources();

    economytest::DateTime now = T0;
    bool online = true;
    std::shared_ptr<stagedtest::FakeResources> resources;
    metatest::TestWindows windows;
};

}  // namespace tournamenttest
