/*
 * Runs a game state against a test-owned configuration source, so a test can act on the game and
 * then read back what the analytics sent. SetUp installs the configuration facade, the version
 * service and emptied analytics clients as process-wide state, and TearDown takes them away again.
 * SetUp does not start the game: a test first puts its configurations into the port and then calls
 * StartGame. After that the helpers reach controllers through the game instance and return sent
 * events and properties as plain copies to compare.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analytics/client/AppsflyerWrapper.h"
#include "analytics/client/GameAnalytics.h"
#include "analytics/controller/AnalyticsController.h"
#include "analytics/game/AnalyticsSubControllers.h"
#include "analytics/game/ProgressAnalyticsSubController.h"
#include "analytics/platform/FirebaseAnalyticsWrapper.h"
#include "config/access/VevovivOrididOdariv.h"
#include "core/controller/VersionController.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"
#include "progress/controller/ProgressController.h"
#include "progress/controller/ProgressState.h"
#include "tests/support/AnalyticsRecords.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IdleConfigsPort.h"

namespace analyticsgame {

using Dozered::Core::State::GameState;
using QF::Events::EventManager;

// Serves the configurations a test sets, by type.
class ConfigsPort final : public testkit::IdleConfigsPort {
public:
    // Keyed by the type's short name, so setting a second configuration of the same type replaces
    // the first.
    std::map<std::string, std::shared_ptr<QF::Configs::IConfig>> configs;

    // Returns the same pointer it stores, so a test can register an empty configuration and fill
    // it in afterwards; the port serves those later edits too.
    template <class T>
    std::shared_ptr<T> Set(std::shared_ptr<T> config) {
        configs[QF::Core::ConfigSerializer::TypeRef::Of<T>().ShortName()] = config;
        return config;
    }
    // The string argument is ignored: the type alone selects the configuration, and a type that
    // was never set yields null.
    std::shared_ptr<QF::Configs::IConfig> GetLatest(const QF::Core::ConfigSerializer::TypeRef& type,
                                                    const std::string&) override {
        const auto found = configs.find(type.ShortName());
        return found == configs.end() ? nullptr : found->second;
    }
};

// The whole game state on a stepped engine with no configurations; what the
// analytics sub-controllers send is read from the analytics client's files
// and user properties, and from the attribution and Firebase wrappers.
class AnalyticsWorld : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto owned = std::make_unique<ConfigsPort>();
        // The raw pointer must be taken before the move, because ownership then passes to the
        // facade. Tests may use it only while the facade lives.
        port = owned.get();
        facade = std::make_unique<Dozered::Core::Configs::VevovivOrididOdariv>(std::move(owned));
        // The lambda reads the field at each call, so a version set in the middle of a test is
        // seen by the next query. It captures the fixture, which is why TearDown replaces the
        // services before the fixture goes away.
        Dozered::Core::Controller::VersionController::SetServices(
            {[this] { return configVersion; }, {}, {}});
        Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(facade.get());
        Dozered::Analytics::GameAnalytics::Instance().Reset();
        // Events held for an attribution SDK that never started would pile up from test to test.
        Dozered::Analytics::AppsflyerWrapper::ResetForTests();
        Dozered::Analytics::FirebaseAnalyticsWrapper::Instance().LoggedEvents().Clear();
        // A state left by an earlier test must go, or this test would run on its progress.
        GameState::DestroyInstanceForTests();
    }
    void TearDown() override {
        // The game goes first, while the facade and the services it was started with are still in
        // place.
        GameState::DestroyInstanceForTests();
        EventManager::Instance().ClearEventHandlers();
        Dozered::Analytics::GameAnalytics::Instance().Reset();
        Dozered::Analytics::AppsflyerWrapper::ResetForTests();
        // The current pointer is cleared before the facade is destroyed, so it never points at a
        // dead object.
        Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(nullptr);
        facade.reset();
        Dozered::Core::Controller::VersionController::SetServices({});
        EngineFixture::TearDown();
    }

    GameState& StartGame() {
        GameState::TryCreateWithDocumentPath(DataDir().string());
        return Game();
    }
    // Saving must come before the instance is destroyed, since the new one starts from the same
    // data directory. The save is checked with EXPECT because gtest's ASSERT macros cannot be used
    // in a function that returns a value.
    GameState& RestartGame() {
        EXPECT_TRUE(Game().Save(true));
        GameState::DestroyInstanceForTests();
        return StartGame();
    }
    static GameState& Game() { return *GameState::Instance(); }

    // The shared pointer from Save() is a temporary, so the returned reference relies on the
    // controller holding on to that object.
    Dozered::Core::Controller::State::ProgressControllerState& Progress() {
        return *std::dynamic_pointer_cast<Dozered::Core::Controller::State::ProgressControllerState>(
            Game().Require<::Dozered::Core::Controller::ProgressController>().Save());
    }
    // Adds the missing difference to the first episode instead of overwriting its count: with 3
    // levels finished and a count of 10, that episode gains 7. A lower count subtracts in the same
    // way.
    void SetFinishedLevels(int32_t count) {
        auto& record = Progress();
        // The next line dereferences begin(), so at least one episode has to exist.
        if (record.Episodes.empty()) record.Episodes.Set("TestRestaurant", Dozered::Core::Controller::State::EpisodeState{});
        record.Episodes.begin()->second.CompletedLevelsCount += count - record.FinishedLinearLevelsCount();
    }
    template <class T>
    static T& Sub() {
        auto* found = Game().Require<::Dozered::Core::Controller::AnalyticsController>().GetController<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }

    // Matches keep the order in which the client stored them; a name that was never sent gives an
    // empty vector.
    static std::vector<QF::Analytics::AnalyticsEventState> Stored(const std::string& name) {
        std::vector<QF::Analytics::AnalyticsEventState> found;
        for (auto& e : testkit::StoredAnalyticsEvents())
            if (e.EventName == name) found.push_back(std::move(e));
        return found;
    }
    static size_t Count(const std::string& name) { return Stored(name).size(); }
    // The marker lets a test tell a property that was never set from one set to an empty string.
    static std::string Property(const std::string& name) {
        return testkit::AnalyticsUserProperty(name).value_or("<none>");
    }
    static std::vector<std::string> Attribution() {
        const auto& names = Dozered::Analytics::AppsflyerWrapper::Instance().LoggedEvents().Names();
        return {names.begin(), names.end()};
    }
    static std::vector<std::string> Firebase() {
        const auto& names = Dozered::Analytics::FirebaseAnalyticsWrapper::Instance().LoggedEvents().Names();
        return {names.begin(), names.end()};
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    void SetConfigVersion(const std::string& version) {
        auto config = std::make_shared<Dozered::Core::Controller::VersionController::VersionConfig>();
        config->Version = version;
        configVersion = config;
    }

    ConfigsPort* port = nullptr;
    std::unique_ptr<Dozered::Core::Configs::VevovivOrididOdariv> facade;
    // Null until SetConfigVersion is called, and the version service hands out that null as it is.
    std::shared_ptr<const Dozered::Core::Controller::VersionController::VersionConfig> configVersion;
};

}  // namespace analyticsgame
