/*
 * Plays clips through an AudioSource and checks what the headless backend recorded, including
 * mixer groups, volume and the moment a clip ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine::audio;

class AudioTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The tests count records exactly, so none may be left over from an earlier test.
        AudioBackend::SetCurrent(nullptr);
    }
    HeadlessAudioBackend& Output() { return *HeadlessAudioBackend::Current(); }
};

TEST_F(AudioTest, TheHeadlessOutputRecordsWhatWasPlayedThroughWhichGroup) {
    auto master = std::make_shared<AudioMixerGroup>("Master");
    auto sfx = std::make_shared<AudioMixerGroup>("Sfx", master);
    master->SetVolume(0.5f);
    auto& source = GetWorld().CreateObject("emitter").AddComponent<AudioSource>();
    source.SetClip(std::make_shared<AudioClip>(AudioClip{.name = "Window_Open", .length = 0.5f, .decoded = nullptr}));
    source.SetOutputAudioMixerGroup(sfx);
    source.SetVolume(0.8f);
    source.Play();
    ASSERT_EQ(Output().Records().size(), 1u);
    const auto& played = Output().Records()[0];
    EXPECT_EQ(played.kind, HeadlessAudioBackend::Kind::Play);
    EXPECT_EQ(played.clip, "Window_Open");
    EXPECT_EQ(played.object, "emitter");
    EXPECT_EQ(played.group, "Master/Sfx");
    // The source's 0.8 times Master's 0.5 gives 0.4; Sfx was left at its initial volume and
    // changes nothing.
    EXPECT_FLOAT_EQ(played.volume, 0.4f);
    EXPECT_FALSE(played.loop);
}

TEST_F(AudioTest, AClipEndsAfterItsLengthOfRealTime) {
    auto& source = GetWorld().CreateObject("emitter").AddComponent<AudioSource>();
    source.SetClip(std::make_shared<AudioClip>(AudioClip{.name = "Clock", .length = 0.5f, .decoded = nullptr}));
    GetEngine().SetTimeScale(0);  // sound does not wait for game time
    source.Play();
    // 29 frames are 0.483 s and 31 are 0.517 s, on either side of the clip's 0.5 s. The exact
    // boundary at frame 30, where rounding could decide, is not tested.
    Step(29);
    EXPECT_TRUE(source.IsPlaying());
    Step(2);
    EXPECT_FALSE(source.IsPlaying());
    source.SetLoop(true);
    source.Play();
    // 100 frames are 1.67 s, more than three lengths of the clip.
    Step(100);
    EXPECT_TRUE(source.IsPlaying());
    source.Object()->SetActive(false);  // a disabled source falls silent
    EXPECT_FALSE(source.IsPlaying());
    // One entry for each Play call: the repeats of the loop are not recorded as new plays.
    EXPECT_EQ(Output().PlayedClips(), (std::vector<std::string>{"Clock", "Clock"}));
    EXPECT_EQ(Output().Records().back().kind, HeadlessAudioBackend::Kind::Stop);
}

}  // namespace
