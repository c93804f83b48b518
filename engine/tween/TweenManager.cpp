/*
 * Keeps a shared list of the tweens that play on their own and steps it from the engine's update
 * hook or a direct Update call. Both Update and KillAll walk a copy, which also keeps each tween
 * alive until the walk ends, and then prune the real list.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/async/PerEngine.h"
#include "engine/core/Engine.h"

namespace engine::tween {

TweenManager& TweenManager::Current() {
    static PerEngine<TweenManager> bound;
    TweenManager& manager = bound.Get([] { return std::unique_ptr<TweenManager>(new TweenManager()); },
                                      [](TweenManager& m, Engine& engine) {
                                          m._engine = &engine;
                                          engine.AddFrameHook(FramePhase::Update, [&m, &engine] {
                                              m.Update(engine.Time().deltaTime, engine.Time().unscaledDeltaTime);
                                          });
                                      });
    return manager;
}

// Another engine: the tweens of the one before go with it.
TweenManager::~TweenManager() { KillAll(); }

void TweenManager::Add(const std::shared_ptr<Tween>& tween) {
    if (!tween) return;
    // Without an engine there is no frame to compare, so the tween moves at the very next Update.
    tween->_addedFrame = _engine ? _engine->Time().frameCount : -1;
    _tweens.push_back(tween);
}

void TweenManager::Update(float delta, float unscaledDelta) {
    // A snapshot: callbacks may make and kill tweens during the step.
    const auto snapshot = _tweens;
    for (const auto& tween : snapshot) {
        if (tween->_inSequence) continue;
        if (_engine && tween->_addedFrame == _engine->Time().frameCount) continue;
        tween->Advance(tween->IsUnscaled() ? unscaledDelta : delta);
    }
    Prune();
}

size_t TweenManager::PlayingCount() const {
    return static_cast<size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return !t->_inSequence && t->IsPlaying(); }));
}

void TweenManager::KillAll(bool complete) {
    // Tweens added by callbacks during the kill are not in this copy and stay in the list.
    const auto snapshot = _tweens;
    for (const auto& tween : snapshot)
        if (!tween->_inSequence) tween->Kill(complete);
    Prune();
}

void TweenManager::Prune() {
    // A completed tween with auto-kill off is still active, so it stays listed until it is killed.
    // One taken into a sequence is dropped here.
    std::erase_if(_tweens, [](const auto& t) { return t->_inSequence || !t->IsActive(); });
}

}  // namespace engine::tween
