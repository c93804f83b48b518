/*
 * Tests how AudioContentLoader fetches sound clips out of bundles, against a fake bundle loader
 * that the test controls. Load starts a request and collects its answer in `heard`; the test then
 * lets the bundle arrive or fail and steps frames, since the waiting goes by game time. The fake's
 * counters show how many downloads and opens the requests caused, and IsLoading and
 * IsBundleInProgress show that nothing stays marked as busy afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "foundation/util/ExceptionText.h"
#include "tests/support/EngineFixture.h"
#include "tests/util/FakeSoundBundles.h"
#include "tests/util/LogRecorder.h"
#include "util/sound/AudioContentLoader.h"

namespace {

using Dozered::Common::SoundInfo;
using Dozered::Utils::Sound::AudioContentLoader;

class AudioContentLoaderTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The base class's set-up comes first; after it no audio backend is current.
        engine::audio::AudioBackend::SetCurrent(nullptr);
        bundles = std::make_shared<soundtest::FakeBundlesLoader>();
        // Says what the bundle holds, not that it is here: it counts as downloaded only after
        // Arrive, or once it is put into `downloaded`.
        bundles->contents["sounds_common"] = {{"Bell", 0.5f}, {"Clock", 1.0f}};
        loader = std::make_shared<AudioContentLoader>(
            [](const std::string&) { return Dozered::Bundles::BundleTag("embedded"); }, bundles);
    }

    // Starts a load whose outcome lands in `heard` ("clip:<name>" or "error:<message>").
    void Load(const SoundInfo& info, const std::string& who) {
        // The task is kept so that a test can ask whether the routine itself has finished, which
        // may be before its request is answered. Each entry begins with `who`, so the order of the
        // answers can be read from `heard`.
        routines.push_back(loader->AsyncLoad(
            info, [this, who](const SoundInfo&, AudioContentLoader::ClipPtr clip) { heard.push_back(who + " clip:" + clip->name); },
            [this, who](std::exception_ptr error) {
                heard.push_back(who + " error:" + QF::Utils::ExceptionText::Message(error));
            }));
    }

    SoundInfo bell{"Bell", "Common", "sounds_common", "Bell", 1};
    SoundInfo clock{"Clock", "Common", "sounds_common", "Clock", 1};
    // Names a clip that the fake bundle doesn't contain.
    SoundInfo missing{"Gone", "Common", "sounds_common", "Gone", 1};
    std::shared_ptr<soundtest::FakeBundlesLoader> bundles;
    std::shared_ptr<AudioContentLoader> loader;
    std::vector<engine::Task<>> routines;
    std::vector<std::string> heard;
};

TEST_F(AudioContentLoaderTest, RequestsForOneVariantShareOneLoadAndAreAnsweredInOrder) {
    Load(bell, "first");
    Load(bell, "second");
    EXPECT_TRUE(routines[1].IsCompleted());  // it joined the running load
    EXPECT_EQ(bundles->downloadStarts["sounds_common"], 1);
    // Without Arrive no number of frames this small brings an answer.
    Step(3);
    EXPECT_TRUE(heard.empty());
    bundles->Arrive("sounds_common");
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"first clip:Bell", "second clip:Bell"}));
    // One open serves both requests, as they want the same clip.
    EXPECT_EQ(bundles->opens["sounds_common"], 1);
    EXPECT_FALSE(loader->IsLoading(bell));
    EXPECT_FALSE(loader->IsBundleInProgress("sounds_common"));
}

TEST_F(AudioContentLoaderTest, AnotherVariantOfTheBundleWaitsItsTurnWithoutASecondDownload) {
    Load(bell, "bell");
    Load(clock, "clock");
    EXPECT_EQ(bundles->downloadStarts["sounds_common"], 1);
    Step(3);
    EXPECT_FALSE(routines[1].IsCompleted());  // queued behind the bell's wait
    bundles->Arrive("sounds_common");
    Step(3);
    // The clock looks again once the bell has opened its clip: then the bundle is here.
    EXPECT_EQ(heard, (std::vector<std::string>{"bell clip:Bell", "clock clip:Clock"}));
    EXPECT_EQ(bundles->downloadStarts["sounds_common"], 1);
    // The bundle is opened once for each clip, though it was downloaded only once.
    EXPECT_EQ(bundles->opens["sounds_common"], 2);
}

TEST_F(AudioContentLoaderTest, ABundleThatNeverComesFailsAfterTenSecondsOfGameTime) {
    testkit::LogRecorder log;
    Load(bell, "bell");
    // 595 frames at 60 a second are 9.92 s, just short of the limit; the ten after them make 10.08
    // s, just past it.
    Step(60 * 10 - 5);
    EXPECT_TRUE(heard.empty());
    Step(10);
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "bell error:Clip loading timed out (clip: 'Bell' bundle: 'sounds_common')"}));
    EXPECT_TRUE(log.Has("Clip loading timed out (clip: 'Bell' bundle: 'sounds_common')"));
    // The time-out must release both marks. Were one left, the request below would join a load
    // that no longer runs and never be answered.
    EXPECT_FALSE(loader->IsBundleInProgress("sounds_common"));
    EXPECT_FALSE(loader->IsLoading(bell));

    // A new request starts afresh and succeeds once the bundle is there.
    Load(bell, "again");
    bundles->Arrive("sounds_common");
    Step();
    EXPECT_EQ(heard.back(), "again clip:Bell");
}

// A download that failed won't bring the bundle: the load fails at once with its error, not at the time-out.
TEST_F(AudioContentLoaderTest, ADownloadThatFailsFailsTheLoadAtOnceWithItsError) {
    testkit::LogRecorder log;
    Load(bell, "bell");
    Step(3);
    bundles->Fail("sounds_common", "the downloaded bundle is unusable: its content hash differs");
    // Five frames in all, against the 600 of the time-out, so the error heard can only be the
    // download's.
    Step(2);
    const std::string message =
        "Can't load clip: 'Bell' from 'sounds_common' (the downloaded bundle is unusable: its content hash differs)";
    EXPECT_EQ(heard, (std::vector<std::string>{"bell error:" + message}));
    EXPECT_TRUE(log.Has("Can't download the sound bundle 'sounds_common'"));
    EXPECT_FALSE(loader->IsBundleInProgress("sounds_common"));
    EXPECT_FALSE(loader->IsLoading(bell));
}

TEST_F(AudioContentLoaderTest, TheTimeOutCountsGameTimeNotRealTime) {
    // At half speed 60 frames are half a second of game time. The 900 frames below stay under the
    // ten-second limit, and 360 more bring the total to 10.5 s.
    GetEngine().SetTimeScale(0.5f);
    Load(bell, "bell");
    Step(60 * 15);
    EXPECT_TRUE(heard.empty());  // 7.5 s of game time
    Step(60 * 6);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(AudioContentLoaderTest, ABundleErrorNamesTheClipTheBundleAndTheErrorAndFreesTheBundle) {
    testkit::LogRecorder log;
    // The error strikes when the bundle is opened, after it has arrived, and not during the
    // download.
    bundles->errors["sounds_common"] = "broken archive";
    Load(bell, "first");
    Load(bell, "joined");
    bundles->Arrive("sounds_common");
    Step();
    const std::string message = "Can't load clip: 'Bell' from 'sounds_common' (broken archive)";
    EXPECT_EQ(heard, (std::vector<std::string>{"first error:" + message}));  // the joined handler is dropped
    EXPECT_TRUE(log.Has(message));
    EXPECT_FALSE(loader->IsBundleInProgress("sounds_common"));

    // The bundle has already arrived, so the retry needs no second Arrive, only an archive that
    // opens.
    bundles->errors.clear();
    Load(bell, "retry");
    Step();
    EXPECT_EQ(heard.back(), "retry clip:Bell");
}

TEST_F(AudioContentLoaderTest, AClipTheBundleLacksIsLoggedAndAnswersNobody) {
    testkit::LogRecorder log;
    // Marks the bundle as present from the start, so the load goes straight to opening it.
    bundles->downloaded.insert("sounds_common");
    Load(missing, "gone");
    Step(2);
    // Neither handler is called: the log entry is the only sign, and the routine still finishes
    // and frees the clip for later requests.
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.Has("AudioContentLoader: Clip Gone (sounds_common) not found"));
    EXPECT_FALSE(loader->IsLoading(missing));
    EXPECT_TRUE(routines[0].IsCompleted());
}

TEST_F(AudioContentLoaderTest, ABundleNameThatIsNoPlainFileNameIsRefusedUnfetched) {
    testkit::LogRecorder log;
    for (const char* name : {"../sounds_common", "sounds/common", "", ".hidden"}) {
        // Emptied for each name, so that the comparison below sees just this pass's answer.
        heard.clear();
        SoundInfo bad{"Bell", "Common", name, "Bell", 1};
        Load(bad, "bad");
        // The refusal is heard before any Step: the name is checked within the call that starts
        // the load.
        EXPECT_EQ(heard, (std::vector<std::string>{"bad error:Can't load clip: 'Bell' from '" + std::string(name) +
                                                   "' (not a plain bundle name)"}));
        EXPECT_FALSE(loader->IsBundleInProgress(name));
    }
    // No name reached the bundle loader, neither for a download nor for an open.
    EXPECT_TRUE(bundles->downloadStarts.empty());
    EXPECT_TRUE(bundles->opens.empty());
}

}  // namespace
