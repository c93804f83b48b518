/*
 * Checks sound from the bytes of a WAV up to a playing mixer channel, using sine tones made in
 * memory. The first tests need no engine: they cover decibel volumes on mixer groups and the
 * length read from WAV data. The fixture then puts a real SDL audio backend into an engine and
 * keeps a plain pointer to it, so a test can compare what a source says of itself with what its
 * channel does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/bundles/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/audio/WavFile.h"
#include "engine/sdl/SdlAudio.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine::audio;

// A mono 16-bit sine of `seconds` at `rate`: the project's own test sound.
std::vector<uint8_t> SineWav(float seconds, int rate = 22050) {
    // Half a second at 22050 gives 11025 samples. The peak of 8000 stays well inside the 16-bit
    // limit of 32767.
    std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(8000 * std::sin(static_cast<double>(i) * 2 * M_PI * 440 / rate));
    return EncodeWav(samples, rate);
}

TEST(AudioMixerTest, ExposedVolumesAreDecibelsOnTheirGroup) {
    AudioMixer mixer;
    mixer.ExposeVolume("MusicVolume", "Master/Music");
    auto music = mixer.FindGroup("Master/Music");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->Parent(), mixer.Master());
    EXPECT_EQ(mixer.FindGroup("Master/Sfx"), nullptr);
    // Volume is 10 to the power of decibels / 20, so -20 gives 0.1 and -6.0206 gives 0.5. From -80
    // down it is exactly 0, where the formula alone would still leave 0.0001.
    struct Case {
        float decibels;
        float volume;
    } cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-80, 0}, {-200, 0}};
    for (const auto& c : cases) {
        EXPECT_TRUE(mixer.SetFloat("MusicVolume", c.decibels));
        EXPECT_NEAR(music->Volume(), c.volume, 1e-4) << c.decibels << " dB";
    }
    // The loop's last case asked for -200, so reading the value back shows that the stored level
    // is clamped, not just the volume.
    float read = 1;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", read));
    EXPECT_FLOAT_EQ(read, -80);  // held at the silent floor
    EXPECT_FALSE(mixer.SetFloat("Nope", 0));
}

TEST(AudioClipTest, AWavHeaderGivesTheClipItsLength) {
    EXPECT_NEAR(WavLength(SineWav(0.5f)), 0.5f, 1e-3);
    EXPECT_EQ(WavLength({'R', 'I', 'F', 'F'}), 0);
    // One second is 44100 bytes of samples plus a header. Half of the file keeps about 22050 of
    // them, so about 0.5 s, and the header's share is why the tolerance is wider here.
    auto truncated = SineWav(1.0f);
    truncated.resize(truncated.size() / 2);  // the data that is there counts
    EXPECT_NEAR(WavLength(truncated), 0.5f, 0.01f);
}

// SDL2_mixer on its dummy driver: mixes without a sound card.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Open, because SDL picks its driver from the environment when audio is
        // started.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        auto audio = engine::sdl::SdlAudio::Open(&error);
        ASSERT_TRUE(audio) << error;
        // Taken before the move below empties the unique_ptr. It owns nothing, so it may be used
        // only while the engine lives.
        _audio = audio.get();
        engine::EngineSettings settings;
        settings.dataDir = _data.Path();
        settings.fixedDeltaTime = 1.0f / 60.0f;
        settings.backends.Set<engine::audio::AudioBackend>(std::move(audio));
        _engine = std::make_unique<engine::Engine>(settings);
    }
    void TearDown() override { _engine.reset(); }

    testkit::TempDir _data;
    std::unique_ptr<engine::Engine> _engine;
    engine::sdl::SdlAudio* _audio = nullptr;
};

TEST_F(SdlAudioTest, AGeneratedWavPlaysPausesResumesAndStopsOnAMixerChannel) {
    const engine::AudioClip asset("beep", "wav", SineWav(0.5f));
    auto clip = ClipFromAsset(asset);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->decoded);
    EXPECT_NEAR(clip->length, 0.5f, 0.01f);
    EXPECT_EQ(ClipFromAsset(engine::AudioClip("noise", "ogg", {1, 2, 3, 4})), nullptr);

    AudioMixer mixer;
    mixer.ExposeVolume("SfxVolume", "Master/Sfx", -6);
    auto& source = _engine->GetWorld().CreateObject("emitter").AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetOutputAudioMixerGroup(mixer.FindGroup("Master/Sfx"));
    source.SetPanStereo(-0.5f);
    source.SetLoop(true);
    source.Play();
    EXPECT_TRUE(_audio->ChannelPlaying(source));
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(_audio->ChannelPlaying(source));
    // Back from the background, a source its game paused stays paused.
    _audio->SetOutputPaused(true);
    _audio->SetOutputPaused(false);
    EXPECT_FALSE(_audio->ChannelPlaying(source));
    source.UnPause();
    EXPECT_TRUE(_audio->ChannelPlaying(source));
    // The other half of the rule: a source that was playing falls silent with the output and comes
    // back with it, without a call on the source.
    _audio->SetOutputPaused(true);
    EXPECT_FALSE(_audio->ChannelPlaying(source));
    _audio->SetOutputPaused(false);
    EXPECT_TRUE(_audio->ChannelPlaying(source));
    // Sixty frames of 1/60 s are one second, twice the clip's length.
    for (int i = 0; i < 60; ++i) _engine->Step();  // a looping clip goes on past its end
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(_audio->ChannelPlaying(source));
    source.Stop();
    EXPECT_FALSE(_audio->ChannelPlaying(source));

    // Looping has to go off before this run, or the source would still be playing after its 40
    // frames.
    source.SetLoop(false);
    source.Play();
    for (int i = 0; i < 40; ++i) _engine->Step();  // 0.67 s of frames: the clip ended
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
