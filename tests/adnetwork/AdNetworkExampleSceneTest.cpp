/*
 * Drives the ad network's example scene through a recording GUI. Make creates the scene's handler
 * and points its configuration, log, mixer and network factory at the fixture's fields; Press then
 * clicks a button and steps the engine, and the tests compare what those fields collected. The
 * factory hook keeps both the arguments it was given and the FakeNetwork it returns, so a test can
 * call the scene's own callbacks and change the network's answers after the build. Make has to run
 * before a button can be pressed, and `network` is null until one builds.
 */
#include <gtest/gtest.h>

#include "adnetwork/example/AdNetworkExampleSceneHandler.h"
#include "engine/core/Engine.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/RecordingGuiBackend.h"
#include "tests/adnetwork/AdNetworkTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace adnetwork_test {
namespace {

using Quillfern::AdCommon::CloseReason;
using Quillfern::VelloranAdNetwork::AdData;
using Quillfern::VelloranAdNetwork::AdFinishCallback;
using Quillfern::VelloranAdNetwork::Example::AdNetworkExampleSceneHandler;
using Quillfern::VelloranAdNetwork::Example::ExampleNetworkArguments;

// A network whose shows end as the test says and which keeps what it was told.
class FakeNetwork final : public Quillfern::VelloranAdNetwork::IAdNetwork {
public:
    bool IsReadyToUse() const override { return ready; }
    std::string ServiceKey() const override { return "epom"; }
    void ShowInterstitialAd(const std::string& placement, AdFinishCallback done) override {
        calls.push_back("interstitial " + placement);
        // The callback runs before the show returns, so the scene's closing log line can be
        // checked right after the press.
        done(outcome, AdData{});
    }
    void ShowRewardedAd(const std::string& placement, AdFinishCallback done) override {
        calls.push_back("rewarded " + placement);
        done(outcome, AdData{});
    }
    bool IsServiceAvailable(bool) override { return false; }
    bool IsInterstitialAdAvailable() override { return false; }
    bool IsRewardedAdAvailable() override { return false; }
    // The price is cut to a whole number, so 0.99 would be recorded as "purchase 0".
    void RegisterIAP(double price) override { calls.push_back("purchase " + std::to_string(static_cast<int>(price))); }
    void RegisterDLC(const std::string& id) override { calls.push_back("content " + id); }
    void OverrideLanguage(engine::SystemLanguage) override {}

    bool ready = true;
    // Read at the moment of a show, so a test can change it between two presses.
    CloseReason outcome = CloseReason::Completed;
    std::vector<std::string> calls;
};

class AdNetworkExampleSceneTest : public testkit::EngineFixture {
protected:
    static engine::gui::RecordingGuiBackend& Gui() { return *engine::gui::GuiSystem::Current().Recording(); }
    void Press(const std::string& text) {
        Gui().PressButton(text);
        // The press is checked after two frames, so a label that matches no button fails here with
        // its text instead of passing unnoticed.
        Step(2);
        EXPECT_EQ(Gui().UnmatchedActions(), 0) << text;
    }

    AdNetworkExampleSceneHandler& Make(std::optional<std::string> config,
                                       Quillfern::AdCommon::LogType minimum = LogType::Log) {
        auto& object = engine::Engine::Current().GetWorld().CreateObject("AdNetworkExample");
        auto& handler = object.AddComponent<AdNetworkExampleSceneHandler>();
        // The hooks are set before the first Step below, so the frames that follow already work
        // with the fixture's fields.
        handler.ConfigSource = [config] { return config; };
        handler.MinimumLogLevel = minimum;
        handler.EngineLog = [this](LogType type, std::string_view text) { log.lines.push_back({type, std::string(text)}); };
        // Formatted lines are stored as finished text, which lets a test search for the whole
        // sentence with its values filled in.
        handler.EngineLogFormat = [this](LogType type, std::string_view format, const Quillfern::AdCommon::FormatArgs& args) {
            log.lines.push_back({type, QF::Utils::FormatComposite(format, args)});
        };
        handler.Mixer = [this](const std::string& parameter, float decibels) { mixer.emplace_back(parameter, decibels); };
        // `built` grows with each build, while `network` is replaced and points at the latest
        // fake.
        handler.Factory = [this](ExampleNetworkArguments arguments) {
            built.push_back(arguments);
            network = std::make_shared<FakeNetwork>();
            return network;
        };
        Step(2);
        return handler;
    }

    RecordedLog log;
    std::vector<std::pair<std::string, float>> mixer;
    std::vector<ExampleNetworkArguments> built;
    std::shared_ptr<FakeNetwork> network;
};

TEST_F(AdNetworkExampleSceneTest, APlatformButtonBuildsTheNetworkForItsKeyWithTheScenesCallbacks) {
    // The keys are not in alphabetical order, so the expected list shows that buttons follow the
    // document; the empty "IOS" entry still gets one.
    auto& handler = Make(std::string(R"({"Apps": {"QA": {"Name": "a"}, "Amazon": {"Name": "b"}, "IOS": {}}})"));
    EXPECT_EQ(handler.PlatformButtons(), (std::vector<std::string>{"No platform key", "QA", "Amazon", "IOS"}));
    EXPECT_NE(Gui().Find("Amazon"), nullptr);
    EXPECT_EQ(Gui().Find("Show interstitial"), nullptr);

    Press("Amazon");
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].platformKey, "Amazon");
    EXPECT_TRUE(built[0].alwaysResolveIp);
    EXPECT_TRUE(built[0].sendAmplitudeEvents);
    EXPECT_TRUE(built[0].isTestMode());
    EXPECT_FALSE(built[0].isDebugMode());
    // The stored callback goes through the scene to the mixer hook: muting sets -80 decibels and
    // unmuting sets 0.
    built[0].mute(true);
    built[0].mute(false);
    EXPECT_EQ(mixer, (std::vector<std::pair<std::string, float>>{{"Volume", -80.0f}, {"Volume", 0.0f}}));
    EXPECT_TRUE(handler.IsInitialized());
    EXPECT_EQ(Gui().Find("Amazon"), nullptr);  // the first panel is hidden
    EXPECT_EQ(handler.StatusLabels(),
              (std::array<std::string, 3>{"IsReadyToUse = True", "TestMode = True", "DebugMode = False"}));
    EXPECT_NE(Gui().Find("IsReadyToUse = True"), nullptr);
    EXPECT_EQ(Gui().Find("Open cache"), nullptr);  // only inside the editor

    Press("Switch test mode");
    Press("Switch debug mode");
    // The arguments hold callables and not values, so the same built[0] reports the switched modes
    // without a second build.
    EXPECT_FALSE(built[0].isTestMode());
    EXPECT_TRUE(built[0].isDebugMode());
    EXPECT_NE(Gui().Find("DebugMode = True"), nullptr);

    Press("Show rewarded video");
    network->outcome = CloseReason::Cancelled;
    Press("Show rewarded video");
    Press("Show interstitial");
    Press("Register purchase");
    Press("Register content");
    EXPECT_EQ(network->calls, (std::vector<std::string>{"rewarded example_rewarded_video", "rewarded example_rewarded_video",
                                                        "interstitial example_interstitial", "purchase 0",
                                                        "content example_content"}));
    EXPECT_TRUE(log.Has("AdNetwork.ShowRewardedAd() finished with close reason 'Completed' (with reward? True)"));
    EXPECT_TRUE(log.Has("AdNetwork.ShowRewardedAd() finished with close reason 'Cancelled' (with reward? False)"));
    // The outcome was left at Cancelled after the second rewarded show, so the interstitial ends
    // the same way.
    EXPECT_TRUE(log.Has("AdNetwork.ShowInterstitialAd() finished with close reason 'Cancelled'"));
}

TEST_F(AdNetworkExampleSceneTest, TheButtonWithoutAKeyAndASecondBuildEachMakeANetwork) {
    auto& handler = Make(std::string(R"({"Apps": {"QA": {}}})"));
    Press("No platform key");
    ASSERT_EQ(built.size(), 1u);
    // The button's text is not passed on as a key: the factory receives an empty optional.
    EXPECT_FALSE(built[0].platformKey);
    network->ready = false;
    Step(2);
    EXPECT_NE(Gui().Find("IsReadyToUse = False"), nullptr);
    // Called directly, because the panel with the platform buttons is hidden once a network
    // exists.
    handler.BuildNetwork(std::string("QA"));
    EXPECT_EQ(built.size(), 2u);
    EXPECT_EQ(built[1].platformKey, "QA");
}

TEST_F(AdNetworkExampleSceneTest, AMissingConfigurationLeavesOnlyTheButtonWithoutAKeyAndLogsAtTheChosenLevel) {
    auto& handler = Make(std::nullopt, LogType::Warning);
    EXPECT_EQ(handler.PlatformButtons(), (std::vector<std::string>{"No platform key"}));
    EXPECT_TRUE(log.Has(LogType::Error, "You need to add config at 'Resources/VelloranAdNetwork/adNetworkRuntimeConfig.json'"));
    Press("No platform key");
    // The fake finishes inside the press, so the line missing below was held back by its level and
    // not by a show still running.
    Press("Show interstitial");
    EXPECT_FALSE(log.Has("finished with close reason"));  // a Log line, below the minimum level
    // Text that does not parse, and an "Apps" that is an array, both give an empty list instead of
    // an exception.
    EXPECT_EQ(AdNetworkExampleSceneHandler::PlatformKeys("not json"), std::vector<std::string>{});
    EXPECT_EQ(AdNetworkExampleSceneHandler::PlatformKeys(R"({"Apps": []})"), std::vector<std::string>{});
}

}  // namespace
}  // namespace adnetwork_test
