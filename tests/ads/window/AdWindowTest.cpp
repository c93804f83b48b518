/*
 * Plays ads through the ad window and checks what is on screen and what the owner is told. Each
 * test shows a unit on the window of the manager, drives it with frame steps, clicks, focus
 * changes or key presses, and then reads the window's parts, the recorded handler and the log. The
 * handler's answers, such as its close timer, have to be set before Show. Times are counted in
 * frames, at 60 to the second. Video tests wait for the prepared callback before they look at
 * anything that depends on the video's length.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>

#include "ads/window/AdLoader.h"
#include "ads/window/AdVideoPlayer.h"
#include "ads/window/AdWindowControls.h"
#include "ads/window/AdWindowPopup.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ads/window/AdWindowFixture.h"
#include "tests/support/TempDir.h"

namespace adwindow_test {
namespace {

const std::filesystem::path kClips = HM_VIDEO_DIR;

// The picture has no bytes; its name is what tells a test which image is shown.
std::shared_ptr<const engine::Sprite> Picture(const std::string& name) {
    return std::make_shared<const engine::Sprite>(name, "png", std::vector<uint8_t>{});
}

// Only the url is given, so a bad or empty one makes the ad fail. The end card is optional because
// the window ends a video differently without one.
std::shared_ptr<const AdUnit> VideoAd(const std::string& url, bool endCard = true) {
    auto unit = std::make_shared<AdUnit>();
    unit->VideoAd = VideoAdUnit{url, nullptr};
    if (endCard) unit->EndCard = StaticAdUnit{Picture("end card")};
    unit->Metadata = AppMetadata{"Bakery Lane", "Bake, serve, smile", Picture("icon")};
    return unit;
}

std::shared_ptr<const AdUnit> StaticAd() {
    auto unit = std::make_shared<AdUnit>();
    unit->StaticAd = StaticAdUnit{Picture("banner")};
    // No icon here, unlike the video ad, so the window also has to accept metadata without one.
    unit->Metadata = AppMetadata{"Bakery Lane", "Bake, serve, smile", nullptr};
    return unit;
}

class AdWindowTest : public AdWindowFixture {
protected:
    void SetUp() override {
        AdWindowFixture::SetUp();
        // The default settings preload, so the window exists from here on and a test can change
        // its parts before Show.
        manager = MakeManager();
        handler.manager = manager.get();
        localization = std::make_unique<LocalizationManager>(common);
    }
    // With caching on, each Show in a test reuses the same window, and the reference stays usable
    // after a close, because a release only hides it. An ad that can't start has already reported
    // its close when this returns.
    AdWindow& Show(std::shared_ptr<const AdUnit> unit) {
        auto* window = dynamic_cast<AdWindow*>(manager->LoadAdWindow());
        window->Init(common, manager->WindowSettings(), std::make_shared<ResolutionProvider>(), std::move(unit), &handler,
                     localization.get(), [this](float) { ++prepared; });
        return *window;
    }
    // A part under a hidden parent counts as hidden even if it is switched on itself, and so does
    // a null one.
    static bool Shown(const engine::Component* c) { return c && c->Object() && c->Object()->ActiveInHierarchy(); }
    template <typename T>
    static T* Part(const engine::Handle<T>& h) { return h.Get(); }

    std::shared_ptr<AdWindowManager> manager;
    RecordingHandler handler;
    std::unique_ptr<LocalizationManager> localization;
    int prepared = 0;
};

TEST_F(AdWindowTest, AHandlerCountdownCountsDownFillsTheRingAndShowsTheClose) {
    handler.closeTimer = 5;
    auto& window = Show(StaticAd());
    auto& parts = window.Controls()->TemplateParts();
    std::vector<std::string> numbers;
    std::vector<float> fills;
    // 302 frames: the five seconds and two more, so that small errors in the summed frame times
    // can't leave the countdown unfinished.
    for (int frame = 0; frame < 5 * 60 + 2; ++frame) {
        Step();
        const std::string n = parts._progressText->GetText();
        // Takes a sample only when the number changes, so each fill belongs to the first frame of
        // its number.
        if (numbers.empty() || numbers.back() != n) {
            numbers.push_back(n);
            fills.push_back(parts._progressImage->FillAmount());
        }
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    // The ring fills as the number falls: the text 3 is sample 2, so its fill is 2 / 5 = 0.4, and
    // 0 comes with a full ring.
    for (size_t i = 0; i < fills.size(); ++i) EXPECT_NEAR(fills[i], i / 5.0f, 1e-5) << i;
    EXPECT_TRUE(window.Controls()->IsCloseButtonShown());
    EXPECT_FALSE(Shown(Part(parts._progressText)));
    EXPECT_FALSE(Shown(Part(parts._progressImage)));
    // A static ad: its picture at once, no loading view, no sound buttons, the popup after 5 s.
    EXPECT_TRUE(Shown(window.StaticImage()));
    EXPECT_FALSE(window.Loader()->IsShown());
    EXPECT_FALSE(Shown(Part(parts._disableSoundButton)));
    EXPECT_FALSE(Shown(Part(parts._enableSoundButton)));
    EXPECT_TRUE(window.Controls()->PopupInUse()->IsShowing());
    EXPECT_EQ(window.Controls()->PopupInUse()->TemplateParts()._callToActionButtonText->GetText(), "Play now");
    parts._closeAdButton->Click();
    // The close button reports Completed, while the back key reports Cancelled.
    EXPECT_EQ(handler.closes, std::vector<CloseReason>{CloseReason::Completed});
    EXPECT_EQ(handler.releases, 1);
    EXPECT_EQ(log.unmutes, 1);  // also for an ad that never muted
    EXPECT_FALSE(window.IsShown());
}

TEST_F(AdWindowTest, ACountdownOfZeroShowsTheCloseButtonAtOnce) {
    // 0 is an answer and must not be taken for a missing timer.
    handler.closeTimer = 0;
    auto& window = Show(StaticAd());
    Step();
    EXPECT_TRUE(window.Controls()->IsCloseButtonShown());
}

TEST_F(AdWindowTest, ThePopupAndTheConsumeButtonOpenTheAdAndTheBackKeyClosesWhenAllowed) {
    for (bool allowed : {false, true}) {
        // A fresh handler drops the counts of the last round, but also its manager, which has to
        // be set again.
        handler = RecordingHandler{};
        handler.manager = manager.get();
        handler.closableByBack = allowed;
        auto& window = Show(StaticAd());
        auto& parts = window.Controls()->TemplateParts();
        parts._consumeAdButton->Click();
        // The landscape popup is the one in use at 1280 by 720. Both clicks lead to OpenAdUrl,
        // hence two opens.
        parts._landscaleAdPopup->TemplateParts()._popupButton->Click();
        EXPECT_EQ(handler.opens, 2);
        engine::input::InputSystem::Current().Headless()->KeyPress(engine::input::KeyCode::Escape);
        Step(2);
        EXPECT_EQ(handler.closes, allowed ? std::vector<CloseReason>{CloseReason::Cancelled} : std::vector<CloseReason>{});
        // When the back key was refused, nothing has closed the window yet, so it is released by
        // hand before the next Show. In the other round the handler has done so already.
        manager->TryReleaseAdWindow();
    }
}

TEST_F(AdWindowTest, APausedCountdownStandsStillAndTheFirstFrameAfterCountsNothing) {
    handler.closeTimer = 3;
    auto& window = Show(StaticAd());
    Step(60);
    const float left = window.Controls()->CloseCountdownLeft();
    window.TryPause(true);
    // Ten seconds, far more than the countdown of 3, so one that ignored the pause would have run
    // out.
    Step(600);
    EXPECT_FLOAT_EQ(window.Controls()->CloseCountdownLeft(), left);
    window.TryPause(false);
    // The delta of the first frame after a pause could hold the whole pause, so the window counts
    // it as 0. Time moves again with the second frame.
    Step();
    EXPECT_FLOAT_EQ(window.Controls()->CloseCountdownLeft(), left);
    EXPECT_EQ(window.Controls()->PauseAwareUnscaledDeltaTime(), 0);
    EXPECT_TRUE(log.Has(LogType::Log, "UpdatePauseAwareUnscaledDeltaTime: skip frame"));
    Step();
    EXPECT_LT(window.Controls()->CloseCountdownLeft(), left);
}

TEST_F(AdWindowTest, MissingPartsAreNamedAndCloseTheAdAsAnInvalidTemplate) {
    auto* window = manager->HeldWindow();
    // One part each is taken from the window, the controls and the popup. All three names must be
    // logged, so the check can't stop at the first missing part.
    window->TemplateParts()._loader = {};
    window->Controls()->TemplateParts()._progressText = {};
    window->Controls()->PopupInUse()->TemplateParts()._gameIcon = {};
    Show(StaticAd());
    // No step is needed before this: the close is reported while Init is still running.
    EXPECT_EQ(handler.closes, std::vector<CloseReason>{CloseReason::Error_InvalidTemplate});
    for (const char* name : {"'_loader'", "'_progressText'", "'_gameIcon'"})
        EXPECT_TRUE(log.Has(LogType::Error, std::string("no reference provided for ") + name)) << name;
    EXPECT_TRUE(log.Has(LogType::Warning, "Quillfern.AdWindow.Init: finished with error"));
    EXPECT_FALSE(window->IsShown());
}

// A show without an ad still tells its owner it closed, so the owner releases the window.
TEST_F(AdWindowTest, AShowWithoutAnAdStillReportsItsClose) {
    // With the loader gone as well, the close has to get through with neither an ad nor a loading
    // view.
    manager->HeldWindow()->TemplateParts()._loader = {};
    Show(nullptr);
    EXPECT_EQ(handler.closes, std::vector<CloseReason>{CloseReason::Error_InvalidTemplate});
    EXPECT_TRUE(log.Has(LogType::Log, "Quillfern.AdWindow.OnClose: reason = Error_InvalidTemplate"));
}

TEST_F(AdWindowTest, AVideoPlaysBehindTheLoadingViewUntilPreparedThenShowsItsEndCard) {
    auto& window = Show(VideoAd((kClips / "TestClip.mp4").string()));
    auto& parts = window.Controls()->TemplateParts();
    EXPECT_TRUE(window.Loader()->IsShown());
    EXPECT_EQ(window.Loader()->TemplateParts()._loadingText->GetText(), "Loading...");
    // A video mutes the background sound as soon as it is shown, before it is prepared.
    EXPECT_EQ(log.mutes, 1);
    // Sound starts on, with the sound-off button shown.
    EXPECT_TRUE(Shown(Part(parts._disableSoundButton)));
    EXPECT_FALSE(Shown(Part(parts._enableSoundButton)));
    // Each button stands for what a click will do, so after this one the track is muted and the
    // other button takes its place.
    parts._disableSoundButton->Click();
    EXPECT_TRUE(window.VideoPlayer()->Platform()->GetDirectAudioMute(0));
    EXPECT_TRUE(Shown(Part(parts._enableSoundButton)));
    // The handler gave no timer, so there is no number to show until the video is prepared and its
    // length is known.
    EXPECT_EQ(parts._progressText->GetText(), "");
    ASSERT_TRUE(RunUntilWithin([&] { return prepared > 0; }));
    EXPECT_FALSE(window.Loader()->IsShown());
    // The whole seconds of the clip's length, as the handler's loading delay is 0 here.
    EXPECT_EQ(window.Controls()->CloseCountdownLength(), std::optional<float>(2.0f));
    EXPECT_FALSE(Shown(window.StaticImage()));
    ASSERT_TRUE(RunUntilWithin([&] { return Shown(window.StaticImage()); }));
    EXPECT_EQ(window.StaticImage()->GetSprite()->Name(), "end card");
    // The end card is drawn over the finished video, not hidden under its last frame.
    EXPECT_GT(window.StaticImage()->Object()->SiblingIndex(), window.VideoPlayer()->Object()->SiblingIndex());
    EXPECT_TRUE(window.Controls()->IsCloseButtonShown());
    // The end of the video does not close the ad: the end card stays up until the close button is
    // used.
    EXPECT_TRUE(handler.closes.empty());
    // Focus back after the end does not start the video again.
    GetEngine().App().PostFocus(false);
    Step();
    GetEngine().App().PostFocus(true);
    Step();
    EXPECT_FALSE(window.VideoPlayer()->Platform()->IsPlaying());
    EXPECT_TRUE(log.Has(LogType::Log, "do nothing, video is finished"));
}

TEST_F(AdWindowTest, AVideoWithoutEndCardOnlyStopsAndFocusPausesAndResumesIt) {
    auto& window = Show(VideoAd((kClips / "TestClip.mp4").string(), false));
    ASSERT_TRUE(RunUntilWithin([&] { return prepared > 0; }));
    Step(10);
    auto* platform = window.VideoPlayer()->Platform();
    GetEngine().App().PostFocus(false);
    Step();
    EXPECT_TRUE(platform->IsPaused());
    // Read once the pause has taken hold. It must not change over the next 30 frames, and playback
    // must later go on beyond it.
    const int64_t frame = platform->Frame();
    Step(30);
    EXPECT_EQ(platform->Frame(), frame);
    GetEngine().App().PostFocus(true);
    Step(10);
    EXPECT_TRUE(platform->IsPlaying());
    EXPECT_GT(platform->Frame(), frame);
    ASSERT_TRUE(RunUntilWithin([&] { return !platform->IsPlaying(); }));
    Step();
    // The end of the video still runs through the end card step, which finds no picture and leaves
    // the image hidden.
    EXPECT_TRUE(log.Has(LogType::Log, "Quillfern.AdWindow.TryShowEndCard"));
    EXPECT_FALSE(Shown(window.StaticImage()));
}

TEST_F(AdWindowTest, TheCloseCountdownOfALongVideoIsItsLengthLessTheLoadingTime) {
    handler.loadingDelay = 2;
    auto& window = Show(VideoAd((kClips / "Long.mp4").string()));
    ASSERT_TRUE(RunUntilWithin([&] { return prepared > 0; }));
    EXPECT_TRUE(log.Has(LogType::Log, "SetupCloseAdButtonShowDelay: length = 30.7"));
    EXPECT_TRUE(log.Has(LogType::Log, "loadingDelay = 2, actualLength = 28.7"));
    int frames = 0;
    // The cap of 2400 frames ends the test if the button never shows.
    while (!window.Controls()->IsCloseButtonShown() && frames < 40 * 60) {
        Step();
        ++frames;
    }
    // 30.7 s less the loading delay of 2 s leaves 28.7 s, of which the countdown keeps the whole
    // seconds: 28 s, or 1680 frames, give or take 2.
    EXPECT_NEAR(frames / 60.0, 28.0, 2.0 / 60);
}

TEST_F(AdWindowTest, AHandlerCountdownStillRunningWhenTheVideoPreparesGoesOn) {
    handler.closeTimer = 10;
    auto& window = Show(VideoAd((kClips / "TestClip.mp4").string()));
    ASSERT_TRUE(RunUntilWithin([&] { return prepared > 0; }));
    // The length of the clip would give 2 s. It must not replace a countdown from the handler that
    // is still running.
    EXPECT_EQ(window.Controls()->CloseCountdownLength(), std::optional<float>(10.0f));
}

TEST_F(AdWindowTest, VideosThatFailOrNeverStartCloseWithTheirReason) {
    testkit::TempDir dir;
    const auto pipe = dir.Path() / "stalled.mp4";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Nothing is ever written to the pipe, so a video read from it neither becomes ready nor
    // fails. Holding it open for reading and writing lets the player open it without blocking and
    // keeps it from seeing an end of file.
    const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    struct Case {
        std::string url;
        CloseReason reason;
        float timeScale;
    } cases[] = {{(kClips / "Broken.mp4").string(), CloseReason::Error_VideoError, 1},
                 {(kClips / "Missing.mp4").string(), CloseReason::Error_VideoError, 1},
                 {"", CloseReason::Error_VideoError, 1},
                 {pipe.string(), CloseReason::Error_VideoTimeout, 0}};
    for (const auto& c : cases) {
        // The cases share one handler, so the close of the last case has to go before the wait
        // below looks for a new one.
        handler.closes.clear();
        // The stalled video runs at a time scale of 0, so its timeout can fire only if it counts
        // unscaled time.
        GetEngine().SetTimeScale(c.timeScale);
        Show(VideoAd(c.url));
        int frames = 0;
        ASSERT_TRUE(RunUntilWithin([&] {
            // Counts one check per frame. The default prepare timeout of 5 s should then come
            // after about 300.
            ++frames;
            return !handler.closes.empty();
        })) << c.url;
        EXPECT_EQ(handler.closes, std::vector<CloseReason>{c.reason}) << c.url;
        if (c.reason == CloseReason::Error_VideoTimeout) {
            EXPECT_NEAR(frames, 5 * 60, 2);
        }
        EXPECT_FALSE(manager->HeldWindow()->IsShown());
    }
    ::close(writer);
    EXPECT_TRUE(log.Has(LogType::Error, "isTimeoutError = True"));
}

TEST_F(AdWindowTest, APortraitScreenSwapsTheLayoutOnce) {
    // The window was preloaded on a wide screen, so the swap has to happen when the ad is shown,
    // not when the window is built.
    engine::Screen::SetResolution(720, 1280);
    auto& window = Show(VideoAd((kClips / "TestClip.mp4").string()));
    auto* scaler = window.Object()->GetComponent<engine::ui::CanvasScaler>();
    EXPECT_TRUE(window.IsPortrait());
    EXPECT_EQ(scaler->ReferenceResolution().x, 1080);
    EXPECT_EQ(window.Controls()->PopupInUse(), window.Controls()->TemplateParts()._portraitAdPopup.Get());
    const auto& target = window.VideoPlayer()->Platform()->TargetTexture();
    EXPECT_LT(target->width, target->height);
    manager->ReleaseAdWindow();
    // Shows a second ad on the same window. Swapping width and height again would bring the
    // landscape sizes back, so both checks are repeated.
    Show(StaticAd());
    EXPECT_EQ(scaler->ReferenceResolution().x, 1080);
    EXPECT_LT(target->width, target->height);
}

// The numbers matter beyond this list: reasons from 5 to 19 count as loading errors, so
// Error_VideoTimeout at 7 must stay inside that range, and Completed at 3 and DisabledByConfig at
// 20 outside it.
TEST(CloseReasonTest, ValuesAndNamesFollowTheList) {
    EXPECT_EQ(static_cast<int>(CloseReason::Completed), 3);
    EXPECT_EQ(static_cast<int>(CloseReason::Error_VideoTimeout), 7);
    EXPECT_EQ(static_cast<int>(CloseReason::DisabledByConfig), 20);
    EXPECT_EQ(CloseReasonName(CloseReason::Error_VideoError), "Error_VideoError");
    EXPECT_EQ(CloseReasonName(CloseReason::Error_BackgroundVideoError), "Error_BackgroundVideoError");
    // 21 has no entry in the list, and such a value gives an empty name.
    EXPECT_EQ(CloseReasonName(static_cast<CloseReason>(21)), "");
}

}  // namespace
}  // namespace adwindow_test
