#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {
class Engine;
}

namespace engine::tween {

// Holds the tweens that play on their own and steps them once per frame, in
// the engine's update phase (before the components' Update), in the order
// they were made. A tween made during a frame is first stepped in the next.
class TweenManager {
public:
    // The manager of the running engine (made, and hooked into its frame loop,
    // on first use). Without an engine: one that only steps when Update is called.
    static TweenManager& Current();

    void Add(const std::shared_ptr<Tween>& tween);
    // One step: scaled tweens move by delta, unscaled ones by unscaledDelta.
    void Update(float delta, float unscaledDelta);

    // Tweens playing on their own (not in a sequence, not killed, not complete).
    size_t PlayingCount() const;
    void KillAll(bool complete = false);

    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

private:
    TweenManager() = default;
    void Prune();

    std::vector<std::shared_ptr<Tween>> _tweens;
    Engine* _engine = nullptr;  // the engine whose frames step it, if any
};

}  // namespace engine::tween
