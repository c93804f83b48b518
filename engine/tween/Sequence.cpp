/*
 * Plays tweens and callbacks from one timeline, kept in the order they were added rather than by
 * time. The adding methods store items and stretch the duration; Render then gives each tween its
 * local time and runs callbacks as they are reached. The touched flag records what has run in this
 * loop until Rewind clears it.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

float Sequence::Length(const Tween& tween) {
    // An endless tween takes one loop of its sequence's time.
    const float full = tween.FullDuration();
    return std::isinf(full) ? tween.Duration() : full;
}

// An empty pointer or the sequence itself is ignored. The duration only grows here: after a 1 s
// and a 2 s tween are appended, joining a 3 s one places it at 1 and makes the total 4.
void Sequence::Place(float atTime, const std::shared_ptr<Tween>& tween) {
    if (!tween || tween.get() == this) return;
    tween->_inSequence = true;
    _items.push_back(Item{atTime, tween, {}});
    _lastPlaced = atTime;
    SetDuration(std::max(Duration(), atTime + Length(*tween)));
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
    Place(Duration(), tween);
    return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) {
    Place(_lastPlaced, tween);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const std::shared_ptr<Tween>& tween) {
    Place(std::max(0.0f, atTime), tween);
    return *this;
}

// Leaves _lastPlaced alone, so a Join after the interval still starts with the last tween placed.
Sequence& Sequence::AppendInterval(float seconds) {
    if (seconds > 0) SetDuration(Duration() + seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(Duration(), std::move(callback));
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    atTime = std::max(0.0f, atTime);
    _items.push_back(Item{atTime, nullptr, std::move(callback)});
    SetDuration(std::max(Duration(), atTime));
    return *this;
}

void Sequence::Render(float loopTime, bool withCallbacks) {
    // Index-based: a callback may add to the timeline while it runs.
    for (size_t i = 0; i < _items.size() && IsActive(); ++i) {
        Item& item = _items[i];
        if (loopTime < item.start) {
            // Played backwards past its start (a yoyo loop): back to its start state.
            if (item.tween && item.touched) item.tween->MoveTo(0, withCallbacks);
            continue;
        }
        if (item.tween) {
            item.touched = true;
            // A tween placed at 1.5 is moved to 0.5 when the timeline is at 2.
            if (item.tween->IsActive()) item.tween->MoveTo(loopTime - item.start, withCallbacks);
        } else if (!item.touched) {
            // Marked even when callbacks are off, so a callback passed silently does not run later
            // in that loop.
            item.touched = true;
            if (withCallbacks && item.callback) {
                // Runs a copy, since adding to _items may reallocate it and destroy the stored
                // function during its own call.
                auto callback = item.callback;
                callback();
            }
        }
    }
}

// When two tweens change the same value, the one added first is put back last, so its start state
// is what remains.
void Sequence::Rewind() {
    // A new loop starts from the start state: what ran goes back, latest first.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (it->tween && it->touched && it->tween->IsActive()) it->tween->MoveTo(0, false);
    // Waits until every tween is put back, because the pass above relies on touched.
    for (auto& item : _items) {
        item.touched = false;
        if (item.tween) item.tween->Restart();
    }
}

void Sequence::OnKilled() {
    for (auto& item : _items)
        if (item.tween) item.tween->Kill();
}

}  // namespace engine::tween
