/*
 * Runs a starter and its components through real engine steps and checks the order of their calls,
 * how failures are handled, the device set-up and who owns which manager. Probe components write
 * each call to one shared list, which the tests compare whole. A test first places its probes in
 * the world, then adds the starter; stepping the engine leads to the starter's Init, which calls
 * the probes. The list, the bring-up services and the game state are global, so the fixture clears
 * them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/starter/CommonStarter.h"
#include "game/starter/DeviceSettings.h"
#include "game/starter/SceneInfo.h"
#include "core/state/GameState.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Core::Starter::BaseGameComponent;
using Dozered::Core::Starter::CommonStarter;
using Dozered::Core::Starter::DeviceSettings;
using Dozered::Core::Starter::StarterBringUp;
using Dozered::Core::State::GameState;

// One list for the whole process, because the probes have no link to the test that reads it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class ProbeStarter : public CommonStarter<ProbeStarter> {
protected:
    // The first pass ends before the second begins, so by the time a component gets PostInit, Init
    // has been tried on all the enabled ones.
    void Init() override {
        InitComponents();
        PostInitComponents();
    }
};

class ProbeComponent : public BaseGameComponent<ProbeStarter> {
public:
    ProbeComponent(std::string name, int order, bool throws = false)
        : _name(std::move(name)), _order(order), _throws(throws) {}
    int RunOrder() const override { return _order; }
    void Init(ProbeStarter&) override {
        // Recorded before the throw, so a failing component still shows that it was reached.
        Calls().push_back("init " + _name);
        if (_throws) throw std::runtime_error("component " + _name + " broke");
    }
    void PostInit(ProbeStarter&) override { Calls().push_back("post " + _name); }

private:
    std::string _name;
    int _order;
    bool _throws;
};

// Two separate types are needed because the resolver is asked about managers by typeid.
class OwnManager : public Dozered::Core::Manager::BaseManager<OwnManager> {};
class OtherManager : public Dozered::Core::Manager::BaseManager<OtherManager> {};

class CommonStarterTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Calls().clear();
        StarterBringUp::ResetForTests();
        GameState::DestroyInstanceForTests();
    }
    void TearDown() override {
        // The game state goes while the engine that the base fixture tears down still exists.
        GameState::DestroyInstanceForTests();
        StarterBringUp::ResetForTests();
        EngineFixture::TearDown();
    }

    // The object is returned so that a test can still change the component, for example disable
    // it, before the starter runs.
    engine::GameObject& AddComponent(std::string name, int order, bool throws = false) {
        auto& object = GetWorld().CreateObject(name);
        object.AddComponent<ProbeComponent>(name, order, throws);
        return object;
    }
    void StartStarter() {
        GetWorld().CreateObject("starter").AddComponent<ProbeStarter>();
        Step(2);
    }
};

// Orders 5, -1, 0 and 0 come out as -1, 0, 0, 5, and the two equal ones keep the order in which
// they were added. The disabled probe has the lowest order, -5, so it would head the list if it
// ran.
TEST_F(CommonStarterTest, ComponentsRunInRunOrderAndDisabledOnesAreSkipped) {
    AddComponent("five", 5);
    AddComponent("minus-one", -1);
    AddComponent("also-zero-a", 0);
    auto& disabled = AddComponent("disabled", -5);
    AddComponent("also-zero-b", 0);
    disabled.GetComponent<ProbeComponent>()->SetEnabled(false);
    StartStarter();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"init minus-one", "init also-zero-a", "init also-zero-b", "init five",
                                                 "post minus-one", "post also-zero-a", "post also-zero-b",
                                                 "post five"}));
}

// A throw in Init stops neither the later components nor the failing component's own PostInit. The
// capture has to exist before the start to catch the lines.
TEST_F(CommonStarterTest, ThrowingComponentIsLoggedWithTheCommonTagAndTheRestGoOn) {
    AddComponent("first", 1, true);
    AddComponent("second", 2);
    testlog::LogCapture log;
    StartStarter();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"init first", "init second", "post first", "post second"}));
    EXPECT_TRUE(log.Contains("[Exception] [1] ")) << log.Text();
    EXPECT_TRUE(log.Contains("component first broke"));
}

// The halves show the rule: 30.5 goes down to 30 and 31.5 up to 32, where rounding halves up would
// give 31 and 32. An old device at 120 Hz gets 30. Infinity and NaN must give the lowest int, a
// fixed result where a plain cast would be undefined.
TEST_F(CommonStarterTest, TargetFrameRateRoundsTheRefreshRateHalfToEven) {
    struct Case {
        float hz;
        bool old;
        int expected;
    };
    const std::vector<Case> cases = {{59.94f, false, 60}, {30.5f, false, 30}, {31.5f, false, 32},
                                     {120.0f, false, 120}, {120.0f, true, 30},
                                     {std::numeric_limits<float>::infinity(), false, std::numeric_limits<int>::min()},
                                     {std::nanf(""), false, std::numeric_limits<int>::min()}};
    for (const auto& c : cases) {
        EXPECT_EQ(StarterBringUp::TargetFrameRate(c.old, c.hz), c.expected) << c.hz << (c.old ? " old" : "");
    }
}

TEST_F(CommonStarterTest, StartingSetsUpTheDeviceFromTheDisplayRatio) {
    // Set before the start, which derives the rate from them: 60000 / 1001 is about 59.94 and
    // rounds to 60.
    DeviceSettings::Current().refreshRateNumerator = 60000;
    DeviceSettings::Current().refreshRateDenominator = 1001;  // 59.94 Hz
    StartStarter();
    const auto& device = DeviceSettings::Current();
    EXPECT_EQ(device.targetFrameRate, 60);
    EXPECT_EQ(device.vSyncCount, 1);
    EXPECT_TRUE(device.neverSleep);
    EXPECT_TRUE(device.multiTouchEnabled);
}

TEST_F(CommonStarterTest, SecondSceneReinitialisesNothing) {
    StartStarter();
    GameState* first = GameState::Instance();
    ASSERT_NE(first, nullptr);
    // A second starter in the same world must find the existing game state and keep it, hence the
    // same pointer.
    StartStarter();
    EXPECT_EQ(GameState::Instance(), first);
}

TEST_F(CommonStarterTest, DestroyingTheStarterRemovesOnlyItsManagers) {
    auto& object = GetWorld().CreateObject("starter");
    auto& starter = object.AddComponent<ProbeStarter>();
    Step(1);
    int destroyed = 0;
    starter.CallbackHandler().AddDestroyCallback([&] { ++destroyed; });
    auto& resolver = *GameState::Instance()->ManagerResolver();
    // Its address alone matters, as an owner key different from the starter's.
    const int commonSceneStarter = 0;
    // Taken while the starter is alive; afterwards it serves purely as a key, since the object is
    // gone by the time of the checks.
    const void* owner = starter.ManagerOwner();
    resolver.AddManager(std::make_shared<OwnManager>(), owner);
    resolver.AddManager(std::make_shared<OtherManager>(), &commonSceneStarter);
    GetWorld().Destroy(object);
    Step(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(resolver.IsManagerOwnedBy(typeid(OwnManager), owner));
    EXPECT_TRUE(resolver.IsManagerOwnedBy(typeid(OtherManager), &commonSceneStarter));
}

TEST_F(CommonStarterTest, UnsupportedEntityTypeIsLoggedUnderTheBackEndTag) {
    testlog::LogCapture log;
    EXPECT_EQ(StarterBringUp::NextEntityVersion("Side"), -1);
    // Comparing the whole text also proves that nothing else was logged.
    EXPECT_EQ(log.Text(), "[Error] [11] nextEntityVersionGetter: unsupported entity type: Side\n");
    // The "Main" version comes from this replaceable function, so its 7 must come back unchanged.
    StarterBringUp::Services().nextMainEntityVersion = [] { return 7; };
    EXPECT_EQ(StarterBringUp::NextEntityVersion("Main"), 7);
}

// "Kitchen_Bistro" splits at the underscore and gives "Bistro"; a name without a second part gives
// an empty string, not an error.
TEST(SceneInfoTest, KitchenNameIsTheSecondPartOfTheSceneName) {
    EXPECT_EQ(Dozered::Core::Starter::KitchenSceneInfo("Kitchen_Bistro").RestaurantName(), "Bistro");
    EXPECT_EQ(Dozered::Core::Starter::KitchenSceneInfo("Kitchen").KitchenName(), "");
}

}  // namespace
