/*
 * Runs the in-house ad system, as its factory builds it, inside the real ad window of a running
 * engine. SetUp builds the window manager, then the ad system on top of it, and notes what exists
 * before Init for a test to check. The tests start shows, press the window's own buttons and run
 * frames until the close callbacks arrive, while a simulated opener records the links.
 */
#include <gtest/gtest.h>

#include "adnetwork/AdNetworkSettings.h"
#include "ads/adsystem/AdSystemFactory.h"
#include "ads/window/AdWindow.h"
#include "ads/window/AdWindowControls.h"
#include "ads/window/AdWindowLayout.h"
#include "ads/window/AdWindowManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/device/UrlOpenerPlatform.h"
#include "tests/support/EngineFixture.h"

namespace adstest {
namespace {

using namespace Quillfern::AdCommon;

// The in-house ad system as the program builds it, over the built-in
// configuration and the creatives the build draws, in the real ad window.
class AdSystemInWindowTest : public testkit::EngineFixture {
protected:
    void Configure(engine::EngineSettings& settings) const override { settings.streamingAssetsDir = HM_STREAMING_DIR; }
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(1280, 720);
        // Registered under the default path because the window settings below are left at their
        // defaults.
        AdWindowTemplates::Register(AdWindowSettings::Defaults::AdWindowTemplatePath, &AdWindowLayout::Build);
        // The click test needs the simulated opener after this: it casts the instance by
        // reference, and a different type would throw std::bad_cast.
        platform::device::UrlOpenerPlatform::SetInstance(nullptr);
        const auto common = std::make_shared<const AdCommonSettings>(
            BackgroundMuteCallback{}, [](LogType, std::string_view) {},
            [](LogType, std::string_view, const FormatArgs&) {}, [](std::exception_ptr) {});
        const auto windowSettings = std::make_shared<const AdWindowSettings>();
        windowManager = AdWindowManagerFactory::Create(common, windowSettings);
        auto settings = std::make_shared<const Quillfern::AdSystem::AdSystemSettings>(
            Quillfern::AdSystem::AppsFlyerLogEventCallback{}, [] { return false; }, [] { return 0.0f; },
            Quillfern::AdSystem::AmplitudeLogEventCallback{}, Quillfern::AdSystem::SetUserPropertyCallback{}, true, true,
            false, false);
        // A platform without an app configuration: the network never serves, the own creatives do.
        system = Dozered::Ads::AdSystemFactory::Create(
            common, settings, std::make_shared<const Quillfern::VelloranAdNetwork::AdNetworkSettings>("UWP"),
            windowSettings, windowManager);
        // Built, not started: no runner object and no configuration yet.
        helperBeforeInit = engine::Engine::Current().GetWorld().Find(HelperName) != nullptr;
        creativesBeforeInit = system->CollectDebugInfo().AdUnits.size();
        system->Init();
        system->AddInterstitialAdClosedHandler([this] { ++interstitialsClosed; });
        system->AddRewardedVideoClosedHandler([this](bool rewarded) { rewards.push_back(rewarded); });
    }
    // Goes against the order of SetUp: the ad system ends before the window manager it uses, and
    // the engine last, because the helper object lives in its world. One test has already called
    // Destroy by then, so a second call has to be harmless.
    void TearDown() override {
        system->Destroy();
        system.reset();
        windowManager.reset();
        AdWindowTemplates::Unregister(AdWindowSettings::Defaults::AdWindowTemplatePath);
        platform::device::UrlOpenerPlatform::SetInstance(nullptr);
        EngineFixture::TearDown();
    }
    // Call it only while the manager holds a window, that is, once a show has begun.
    AdWindow& Window() { return *windowManager->HeldWindow(); }
    // The close button is not there from the start, so frames run until it appears and it is then
    // clicked as a player would. If it does not come within the limit, the assertion leaves this
    // method without a click.
    void CloseWhenAllowed() {
        ASSERT_TRUE(RunUntilWithin([&] { return Window().Controls()->IsCloseButtonShown(); }, 15));
        Window().Controls()->TemplateParts()._closeAdButton->Click();
    }

    static constexpr const char* HelperName = "[AdSystemHelper]";
    std::shared_ptr<AdWindowManager> windowManager;
    std::shared_ptr<Dozered::Ads::IAdSystem> system;
    // Starts with the value the test rejects, so the check cannot pass unless SetUp really looked
    // for the object.
    bool helperBeforeInit = true;
    size_t creativesBeforeInit = 0;
    int interstitialsClosed = 0;
    std::vector<bool> rewards;
};

TEST_F(AdSystemInWindowTest, TheFactoryStartsNothingUntilInitThenTheBuiltInConfigurationIsInUse) {
    EXPECT_FALSE(helperBeforeInit);
    EXPECT_EQ(creativesBeforeInit, 0u);
    const engine::GameObject* helper = engine::Engine::Current().GetWorld().Find(HelperName);
    ASSERT_NE(helper, nullptr);
    const auto info = system->CollectDebugInfo();
    EXPECT_EQ(info.ConfigType, "local");
    EXPECT_FALSE(info.AdUnits.empty());
    system->Destroy();
    Step();  // the world removes destroyed objects at the end of the frame
    EXPECT_EQ(engine::Engine::Current().GetWorld().Find(HelperName), nullptr);
}

TEST_F(AdSystemInWindowTest, TheBuiltInCreativesShowInTheAdWindowAndEachShowClosesOnce) {
    ASSERT_TRUE(system->IsInterstitialReady());
    ASSERT_TRUE(system->TryShowInterstitial("level_end", true, false, nullptr));
    ASSERT_TRUE(Window().IsShown());
    // The drawn picture of the built-in interstitial.
    const auto* picture = Window().StaticImage();
    ASSERT_NE(picture->GetSprite(), nullptr);
    EXPECT_EQ(picture->GetSprite()->Width(), 1280);
    EXPECT_EQ(picture->GetSprite()->Height(), 720);
    // Opening the store link does not end the show; the close button is still needed afterwards.
    Window().Controls()->TemplateParts()._consumeAdButton->Click();
    const auto& opened =
        dynamic_cast<platform::device::SimulatedUrlOpener&>(platform::device::UrlOpenerPlatform::Instance()).Opened();
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.dozered.harbourgrill"});
    CloseWhenAllowed();
    EXPECT_EQ(interstitialsClosed, 1);
    // The manager keeps the window after the close, only hidden, so it can still be asked here.
    EXPECT_FALSE(Window().IsShown());
    EXPECT_EQ(system->TotalAdInterstitialWatchedCount(), 1);

    // The rewarded creative plays the drawn clip to its end and rewards.
    ASSERT_TRUE(system->TryShowRewardedVideo("double_reward", true, false, {}, nullptr));
    ASSERT_TRUE(Window().IsShown());
    CloseWhenAllowed();
    EXPECT_EQ(rewards, std::vector<bool>{true});
    // A rewarded close has a callback of its own and must leave the interstitial count at 1.
    EXPECT_EQ(interstitialsClosed, 1);
    EXPECT_EQ(system->TotalAdRewardedWatchedCount(), 1);
}

}  // namespace
}  // namespace adstest
