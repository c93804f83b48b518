/*
 * Exercises BaseStateController through small record types that count hook calls or fix a version.
 * A controller takes two record types, the first for Save and Load and the second for LocalSave
 * and LocalLoad; plain BaseState in a slot means it keeps no record there. The bool passed to
 * HasSerializableState and GetStateFormatVersion picks the local slot when true. Controllers need
 * an owning GameState, which the fixture recreates for each test, while the per-restaurant state
 * at the end is tested without one.
 */
#include <gtest/gtest.h>

#include "core/controller/RestaurantDependentState.h"
#include "core/controller/TimeController.h"
#include "core/state/BaseStateController.h"
#include "core/state/GameState.h"
#include "core/state/StateTypes.h"

namespace {

using Dozered::Core::Controller::State::BaseState;
using Dozered::Core::Controller::State::RestaurantDependentState;
using Dozered::Core::State::BaseStateController;
using Dozered::Core::State::GameState;
using Dozered::Core::State::StateTypes;

struct CoinsState : BaseState {
    static constexpr std::string_view FullName = "Test.CoinsState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
    // The counters live in the record itself, so a count also tells which record the hook ran on:
    // a fresh one starts again at 0.
    void PreSave() override { ++preSaves; }
    void PostLoad() override { ++postLoads; }
    int coins = 0;
    int preSaves = 0;
    int postLoads = 0;
};

struct OtherState : BaseState {
    static constexpr std::string_view FullName = "Test.OtherState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

struct VersionedState : BaseState {
    static constexpr std::string_view FullName = "Test.VersionedState";
    bool ShouldSerialize() const override { return true; }
    // The override ignores whatever SetCfgVer stored, which the format version test relies on.
    int32_t CfgVer() const override { return 3; }
    std::string_view TypeFullName() const override { return FullName; }
};

class CoinsController : public BaseStateController<CoinsState, BaseState> {
public:
    using BaseStateController::BaseStateController;
    CoinsState& State() { return *_state; }
};

class SettingsController : public BaseStateController<BaseState, VersionedState> {
public:
    using BaseStateController::BaseStateController;
};

class BaseStateControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears an instance that an earlier test may have left, so TryCreate starts from a new
        // one.
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
    }
    void TearDown() override { GameState::DestroyInstanceForTests(); }
    GameState& Owner() { return *GameState::Instance(); }
};

TEST_F(BaseStateControllerTest, LoadKeepsOnlyARecordOfItsType) {
    CoinsController controller(Owner());
    auto record = std::make_shared<CoinsState>();
    record->coins = 7;
    controller.Load(record);
    // The addresses match, so the controller adopts the loaded record itself and does not copy it.
    EXPECT_EQ(&controller.State(), record.get());

    controller.Load(nullptr);
    EXPECT_NE(&controller.State(), record.get());
    EXPECT_EQ(controller.State().coins, 0);

    controller.State().coins = 5;
    // A record of the wrong type is treated like null: the 5 coins are lost and a fresh record
    // with 0 takes their place.
    controller.Load(std::make_shared<OtherState>());
    EXPECT_EQ(controller.State().coins, 0);
}

TEST_F(BaseStateControllerTest, SaveHandsOutTheLiveRecordAfterPreSave) {
    CoinsController controller(Owner());
    auto saved = controller.Save();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(controller.State().preSaves, 1);
    // Changed after Save on purpose: the saved pointer shows 9 because it shares the live record.
    // Whoever holds it sees later changes too, so a snapshot has to be taken separately.
    controller.State().coins = 9;
    EXPECT_EQ(std::static_pointer_cast<CoinsState>(saved)->coins, 9);
    EXPECT_EQ(controller.LocalSave(), nullptr);
    EXPECT_TRUE(controller.HasSerializableState(false));
    EXPECT_FALSE(controller.HasSerializableState(true));
}

TEST_F(BaseStateControllerTest, PostLoadRunsTheRecordsHookAndResetGivesFreshRecords) {
    CoinsController controller(Owner());
    controller.PostLoad();
    EXPECT_EQ(controller.State().postLoads, 1);
    // Kept only to compare addresses; it must not be dereferenced after Reset, which replaces the
    // record.
    CoinsState* before = &controller.State();
    controller.Reset();
    EXPECT_NE(&controller.State(), before);
    EXPECT_EQ(controller.State().postLoads, 0);
}

TEST_F(BaseStateControllerTest, AConstantFormatVersionWinsOverTheStoredOne) {
    SettingsController controller(Owner());
    EXPECT_EQ(controller.GetStateFormatVersion(true), 3);
    EXPECT_EQ(controller.GetStateFormatVersion(false), 0);
    auto read = std::make_shared<VersionedState>();
    // The loaded record stores 1, yet the reported version stays 3 because the type's own override
    // answers.
    read->SetCfgVer(1);
    controller.LocalLoad(read);
    EXPECT_EQ(controller.GetStateFormatVersion(true), 3);
    EXPECT_EQ(controller.Save(), nullptr);
    EXPECT_FALSE(controller.HasSerializableState(false));
}

TEST_F(BaseStateControllerTest, PlainControllersKeepNothing) {
    BaseStateController<> plain(Owner());
    EXPECT_EQ(plain.Save(), nullptr);
    EXPECT_EQ(plain.LocalSave(), nullptr);
    EXPECT_FALSE(plain.HasSerializableState(false));
    EXPECT_EQ(plain.GetStateFormatVersion(false), 0);
}

TEST_F(BaseStateControllerTest, DebugNameIsTheShortClassName) {
    // The namespace is dropped from the name, here even an unnamed one.
    EXPECT_EQ(CoinsController(Owner()).DebugName(), "CoinsController");
    EXPECT_EQ(Owner().Require<::Dozered::Core::Controller::TimeController>().DebugName(), "TimeController");
}

TEST_F(BaseStateControllerTest, RecordTypesAreRegisteredByTheirFullNames) {
    CoinsController controller(Owner());
    EXPECT_TRUE(StateTypes::IsRegistered("Test.CoinsState"));
    EXPECT_TRUE(StateTypes::IsRegistered("Dozered.Core.Controller.State.TimeControllerState"));
    EXPECT_FALSE(StateTypes::IsRegistered("Test.Unknown"));
    // Create makes a record from its full name alone, and an unknown name gives null, so callers
    // have to check the result.
    auto made = StateTypes::Create("Test.CoinsState");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->TypeFullName(), "Test.CoinsState");
    EXPECT_EQ(StateTypes::Create("Test.Unknown"), nullptr);
}

// A plain struct is enough here; the record does not derive from BaseState.
struct RestaurantRecord {
    int stars = 0;
};
struct PerRestaurantState : RestaurantDependentState<RestaurantRecord> {};

TEST(RestaurantDependentState, GetOrCreateKeepsOneRecordPerName) {
    PerRestaurantState state;
    EXPECT_TRUE(state.ShouldSerialize());
    RestaurantRecord* first = state.GetOrCreateState("Diner");
    ASSERT_NE(first, nullptr);
    first->stars = 2;
    // The same address comes back for the same name, so the 2 stars set through first are kept.
    EXPECT_EQ(state.GetOrCreateState("Diner"), first);
    EXPECT_TRUE(state.HasState("Diner"));

    // An empty name gives null and adds no entry, which is why the count stays at 1.
    EXPECT_EQ(state.GetOrCreateState(""), nullptr);
    EXPECT_EQ(state.RestaurantStatesByName.size(), 1u);

    // Removing an empty or unknown name does nothing and leaves the Diner record alone.
    state.TryRemoveState("");
    state.TryRemoveState("Cafe");
    EXPECT_EQ(state.RestaurantStatesByName.size(), 1u);
    state.TryRemoveState("Diner");
    EXPECT_FALSE(state.HasState("Diner"));
}

}  // namespace
