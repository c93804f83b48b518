/*
 * Drives the example scene's component the way a user would: it is placed in the engine's world,
 * its buttons are pressed through a recording GUI, and its labels and log lines are read back.
 * Make sets up the component and routes both of its log callbacks into one list that Has searches.
 * The second test reaches into the running system's parts and alters the state of one creative, to
 * see how the debug information words each stage of a download.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/adsystem/AdSystemExampleSceneHandler.h"
#include "engine/core/Engine.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/RecordingGuiBackend.h"
#include "engine/net/HttpRequest.h"
#include "foundation/util/CompositeFormat.h"
#include "tests/support/EngineFixture.h"

namespace ads_test {
namespace {

using Dozered::Ads::AdSystemExampleSceneHandler;
using Quillfern::AdCommon::LogType;
namespace AdSys = Quillfern::AdSystem;

class AdSystemExampleSceneTest : public testkit::EngineFixture {
protected:
    // Dereferences the recorder without a check, so these tests need the GUI system to run on the
    // recording backend.
    static engine::gui::RecordingGuiBackend& Gui() { return *engine::gui::GuiSystem::Current().Recording(); }

    AdSystemExampleSceneHandler& Make(bool customState = false) {
        auto& object = engine::Engine::Current().GetWorld().CreateObject("AdSystemExample");
        auto& handler = object.AddComponent<AdSystemExampleSceneHandler>();
        handler.PersistentDataFolder = DataDir();
        handler.UseCustomStateMethods = customState;
        handler.EngineLog = [this](LogType type, std::string_view text) { lines.emplace_back(type, std::string(text)); };
        // Formatted messages are composed here into final text, so a test can search for them in
        // the same way as plain ones.
        handler.EngineLogFormat = [this](LogType type, std::string_view format, const Quillfern::AdCommon::FormatArgs& args) {
            lines.emplace_back(type, QF::Utils::FormatComposite(format, args));
        };
        // The folder, the custom state switch and the log callbacks are in place before these
        // steps. The tests use System() and Labels() straight afterwards, so the component must
        // have started by then.
        Step(2);
        return handler;
    }
    // Matches a part of the text, but the type has to be equal, so an expected error that was
    // logged as a warning is not found.
    bool Has(LogType type, const std::string& part) const {
        for (const auto& [t, text] : lines)
            if (t == type && text.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::pair<LogType, std::string>> lines;
};

TEST_F(AdSystemExampleSceneTest, TheLabelsShowTheBuiltInConfigurationAndTheButtonsTryEachShow) {
    auto& handler = Make();
    EXPECT_TRUE(Has(LogType::Error, "AdSystemExampleSceneHandler: invalid setup - you should not use "
                                    "_testCreativesUsageInEditor in builds"));
    ASSERT_TRUE(handler.System());
    // Built whole: the in-house ad network is there beside the ad system.
    EXPECT_NE(handler.System()->AdNetwork(), nullptr);
    // The version is read from the system instead of being written out here, so a new built-in
    // configuration does not break the test as long as its version starts with "builtin-".
    const std::string builtInVersion = handler.System()->CollectDebugInfo().FallbackConfigVersion;
    ASSERT_EQ(builtInVersion.rfind("builtin-", 0), 0u) << builtInVersion;
    EXPECT_EQ(handler.Labels(), (std::array<std::string, 6>{"Config type = 'local'", "Config version = '" + builtInVersion + "'",
                                                             "ShouldShowNextInterstitial = False",
                                                             "ShouldShowNextRewardedVideo = False",
                                                             "TotalAdInterstitialWatchedCount = 0",
                                                             "TotalAdRewardedWatchedCount = 0"}));
    EXPECT_NE(Gui().Find("Config type = 'local'"), nullptr);
    // Before any remote configuration: local, the current version the built-in one.
    const auto info = handler.System()->CollectDebugInfo();
    EXPECT_EQ(info.ConfigType, "local");
    EXPECT_EQ(info.ConfigVersion, info.FallbackConfigVersion);

    Gui().PressButton("Show interstitial");
    // A press takes effect while the GUI is being drawn, so frames must pass before the next
    // button and before the log is read.
    Step(2);
    Gui().PressButton("Show rewarded video");
    Step(2);
    // Zero means that both presses met a button with that label. Without this check, a renamed
    // button would show up only as missing log lines.
    EXPECT_EQ(Gui().UnmatchedActions(), 0);
    EXPECT_TRUE(Has(LogType::Log, "AdSystemExampleSceneHandler: Method call 'AdSystem.TryShowInterstitial' finished with result: False"));
    EXPECT_TRUE(Has(LogType::Log, "AdSystemExampleSceneHandler: Method call 'AdSystem.TryShowRewardedVideo' finished with result: False"));

    // A watch counted elsewhere shows in the labels on the next frame.
    handler.System()->TrackThirdPartyInterstitialWatched("level_end");
    Step(1);
    EXPECT_EQ(handler.Labels()[4], "TotalAdInterstitialWatchedCount = 1");
}

TEST_F(AdSystemExampleSceneTest, AWaitingCreativeShowsItsErrorUntilANewAttemptRuns) {
    auto& handler = Make(true);
    auto& parts = *handler.Parts();
    // A copy: the creative is added to it and the whole is then applied, rather than changing the
    // live configuration in place.
    AdSys::Config::AdConfig config = parts.runtimeStateHolder->Config;
    AdSys::Config::InterstitialConfig creative;
    creative.Id = "promo";
    creative.Image = "promo.png";
    config.Interstitials.push_back(creative);
    parts.ApplyConfig(config, false);
    auto state = std::make_shared<AdSys::State::RemoteResourceState>("promo.png", AdSys::State::FileKind::Image);
    state->LatestError = "HTTP 503";
    // Stored under the same name as the creative's Image, which ties the two together. The test
    // keeps its own pointer to the state, so the edits further down show in the next query without
    // storing it again.
    parts.runtimeStateHolder->State.RemoteResourceState["promo.png"] = state;
    // The promo beside the built-in configuration's own creatives.
    auto resource = [&] {
        // The debug information is collected afresh on each call, so every call of the lambda sees
        // the state as it stands at that moment.
        const auto info = handler.System()->CollectDebugInfo();
        const auto promo = std::find_if(info.AdUnits.begin(), info.AdUnits.end(), [](const auto& unit) { return unit.Id == "promo"; });
        EXPECT_NE(promo, info.AdUnits.end());
        // A missing unit or an empty resource list gives a blank state, so the test fails on a
        // comparison rather than by reading past the end.
        return promo == info.AdUnits.end() || promo->Resources.empty() ? Dozered::Ads::DebugContainer::AdUnitResourceState{} : promo->Resources[0];
    };
    EXPECT_EQ(resource().RequestState, "HTTP 503");
    EXPECT_EQ(resource().IsDownloaded, false);
    // A new attempt clears the error and runs.
    state->LatestError.clear();
    // The request is created but not sent here. That it exists is enough for the state to read "In
    // progress".
    state->Request = engine::HttpRequest::Create(engine::HttpMethod::Get, "http://127.0.0.1:1/promo.png");
    EXPECT_EQ(resource().RequestState, "In progress");
    state->Request.reset();
    // With the error cleared and the request gone, the timer is what remains to report, and 2.5f
    // is printed as "2.5".
    state->DownloadTimer = 2.5f;
    EXPECT_EQ(resource().RequestState, "Download timer: 2.5");
}

}  // namespace
}  // namespace ads_test
