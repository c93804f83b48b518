/*
 * Drives the choice, download, playback and retry of scene music against a headless audio backend
 * and a fake bundle loader. The fixture installs a hand-built music configuration, creates a fresh
 * game state and gives its sound controller the loader. Tests of the playing side also build a
 * sound manager on the same loader, so one object decides when a bundle arrives or fails for both.
 * Results are read from the backend's play records, the loader's counters and the log. Time moves
 * only as frames are stepped, and the expectations count 60 frames as one second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "auth/braincloud/BrainCloudAuthService.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/model/MusicConfig.h"
#include "core/common/SceneName.h"
#include "core/state/GameState.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/audio/AudioBackend.h"
#include "foundation/util/ExceptionText.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IdleConfigsPort.h"
#include "tests/util/FakeSoundBundles.h"
#include "tests/util/LogRecorder.h"
#include "util/controller/SoundController.h"
#include "util/sound/SoundHelper.h"
#include "util/sound/SoundManager.h"

namespace {

using Dozered::Common::SoundId;
using Dozered::Core::Common::MusicSceneType;
using Dozered::Core::Common::SceneName;
using Dozered::Core::Common::SceneType;
using Dozered::Core::Config::MusicConfig;
using Dozered::Core::Config::MusicTrackInfo;
using Dozered::Core::Config::RestaurantMusicInfo;
using Dozered::Core::Configs::VevovivOrididOdariv;
using Dozered::Core::State::GameState;
using Dozered::Manager::SoundManager;
using Dozered::Utils::Sound::SoundHelper;
using engine::audio::HeadlessAudioBackend;

// Builds a music entry from pairs of asset name and scene type, in the order given. That order
// matters: when no bundle is present, the first track matching the scene is the one fetched.
struct Theme : RestaurantMusicInfo {
    Theme(std::vector<std::pair<std::string, MusicSceneType>> tracks) {
        for (auto& [asset, scene] : tracks) {
            MusicTrackInfo t;
            t.AssetName = asset;
            t.SceneType = scene;
            Tracks.push_back(t);
        }
        // Called once Tracks is full, because this object is filled by hand and not by the config
        // parser.
        OnAfterParsing();
    }
};

// Answers configuration requests with the one object the test filled in. The string argument is
// ignored, and a request for another type than MusicConfig gets null.
class MusicPort final : public testkit::IdleConfigsPort {
public:
    std::shared_ptr<MusicConfig> music;
    std::shared_ptr<QF::Configs::IConfig> GetLatest(const QF::Core::ConfigSerializer::TypeRef& type,
                                                   const std::string&) override {
        return type == QF::Core::ConfigSerializer::TypeRef::Of<MusicConfig>() ? music : nullptr;
    }
};

// A game state whose music configuration and default-track loader the test holds.
class SceneMusicTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The tests count entries in the current backend's records, so a backend left by an
        // earlier test must not carry over into this one.
        engine::audio::AudioBackend::SetCurrent(nullptr);
        auto port = std::make_unique<MusicPort>();
        port->music = std::make_shared<MusicConfig>();
        auto& config = *port->music;
        // The keys match the part of a scene name after "Kitchen_": "Kitchen_Grill" uses "Grill",
        // while "Kitchen_Nowhere" has no entry here and is expected to use the common theme.
        config.Restaurants.emplace(
            "Common", Theme({{"Theme_Common", MusicSceneType::Start}, {"Theme_Common_Kitchen", MusicSceneType::Kitchen}}));
        // Has to follow the emplace of "Common", since at() throws for a missing key.
        config.CommonMusic = config.Restaurants.at("Common");
        // Two kitchen tracks in one entry let the tests tell the first track from one that merely
        // has its bundle present, and let one track follow the other.
        config.Restaurants.emplace("Grill", Theme({{"Theme_1", MusicSceneType::Kitchen}, {"Theme_2", MusicSceneType::Kitchen}}));
        config.ArcheologyEvent = Theme({{"Theme_Dig", MusicSceneType::ArcheologyEvent}});
        facade = std::make_unique<VevovivOrididOdariv>(std::move(port));
        // The facade is registered as a raw pointer while the fixture keeps ownership, so TearDown
        // clears the registration before the member is destroyed.
        VevovivOrididOdariv::SetCurrent(facade.get());
        QF::Auth::BrainCloud::BrainCloudAuthService::ResetForTests();
        // Any earlier instance is destroyed first, so that TryCreate starts from nothing and no
        // controller state leaks between tests.
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
        bundles = std::make_shared<soundtest::FakeBundlesLoader>();
        for (const char* track : {"theme_common", "theme_common_kitchen", "theme_1", "theme_2", "theme_dig"})
            bundles->contents[std::string("sound_music_") + track] = {};
        // Bundle names are the lower-case track names behind a prefix, while clip names keep their
        // capitals. The bundles of Theme_Common and Theme_Dig stay without a clip, which the test
        // of a missing track relies on.
        bundles->contents["sound_music_theme_1"]["Theme_1"] = 1;
        bundles->contents["sound_music_theme_2"]["Theme_2"] = 1;
        bundles->contents["sound_music_theme_common_kitchen"]["Theme_Common_Kitchen"] = 1;
        // Needs the game state created above, because the controller is looked up through its
        // instance.
        Switches().SetBundlesLoader(bundles);
    }
    // Undoes SetUp in reverse: the game state goes while the facade is still registered, and the
    // engine goes last.
    void TearDown() override {
        GameState::DestroyInstanceForTests();
        VevovivOrididOdariv::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }
    Dozered::Core::Controller::SoundController& Switches() {
        return GameState::Instance()->Require<::Dozered::Core::Controller::SoundController>();
    }

    // Creates a manager whose content loader shares the fixture's bundles and gives the tag
    // "music" whatever name it is asked about. Each call runs SoundManager::Create again, so a
    // test calls this once and keeps the reference.
    SoundManager& Manager() {
        auto& manager = SoundManager::Create(2);
        manager.SetContentLoader(std::make_shared<Dozered::Utils::Sound::AudioContentLoader>(
            [](const std::string&) { return Dozered::Bundles::BundleTag("music"); }, bundles));
        return manager;
    }
    // Lists the clips played on the object named "Music", in the order they were recorded. Other
    // sounds are left out, and a clip played twice appears twice.
    static std::vector<std::string> Music() {
        std::vector<std::string> clips;
        for (const auto& r : HeadlessAudioBackend::Current()->Records())
            if (r.kind == HeadlessAudioBackend::Kind::Play && r.object == "Music") clips.push_back(r.clip);
        return clips;
    }

    std::unique_ptr<VevovivOrididOdariv> facade;
    std::shared_ptr<soundtest::FakeBundlesLoader> bundles;
};

TEST_F(SceneMusicTest, SceneLoadFetchesTheBundleOfTheScenesFirstTrack) {
    // Downloads complete within the call that starts them, so the promise can be checked without
    // stepping a frame.
    bundles->arriveAtOnce = true;
    struct Case {
        SceneName scene;
        std::string bundle;  // empty: settled at once, nothing fetched
    } cases[] = {
        {{SceneType::Loading, "Loading"}, ""},
        {{SceneType::EntryPoint, "EntryPoint"}, ""},
        {{SceneType::Common, "Kitchen_Common"}, ""},
        {{SceneType::Start, "Start"}, "sound_music_theme_common"},
        {{SceneType::Kitchen, "Kitchen_Grill"}, "sound_music_theme_1"},
        {{SceneType::Kitchen, "Kitchen_Nowhere"}, "sound_music_theme_common_kitchen"},  // the common theme
        {{SceneType::ArcheologyEvent, "Event_Dig"}, "sound_music_theme_dig"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the map compared below holds just the downloads of this scene.
        bundles->downloadStarts.clear();
        bool settled = false;
        Switches().OnSceneLoad(c.scene).Then([&] { settled = true; });
        EXPECT_TRUE(settled) << c.scene.Value;
        if (c.bundle.empty()) {
            EXPECT_TRUE(bundles->downloadStarts.empty()) << c.scene.Value;
        } else {
            // Comparing the whole map checks three things at once: the right bundle, a single
            // start, and no other bundle fetched. For "Kitchen_Grill" that means theme_1 and not
            // theme_2.
            EXPECT_EQ(bundles->downloadStarts, (std::map<std::string, int>{{c.bundle, 1}})) << c.scene.Value;
        }
    }
}

TEST_F(SceneMusicTest, AFailedMusicDownloadRejectsTheSceneLoadStep) {
    std::string error;
    Switches().OnSceneLoad({SceneType::Kitchen, "Kitchen_Grill"}).Catch([&](std::exception_ptr e) {
        error = QF::Utils::ExceptionText::Message(e);
    });
    // The download is still pending here, so the empty text shows that the step does not reject
    // before the loader reports a failure.
    EXPECT_EQ(error, "");
    bundles->Fail("sound_music_theme_1", "no network");
    EXPECT_EQ(error, "no network");
}

TEST_F(SceneMusicTest, TheSceneMusicStartsWithATrackWhoseBundleIsHereAndLogsIt) {
    testkit::LogRecorder log;
    auto& manager = Manager();
    Step();
    // Only the second track's bundle is present, so playing Theme_2 shows that presence wins over
    // the order in the configuration.
    bundles->downloaded.insert("sound_music_theme_2");
    auto task = manager.LoadAndPlaySceneMusicAsync({SceneType::Kitchen, "Kitchen_Grill"});
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 10));
    EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(Music(), (std::vector<std::string>{"Theme_2"}));
    EXPECT_TRUE(log.Has("SoundManager: music 'Theme_2' starts (scene Kitchen_Grill)"));

    // When it ends, the other track follows and the first one's bundle is released.
    bundles->downloaded.insert("sound_music_theme_1");
    // Theme_1 was marked as downloaded just before, so the follow-up needs no fetch; 120 frames
    // leave room for Theme_2 to end.
    ASSERT_TRUE(RunUntil([&] { return Music().size() == 2; }, 120));
    EXPECT_EQ(Music().back(), "Theme_1");
    EXPECT_EQ(bundles->unloads["sound_music_theme_2"], 1);
}

TEST_F(SceneMusicTest, AMusicBundleThatNeverComesFailsTheMusicTaskAfterTenSeconds) {
    auto& manager = Manager();
    Step();
    auto task = manager.LoadAndPlaySceneMusicAsync({SceneType::Kitchen, "Kitchen_Grill"});
    // Brackets the timeout: after 540 frames, or 9 s, the task must still be waiting, and the next
    // 120 frames must see it end.
    Step(60 * 9);
    EXPECT_FALSE(task.IsCompleted());
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 120));
    try {
        task.GetResult();
        // FAIL() records the failure and returns from the test, so the handler below does not take
        // it for the expected exception.
        FAIL() << "the music task succeeded";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Clip loading timed out (clip: 'Theme_1' bundle: 'sound_music_theme_1')");
    }
    EXPECT_TRUE(Music().empty());
}

// A damaged or cut music bundle: the scene plays without music, and the track
// is asked for again after 10, 20, 40 and 80 s, then no more; one line each time.
TEST_F(SceneMusicTest, AFirstTrackThatCantBeHadIsAskedForAgainWithAGrowingDelayAFewTimes) {
    testkit::LogRecorder log;
    auto& manager = Manager();
    Step();
    const std::string bundle = "sound_music_theme_1";
    // Every fetch of the bundle fails in the frame it starts.
    const auto failFetches = [&] {
        if (bundles->IsBundleCurrentDownloading(bundle)) bundles->Fail(bundle, "the downloaded bundle is unusable");
    };
    auto task = manager.LoadAndPlaySceneMusicAsync({SceneType::Kitchen, "Kitchen_Grill"});
    // The failure is injected from within the polled condition, because the fetch has to be
    // running before it can be made to fail.
    ASSERT_TRUE(RunUntil([&] {
        failFetches();
        return task.IsCompleted();
    }, 10));
    EXPECT_EQ(task.Status(), engine::TaskStatus::Faulted);
    // The first fetch is counted before the loop, so the four later ones bring the total to five.
    ASSERT_EQ(bundles->downloadStarts[bundle], 1);
    std::vector<int> askedAt;  // frames after the failure
    // The delays add up to 10 + 20 + 40 + 80 = 150 s. Stepping through 300 s therefore leaves
    // about 150 s in which a sixth fetch would show up.
    for (int frame = 1; frame <= 300 * 60; ++frame) {
        // Read before the step, so that a fetch started during this frame shows as a difference
        // even though it is failed at once.
        const int before = bundles->downloadStarts[bundle];
        Step();
        failFetches();
        if (bundles->downloadStarts[bundle] != before) askedAt.push_back(frame);
    }
    // Must stop the test on a mismatch, since the loop below indexes an array of four delays with
    // the same counter.
    ASSERT_EQ(askedAt.size(), 4u);
    const int delays[] = {10, 20, 40, 80};
    // The recorded frames count from the first failure, so each delay is a difference between
    // neighbours. Exact timing would give frames 600, 1800, 4200 and 9000, hence gaps of 600,
    // 1200, 2400 and 4800; two frames of slack are allowed.
    for (size_t i = 0; i < askedAt.size(); ++i)
        EXPECT_NEAR(askedAt[i] - (i == 0 ? 0 : askedAt[i - 1]), delays[i] * 60, 2) << i;
    EXPECT_TRUE(Music().empty());
    // One line for the first failure and one for each of the four repeats.
    EXPECT_EQ(log.Count("SoundManager: music 'Theme_1' of bundle 'sound_music_theme_1' can't be had (Can't load clip: 'Theme_1' from 'sound_music_theme_1' (the downloaded bundle is unusable))"), 5);
    // The number names the coming try: the first failure announces try 2, and the fourth announces
    // try 5. The fifth failure announces none.
    EXPECT_TRUE(log.Has("the scene plays without music; asked for again in 10 s (try 2 of 5)"));
    EXPECT_TRUE(log.Has("the scene plays without music; asked for again in 80 s (try 5 of 5)"));
    EXPECT_TRUE(log.Has("the scene plays without music, and it is not asked for again after 5 tries"));
}

// A try that gets the bundle starts the music; a new scene's music ends the tries of the one before.
TEST_F(SceneMusicTest, AMusicTryThatGetsTheBundleStartsTheMusicAndANewSceneEndsTheTries) {
    auto& manager = Manager();
    Step();
    auto task = manager.LoadAndPlaySceneMusicAsync({SceneType::Kitchen, "Kitchen_Grill"});
    Step();
    bundles->Fail("sound_music_theme_1", "cut transfer");
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 10));
    // The task has already ended with its failure, yet the manager keeps trying. 660 frames cover
    // the 10 s delay plus one second.
    ASSERT_TRUE(RunUntil([&] { return bundles->IsBundleCurrentDownloading("sound_music_theme_1"); }, 11 * 60));
    bundles->Arrive("sound_music_theme_1");
    ASSERT_TRUE(RunUntil([&] { return !Music().empty(); }, 60));
    EXPECT_EQ(Music(), (std::vector<std::string>{"Theme_1"}));

    auto other = manager.LoadAndPlaySceneMusicAsync({SceneType::Kitchen, "Kitchen_Nowhere"});
    Step();
    bundles->Fail("sound_music_theme_common_kitchen", "cut transfer");
    ASSERT_TRUE(RunUntil([&] { return other.IsCompleted(); }, 10));
    // Remembered before the scene changes; a later increase would mean that the tries for the left
    // scene go on.
    const int starts = bundles->downloadStarts["sound_music_theme_common_kitchen"];
    auto back = manager.LoadAndPlaySceneMusicAsync({SceneType::Kitchen, "Kitchen_Grill"});
    ASSERT_TRUE(RunUntil([&] { return back.IsCompleted(); }, 10));
    // 200 s is longer than the 150 s that the delays take together, so a surviving try would have
    // run by now.
    Step(60 * 200);
    EXPECT_EQ(bundles->downloadStarts["sound_music_theme_common_kitchen"], starts);
}

TEST_F(SceneMusicTest, AMusicTrackTheBundleLacksFailsTheMusicTask) {
    auto& manager = Manager();
    Step();
    // The download counts as done but the clip is absent, so the task must fail on the content and
    // not on a timeout.
    bundles->downloaded.insert("sound_music_theme_common");  // the bundle holds no such clip
    auto task = manager.LoadAndPlaySceneMusicAsync({SceneType::Start, "Start"});
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 10));
    EXPECT_EQ(task.Status(), engine::TaskStatus::Faulted);
}

TEST_F(SceneMusicTest, TheMusicTaskEndsWithItsCancellation) {
    auto& manager = Manager();
    Step();
    engine::CancellationTokenSource cancel;
    auto task = manager.LoadAndPlaySceneMusicAsync({SceneType::Kitchen, "Kitchen_Grill"}, cancel.Token());
    // No bundle is present or arriving, so the cancellation reaches the task while it is still
    // waiting.
    Step(5);
    cancel.Cancel();
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 10));
    EXPECT_EQ(task.Status(), engine::TaskStatus::Canceled);
}

TEST_F(SceneMusicTest, TheFacadeDoesNothingWithoutALiveSoundManager) {
    SoundId clock("Clock", "Common");
    // The same calls run in both situations without a manager: before one exists and after it is
    // destroyed.
    auto everything = [&] {
        SoundHelper::Prepare(clock);
        SoundHelper::PlaySound(clock);
        SoundHelper::PlaySoundDelayed(clock, 0.5f);
        SoundHelper::PlaySoundRepeatable(clock, 3, 2);
        SoundHelper::PlaySoundWithPitch(clock, 1);
        SoundHelper::PlayByIdInPool(clock, true);
        SoundHelper::StopByIdInPool(clock, 0);
        SoundHelper::ChangeMusicVolume(0.5f);
        SoundHelper::ChangeMusicVolumeTemporary(0.2f, 1);
        SoundHelper::PauseAll();
        SoundHelper::UnPauseAll();
    };
    everything();  // never made
    auto& manager = Manager();
    Step();
    GetWorld().Destroy(*manager.Object());
    // Lets the destruction take effect; the assertion after it guards the second round from
    // running against a live manager.
    Step();
    ASSERT_EQ(SoundManager::Instance(), nullptr);
    everything();  // destroyed
    // One second outlasts the half-second delay of PlaySoundDelayed, so a sound scheduled by
    // mistake would be in the records.
    Step(60);
    EXPECT_TRUE(HeadlessAudioBackend::Current()->Records().empty());
}

TEST_F(SceneMusicTest, ASecondSoundManagerRemovesItselfAndTheFirstPlaysOn) {
    auto& first = Manager();
    Step();
    auto& second = SoundManager::Create(2);
    EXPECT_EQ(SoundManager::Instance(), &first);
    auto* secondObject = second.Object();
    // The second manager may be gone after this frame, so its reference is not used from here on.
    // The first is already the instance before the step.
    Step();
    EXPECT_EQ(SoundManager::Instance(), &first);
    EXPECT_EQ(GetWorld().FindObjectOfType<SoundManager>(), &first);
    (void)secondObject;
}

}  // namespace
