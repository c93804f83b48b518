#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Signal.h"

namespace engine::anim {

// One animation playing, or queued, on a track.
class TrackEntry {
public:
    int TrackIndex() const { return _track; }
    const Animation& GetAnimation() const { return *_animation; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // Seconds the entry waits after the one before it began; queued entries only.
    float Delay() const { return _delay; }
    // Seconds since the entry began (grows past the end while it stays on the track).
    float TrackTime() const { return _trackTime; }
    void SetTrackTime(float time) { _trackTime = time; }
    float AnimationStart() const { return 0; }
    float AnimationEnd() const { return _animation->duration; }
    // Where in its animation the entry is: looping wraps, otherwise it holds the end.
    float AnimationTime() const;
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale; }
    bool IsComplete() const { return _trackTime >= AnimationEnd(); }
    // The entry queued to follow this one; nullptr when none is.
    TrackEntry* Next() const { return _next.get(); }

private:
    friend class AnimationState;
    int _track = 0;
    const Animation* _animation = nullptr;
    bool _loop = false;
    float _delay = 0;
    float _trackTime = 0;
    float _timeScale = 1;
    std::shared_ptr<TrackEntry> _next;
};

// The animations of a skeleton on numbered tracks. Start fires when an entry
// begins (inside SetAnimation, or when a queued entry takes over), Complete
// each time an entry reaches the end of its animation (every loop of a looping
// one), End when an entry leaves its track, Event for each animation event
// the entry's time passes.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

    const std::shared_ptr<const SkeletonData>& Data() const { return _data; }

    // Replaces what plays on the track; nullptr (and no change) for an unknown name.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the last entry of the track; a delay of 0 or less counts
    // from the end of the entry before it. On an empty track it starts at once.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale; }

    // Moves every track on by delta seconds (times the state's time scale).
    void Update(float delta);

    Signal<TrackEntry&> Start;
    Signal<TrackEntry&> Complete;
    Signal<TrackEntry&> End;
    Signal<TrackEntry&, const AnimationEvent&> Event;

private:
    std::shared_ptr<TrackEntry> Make(int track, const std::string& name, bool loop) const;
    void Begin(int track, std::shared_ptr<TrackEntry> entry);
    void Step(TrackEntry& entry, float delta);

    std::shared_ptr<const SkeletonData> _data;
    std::map<int, std::shared_ptr<TrackEntry>> _tracks;
    float _timeScale = 1;
};

}  // namespace engine::anim
