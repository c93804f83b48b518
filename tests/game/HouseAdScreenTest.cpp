#include <gtest/gtest.h>

#include "ads/window/AdWindow.h"
#include "engine/core/World.h"
#include "game/ads/HouseAdScreen.h"
#include "platform/ads/MediationSdk.h"
#include "tests/support/EngineFixture.h"
#include "util/sound/SoundManager.h"

namespace {

using Dozered::Game::Ads::HouseAdScreen;

class HouseAdScreenTest : public testkit::EngineFixture {
protected:
    void TearDown() override {
        HouseAdScreen::ServeMediation = false;
        HouseAdScreen::Reset();
        EngineFixture::TearDown();
    }
    bool AnAdShows() {
        for (auto* window : GetWorld().FindObjectsOfType<Quillfern::AdCommon::AdWindow>())
            if (window->IsShown()) return true;
        return false;
    }
};

// With the mediation's ads served as the in-house creative, the boot itself
// shows none: an ad comes only when the placements' rules ask for one.
TEST_F(HouseAdScreenTest, ServingTheMediationsAdsShowsNoneAtBoot) {
    HouseAdScreen::ServeMediation = true;
    HouseAdScreen::Install();
    Step(60);
    EXPECT_FALSE(AnAdShows());

    // An ad the rules show does come up in the window.
    HouseAdScreen::Present(platform::ads::AdFormat::Interstitial, {}, [](bool) {});
    EXPECT_TRUE(RunUntil([&] { return AnAdShows(); }, 120));
}

// The ad modules' mute switch silences the game's music and sounds through
// its audio settings, and gives them back once the ad is over.
TEST_F(HouseAdScreenTest, AnAdMutesTheGamesSoundUntilItEnds) {
    using Dozered::Manager::AudioSettings;
    using Dozered::Manager::SoundManager;
    engine::audio::AudioMixer mixer;
    mixer.ExposeVolume(SoundManager::SoundVolumeParameter, "Master/Sounds");
    mixer.ExposeVolume(SoundManager::MusicVolumeParameter, "Master/Music");
    AudioSettings settings(mixer);
    const auto& mute = HouseAdScreen::CommonSettings()->GetBackgroundMuteCallback();
    ASSERT_TRUE(mute);
    float sound = 0, music = 0;
    mute(true);
    mixer.GetFloat(SoundManager::SoundVolumeParameter, sound);
    mixer.GetFloat(SoundManager::MusicVolumeParameter, music);
    EXPECT_FALSE(AudioSettings::IsAppVisible());
    EXPECT_EQ(sound, AudioSettings::MuteVolumeValue);
    EXPECT_EQ(music, AudioSettings::MuteVolumeValue);
    mute(false);
    mixer.GetFloat(SoundManager::SoundVolumeParameter, sound);
    EXPECT_TRUE(AudioSettings::IsAppVisible());
    EXPECT_EQ(sound, 0.0f);
}

}  // namespace
