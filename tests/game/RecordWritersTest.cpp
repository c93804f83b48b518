/*
 * Checks that a document holding one record gives the same bytes through StateData::CreateJson as
 * through the serializer's tree of that document. The functions at the top build records full of
 * awkward content, such as empty and escaped names, repeated keys, negative numbers and entries
 * without members, and the single test runs them and newly made records through both ways. It
 * first asserts that RecordText knows a writer for the record's type, since otherwise the two
 * texts could agree without a writer having taken part.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/state/RecordText.h"
#include "core/state/StateData.h"
#include "core/utils/JsonUtils.h"
#include "progress/controller/ProgressState.h"
#include "tests/core/SaveTestSupport.h"
#include "tutorial/controller/TutorialsController.h"
#include "upgrades/controller/UpgradesController.h"

// The game's records that write their own text write, filled as a long game
// fills them, byte for byte the text of their trees.
namespace {
using namespace savetest;
using Dozered::Core::Controller::State::BaseState;
using Dozered::Core::Controller::State::EpisodeState;
using Dozered::Core::Controller::State::ProgressControllerState;
using Dozered::Core::Controller::State::TutorialsControllerState;
using Dozered::Core::Controller::State::UpgradesControllerState;
using Dozered::Core::State::RecordText;
using Dozered::Core::State::StateData;
using QF::Utils::Serializers::JsonSerializer;

// Names with characters the text escapes, and an empty one.
const std::vector<std::string> Names = {"Pancakes", "Sushi <bar> & \"co\"", "caf\xC3\xA9\n\t", "", "Bellissimo"};

// The values follow the index, so that swapped episodes or members show in the text: LevelIndex
// runs 0, 7, 14, 21, 28 and IsCompleted alternates, beginning with true.
std::shared_ptr<BaseState> FilledProgress(bool manyUnfinished) {
    auto record = std::make_shared<ProgressControllerState>();
    for (size_t i = 0; i < Names.size(); ++i) {
        EpisodeState episode;
        episode.LevelIndex = static_cast<int32_t>(i * 7);
        episode.IsCompleted = i % 2 == 0;
        episode.IsStarted = true;
        episode.OpenOrder = static_cast<int32_t>(i);
        episode.TotalLevelCount = 60;
        // The second episode counts -1 where the others count 0, 14, 21 and 28, so a minus sign is
        // written inside an episode as well.
        episode.CompletedLevelsCount = i == 1 ? -1 : static_cast<int32_t>(i * 7);
        record->Episodes.Set(Names[i], episode);
        // Three episodes against five restaurant names: the two prestige collections differ in
        // length.
        if (i < 3) record->Prestige.Episodes.Set(Names[i], episode);
        record->Prestige.Restaurants.push_back(Names[i]);
    }
    record->Prestige.CurrentEpisode = Names[1];
    record->Prestige.PrestigeRound = 2;
    record->CurrentEpisode = Names[2];
    record->LevelTryAttempts = 4;
    record->LastLevelTryAttempts = -3;
    record->LinearContentLockEndTime = "2026-05-01T10:00:00Z";
    record->CanSkipNextLock = true;
    // A level met again keeps its first place and takes its last count, as in the tree.
    const int levels = manyUnfinished ? 200 : 6;
    // The modulus is two less than the count, so the last two entries repeat the first two names.
    // With 6 levels, 4 and 5 give "Sushi/0" and "Sushi/1" again, with the counts 4 and 5 after 0
    // and 1; with 200, levels 198 and 199 do the same.
    for (int level = 0; level < levels; ++level)
        record->UnfinishedLevels.emplace_back("Sushi/" + std::to_string(level % (levels - 2)), level);
    return record;
}

// Everything but UnlockingEpisodeName stays as the new record has it.
std::shared_ptr<BaseState> EmptyTextsProgress() {
    auto record = std::make_shared<ProgressControllerState>();
    record->UnlockingEpisodeName = "Pizzeria";
    return record;
}

std::shared_ptr<BaseState> FilledUpgrades() {
    auto record = std::make_shared<UpgradesControllerState>();
    for (size_t r = 0; r < Names.size(); ++r)
        for (int u = 0; u < 12; ++u) {
            // The number at the end keeps a restaurant's twelve upgrades apart although only five
            // base names go round: r = 1 and u = 4 give "Pancakes_4", and u = 9 gives
            // "Pancakes_9".
            const std::string upgrade = Names[(r + u) % Names.size()] + "_" + std::to_string(u);
            record->LinearUpgrades.RestaurantStatesByName[Names[r]].UpgradeLevels[upgrade] = u % 4;
            // Upgrades 0, 3, 6 and 9 get a level but no state, so the two maps of a restaurant
            // don't share all their keys.
            if (u % 3 != 0)
                record->LinearUpgrades.RestaurantStatesByName[Names[r]].UpgradeStates[upgrade] = {u % 2 == 0, u};
            if (r < 2) record->PrestigeUpgrades.RestaurantStatesByName[Names[r]].UpgradeLevels[upgrade] = 1;
        }
    // A restaurant with an empty record.
    record->PrestigeUpgrades.RestaurantStatesByName["Empty"];
    record->NeedToRefreshUpgradesAfterMigration = true;
    return record;
}

std::shared_ptr<BaseState> FilledTutorials() {
    auto record = std::make_shared<TutorialsControllerState>();
    record->Enabled = false;
    for (size_t r = 0; r < Names.size(); ++r) {
        auto& restaurant = record->RestaurantStatesByName[Names[r]];
        for (size_t t = 0; t < Names.size(); ++t) {
            restaurant.ShownTutorials.push_back(Names[t] + "_tutorial");
            // The level is r + t, at most 8 with five names, so the 99 added after the loop
            // differs from the level stored here for the first name.
            restaurant.TutorialsShownLevel.emplace_back(Names[t] + "_tutorial", static_cast<int32_t>(r + t));
        }
        // The same tutorial shown again at a later level.
        restaurant.TutorialsShownLevel.emplace_back(Names[0] + "_tutorial", 99);
    }
    // operator[] alone creates the entry, which leaves a restaurant whose lists are empty.
    record->RestaurantStatesByName["NoneShown"];
    return record;
}

class RecordWritersTest : public SaveFixture {};

TEST_F(RecordWritersTest, EachWriterWritesItsRecordsTreeText) {
    // The game's own controllers register the writers.
    GameState::SetExtraControllersForTests(nullptr);
    Start();
    struct Case {
        const char* name;
        // A type_info can't be copied, so the case holds a reference; what typeid refers to lives
        // until the program ends.
        const std::type_info& type;
        std::function<std::shared_ptr<BaseState>()> make;
    };
    const Case cases[] = {
        {"progress", typeid(ProgressControllerState), [] { return FilledProgress(false); }},
        {"progress, many unfinished levels", typeid(ProgressControllerState), [] { return FilledProgress(true); }},
        {"progress, empty texts", typeid(ProgressControllerState), EmptyTextsProgress},
        {"progress, new", typeid(ProgressControllerState), [] { return std::make_shared<ProgressControllerState>(); }},
        {"upgrades", typeid(UpgradesControllerState), FilledUpgrades},
        {"upgrades, new", typeid(UpgradesControllerState), [] { return std::make_shared<UpgradesControllerState>(); }},
        {"tutorials", typeid(TutorialsControllerState), FilledTutorials},
        {"tutorials, new", typeid(TutorialsControllerState),
         [] { return std::make_shared<TutorialsControllerState>(); }},
    };
    const JsonSerializer& serializer = Dozered::Utils::JsonUtils::Serializer().Serializer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(RecordText::Find(c.type), nullptr);
        const std::shared_ptr<BaseState> record = c.make();
        // The record goes in under a name that is no controller's, as Find is asked by type alone.
        StateData document;
        document.ClientVersion = 104002007;
        document.ControllerStates.Add("record", record);
        const std::string text = document.CreateJson();
        EXPECT_EQ(text, serializer.Write(serializer.ToTree(document)));
        // Keeps two nearly empty texts from passing as equal; even the document of a new record
        // has to be longer than 100 bytes.
        EXPECT_GT(text.size(), 100u);
    }
}

}  // namespace
