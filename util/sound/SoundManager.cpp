/*
 * Loads sound clips, plays effects through a fixed set of pooled emitters and keeps a scene's
 * music going. Clips are keyed by the address of their SoundInfo, so the records behind those
 * addresses must live as long as the keys. An effect picks a variant, takes an emitter and gives
 * it back through a callback when the sound ends. Music advances step by step from Update, and a
 * generation number lets a newer scene's request overrule waits still running for an older one.
 * The settings at the end turn switches and focus events into the mixer's two exposed volumes.
 */
#include "util/sound/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

#include "content/tracks/TrackLoaders.h"
#include "config/model/SoundConfig.h"
#include "core/events/AppEvents.h"
#include "core/events/SettingsEvents.h"
#include "values/DarividIvuDov.h"
#include "content/controller/BundleController.h"
#include "core/common/SceneTypeExtensions.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "foundation/util/ExceptionText.h"
#include "engine/async/Waits.h"
#include "util/controller/SoundController.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Manager {

using engine::audio::AudioMixerGroup;
using QF::Events::EventManager;
using QF::Utils::Logger::Log;

namespace {

constexpr int AudioTag = DarividIvuDov::Audio;

// Effect timers, delays and the volume restore count in this time; the music retry uses the
// unscaled delta instead.
float GameDelta() { return engine::Engine::Current().Time().deltaTime; }

std::mt19937& Random() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

}  // namespace

namespace Sounds {

void SoundEmitter::Awake() { _source = Object()->GetComponent<engine::audio::AudioSource>(); }

// Prepares the source for one sound without starting it. Loop flag and mixer group are not reset
// when an emitter goes back to the pool, so setting them here each time keeps the previous sound's
// values out.
void SoundEmitter::Initialize(const SoundInfo& info, ClipPtr clip, std::shared_ptr<AudioMixerGroup> group, bool loop,
                              std::function<void(SoundEmitter&)> onFinished, float pitch) {
    _onFinished = std::move(onFinished);
    _source->SetClip(std::move(clip));
    _source->SetOutputAudioMixerGroup(std::move(group));
    _source->SetLoop(loop);
    _source->SetVolume(info.Volume);
    _source->SetPitch(pitch);
}

void SoundEmitter::Play() {
    if (!_source->Clip()) {
        Log::TraceWarning(AudioTag, "SoundEmitter: AudioClip is null");
        StopAndReturnToPool();
        return;
    }
    _source->Play();
    _isPlaying = true;
    _waitForEnd = true;
}

// Fits whole plays of the clip into the shorter of targetDuration and repeatCount plays, with one
// play at least. A 2 s clip with repeatCount 5 and targetDuration 7 gives min(7, 10) / 2 = 3.5, so
// 3 plays. _waitForEnd stays false here: the repeat timer decides when the emitter is done, and
// the end of a single play must not return it.
void SoundEmitter::PlayRepeatable(int repeatCount, float targetDuration) {
    const auto& clip = _source->Clip();
    if (!clip) {
        StopAndReturnToPool();
        return;
    }
    const float length = clip->length;
    // A clip of zero length would divide by zero, so it counts as one play.
    const int loops = length > 0 ? static_cast<int>(std::floor(std::min(targetDuration, length * repeatCount) / length)) : 1;
    KillSequences();
    _repeatsLeft = std::max(1, loops);
    _repeatInterval = length;
    _repeatTimer = 0;  // the first play starts on this frame's turn
    Update();
}

void SoundEmitter::FadeOutAndStop(float duration) {
    // An idle emitter has nothing to fade: a fade left on it would silence and stop its next sound.
    if (!_isPlaying) return;
    _fadeFrom = _source->Volume();
    _fadeDuration = duration;
    _fadeLeft = duration;
}

// Works only for a playing emitter, which also makes a second call harmless. The callback comes
// last, after the source and timers are reset, because it hands the emitter back to the pool,
// which deactivates the object.
void SoundEmitter::StopAndReturnToPool() {
    if (!_isPlaying) return;
    _source->Stop();
    _isPlaying = false;
    _waitForEnd = false;
    _source->SetClip(nullptr);
    _source->SetVolume(1);
    _source->SetPitch(1);
    KillSequences();
    if (_onFinished) _onFinished(*this);
}

// A value of -1 means no fade or no repeat is running; 0 is a live timer that is due on the next
// Update.
void SoundEmitter::KillSequences() {
    _fadeLeft = -1;
    _repeatsLeft = 0;
    _repeatTimer = -1;
}

void SoundEmitter::Update() {
    // A timer at 0 is due now and is not counted down further. Each time it runs out, one more
    // play starts or, with none left, the emitter goes back. With 3 plays of 2 s they start at
    // about 0, 2 and 4 s, and the emitter is returned at about 6 s.
    if (_repeatTimer >= 0) {
        _repeatTimer -= _repeatTimer > 0 ? GameDelta() : 0;
        if (_repeatTimer <= 0) {
            if (_repeatsLeft-- > 0) {
                _source->Play();
                _isPlaying = true;
                _repeatTimer = _repeatInterval;
            } else {
                _repeatTimer = -1;
                StopAndReturnToPool();
                return;
            }
        }
    }
    if (_fadeLeft >= 0) {
        _fadeLeft -= GameDelta();
        // Checked before the division below, so a fade of zero duration ends here and never
        // divides by zero. Otherwise the volume falls in a straight line: from 0.8 over 2 s, with
        // 1.5 s left, it is 0.8 * 1.5 / 2 = 0.6.
        if (_fadeLeft <= 0) {
            _fadeLeft = -1;
            StopAndReturnToPool();
            return;
        }
        _source->SetVolume(_fadeFrom * _fadeLeft / _fadeDuration);
    }
    // A paused one-shot counts as ended; a paused loop waits.
    if (_waitForEnd && (!_isPlaying || (!_source->Loop() && !_source->IsPlaying()))) StopAndReturnToPool();
}

// Clears the playing state without calling _onFinished. The pool deactivates the object while
// taking an emitter back, so reporting the end from here would lead into the pool a second time.
void SoundEmitter::OnDisable() {
    _isPlaying = false;
    _waitForEnd = false;
    if (_source) _source->Stop();
    KillSequences();
}

// An inactive object is what marks an emitter as free, so all of them have to start inactive.
SoundEmitterPool::SoundEmitterPool(std::vector<SoundEmitter*> emitters) : _emitters(std::move(emitters)) {
    for (auto* e : _emitters) e->Object()->SetActive(false);
}

// Gives out a free emitter or, when all are taken, cuts off the one taken longest ago: _active is
// kept in the order of taking, oldest first. Null comes back only when there is neither a free
// emitter nor a taken one to reuse.
SoundEmitter* SoundEmitterPool::GetEmitter() {
    SoundEmitter* found = nullptr;
    for (auto* e : _emitters)
        if (!e->Object()->ActiveSelf()) {
            found = e;
            break;
        }
    if (!found) {
        if (_active.empty()) return nullptr;
        found = _active.front();
        found->StopAndReturnToPool();
        // An idle taken emitter (no clip) is not playing: free it here.
        if (found->Object()->ActiveSelf()) ReturnEmitter(*found);
    }
    // Put at the back also when it was just taken over, because its return removed it from the
    // list; it now counts as the newest.
    _active.push_back(found);
    found->Object()->SetActive(true);
    return found;
}

// Undoes both registrations, the one in _active and the one under the sound id. An emitter played
// without an id has only the first.
void SoundEmitterPool::ReturnEmitter(SoundEmitter& emitter) {
    emitter.Object()->SetActive(false);
    _active.erase(std::remove(_active.begin(), _active.end(), &emitter), _active.end());
    if (const SoundId* id = emitter.Id()) {
        if (auto it = _byId.find(id); it != _byId.end()) {
            auto& list = it->second;
            list.erase(std::remove(list.begin(), list.end(), &emitter), list.end());
            // An id without emitters loses its entry, so a lookup gives null and not an empty
            // list, and the map does not grow with ids that are no longer playing.
            if (list.empty()) _byId.erase(it);
        }
        emitter.SetSoundId(nullptr);
    }
}

void SoundEmitterPool::AddEmitterBySoundId(const SoundId& id, SoundEmitter& emitter) {
    _byId[&id].push_back(&emitter);
    emitter.SetSoundId(&id);
}

// The result points at the live list, which changes as emitters are returned; copy it before
// stopping any of them.
const std::vector<SoundEmitter*>* SoundEmitterPool::GetAllEmittersBySoundId(const SoundId& id) const {
    auto it = _byId.find(&id);
    return it == _byId.end() ? nullptr : &it->second;
}

}  // namespace Sounds

SoundManager& SoundManager::Create(int emitters) {
    auto& world = engine::Engine::Current().GetWorld();
    auto& root = world.CreateObject("[SoundManager]");
    world.DontDestroyOnLoad(root);
    auto& manager = root.AddComponent<SoundManager>();
    for (int i = 0; i < emitters; ++i) {
        auto& object = world.CreateObject("Emitter_" + std::to_string(i));
        object.SetParent(&root);
        // The source is added before the emitter, whose Awake looks it up on the same object.
        object.AddComponent<engine::audio::AudioSource>();
        manager._emitters.push_back(&object.AddComponent<Sounds::SoundEmitter>());
    }
    // Effects play below "Master/Sounds", music on "Master/Music": one
    // exposed volume each, switched by the settings.
    manager._mixer.ExposeVolume(SoundVolumeParameter, "Master/Sounds");
    manager._mixer.ExposeVolume(MusicVolumeParameter, "Master/Music");
    // Pause and UnPause leave out emitters whose output is this group. The music source itself is
    // not among the emitters, so they don't reach it either way.
    manager._pauseIgnore.push_back(manager._mixer.FindGroup("Master/Music"));
    auto& music = world.CreateObject("Music");
    music.SetParent(&root);
    music.AddComponent<engine::audio::AudioSource>().SetOutputAudioMixerGroup(manager._mixer.FindGroup("Master/Music"));
    manager._music = &music.AddComponent<Utils::AudioSourceWrapper>();
    return manager;
}

SoundManager::~SoundManager() = default;

void SoundManager::Start() {
    TryInit();
    // The switches and the focus reach the mixer from now on.
    if (Instance() == this && !_settings) _settings = std::make_unique<AudioSettings>(_mixer);
}

void SoundManager::OnDestroy() {
    // Ends the event subscriptions, whose handlers write to this manager's mixer.
    _settings.reset();
}

std::shared_ptr<const std::vector<SoundInfo>> SoundManager::Infos() const {
    auto infos = _infos ? _infos() : nullptr;
    if (infos != _heldInfos) {
        // Clips and loads are keyed by the old variants: they stay alive until the cache is emptied.
        if (_heldInfos) _retiredInfos.push_back(std::move(_heldInfos));
        // Holding the current list here lets callers keep plain SoundInfo pointers after their own
        // shared pointer is gone.
        _heldInfos = infos;
    }
    return infos;
}

// Runs once, from Start or from whichever call needs it first. Only hooks that are still empty get
// a default, so those to be replaced have to be set before that first call.
void SoundManager::TryInit() {
    if (_isInit) return;
    _isInit = true;
    if (!_infos)
        _infos = []() -> std::shared_ptr<const std::vector<SoundInfo>> {
            auto* state = Core::State::GameState::Instance();
            const auto& config = state ? state->Require<Core::Controller::SoundController>().SoundConfig() : nullptr;
            // The returned pointer refers to the Sounds list but shares ownership of the whole
            // configuration, so holding the list keeps the configuration alive.
            return config ? std::shared_ptr<const std::vector<SoundInfo>>(config, &config->Sounds) : nullptr;
        };
    // With a _loader set no content loader is built. The default bundle check below then answers
    // false and the default unload does nothing.
    if (!_contentLoader && !_loader) {
        auto* context = Context::HearthmereContext::TryInstance();
        auto bundles = context ? ::Dozered::Bundles::TrackLoaders::Get(context->Get<::Dozered::Bundles::TrackBundlesLoaders>().get(), ::Dozered::Bundles::BundleTrack::Default) : nullptr;
        _contentLoader = std::make_shared<ContentLoader>(
            [](const std::string& bundle) {
                auto* state = Core::State::GameState::Instance();
                return state ? state->Require<Core::Controller::BundleController>().GetTagForBundle(bundle)
                             : Bundles::BundleTag();
            },
            std::move(bundles));
    }
    if (!_isBundleDownloaded)
        _isBundleDownloaded = [this](const std::string& bundle) {
            return _contentLoader && _contentLoader->IsBundleDownloaded(bundle);
        };
    if (!_unloadBundle)
        _unloadBundle = [this](const std::string& bundle) {
            if (_contentLoader && _contentLoader->BundlesLoader()) _contentLoader->BundlesLoader()->UnloadBundle(bundle);
        };
    // One effect group per configured group.
    if (const auto infos = Infos())
        for (const auto& info : *infos)
            if (!info.Group.empty()) _mixer.AddGroup("Master/Sounds/" + info.Group);
    _pool = std::make_unique<Sounds::SoundEmitterPool>(_emitters);
}

// Collects all variants with the id's name. The restaurant name must not be empty for the id to be
// valid, but it takes no part in the match.
std::vector<const SoundInfo*> SoundManager::GetAllSoundInfos(const SoundId& id) const {
    std::vector<const SoundInfo*> found;
    if (!id.IsValid()) {
        Log::TraceError(AudioTag, "Sound id is invalid");
        return found;
    }
    if (const auto infos = Infos())
        for (const auto& info : *infos)
            if (info.Id == *id.Value()) found.push_back(&info);
    if (found.empty()) Log::TraceError(AudioTag, "No sound infos found for id " + id.ToString());
    return found;
}

const SoundInfo* SoundManager::GetSoundInfo(const SoundId& id) const {
    const auto all = GetAllSoundInfos(id);
    if (all.empty()) return nullptr;
    // The distribution includes both ends, hence size - 1; for an empty list that would wrap round
    // to a huge number, so the check above has to come first.
    return all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(Random())];
}

void SoundManager::Caching(const SoundId& id) {
    TryInit();
    if (!id.IsValid()) {
        Log::TraceError(AudioTag, "Sound id is invalid");
        return;
    }
    for (const SoundInfo* info : GetAllSoundInfos(id))
        if (!IsCached(*info)) LoadSound(*info, nullptr);
}

// A cached variant answers inside the call, others when their load ends, so callers must cope with
// both. The clip passed to onComplete can be null. With a _loader set, onError is not used.
void SoundManager::LoadSound(const SoundInfo& info, std::function<void(ClipPtr)> onComplete,
                             std::function<void(std::exception_ptr)> onError) {
    TryInit();
    if (auto it = _clips.find(&info); it != _clips.end()) {
        if (onComplete) onComplete(it->second);
        return;
    }
    auto cache = [this, onComplete = std::move(onComplete)](const SoundInfo& loaded, ClipPtr clip) {
        // The first clip stored for a variant stays; a later load of the same one does not replace
        // it.
        if (clip && !_clips.count(&loaded)) _clips[&loaded] = clip;
        if (onComplete) onComplete(clip);
    };
    if (_loader) {
        _loader(info, [cache, key = &info](ClipPtr clip) { cache(*key, std::move(clip)); });
        return;
    }
    // The loader merges requests for one variant; the routine runs on this component.
    std::erase_if(_loads, [](const engine::Task<>& load) { return load.IsCompleted(); });
    // The task is kept in _loads while it runs, and finished ones are swept out just before.
    // LoadAndPlaySceneMusic also reads this list to tell whether old configurations can be let go.
    _loads.push_back(_contentLoader->AsyncLoad(info, cache, std::move(onError)));
}

// Takes and prepares an emitter but leaves starting it to the caller, which chooses between Play
// and PlayRepeatable. Without an id the sound can't be found by StopAllEmittersBySoundIdInPool.
Sounds::SoundEmitter* SoundManager::PlaySoundEmitter(const SoundInfo& info, ClipPtr clip, const SoundId* id, bool loop,
                                                     float pitch) {
    TryInit();
    auto* emitter = _pool->GetEmitter();
    if (!emitter) return nullptr;
    if (id) _pool->AddEmitterBySoundId(*id, *emitter);
    emitter->Initialize(info, std::move(clip), GetSoundMixerGroup(info.Group), loop,
                        [this](Sounds::SoundEmitter& e) { _pool->ReturnEmitter(e); }, pitch);
    return emitter;
}

// A clip that is not cached yet means silence, not a wait; Caching has to have finished before.
void SoundManager::Play(const SoundInfo& info) {
    auto it = _clips.find(&info);
    if (it == _clips.end()) return;
    if (auto* emitter = PlaySoundEmitter(info, it->second, nullptr, false, 1)) emitter->Play();
}

void SoundManager::Play(const SoundId& id) {
    if (const SoundInfo* info = GetSoundInfo(id)) Play(*info);
}

void SoundManager::PlayDelayed(const SoundId& id, float seconds) {
    // The variant is picked now, its clip only looked up when the time is over.
    if (const SoundInfo* info = GetSoundInfo(id)) _delayed.push_back({info, seconds});
}

namespace {
void LogInvalidInfo(const SoundId& id) {
    Log::TraceError(AudioTag, "SoundManager: Invalid sound info for id " + id.ToString() + "!");
}
}  // namespace

// Changes the playing speed so that the clip lasts targetDuration: a 3 s clip in 2 s gets pitch 3
// / 2 = 1.5. A duration of zero or less is turned away before the division.
void SoundManager::PlayWithPitch(const SoundId& id, float targetDuration) {
    const SoundInfo* info = GetSoundInfo(id);
    if (!info) return LogInvalidInfo(id);
    auto it = _clips.find(info);
    if (it == _clips.end() || targetDuration <= 0) return;
    if (auto* emitter = PlaySoundEmitter(*info, it->second, nullptr, false, it->second->length / targetDuration))
        emitter->Play();
}

void SoundManager::PlayRepeatable(const SoundId& id, int repeatCount, float targetDuration) {
    const SoundInfo* info = GetSoundInfo(id);
    if (!info) return LogInvalidInfo(id);
    auto it = _clips.find(info);
    if (it == _clips.end()) {
        Log::TraceError(AudioTag, "SoundManager: Clip for sound info " + id.ToString() + " was not found!");
        return;
    }
    if (auto* emitter = PlaySoundEmitter(*info, it->second, nullptr, false, 1))
        emitter->PlayRepeatable(repeatCount, targetDuration);
}

void SoundManager::PlayBySoundIdInPool(const SoundId& id, bool loop) {
    const SoundInfo* info = GetSoundInfo(id);
    if (!info || info->AssetName.empty() || info->BundleName.empty()) return LogInvalidInfo(id);
    // The id travels by address because the pool groups emitters by the id object. The caller's id
    // must therefore still exist when the clip arrives, and the same object has to be passed to
    // stop the sound.
    LoadSound(*info, [this, info, id = &id, loop](ClipPtr clip) {
        if (!clip) return;
        if (auto* emitter = PlaySoundEmitter(*info, clip, id, loop, 1)) emitter->Play();
    });
}

void SoundManager::StopAllEmittersBySoundIdInPool(const SoundId& id, float duration) {
    if (!_pool) return;
    const auto* list = _pool->GetAllEmittersBySoundId(id);
    if (!list) return;
    const auto emitters = *list;  // stopping edits the live list
    for (auto* emitter : emitters) {
        // A duration of about zero stops the sound within this call; a fade ends in a later Update
        // of the emitter.
        if (std::fabs(duration) < 1e-5f) emitter->StopAndReturnToPool();
        else emitter->FadeOutAndStop(duration);
    }
}

// Found groups are remembered by name. A failed lookup is not, so it is tried and logged again
// each time, and the sound plays with a null group.
std::shared_ptr<AudioMixerGroup> SoundManager::GetSoundMixerGroup(const std::string& group) {
    if (auto it = _mixerGroups.find(group); it != _mixerGroups.end()) return it->second;
    const std::string path = "Master/" + group;
    auto found = _mixer.FindMatchingGroup(path);
    if (!found) {
        Log::TraceError(AudioTag, "SoundManager.GetMixerGroup(): Audio mixer group \"" + path + "\" not found");
        return nullptr;
    }
    _mixerGroups[group] = found;
    return found;
}

void SoundManager::Pause() {
    for (auto* e : _emitters)
        if (std::find(_pauseIgnore.begin(), _pauseIgnore.end(), e->Source()->OutputAudioMixerGroup()) ==
            _pauseIgnore.end())
            e->Source()->Pause();
}

// Uses the same test as Pause, so both reach the same emitters. One-shots whose Update ran in
// between have already gone back to the pool, so there is nothing of them to resume.
void SoundManager::UnPause() {
    for (auto* e : _emitters)
        if (std::find(_pauseIgnore.begin(), _pauseIgnore.end(), e->Source()->OutputAudioMixerGroup()) ==
            _pauseIgnore.end())
            e->Source()->UnPause();
}

void SoundManager::LoadAndPlaySceneMusic(Core::Common::MusicSceneType scene, const std::string& restaurant,
                                         std::function<void(std::exception_ptr)> done) {
    auto finish = [&done](std::exception_ptr error) {
        if (done) done(std::move(error));
    };
    // A scene without music of its own leaves the current music and its clips alone and only drops
    // a pending retry.
    if (scene == Core::Common::MusicSceneType::NotSupported) {
        if (!_retryingMusic) _musicRetry = MusicRetry{};
        return finish(nullptr);
    }
    TryInit();
    _clips.clear();
    // Running loads still refer to records of older configurations, so these are released only
    // once every load is done.
    if (std::all_of(_loads.begin(), _loads.end(), [](const engine::Task<>& load) { return load.IsCompleted(); }))
        _retiredInfos.clear();
    _musicStep = MusicStep::Idle;  // the old loop stops; its track plays on
    const int generation = ++_musicGeneration;
    // A retry keeps its record, and with it the count of tries; a fresh request starts counting
    // from zero.
    if (!_retryingMusic) _musicRetry = MusicRetry{scene, restaurant};
    _musicRetry.generation = generation;
    _musicRetry.left = -1;
    // A playlist that can't be built is reported through done and not retried, since only a failed
    // load schedules a retry.
    try {
        _musicQueue.OnSceneLoad(scene, restaurant);
    } catch (...) {
        return finish(std::current_exception());
    }
    const auto& tracks = _musicQueue.TracksList();
    if (tracks.empty()) return finish(nullptr);
    // A track whose bundle is here already starts without waiting for the network.
    const SoundInfo* first = tracks.front();
    // This goes through the configured order, not the shuffled one: with A, B, C and only B and C
    // downloaded, B is first. If none is downloaded, the front track is fetched.
    for (const SoundInfo* track : tracks)
        if (_isBundleDownloaded && _isBundleDownloaded(track->BundleName)) {
            first = track;
            break;
        }
    std::erase_if(_loads, [](const engine::Task<>& load) { return load.IsCompleted(); });
    _loads.push_back(StartSceneMusic(first, generation, std::move(done)));
}

engine::Task<> SoundManager::StartSceneMusic(const SoundInfo* first, int generation,
                                             std::function<void(std::exception_ptr)> done) {
    // Shared, because the load's callbacks and this coroutine both use it and either may finish
    // first.
    auto failure = std::make_shared<std::exception_ptr>();
    auto cache = [this](const SoundInfo& track, ClipPtr clip) {
        if (clip && !_clips.count(&track)) _clips[&track] = std::move(clip);
    };
    if (_loader) {
        auto answered = std::make_shared<bool>(false);
        _loader(*first, [cache, first, answered](ClipPtr clip) {
            cache(*first, std::move(clip));
            *answered = true;
        });
        if (!*answered) {
            auto wait = engine::WaitUntil([answered] { return *answered; });
            co_await wait;
        }
    } else {
        auto load = _contentLoader->AsyncLoad(*first, cache, [failure](std::exception_ptr error) { *failure = error; });
        co_await load;
        // A load of this track that was running already ends on its own.
        if (_contentLoader->IsLoading(*first)) {
            auto joined = engine::WaitWhile([this, first] { return _contentLoader->IsLoading(*first); });
            co_await joined;
        }
    }
    if (generation != _musicGeneration) co_return;  // a newer scene's music took over
    const auto clip = _clips.find(first);
    // A load joined above reports its error to whoever started it, not here, so its failure shows
    // only as a clip that isn't cached.
    if (*failure || clip == _clips.end()) {
        const std::exception_ptr error =
            *failure ? *failure
                     : std::make_exception_ptr(std::out_of_range("SoundManager.PlayLoadedMusic: no clip '" +
                                                                 first->AssetName + "' in bundle '" +
                                                                 first->BundleName + "'"));
        ScheduleMusicRetry(*first, error);
        if (done) done(error);
        co_return;
    }
    _firstTrack = first;
    // A single track loops in the source itself; longer playlists move on through UpdateMusic when
    // a track ends.
    _firstLoop = _musicQueue.TracksList().size() == 1;
    _music->ChangeVolume(1);
    _musicQueue.Remove(first);
    _musicStep = MusicStep::WaitFocus;
    UpdateMusic();  // starts at once with focus
    if (done) done(nullptr);
}

engine::Task<> SoundManager::LoadAndPlaySceneMusicAsync(const Core::Common::SceneName& scene,
                                                        engine::CancellationToken token) {
    struct Outcome {
        bool done = false;
        std::exception_ptr error;
    };
    // Shared with the callback, which may still come after a cancelled wait has ended this
    // coroutine.
    auto outcome = std::make_shared<Outcome>();
    const auto musicScene = Core::Common::SceneTypeExtensions::ToMusicSceneType(scene.Type);
    // The name serves the log lines only. A scene without music keeps the old name, as the old
    // music plays on.
    if (musicScene != Core::Common::MusicSceneType::NotSupported) _musicScene = scene.Value;
    LoadAndPlaySceneMusic(musicScene, scene.GetRestaurantName(), [outcome](std::exception_ptr error) {
        outcome->done = true;
        outcome->error = std::move(error);
    });
    if (!outcome->done) {
        auto wait = engine::WaitUntil([outcome] { return outcome->done; }, token);
        co_await wait;
    }
    // The callback only stores the error; it is thrown here, so that it reaches whoever awaits
    // this task.
    if (outcome->error) std::rethrow_exception(outcome->error);
}

void SoundManager::ScheduleMusicRetry(const SoundInfo& track, const std::exception_ptr& error) {
    const std::string why = error ? QF::Utils::ExceptionText::Message(error) : std::string("unknown error");
    const std::string what = "SoundManager: music '" + track.AssetName + "' of bundle '" + track.BundleName +
                             "' can't be had (" + why + "); the scene plays without music";
    if (_musicRetry.tries >= MaxMusicRetries) {
        _musicRetry.left = -1;
        Log::TraceError(AudioTag, what + ", and it is not asked for again after " + std::to_string(_musicRetry.tries + 1) +
                                      " tries");
        return;
    }
    // The wait doubles with each failure: one, two, then four times FirstMusicRetryDelay for tries
    // 0, 1 and 2. The first request is not counted as a retry, so after the first failure the log
    // says try 2 of MaxMusicRetries + 1.
    _musicRetry.left = FirstMusicRetryDelay * static_cast<float>(1 << _musicRetry.tries);
    ++_musicRetry.tries;
    Log::TraceError(AudioTag, what + "; asked for again in " + std::to_string(static_cast<int>(_musicRetry.left)) +
                                  " s (try " + std::to_string(_musicRetry.tries + 1) + " of " +
                                  std::to_string(MaxMusicRetries + 1) + ")");
}

// A newer scene's music ends the retries of the one before.
void SoundManager::UpdateMusicRetry() {
    if (_musicRetry.left < 0 || _musicRetry.generation != _musicGeneration) return;
    _musicRetry.left -= engine::Engine::Current().Time().unscaledDeltaTime;
    if (_musicRetry.left >= 0) return;
    // The flag makes the call below keep _musicRetry. That saves the count of tries, without which
    // the limit would never be reached, and the restaurant string, which is passed by reference
    // out of that very record.
    _retryingMusic = true;
    LoadAndPlaySceneMusic(_musicRetry.scene, _musicRetry.restaurant);
    _retryingMusic = false;
}

void SoundManager::PlayMusicImmediately(const SoundInfo& info, ClipPtr clip, bool loop) {
    auto& source = _music->Source();
    // Set before the check for the same track, so a track that plays on still takes the new
    // playlist's loop setting.
    source.SetLoop(loop);
    const std::string where = _musicScene.empty() ? std::string() : " (scene " + _musicScene + ")";
    // The same track across a scene change goes on without a restart.
    if (_lastMusicInfo && _lastMusicAsset == info.AssetName && source.IsPlaying()) {
        _lastMusicInfo = &info;  // the new playlist's record of the same track
        Log::Trace(AudioTag, "SoundManager: music '" + info.AssetName + "' plays on" + where);
        return;
    }
    _music->SetClip(std::move(clip), info.Volume);
    source.Play();
    _lastMusicInfo = &info;
    // Asset and bundle names are copied, so later comparisons and the unload don't have to read
    // the old record, which may have gone with its configuration.
    _lastMusicAsset = info.AssetName;
    _lastMusicBundle = info.BundleName;
    Log::Trace(AudioTag, "SoundManager: music '" + info.AssetName + "' starts" + where);
}

// Moves the scene music along, one call a frame: it waits for focus to start the first track, then
// fetches one track ahead while the current one plays, and switches when that ends.
void SoundManager::UpdateMusic() {
    if (_musicStep == MusicStep::WaitFocus) {
        const bool focus = _hasFocus ? _hasFocus() : AudioSettings::IsAppVisible();
        if (!focus) return;
        auto it = _clips.find(_firstTrack);
        if (it == _clips.end()) {
            _musicStep = MusicStep::Idle;
            return;
        }
        PlayMusicImmediately(*_firstTrack, it->second, _firstLoop);
        _musicStep = MusicStep::Playing;
        _nextTrack = nullptr;
    }
    if (_musicStep != MusicStep::Playing) return;
    if (!_nextTrack) {
        _nextTrack = _musicQueue.GetNextTrack();
        _nextLoaded = _nextTrack && _clips.count(_nextTrack);
        if (_nextTrack && !_nextLoaded)
            LoadSound(*_nextTrack, [this, track = _nextTrack, generation = _musicGeneration](ClipPtr clip) {
                // A late answer counts only for the track still awaited in the same scene;
                // otherwise an old load could mark a different track as ready.
                if (generation == _musicGeneration && track == _nextTrack && clip) _nextLoaded = true;
            });
    }
    if (_music->Source().IsPlaying()) return;
    // If the next track has not arrived, the last one plays again instead of leaving silence. The
    // late track is passed over for now, but its clip still goes to the cache.
    const SoundInfo* play = _nextLoaded ? _nextTrack : _lastMusicInfo;
    _nextTrack = nullptr;
    if (!play) return;
    // Going from A to B frees A's clip and bundle. When A repeats, both must stay, as the lookup
    // below needs the clip.
    if (_lastMusicInfo && play->AssetName != _lastMusicAsset) {
        _clips.erase(_lastMusicInfo);
        if (_unloadBundle) _unloadBundle(_lastMusicBundle);
    }
    auto it = _clips.find(play);
    if (it == _clips.end()) return;
    _lastMusicInfo = nullptr;  // a new start, even of the same asset
    PlayMusicImmediately(*play, it->second, false);
}

void SoundManager::ChangeMusicVolumeTemporary(float volume, float duration) {
    const float change = _music->GetChangeVolumeDuration(volume);
    _music->ChangeVolume(volume);
    // Counted from now: with a change of 0.2 s and a duration of 1 s, the way back to volume 1
    // starts after 1 - 2 * 0.2 = 0.6 s. The result is held at 0 or more, because a negative value
    // means that no restore is pending. A second call replaces the wait of the first.
    _restoreIn = std::max(0.0f, duration - 2 * change);
}

void SoundManager::Update() {
    if (_restoreIn >= 0) {
        _restoreIn -= GameDelta();
        if (_restoreIn <= 0) {
            _restoreIn = -1;
            _music->ChangeVolume(1);
        }
    }
    UpdateMusic();
    UpdateMusicRetry();
    // The index moves on only past entries that stay; after an erase the next entry already sits
    // at i. The info pointer is copied first, as the erase destroys its entry.
    for (size_t i = 0; i < _delayed.size();) {
        _delayed[i].left -= GameDelta();
        if (_delayed[i].left > 0) {
            ++i;
            continue;
        }
        const SoundInfo* info = _delayed[i].info;
        _delayed.erase(_delayed.begin() + static_cast<std::ptrdiff_t>(i));
        Play(*info);
    }
}

// The mixer's volumes follow the switches, and fall silent without focus.
struct AudioSettings::Handlers {
    // The actions are stored because unsubscribing takes the same objects that were subscribed.
    QF::Events::Action<Events::SettingsMusicChanged> music;
    QF::Events::Action<Events::SettingsSoundChanged> sound;
    QF::Events::Action<Events::AppFocusChanged> focus;
};

bool AudioSettings::s_appFocus = true;
bool AudioSettings::s_videoAd = false;
AudioSettings* AudioSettings::s_instance = nullptr;

namespace {
Core::Controller::SoundController* Switches() {
    return Core::State::GameState::TryGet<Core::Controller::SoundController>();
}
}  // namespace

AudioSettings::AudioSettings(engine::audio::AudioMixer& mixer)
    : _mixer(&mixer), _handlers(std::make_unique<Handlers>()) {
    _handlers->music = QF::Events::Action<Events::SettingsMusicChanged>(
        [this](const Events::SettingsMusicChanged& e) { UpdateMusic(e.MusicEnabled); });
    _handlers->sound = QF::Events::Action<Events::SettingsSoundChanged>(
        [this](const Events::SettingsSoundChanged& e) { UpdateSound(e.SoundEnabled); });
    _handlers->focus = QF::Events::Action<Events::AppFocusChanged>([this](const Events::AppFocusChanged& e) {
        s_appFocus = e.Focus;
        Recompute();
    });
    EventManager::Subscribe<Events::SettingsMusicChanged>(this, _handlers->music);
    EventManager::Subscribe<Events::SettingsSoundChanged>(this, _handlers->sound);
    EventManager::Subscribe<Events::AppFocusChanged>(this, _handlers->focus);
    // The full volumes are read before anything is written to the mixer; after a mute, the mute
    // value would be taken for the full one and the sound could never come back.
    _mixer->GetFloat(SoundManager::MusicVolumeParameter, _fullMusic);
    _mixer->GetFloat(SoundManager::SoundVolumeParameter, _fullSound);
    auto* switches = Switches();
    // Without a sound controller both switches count as on.
    UpdateMusic(!switches || switches->MusicEnabled());
    UpdateSound(!switches || switches->SoundsEnabled());
    s_instance = this;
}

AudioSettings::~AudioSettings() {
    EventManager::Unsubscribe<Events::SettingsMusicChanged>(_handlers->music);
    EventManager::Unsubscribe<Events::SettingsSoundChanged>(_handlers->sound);
    EventManager::Unsubscribe<Events::AppFocusChanged>(_handlers->focus);
    // Cleared only if it still points here, so a newer settings object stays registered.
    if (s_instance == this) s_instance = nullptr;
}

void AudioSettings::UpdateVideoAdMute(bool muted) {
    s_videoAd = muted;
    Recompute();
}

void AudioSettings::UpdateMusic(bool on) { _mixer->SetFloat(SoundManager::MusicVolumeParameter, on ? _fullMusic : MuteVolumeValue); }

void AudioSettings::UpdateSound(bool on) { _mixer->SetFloat(SoundManager::SoundVolumeParameter, on ? _fullSound : MuteVolumeValue); }

// Each volume needs both visibility and its own switch. With music off and sounds on, regaining
// focus brings back the sounds and leaves the music muted.
void AudioSettings::Recompute() {
    auto* switches = Switches();
    const bool visible = IsAppVisible();
    UpdateMusic(visible && (!switches || switches->MusicEnabled()));
    UpdateSound(visible && (!switches || switches->SoundsEnabled()));
}

}  // namespace Dozered::Manager
