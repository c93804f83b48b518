#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine::tween {

// A timeline of tweens, intervals and callbacks. Tweens put into a sequence
// are played by it (no longer on their own), at their place on its timeline:
// Append after everything so far, Join together with the last one placed,
// Insert at a given time. The timeline runs linearly; eases belong to the
// tweens in it. Callbacks run once when the timeline reaches them.
class Sequence : public Tween {
public:
    Sequence() : Tween(0) { SetEase(Ease::Linear); }

    Sequence& Append(const std::shared_ptr<Tween>& tween);
    Sequence& Join(const std::shared_ptr<Tween>& tween);
    Sequence& Insert(float atTime, const std::shared_ptr<Tween>& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);
    // A callback at the start of the last tween placed (with it).
    Sequence& JoinCallback(std::function<void()> callback) { return InsertCallback(_lastPlaced, std::move(callback)); }

protected:
    void Render(float loopTime, bool withCallbacks) override;
    void Rewind() override;
    void OnKilled() override;

private:
    struct Item {
        float start;
        std::shared_ptr<Tween> tween;    // or
        std::function<void()> callback;  // run once per loop
        bool touched = false;
    };
    void Place(float atTime, const std::shared_ptr<Tween>& tween);
    static float Length(const Tween& tween);

    std::vector<Item> _items;
    float _lastPlaced = 0;
};

}  // namespace engine::tween
