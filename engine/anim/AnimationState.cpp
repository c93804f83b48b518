/*
 * Plays named animations on numbered tracks, each track holding its current entry at the head of a
 * linked queue. Update steps every current entry, sends out the events its time passed, then hands
 * the track to the next entry once its delay is reached. Handlers may change tracks during these
 * calls, so entries are held by shared pointers and checked again after events.
 */
#include "engine/anim/AnimationState.h"

#include <cmath>

namespace engine::anim {

float TrackEntry::AnimationTime() const {
    const float end = AnimationEnd();
    if (end <= 0) return 0;
    // With a 2 s animation, a track time of 5 gives 1 when looping and 2 when not.
    if (_loop) return std::fmod(_trackTime, end);
    return _trackTime < end ? _trackTime : end;
}

std::shared_ptr<TrackEntry> AnimationState::Make(int track, const std::string& name, bool loop) const {
    const Animation* animation = _data ? _data->FindAnimation(name) : nullptr;
    if (!animation) return nullptr;
    auto entry = std::make_shared<TrackEntry>();
    entry->_track = track;
    entry->_animation = animation;
    entry->_loop = loop;
    return entry;
}

void AnimationState::Begin(int track, std::shared_ptr<TrackEntry> entry) {
    // The entry may be released by a handler; keep both alive through the calls.
    std::shared_ptr<TrackEntry> old = _tracks[track];
    // The track is switched before any event goes out, so an End handler asking for the current
    // entry gets the new one.
    _tracks[track] = entry;
    if (old) End.Emit(*old);
    Start.Emit(*entry);
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    auto entry = Make(track, name, loop);
    if (!entry) return nullptr;
    Begin(track, entry);
    return entry.get();
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    auto entry = Make(track, name, loop);
    if (!entry) return nullptr;
    const auto found = _tracks.find(track);
    if (found == _tracks.end() || !found->second) {
        entry->_delay = delay > 0 ? delay : 0;
        Begin(track, entry);
        return entry.get();
    }
    TrackEntry* last = found->second.get();
    while (last->_next) last = last->_next.get();
    // The delay counts on the previous entry's track time: after a 2 s animation, 0 becomes 2 and
    // -0.5 becomes 1.5.
    entry->_delay = delay > 0 ? delay : delay + last->AnimationEnd();
    if (entry->_delay < 0) entry->_delay = 0;
    last->_next = entry;
    return entry.get();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    const auto found = _tracks.find(track);
    return found == _tracks.end() ? nullptr : found->second.get();
}

void AnimationState::ClearTrack(int track) {
    const auto found = _tracks.find(track);
    if (found == _tracks.end() || !found->second) return;
    // This copy keeps the entry alive past the erase for its End handlers; entries queued behind
    // it get no events.
    const auto old = found->second;
    _tracks.erase(found);
    End.Emit(*old);
}

void AnimationState::ClearTracks() {
    while (!_tracks.empty()) ClearTrack(_tracks.begin()->first);
}

void AnimationState::Update(float delta) {
    delta *= _timeScale;
    // Copies: handlers may set or clear tracks while the events go out.
    const auto tracks = _tracks;
    for (const auto& [track, entry] : tracks) {
        // A handler for an earlier track may have replaced or cleared this one; the stale entry
        // must not advance.
        if (!entry || GetCurrent(track) != entry.get()) continue;
        Step(*entry, delta * entry->_timeScale);
        if (GetCurrent(track) != entry.get()) continue;
        const auto next = entry->_next;
        if (next && entry->_trackTime >= next->_delay) {
            // The overshoot carries over: at 2.1 s with a delay of 2, the next entry begins at
            // 0.1.
            next->_trackTime = entry->_trackTime - next->_delay;
            entry->_next = nullptr;
            Begin(track, next);
        }
    }
}

void AnimationState::Step(TrackEntry& entry, float delta) {
    const float before = entry._trackTime;
    const float after = before + delta;
    entry._trackTime = after;
    const float end = entry.AnimationEnd();
    // A standstill or a step back moves the time but raises nothing.
    if (delta <= 0) return;
    if (!entry._loop || end <= 0) {
        // The span includes its start but not its end, so an event on the border of two steps goes
        // out once.
        for (const auto& e : entry.GetAnimation().events)
            if (e.time >= before && e.time < after && e.time <= end) Event.Emit(entry, e);
        // Fires on the step that crosses the end; an animation without length completes on its
        // first step from 0.
        if (before < end ? after >= end : end <= 0 && before <= 0) Complete.Emit(entry);
        return;
    }
    // Loop by loop, so that every loop's events and its completion go out in time order.
    for (int loop = static_cast<int>(std::floor(before / end)); static_cast<float>(loop) * end < after; ++loop) {
        const float loopStart = static_cast<float>(loop) * end;
        for (const auto& e : entry.GetAnimation().events) {
            const float at = loopStart + e.time;
            if (at >= before && at < after) Event.Emit(entry, e);
        }
        const float loopEnd = loopStart + end;
        if (loopEnd > before && loopEnd <= after) Complete.Emit(entry);
    }
}

}  // namespace engine::anim
