/*
 * Drives the sound manager, the music queue, the volume wrappers and the sound switches without a
 * real audio device, then checks what a headless backend recorded and what the sources report.
 * Test doubles supply the sound list and the clips, and clips arrive synchronously, so a sound can
 * play right after it is cached. Time passes only through Step, whose frames count as a sixtieth
 * of a second, so the fade and length checks are frame arithmetic. The music fixture builds on the
 * sound fixture, while the settings fixture rebuilds the global game state around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "auth/braincloud/BrainCloudAuthService.h"
#include "core/events/AppEvents.h"
#include "config/model/MusicConfig.h"
#include "core/events/SettingsEvents.h"
#include "core/state/GameState.h"
#include "engine/audio/AudioBackend.h"
#include "foundation/events/EventManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/util/LogRecorder.h"
#include "util/controller/SoundController.h"
#include "util/sound/AudioSourceWrapper.h"
#include "util/sound/SoundManager.h"

namespace {

using namespace Dozered::Manager;
using Dozered::Common::SoundId;
using Dozered::Common::SoundInfo;
using engine::audio::HeadlessAudioBackend;

TEST(SoundIdTest, TextFormAndValidity) {
    struct Case {
        std::optional<std::string> value, group;
        bool valid, common;
        std::string text;
    } cases[] = {
        {"Clock", "Common", true, true, "(Common, Clock)"},
        {"Clock", "BurgerPicnicParty", true, false, "(BurgerPicnicParty, Clock)"},
        {"", "Common", false, true, "none"},
        {"Clock", std::nullopt, false, false, "none"},
    };
    for (const auto& c : cases) {
        auto id = c.group ? std::make_shared<SoundId>(c.value.value_or(""), *c.group) : SoundId::Empty();
        if (!c.group) continue;
        EXPECT_EQ(id->IsValid(), c.valid) << c.text;
        // The group alone decides this: an id with an empty value in "Common" is invalid and
        // prints "none", yet still counts as common.
        EXPECT_EQ(id->IsCommon(), c.common) << c.text;
        EXPECT_EQ(id->ToString(), c.text);
    }
    EXPECT_FALSE(SoundId::Empty()->IsValid());
    // Compares pointers: each call makes a new object. That matters because emitters are looked up
    // by the id object, not by its texts.
    EXPECT_NE(SoundId::Empty(), SoundId::Empty());
    EXPECT_EQ(SoundId::Empty()->ToString(), "none");
}

class SoundManagerTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Clearing the current backend before the manager is created keeps records of an earlier
        // test out of this one; some tests expect an empty record list from the start.
        engine::audio::AudioBackend::SetCurrent(nullptr);
        _infos = {
            SoundInfo("Clock", "Common", "sounds_common", "Clock_A", 1),
            SoundInfo("Clock", "Common", "sounds_common", "Clock_B", 0.5f),
            SoundInfo("Grill", "Common", "sounds_common", "Grill", 1),
            SoundInfo("Odd", "Common", "sounds_common", "Odd", 1),
        };
        // Two emitters are the whole pool. The tests that count busy emitters or force a reuse
        // depend on this number.
        manager = &SoundManager::Create(2);
        // The aliasing constructor with an empty owner gives a pointer that neither owns nor frees
        // _infos. It points at the member itself, so a test can edit an entry after SetUp and the
        // manager sees the change.
        manager->SetSoundInfos([this] { return std::shared_ptr<const std::vector<SoundInfo>>(std::shared_ptr<void>(), &_infos); });
        // Answers before it returns and counts each request in loads. clipLength is read at load
        // time, so a derived fixture may still change it after this SetUp, as long as nothing has
        // been loaded.
        manager->SetClipLoader([this](const SoundInfo& info, std::function<void(ClipPtr)> done) {
            ++loads;
            done(std::make_shared<engine::audio::AudioClip>(engine::audio::AudioClip{info.AssetName, clipLength, nullptr}));
        });
        manager->TryInit();
    }
    HeadlessAudioBackend& Output() { return *HeadlessAudioBackend::Current(); }
    // Counts sources that are sounding now, by adding bools. This is not the pool's ActiveCount: a
    // paused loop is still active there.
    int Busy() const {
        int n = 0;
        for (auto* e : manager->Emitters()) n += e->Source()->IsPlaying();
        return n;
    }

    std::vector<SoundInfo> _infos;
    SoundManager* manager = nullptr;
    float clipLength = 2;
    int loads = 0;
};

TEST_F(SoundManagerTest, AnIdPlaysARandomVariantThroughItsMixerGroupOnceCached) {
    SoundId clock("Clock", "Common");
    manager->Play(clock);
    EXPECT_TRUE(Output().Records().empty());  // not loaded yet: nothing
    manager->Caching(clock);
    manager->Caching(clock);
    EXPECT_EQ(loads, 2);  // once per variant
    // Two variants share the id, so a set collects what was heard. If both are equally likely, 40
    // plays miss one of them with a chance of about 2 in 2^40, so the test is stable despite the
    // random choice.
    std::set<std::string> heard;
    for (int i = 0; i < 40; ++i) {
        manager->Play(clock);
        heard.insert(Output().Records().back().clip);
        EXPECT_EQ(Output().Records().back().group, "Master/Sounds/Common");
    }
    EXPECT_EQ(heard, (std::set<std::string>{"Clock_A", "Clock_B"}));
}

TEST_F(SoundManagerTest, WithEveryEmitterBusyTheOldestIsReused) {
    SoundId clock("Clock", "Common"), grill("Grill", "Common");
    manager->Caching(clock);
    manager->Caching(grill);
    manager->PlayBySoundIdInPool(clock, true);
    // A frame between the two plays gives the clock the earlier start, which makes it the oldest
    // when the third play needs an emitter.
    Step();
    manager->PlayBySoundIdInPool(grill, true);
    EXPECT_EQ(Busy(), 2);
    auto* first = manager->Emitters()[0];
    // Compares addresses: the emitter reports the very object that was passed in, not a copy.
    EXPECT_EQ(first->Id(), &clock);
    manager->PlayBySoundIdInPool(grill, true);  // the clock gives way
    EXPECT_EQ(Busy(), 2);
    // An id without emitters gives null rather than an empty collection, so callers must test the
    // result before using it.
    EXPECT_EQ(manager->Pool()->GetAllEmittersBySoundId(clock), nullptr);
    ASSERT_TRUE(manager->Pool()->GetAllEmittersBySoundId(grill));
    EXPECT_EQ(manager->Pool()->GetAllEmittersBySoundId(grill)->size(), 2u);
}

TEST_F(SoundManagerTest, StoppingGoesByTheIdObjectAtOnceOrWithAFade) {
    SoundId clock("Clock", "Common"), sameText("Clock", "Common");
    manager->Caching(clock);
    manager->PlayBySoundIdInPool(clock, true);
    manager->StopAllEmittersBySoundIdInPool(sameText, 0);
    EXPECT_EQ(Busy(), 1);  // another object with the same texts stops nothing
    manager->StopAllEmittersBySoundIdInPool(clock, 0);
    EXPECT_EQ(Busy(), 0);

    manager->PlayBySoundIdInPool(clock, true);
    auto* source = manager->Emitters()[0]->Source();
    // Read from the source rather than assumed, because the random variant may have volume 1 or
    // 0.5.
    const float start = source->Volume();
    manager->StopAllEmittersBySoundIdInPool(clock, 0.5f);
    Step(15);  // a quarter second: half way down
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Volume(), start * 0.5f, 0.05f);
    // 15 + 16 frames are about 0.52 s, just past the 0.5 s fade. By then the source has stopped
    // and the emitter is back in the pool.
    Step(16);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(manager->Pool()->ActiveCount(), 0u);
}

TEST_F(SoundManagerTest, FadingAnIdleEmitterLeavesItsNextSoundAlone) {
    SoundId clock("Clock", "Common");
    manager->Caching(clock);
    // No emitter is playing yet, so these fades must leave nothing pending. A fade that survived
    // would lower or stop the sound started next.
    for (auto* emitter : manager->Emitters()) emitter->FadeOutAndStop(0.5f);
    manager->PlayBySoundIdInPool(clock, true);
    auto* source = manager->Emitters()[0]->Source();
    const float start = source->Volume();
    // 40 frames are about 0.67 s, longer than the 0.5 s fade, so a leftover fade would have
    // finished and shown itself.
    Step(40);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), start);
    EXPECT_EQ(Busy(), 1);
}

TEST_F(SoundManagerTest, ARepeatedSoundPlaysAsOftenAsTheTimeAllows) {
    SoundId grill("Grill", "Common");
    manager->Caching(grill);
    // With a 2 s clip and 3 plays asked for: 10 s has room for five but is held to 3, 5 s gives 2,
    // 6 s gives exactly 3, and 1.5 s is shorter than one clip yet still gives 1.
    struct Case {
        float target;
        size_t plays;
    } cases[] = {{10, 3}, {5, 2}, {6, 3}, {1.5f, 1}};
    for (const auto& c : cases) {
        Output().Clear();
        manager->PlayRepeatable(grill, 3, c.target);
        // Eight seconds outlast the longest case, three clips of 2 s, so the pool must be empty
        // again before the next case begins.
        Step(60 * 8);
        EXPECT_EQ(Output().PlayedClips().size(), c.plays) << "T = " << c.target;
        EXPECT_EQ(manager->Pool()->ActiveCount(), 0u);
    }
}

TEST_F(SoundManagerTest, PlaysThatCantHappenSayWhy) {
    SoundId nope("Nope", "Common"), grill("Grill", "Common"), odd("Odd", "Common");
    // An entry without a bundle name is treated like a missing one. So "Odd" fails as invalid, as
    // the unknown "Nope" does, while "Grill" is configured and fails later because its clip was
    // never cached.
    _infos[3].BundleName.clear();
    const std::string invalid = "SoundManager: Invalid sound info for id ";
    struct Case {
        std::function<void()> play;
        std::string logged;
    } cases[] = {
        {[&] { manager->PlayRepeatable(nope, 3, 1); }, invalid + "(Common, Nope)!"},
        {[&] { manager->PlayWithPitch(nope, 1); }, invalid + "(Common, Nope)!"},
        {[&] { manager->PlayBySoundIdInPool(odd, false); }, invalid + "(Common, Odd)!"},
        {[&] { manager->PlayRepeatable(grill, 3, 1); }, "SoundManager: Clip for sound info (Common, Grill) was not found!"},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so that a message logged by an earlier case can't satisfy
        // this one.
        testkit::LogRecorder log;
        c.play();
        EXPECT_TRUE(log.Has(c.logged)) << c.logged;
    }
    EXPECT_TRUE(Output().Records().empty());
    // Playing an uncached sound doesn't load it; only Caching asks the loader.
    EXPECT_EQ(loads, 0);
}

TEST_F(SoundManagerTest, AMissingGroupLogsAndStillPlaysWithoutOne) {
    _infos[3].Group = "Nowhere";  // the mixer was made without such a group
    SoundId odd("Odd", "Common");
    manager->Caching(odd);
    manager->Play(odd);
    manager->Play(odd);
    // An assertion that ends the test, since back() on an empty list would be undefined.
    ASSERT_EQ(Output().PlayedClips().size(), 2u);
    EXPECT_EQ(Output().Records().back().group, "");
}

TEST_F(SoundManagerTest, PausedOneShotsEndAndPausedLoopsResume) {
    SoundId clock("Clock", "Common"), grill("Grill", "Common");
    manager->Caching(clock);
    manager->Caching(grill);
    manager->Play(grill);
    manager->PlayBySoundIdInPool(clock, true);
    manager->Pause();
    // One frame lets the pool take back the paused one-shot. The loop keeps its emitter, so
    // UnPause has just that one sound to resume.
    Step();
    EXPECT_EQ(manager->Pool()->ActiveCount(), 1u);  // the one-shot was returned
    manager->UnPause();
    EXPECT_EQ(Busy(), 1);
}

// The switches on a real game state: saved on this device and sent to the mixer.
class SoundSettingsTest : public testkit::EngineFixture {
protected:
    using GameState = Dozered::Core::State::GameState;
    // The game state is a singleton shared by the whole process, so the old one is destroyed and a
    // new one made to start from default switches. The action is kept in a member because
    // Unsubscribe needs it again.
    void SetUp() override {
        EngineFixture::SetUp();
        QF::Auth::BrainCloud::BrainCloudAuthService::ResetForTests();
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
        _events = QF::Events::Action<Dozered::Events::SettingsSoundChanged>(
            [this](const Dozered::Events::SettingsSoundChanged& e) { fired.push_back(e.SoundEnabled); });
        QF::Events::EventManager::Subscribe<Dozered::Events::SettingsSoundChanged>(this, _events);
    }
    // Unsubscribes first, as the callback writes to this fixture's fired list. Focus is then
    // reported as regained, so that a test that ended without focus leaves no listener in that
    // state, and only afterwards is the game state destroyed.
    void TearDown() override {
        QF::Events::EventManager::Unsubscribe<Dozered::Events::SettingsSoundChanged>(_events);
        Dozered::Events::AppFocusChanged focus{true};
        QF::Events::EventManager::Fire(focus);
        GameState::DestroyInstanceForTests();
        EngineFixture::TearDown();
    }
    Dozered::Core::Controller::SoundController& Switches() {
        return GameState::Instance()->Require<::Dozered::Core::Controller::SoundController>();
    }
    std::vector<bool> fired;
    QF::Events::Action<Dozered::Events::SettingsSoundChanged> _events;
};

TEST_F(SoundSettingsTest, SwitchesAreSavedAndEveryWriteFires) {
    EXPECT_TRUE(Switches().SoundsEnabled());
    EXPECT_TRUE(Switches().MusicEnabled());
    Switches().SetSoundsEnabled(false);
    Switches().SetSoundsEnabled(false);  // unchanged: still announced
    EXPECT_EQ(fired, (std::vector<bool>{false, false}));
    // The cast gives null if the save is of another type, so the assertion guards the reads below.
    auto saved = std::dynamic_pointer_cast<Dozered::Core::Controller::State::SoundControllerState>(Switches().LocalSave());
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->SoundsEnabled);
    EXPECT_TRUE(saved->MusicEnabled);
    // Checks the key names as well as the values, since the saved data is read back by these
    // names.
    nlohmann::ordered_json json = *saved;
    EXPECT_EQ(json["SoundsEnabled"], false);
    EXPECT_EQ(json["MusicEnabled"], true);
}

TEST_F(SoundSettingsTest, TheMixerFollowsTheSwitchesAndFallsSilentWithoutFocus) {
    engine::audio::AudioMixer mixer;
    // Both parameters are exposed before AudioSettings is made, because it works on the mixer
    // through these names.
    mixer.ExposeVolume(SoundManager::SoundVolumeParameter, "Master/Sounds");
    mixer.ExposeVolume(SoundManager::MusicVolumeParameter, "Master/Music");
    AudioSettings settings(mixer);
    auto volumes = [&] {
        float sound = 0, music = 0;
        mixer.GetFloat(SoundManager::SoundVolumeParameter, sound);
        mixer.GetFloat(SoundManager::MusicVolumeParameter, music);
        return std::pair{sound, music};
    };
    EXPECT_EQ(volumes(), (std::pair{0.0f, 0.0f}));
    Switches().SetSoundsEnabled(false);
    // Volumes are in decibels: 0 is full level and -80 stands for silence. Only the sound side
    // moves; music keeps its own switch.
    EXPECT_EQ(volumes(), (std::pair{-80.0f, 0.0f}));
    Switches().SetSoundsEnabled(true);
    QF::Events::EventManager::Fire(Dozered::Events::AppFocusChanged{false});
    EXPECT_EQ(volumes(), (std::pair{-80.0f, -80.0f}));  // whatever the switches
    Switches().SetMusicEnabled(true);  // a switch writes at once, focus or not
    EXPECT_EQ(volumes(), (std::pair{-80.0f, 0.0f}));
    // Regaining focus writes both volumes from the switches again. Sounds were switched back on
    // before focus was lost, so both return to 0.
    QF::Events::EventManager::Fire(Dozered::Events::AppFocusChanged{true});
    EXPECT_EQ(volumes(), (std::pair{0.0f, 0.0f}));
}

}  // namespace

namespace {

using Dozered::Core::Common::MusicSceneType;
using Dozered::Core::Config::MusicConfig;
using Dozered::Core::Config::MusicTrackInfo;
using Dozered::Core::Config::RestaurantMusicInfo;

// Builds a theme in code instead of parsing it. It adds no fields of its own, so copying it into
// its base type loses nothing.
struct MusicTheme : RestaurantMusicInfo {
    MusicTheme(std::vector<std::string> assets, MusicSceneType scene) {
        for (auto& a : assets) {
            MusicTrackInfo t;
            t.AssetName = a;
            t.SceneType = scene;
            Tracks.push_back(t);
        }
        // Must come after the loop: it works on the finished track list, deriving bundle names and
        // the lookup by scene that the tests read.
        OnAfterParsing();
    }
};

class MusicTest : public SoundManagerTest {
protected:
    void SetUp() override {
        SoundManagerTest::SetUp();
        // Takes effect although the base SetUp has already run, because no clip has been loaded
        // yet. One-second tracks keep the frame counts simple.
        clipLength = 1;
        config = std::make_shared<MusicConfig>();
        config->Restaurants.emplace("Grill", MusicTheme({"Theme_1", "Theme_2", "Theme_3"}, MusicSceneType::Kitchen));
        config->Restaurants.emplace("Diner", MusicTheme({"Theme_1"}, MusicSceneType::Kitchen));
        // Shares "Theme_1" with the Diner on purpose: going from that kitchen to the start scene
        // then asks for the asset already playing.
        config->CommonMusic = MusicTheme({"Theme_1"}, MusicSceneType::Start);
        manager->Queue().SetConfig([this] { return config; });
        // Read through the fixture at each call, so a test can change focus while the manager
        // runs.
        manager->SetHasFocus([this] { return focus; });
    }
    // Keeps only the Play records of the object named "Music", in order. Each start counts once,
    // so a looping track appears a single time however long it runs.
    std::vector<std::string> Music() const {
        std::vector<std::string> clips;
        for (const auto& r : HeadlessAudioBackend::Current()->Records())
            if (r.kind == HeadlessAudioBackend::Kind::Play && r.object == "Music") clips.push_back(r.clip);
        return clips;
    }
    std::shared_ptr<MusicConfig> config;
    bool focus = true;
};

TEST_F(MusicTest, TracksHaveTheirBundlesByName) {
    const auto& track = config->Restaurants.at("Grill").TracksBySceneType.at(MusicSceneType::Kitchen).front();
    // The bundle name is the asset name in lower case behind "sound_music_"; the theme above sets
    // neither this nor the group.
    EXPECT_EQ(track.BundleName, "sound_music_theme_1");
    EXPECT_EQ(track.Group, "Music");
}

TEST_F(MusicTest, EveryTrackPlaysOnceBeforeAnyRepeats) {
    bool done = false;
    std::exception_ptr error;
    manager->LoadAndPlaySceneMusic(MusicSceneType::Kitchen, "Grill", [&](std::exception_ptr e) {
        done = true;
        error = e;
    });
    // Holds before any frame has passed, because the test loader answers at once.
    EXPECT_TRUE(done);
    EXPECT_FALSE(error);
    // 390 frames are 6.5 s, enough for six one-second tracks. Each block of three must hold all
    // three themes; the order within a block is left open.
    Step(60 * 6 + 30);  // six tracks of a second each
    const auto played = Music();
    ASSERT_GE(played.size(), 6u);
    for (size_t pass = 0; pass < 2; ++pass)
        EXPECT_EQ(std::set<std::string>(played.begin() + pass * 3, played.begin() + pass * 3 + 3),
                  (std::set<std::string>{"Theme_1", "Theme_2", "Theme_3"}))
            << "pass " << pass;
}

TEST_F(MusicTest, OneTrackLoopsAndGoesOnAcrossASceneChange) {
    manager->LoadAndPlaySceneMusic(MusicSceneType::Kitchen, "Diner");
    // Four seconds are four lengths of the clip. A queue that restarted the track would leave
    // several Play records; a loop leaves one.
    Step(60 * 4);
    EXPECT_EQ(Music(), (std::vector<std::string>{"Theme_1"}));
    EXPECT_TRUE(manager->MusicAudioSource().Source().Loop());
    manager->LoadAndPlaySceneMusic(MusicSceneType::Start, "");  // the same asset: no restart
    Step(60 * 2);
    EXPECT_EQ(Music(), (std::vector<std::string>{"Theme_1"}));
    EXPECT_TRUE(manager->MusicAudioSource().Source().IsPlaying());
}

TEST_F(MusicTest, AKitchenWithoutAThemeLetsTheOldTrackEndThenSilence) {
    manager->LoadAndPlaySceneMusic(MusicSceneType::Kitchen, "Grill");
    Step(20);
    manager->LoadAndPlaySceneMusic(MusicSceneType::Kitchen, "Nowhere");
    EXPECT_TRUE(manager->MusicAudioSource().Source().IsPlaying());
    // The track had run for a third of a second when the kitchen changed. Three more seconds cover
    // its end and would reveal any further Grill track.
    Step(60 * 3);
    EXPECT_EQ(Music().size(), 1u);
    EXPECT_FALSE(manager->MusicAudioSource().Source().IsPlaying());
}

TEST_F(MusicTest, PlaybackWaitsForFocus) {
    focus = false;
    manager->LoadAndPlaySceneMusic(MusicSceneType::Kitchen, "Diner");
    Step(60);
    EXPECT_TRUE(Music().empty());
    focus = true;
    // One frame with focus is enough: the request was kept while focus was away and needs no
    // second call.
    Step();
    EXPECT_EQ(Music().size(), 1u);
}

TEST_F(MusicTest, ATemporaryVolumeFallsThenRestoresAndALaterCallReplacesTheRestore) {
    manager->LoadAndPlaySceneMusic(MusicSceneType::Kitchen, "Diner");
    auto& music = manager->MusicAudioSource();
    Step();
    // The 3 s include both ramps. Volume moves at 3 per second, so 1 to 0.2 takes 0.267 s, and the
    // way back begins at 3 - 2 * 0.267 = 2.467 s. That is why the checks below sit at 2.45 s and
    // 2.55 s.
    manager->ChangeMusicVolumeTemporary(0.2f, 3);
    Step(8);  // 0.133 s: half way
    EXPECT_NEAR(music.SourceVolume(), 0.6f, 0.03f);
    Step(9);  // 0.283 s: down
    EXPECT_FLOAT_EQ(music.SourceVolume(), 0.2f);
    Step(60 * 2 + 10);  // 2.45 s: still down
    EXPECT_FLOAT_EQ(music.SourceVolume(), 0.2f);
    Step(6);  // 2.55 s: rising
    EXPECT_GT(music.SourceVolume(), 0.2f);
    Step(30);
    EXPECT_FLOAT_EQ(music.SourceVolume(), 1.0f);

    manager->ChangeMusicVolumeTemporary(0.2f, 1);
    Step(20);
    manager->ChangeMusicVolumeTemporary(0.5f, 3);  // the first restore (due at 0.47 s) never runs
    // Now 50 frames, 0.83 s, after the first call. Had its restore survived, the volume would have
    // been driven back towards 1 by now instead of resting at 0.5.
    Step(30);
    EXPECT_FLOAT_EQ(music.SourceVolume(), 0.5f);
}

class AudioSourceWrapperTest : public testkit::EngineFixture {
protected:
    // A wrapper on an object of its own, playing a clip of that clip volume.
    template <typename W>
    W& Make(float clipVolume) {
        auto& object = GetWorld().CreateObject("Source");
        // The source is added before the wrapper that drives it. A null clip is enough, since
        // these tests look at volume, pan and flags and play nothing.
        object.AddComponent<engine::audio::AudioSource>();
        auto& wrapper = object.AddComponent<W>();
        wrapper.SetClip(nullptr, clipVolume);
        return wrapper;
    }
};

TEST_F(AudioSourceWrapperTest, VolumeIsTheProductOfItsFactorsAndChangesAtAFixedSpeed) {
    auto& wrapper = Make<Dozered::Utils::AudioSourceWrapper>(0.5f);
    EXPECT_FLOAT_EQ(wrapper.Source().Volume(), 0.5f);
    // The duration follows from the distance: from 1 to 0.4 is 0.6, which at 3 per second takes
    // 0.2 s.
    EXPECT_FLOAT_EQ(wrapper.GetChangeVolumeDuration(0.4f), 0.2f);
    wrapper.ChangeVolume(0.4f);
    Step(6);  // 0.1 s: half way
    EXPECT_NEAR(wrapper.SourceVolume(), 0.7f, 0.02f);
    Step(7);
    EXPECT_FLOAT_EQ(wrapper.SourceVolume(), 0.4f);
    // The wrapper's own volume times the clip's: 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(wrapper.Source().Volume(), 0.2f);
    wrapper.ChangeVolume(0.4f);  // to the current value: at once
    EXPECT_FALSE(wrapper.IsChangingVolume());

    wrapper.SetLoop(true);
    EXPECT_TRUE(wrapper.Source().Loop());
    wrapper.Hide();  // a wrapper like any other
    EXPECT_FALSE(wrapper.Object()->ActiveSelf());
}

TEST_F(AudioSourceWrapperTest, AnAtmosphereLoopIsSilentUntilItsFactorIsSet) {
    auto& wrapper = Make<Dozered::Utils::AtmosphereAudioSourceWrapper>(0.8f);
    // The atmosphere factor starts at zero and multiplies the rest, so the source is silent
    // although the clip volume is 0.8.
    EXPECT_FLOAT_EQ(wrapper.Source().Volume(), 0.0f);
    wrapper.SetAtmosphereVolume(0.5f, -0.25f);
    // 0.8 * 0.5 = 0.4. The second argument goes to the stereo pan and leaves the volume alone.
    EXPECT_FLOAT_EQ(wrapper.Source().Volume(), 0.4f);
    EXPECT_FLOAT_EQ(wrapper.Source().PanStereo(), -0.25f);
    wrapper.ChangeVolume(0.5f);
    Step(30);
    // All three factors together: 0.8 * 0.5 * 0.5 = 0.2. The change takes about 0.17 s, well
    // within the 30 frames.
    EXPECT_FLOAT_EQ(wrapper.Source().Volume(), 0.2f);
}

}  // namespace
