/*
 * Checks VideoDecoder by opening clips and pulling frames directly, then VideoPlayer inside a
 * running engine. The player tests share a fixture that builds a small scene and records the
 * player's signals, so a test can compare what was reported and in what order. Preparing takes
 * engine time: a test calls Prepare, runs the engine until IsPrepared holds, and only then calls
 * Play. From there Step moves the clock one engine frame at a time, which makes the expected video
 * frame a matter of arithmetic.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VideoBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine::video;

const std::filesystem::path kClips = HM_VIDEO_DIR;

// The test clip tells its frame by colour: the left half's red is 4 x frame.
int RedOf(const std::vector<uint32_t>& argb, int width, int height) {
    // Samples the middle row a quarter of the way across, well inside the left half: for 160x90
    // that is index 45 * 160 + 40 = 7240. Red sits in bits 16 to 23 of the ARGB word.
    return (argb[static_cast<size_t>(height / 2) * width + width / 4] >> 16) & 0xff;
}

TEST(VideoDecoderTest, TheTestClipHasItsSixtyFramesInTwoSeconds) {
    // An output size of 0 x 0 keeps the clip's own 160x90; 80x44 asks for scaled frames, while the
    // source size, timing and frame count must stay the same.
    for (const auto& [outW, outH] : std::vector<std::pair<int, int>>{{0, 0}, {80, 44}}) {
        VideoDecoder decoder;
        ASSERT_TRUE(decoder.Open(kClips / "TestClip.mp4", nullptr, outW, outH)) << decoder.Error();
        EXPECT_EQ(decoder.SourceWidth(), 160);
        EXPECT_EQ(decoder.SourceHeight(), 90);
        EXPECT_EQ(decoder.Width(), outW ? outW : 160);
        EXPECT_EQ(decoder.Height(), outH ? outH : 90);
        EXPECT_DOUBLE_EQ(decoder.FrameRate(), 30.0);
        EXPECT_NEAR(decoder.Duration(), 2.0, 1e-3);
        EXPECT_EQ(decoder.FrameCount(), 60);
        DecodedFrame frame;
        int frames = 0;
        while (decoder.Next(frame) == VideoDecoder::Result::Frame) {
            EXPECT_EQ(frame.index, frames);
            EXPECT_NEAR(frame.time, frames / 30.0, 1e-6);
            // Neighbouring frames differ by only 4, so a tolerance of 10 cannot tell them apart;
            // the index check above does that. The highest value, 59 * 4 = 236, still fits in a
            // byte.
            EXPECT_NEAR(RedOf(frame.argb, frame.width, frame.height), frames * 4, 10) << "frame " << frames;
            ++frames;
        }
        EXPECT_EQ(frames, 60);
        // The loop stops on End and on Error alike, so one more call shows that it was the end and
        // that End is repeated.
        EXPECT_EQ(decoder.Next(frame), VideoDecoder::Result::End);
    }
}

TEST(VideoDecoderTest, MissingDamagedAndForeignFilesDoNotOpen) {
    testkit::TempDir dir;
    std::ofstream(dir.Path() / "notes.mp4") << "not a video at all";
    // Four ways to fail: no such file, a damaged clip, plain text under a video's name, and a
    // directory.
    for (const auto& file : {kClips / "Missing.mp4", kClips / "Broken.mp4", dir.Path() / "notes.mp4", dir.Path()}) {
        VideoDecoder decoder;
        EXPECT_FALSE(decoder.Open(file)) << file;
        EXPECT_FALSE(decoder.Error().empty()) << file;
        DecodedFrame frame;
        // After a failed Open, Next must answer Error and not End, or a bad file would look like
        // an empty clip.
        EXPECT_EQ(decoder.Next(frame), VideoDecoder::Result::Error);
    }
}

class VideoPlayerTest : public testkit::EngineFixture {
protected:
    // The video object fills its canvas through the anchors (0, 0) to (1, 1), which lets the
    // player's picture reach the draw list. The handlers are connected before the caller can call
    // Prepare, so no signal from preparing is missed.
    VideoPlayer& MakePlayer(const std::string& file) {
        auto& object = GetWorld().CreateObject("canvas");
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::ui::Canvas>();
        auto& video = GetWorld().CreateObject("video");
        video.SetParent(&object);
        auto& rect = video.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        auto& player = video.AddComponent<VideoPlayer>();
        player.SetUrl(file);
        player.PrepareCompleted.Connect([this](VideoPlayer& p) { log.push_back("prepared " + std::to_string(p.Frame())); });
        player.FirstFrameReady.Connect([this](VideoPlayer& p) { log.push_back("first " + std::to_string(p.Time())); });
        player.LoopPointReached.Connect([this](VideoPlayer& p) { log.push_back("end " + std::to_string(p.Frame())); });
        player.ErrorReceived.Connect([this](VideoPlayer&, const std::string& m) { log.push_back("error " + m); });
        player.FrameChanged.Connect([this](VideoPlayer&, int64_t frame) { frames.push_back(frame); });
        return player;
    }
    std::vector<std::string> log;
    std::vector<int64_t> frames;
};

TEST_F(VideoPlayerTest, FramesFollowTheEngineClockFromPrepareToTheEnd) {
    auto& player = MakePlayer((kClips / "TestClip.mp4").string());
    player.Prepare();
    ASSERT_TRUE(RunUntilWithin([&] { return player.IsPrepared(); }));
    // Preparing shows no picture yet, hence frame -1.
    EXPECT_EQ(log, std::vector<std::string>{"prepared -1"});
    EXPECT_NEAR(player.Length(), 2.0, 1e-3);
    EXPECT_EQ(player.FrameCount(), 60);
    player.Play();
    // Play shows frame 0 within the call, before any Step.
    EXPECT_EQ(player.Frame(), 0);
    EXPECT_EQ(log.back(), "first 0.000000");
    // At 60 engine frames a second the clip's 30 frames a second each show twice.
    for (int step = 1; step <= 119; ++step) {
        Step();
        // Integer division gives the pairs: step 1 is frame 0, steps 2 and 3 are frame 1, steps
        // 118 and 119 are frame 59.
        ASSERT_EQ(player.Frame(), step / 2) << "step " << step;
    }
    const auto& list = engine::render::RenderSystem::Current().Headless()->LastFrame();
    bool drawn = false;
    // The player's mesh is found by its texture, and the pixels must be those of frame 59, not
    // merely some picture.
    for (const auto& item : list.Items())
        if (item.kind == engine::render::DrawItem::Kind::Mesh && item.texture == player.Texture()) {
            drawn = true;
            EXPECT_NEAR(RedOf(item.texture->Pixels(), item.texture->Width(), item.texture->Height()), 59 * 4, 10);
        }
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(player.IsPlaying());
    // Step 120 reaches the clip's full two seconds: playback stops by itself with the last frame
    // still current.
    Step();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(log.back(), "end 59");
    // FrameChanged fires once per video frame, not per engine frame: 60 entries for 120 steps,
    // frame 0 from Play included.
    EXPECT_EQ(frames.size(), 60u);
    Step(5);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(VideoPlayerTest, APausedVideoHoldsItsFrameAndATimeScaleOfZeroDoesNot) {
    auto& player = MakePlayer((kClips / "TestClip.mp4").string());
    player.Prepare();
    ASSERT_TRUE(RunUntilWithin([&] { return player.IsPrepared(); }));
    player.Play();
    // 20 engine frames are a third of a second, which is 10 frames of the clip.
    Step(20);
    EXPECT_EQ(player.Frame(), 10);
    player.Pause();
    EXPECT_TRUE(player.IsPaused());
    Step(30);
    EXPECT_EQ(player.Frame(), 10);
    player.Play();
    // Twenty steps at time scale 0 still move the video from frame 10 to 20, so it runs on
    // unscaled time. The 30 paused steps are not caught up either.
    GetEngine().SetTimeScale(0);
    Step(20);
    EXPECT_EQ(player.Frame(), 20);
}

TEST_F(VideoPlayerTest, NoSourceMissingAndDamagedFilesReportErrors) {
    auto& player = MakePlayer("");
    player.Prepare();
    // An empty source is reported inside Prepare itself, with no engine frame run; the file errors
    // below have to be waited for.
    EXPECT_EQ(log, std::vector<std::string>{"error no video source"});
    for (const char* name : {"Missing.mp4", "Broken.mp4"}) {
        // Without this the previous error would end the wait below at once.
        log.clear();
        player.SetUrl((kClips / name).string());
        player.Prepare();
        ASSERT_TRUE(RunUntilWithin([&] { return !log.empty(); })) << name;
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].rfind("error ", 0), 0u) << log[0];
        EXPECT_FALSE(player.IsPrepared());
    }
}

TEST_F(VideoPlayerTest, AStalledSourceNeverPreparesAndStopsAtOnce) {
    testkit::TempDir dir;
    const auto pipe = dir.Path() / "stalled.mp4";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The open write end keeps a reader from seeing end of file, so the source stays silent
    // instead of failing.
    const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);  // held open, nothing written
    ASSERT_GE(writer, 0);
    auto& player = MakePlayer(pipe.string());
    player.Prepare();
    const auto start = std::chrono::steady_clock::now();
    // This wait is meant to run out: either a prepared player or an error would end it early and
    // fail the test.
    EXPECT_FALSE(RunUntilWithin([&] { return player.IsPrepared() || !log.empty(); }, 0.5));
    EXPECT_EQ(player.Frame(), -1);
    player.Stop();
    // The five seconds cover the half-second wait and Stop, so Stop must not wait for data that
    // never comes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ::close(writer);
    EXPECT_TRUE(log.empty());
}

TEST_F(VideoPlayerTest, ARenderTargetSetsThePictureSize) {
    auto& player = MakePlayer((kClips / "TestClip.mp4").string());
    // The target is set before Prepare and is upright where the clip is wide, so a texture that
    // kept the clip's size would show.
    player.SetTargetTexture(RenderTarget{90, 160});
    player.Prepare();
    ASSERT_TRUE(RunUntilWithin([&] { return player.IsPrepared(); }));
    EXPECT_TRUE(player.TargetTexture()->created);
    player.Play();
    ASSERT_TRUE(player.Texture());
    EXPECT_EQ(player.Texture()->Width(), 90);
    EXPECT_EQ(player.Texture()->Height(), 160);
}

}  // namespace
