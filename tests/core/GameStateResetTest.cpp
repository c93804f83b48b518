/*
 * Checks what the different resets of the game state delete and what they keep. SetUp creates a
 * state on a running engine, then plants save files, a preference, a device storage key and a
 * counting configuration port; each test runs one reset and looks at what is left. ResetProfile
 * removes documents only, ResetGame(false) also starts a new player, and ResetGame(true) clears
 * preferences, device storage and configurations as well.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "config/access/VevovivOrididOdariv.h"
#include "core/state/GameState.h"
#include "foundation/files/InMemoryStorage.h"
#include "foundation/util/ProjectContextResolver.h"
#include "foundation/util/TypeProvider.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IdleConfigsPort.h"

namespace {

using Dozered::Core::State::GameState;
using QF::Context::IProjectContext;
using QF::Context::ProjectContextResolver;
using QF::Utils::Reflection::TypeProvider;

using Dozered::Core::Configs::VevovivOrididOdariv;

// Counts what a reset asks of the configuration loader.
class CountingConfigsPort final : public testkit::TypedConfigsPort {
public:
    // The port is moved into the configuration object, so it counts into the fixture's integer,
    // which the test can still read.
    explicit CountingConfigsPort(int& cleared) : _cleared(cleared) {}
    void ClearEmbeddedConfigs() override { ++_cleared; }
    void ClearSavedConfigs() override { ++_cleared; }

private:
    int& _cleared;
};

// Storage is static because the framework gets it through the type and not through an object. It
// outlasts a single test, so SetUp puts in a fresh one.
class TestContext : public IProjectContext {
public:
    static std::shared_ptr<QF::Storage::IDeviceStorage> DeviceStorage() { return Storage; }
    static inline std::shared_ptr<QF::Storage::IDeviceStorage> Storage;
};

class GameStateResetTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TestContext::Storage = std::make_shared<QF::Storage::InMemoryStorage>();
        TypeProvider::Reset();
        TypeProvider::Register(QF::Context::ProjectContextType<TestContext>("Test.TestContext", "Tests"));
        // Drops a context resolved earlier, so that the one registered above is used.
        ProjectContextResolver::Reset();
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
        // Written after the state is created, so it does not load them. The list covers both
        // documents with their companions, and other.json, which a reset must leave alone.
        for (const char* name : {"save.json", "save.json.bac", "save.json.tmp", "save.json.bac.bac", "localSave.json",
                                 "localSave.json.bac", "other.json"}) {
            std::ofstream(DataDir() / name) << "{}";
        }
        configs = std::make_unique<VevovivOrididOdariv>(std::make_unique<CountingConfigsPort>(configsCleared));
        VevovivOrididOdariv::SetCurrent(configs.get());
        GetEngine().Prefs().SetString("pref", "kept");
        TestContext::Storage->SetString("key", "kept");
    }
    void TearDown() override {
        GameState::DestroyInstanceForTests();
        // The current pointer does not own its target; it must be cleared before the fixture's
        // configs member is destroyed.
        VevovivOrididOdariv::SetCurrent(nullptr);
        TypeProvider::Reset();
        ProjectContextResolver::Reset();
        EngineFixture::TearDown();
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
            const std::string name = entry.path().filename().string();
            // Searches the whole name and not just the extension, so "save.json.bac" and
            // "save.json.tmp" are listed too.
            if (name.find(".json") != std::string::npos) names.push_back(name);
        }
        // Directory order is unspecified; sorting makes the comparison with a fixed list possible.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Declared before configs, so it is destroyed after the port that refers to it.
    int configsCleared = 0;
    std::unique_ptr<VevovivOrididOdariv> configs;
};

TEST_F(GameStateResetTest, ResetProfileDeletesTheDocumentsAndKeepsTheRunningState) {
    const uint64_t generation = GameState::Instance()->Generation();
    GameState::Instance()->ResetProfile();
    EXPECT_EQ(Files(), std::vector<std::string>{"other.json"});
    // An unchanged generation shows that the same state goes on running; ResetGame raises it.
    EXPECT_EQ(GameState::Instance()->Generation(), generation);
}

TEST_F(GameStateResetTest, AnIncompleteResetKeepsPreferencesAndDeviceStorage) {
    const uint64_t generation = GameState::Instance()->Generation();
    GameState::Instance()->ResetGame(false);
    // The old documents and all their companions are gone; the new player's
    // first save wrote fresh documents, with nothing to back up.
    EXPECT_EQ(Files(), (std::vector<std::string>{"localSave.json", "other.json", "prefs.json", "save.json"}));
    EXPECT_GT(GameState::Instance()->Generation(), generation);
    EXPECT_TRUE(GameState::Instance()->IsFirstSession());
    EXPECT_EQ(GetEngine().Prefs().GetString("pref", ""), "kept");
    EXPECT_EQ(TestContext::Storage->GetString("key"), "kept");
    EXPECT_EQ(configsCleared, 0);
}

TEST_F(GameStateResetTest, ACompleteResetClearsPreferencesAndDeviceStorage) {
    GameState::Instance()->ResetGame(true);
    EXPECT_EQ(GetEngine().Prefs().GetString("pref", ""), "");
    EXPECT_EQ(TestContext::Storage->GetString("key"), "");
    EXPECT_EQ(configsCleared, 2);  // the embedded and the saved configurations
    EXPECT_TRUE(GameState::Instance()->IsFirstSession());
}

}  // namespace
