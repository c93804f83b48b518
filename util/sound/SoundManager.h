#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/model/SoundInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "core/common/SceneName.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "util/singleton/ImmortalSingleton.h"
#include "util/sound/AudioContentLoader.h"
#include "util/sound/AudioSourceWrapper.h"
#include "util/sound/MusicQueue.h"
#include "util/sound/SoundId.h"

namespace Dozered::Manager {

using Dozered::Common::SoundId;
using Dozered::Common::SoundInfo;
using ClipPtr = std::shared_ptr<engine::audio::AudioClip>;

namespace Sounds {

// One effect voice: an audio source that plays, repeats or fades one clip and
// hands itself back to the pool when it ends. Free exactly while inactive.
class SoundEmitter : public engine::Component {
public:
    engine::audio::AudioSource* Source() const { return _source; }
    const SoundId* Id() const { return _id; }
    void SetSoundId(const SoundId* id) { _id = id; }
    bool IsPlaying() const { return _isPlaying; }

    void Initialize(const SoundInfo& info, ClipPtr clip, std::shared_ptr<engine::audio::AudioMixerGroup> group,
                    bool loop, std::function<void(SoundEmitter&)> onFinished, float pitch = 1);
    // Plays once or looping; returns itself to the pool when the clip ends.
    void Play();
    // The clip `repeatCount` times in a row, but never past `targetDuration`
    // seconds (at least once).
    void PlayRepeatable(int repeatCount, float targetDuration);
    void FadeOutAndStop(float duration);
    void StopAndReturnToPool();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void KillSequences();

    engine::audio::AudioSource* _source = nullptr;
    const SoundId* _id = nullptr;
    bool _isPlaying = false;
    bool _waitForEnd = false;
    std::function<void(SoundEmitter&)> _onFinished;
    // Fade: seconds left of `_fadeDuration`, from `_fadeFrom` to silence.
    float _fadeLeft = -1, _fadeDuration = 0, _fadeFrom = 1;
    // Repetition: plays still to start, and seconds to the next one.
    int _repeatsLeft = 0;
    float _repeatTimer = -1, _repeatInterval = 0;
};

// The fixed emitter set: a free emitter, else the one taken first.
class SoundEmitterPool {
public:
    explicit SoundEmitterPool(std::vector<SoundEmitter*> emitters);
    size_t ActiveCount() const { return _active.size(); }
    SoundEmitter* GetEmitter();
    void ReturnEmitter(SoundEmitter& emitter);
    void AddEmitterBySoundId(const SoundId& id, SoundEmitter& emitter);
    // Emitters registered under that id object, or nullptr.
    const std::vector<SoundEmitter*>* GetAllEmittersBySoundId(const SoundId& id) const;

private:
    std::vector<SoundEmitter*> _emitters;
    std::vector<SoundEmitter*> _active;  // oldest first
    std::map<const SoundId*, std::vector<SoundEmitter*>> _byId;
};

}  // namespace Sounds

class AudioSettings;

// The game's one sound player, kept across scenes: effects on a fixed set of
// emitters through the mixer group "Master/" + the sound's group, clips
// loaded once per variant and cached.
class SoundManager : public Utils::ImmortalSingleton<SoundManager> {
public:
    // Loads a variant's clip in place of the bundle loader (tests): calls
    // back with the clip, or nullptr when it cannot.
    using ClipLoader = std::function<void(const SoundInfo&, std::function<void(ClipPtr)>)>;
    // The configured variants; the sound controller's by default. The manager
    // keeps each list it has used alive while clips or loads refer to it.
    using SoundInfos = std::function<std::shared_ptr<const std::vector<SoundInfo>>()>;
    using ContentLoader = Utils::Sound::AudioContentLoader;

    // A manager on a scene-surviving object with `emitters` voices, the
    // mixer and the music source: what the scene data of the first scene
    // holds; a later copy removes itself.
    static SoundManager& Create(int emitters = 16);
    ~SoundManager() override;

    void SetClipLoader(ClipLoader loader) { _loader = std::move(loader); }
    // The bundle clip loader; by default made at initialisation from the
    // bundle configuration and the default content track's loader.
    void SetContentLoader(std::shared_ptr<ContentLoader> loader) { _contentLoader = std::move(loader); }
    const std::shared_ptr<ContentLoader>& GetContentLoader() const { return _contentLoader; }
    void SetSoundInfos(SoundInfos infos) { _infos = std::move(infos); }
    engine::audio::AudioMixer& Mixer() { return _mixer; }
    static constexpr const char* SoundVolumeParameter = "SoundsVolume";
    static constexpr const char* MusicVolumeParameter = "MusicVolume";

    void TryInit();
    const SoundInfo* GetSoundInfo(const SoundId& id) const;
    std::vector<const SoundInfo*> GetAllSoundInfos(const SoundId& id) const;
    void Caching(const SoundId& id);
    // A cached clip goes to `onComplete` at once; otherwise it gets the clip
    // once loaded (nothing when the bundle lacks it), `onError` the failure.
    void LoadSound(const SoundInfo& info, std::function<void(ClipPtr)> onComplete,
                   std::function<void(std::exception_ptr)> onError = {});
    bool IsCached(const SoundInfo& info) const { return _clips.count(&info) != 0; }
    void ClearClips() { _clips.clear(); }

    void Play(const SoundId& id);
    void Play(const SoundInfo& info);
    void PlayDelayed(const SoundId& id, float seconds);
    void PlayWithPitch(const SoundId& id, float targetDuration);
    void PlayRepeatable(const SoundId& id, int repeatCount, float targetDuration);
    void PlayBySoundIdInPool(const SoundId& id, bool loop);
    void StopAllEmittersBySoundIdInPool(const SoundId& id, float duration);
    std::shared_ptr<engine::audio::AudioMixerGroup> GetSoundMixerGroup(const std::string& group);
    void Pause();
    void UnPause();

    // Music: the scene's playlist, its first track loaded and started once
    // the application has focus, then one track after another. `done` gets
    // null once the first track is ready, else why the music failed. A first
    // track that can't be had is asked for again while the scene lasts, after
    // a delay that doubles from FirstMusicRetryDelay seconds of real time, at
    // most MaxMusicRetries times; each failure is one line of the log.
    static constexpr float FirstMusicRetryDelay = 10;
    static constexpr int MaxMusicRetries = 4;
    void LoadAndPlaySceneMusic(Core::Common::MusicSceneType scene, const std::string& restaurant,
                               std::function<void(std::exception_ptr)> done = {});
    // The same for a scene by name, as a task that fails with the load's error.
    engine::Task<> LoadAndPlaySceneMusicAsync(const Core::Common::SceneName& scene, engine::CancellationToken token = {});
    void ChangeMusicVolume(float volume) { _music->ChangeVolume(volume); }
    // Lowers the music to `volume` for `duration` seconds; a later call
    // replaces a pending restore.
    void ChangeMusicVolumeTemporary(float volume, float duration);
    Utils::AudioSourceWrapper& MusicAudioSource() { return *_music; }
    MusicQueue& Queue() { return _musicQueue; }
    // Whether the application has focus: music waits for it.
    void SetHasFocus(std::function<bool()> hasFocus) { _hasFocus = std::move(hasFocus); }
    // Called with a track's bundle when the music leaves it; the default
    // track's loader unloads it unless set.
    void SetBundleUnloader(std::function<void(const std::string&)> unload) { _unloadBundle = std::move(unload); }
    // Whether a bundle is downloaded already: the scene's first track is the
    // first one that is. The content loader's answer unless set.
    void SetBundleDownloaded(std::function<bool(const std::string&)> downloaded) {
        _isBundleDownloaded = std::move(downloaded);
    }

    const std::vector<Sounds::SoundEmitter*>& Emitters() const { return _emitters; }
    Sounds::SoundEmitterPool* Pool() { return _pool.get(); }

protected:
    void CheckDescription() override {}
    void AfterLevelStarted() override {}
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<const std::vector<SoundInfo>> Infos() const;
    Sounds::SoundEmitter* PlaySoundEmitter(const SoundInfo& info, ClipPtr clip, const SoundId* id, bool loop,
                                           float pitch);

    engine::Task<> StartSceneMusic(const SoundInfo* first, int generation, std::function<void(std::exception_ptr)> done);
    void UpdateMusic();
    void ScheduleMusicRetry(const SoundInfo& track, const std::exception_ptr& error);
    void UpdateMusicRetry();
    void PlayMusicImmediately(const SoundInfo& info, ClipPtr clip, bool loop);

    Utils::AudioSourceWrapper* _music = nullptr;
    MusicQueue _musicQueue;
    // The music loop: waiting for focus to start the first track, then
    // waiting for the playing track to end.
    enum class MusicStep { Idle, WaitFocus, Playing } _musicStep = MusicStep::Idle;
    const SoundInfo* _firstTrack = nullptr;
    bool _firstLoop = false;
    const SoundInfo* _nextTrack = nullptr;
    bool _nextLoaded = false;
    int _musicGeneration = 0;  // a new scene's music ends older loads' effects
    const SoundInfo* _lastMusicInfo = nullptr;
    std::string _lastMusicAsset, _lastMusicBundle;
    std::string _musicScene;  // the scene the music was started for, for the log
    // The scene whose music is asked for again: tries made, real seconds to the
    // next (none when below zero), and the music generation it belongs to.
    struct MusicRetry {
        Core::Common::MusicSceneType scene = Core::Common::MusicSceneType::NotSupported;
        std::string restaurant;
        int tries = 0;
        float left = -1;
        int generation = 0;
    } _musicRetry;
    bool _retryingMusic = false;
    float _restoreIn = -1;  // seconds to the pending temporary-volume restore
    std::function<bool()> _hasFocus;
    std::function<void(const std::string&)> _unloadBundle;
    std::function<bool(const std::string&)> _isBundleDownloaded;
    engine::audio::AudioMixer _mixer;
    std::vector<Sounds::SoundEmitter*> _emitters;
    std::vector<std::shared_ptr<engine::audio::AudioMixerGroup>> _pauseIgnore;
    std::unique_ptr<Sounds::SoundEmitterPool> _pool;
    std::map<const SoundInfo*, ClipPtr> _clips;
    std::map<std::string, std::shared_ptr<engine::audio::AudioMixerGroup>> _mixerGroups;
    struct Delayed {
        const SoundInfo* info;
        float left;
    };
    std::vector<Delayed> _delayed;
    ClipLoader _loader;
    SoundInfos _infos;
    mutable std::shared_ptr<const std::vector<SoundInfo>> _heldInfos;
    mutable std::vector<std::shared_ptr<const std::vector<SoundInfo>>> _retiredInfos;
    std::shared_ptr<ContentLoader> _contentLoader;
    std::vector<engine::Task<>> _loads;  // after the loader: they end before it
    std::unique_ptr<AudioSettings> _settings;
    bool _isInit = false;
};

// The two volume switches through the mixer: a switched-off or unfocused
// output writes the mute value (-80 dB) to its parameter.
class AudioSettings {
public:
    explicit AudioSettings(engine::audio::AudioMixer& mixer);
    ~AudioSettings();
    AudioSettings(const AudioSettings&) = delete;
    AudioSettings& operator=(const AudioSettings&) = delete;

    static constexpr float MuteVolumeValue = engine::audio::AudioMixer::kSilentDecibels;
    static bool IsAppVisible() { return s_appFocus && !s_videoAd; }
    void UpdateVideoAdMute(bool muted);
    void UpdateMusic(bool on);
    void UpdateSound(bool on);
    static AudioSettings* Instance() { return s_instance; }

private:
    void Recompute();
    engine::audio::AudioMixer* _mixer;
    float _fullMusic = 0, _fullSound = 0;
    struct Handlers;
    std::unique_ptr<Handlers> _handlers;
    static bool s_appFocus;
    static bool s_videoAd;
    static AudioSettings* s_instance;
};

}  // namespace Dozered::Manager
