#pragma once

#include <unordered_set>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

// Key "pause". The game-wide pause keeper: the game is paused while any
// holder is registered. It also owns the game time scale and gives the frame
// time that pausable game logic advances by. Nothing of it is saved.
class PauseController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, Core::Controller::State::BaseState> {
public:
    static constexpr float TimeScaleStep = 10.0f;

    explicit PauseController(Core::State::GameState& owner);
    ~PauseController() override;

    // The controller most recently constructed; none after Reset.
    static PauseController* Instance() { return s_instance; }

    bool IsPaused() const { return !_pauseHolders.empty(); }
    // 0 while paused, else the game time scale.
    float CurTimeScale() const;
    // 0 while paused, else the engine's frame time times the game time scale.
    float CurDeltaTime() const;

    // Holders are compared by identity; one holder holds the game at most once.
    void PauseBy(const void* holder);
    void UnpauseBy(const void* holder);
    // Drops every holder without an event.
    void Clear();
    // Toggles the game time scale between 1 and TimeScaleStep.
    void SpeedUp();

    void Reset() override;

private:
    // Fires OnPauseChanged unless the game stayed unpaused.
    void Changed(bool wasPaused);

    std::unordered_set<const void*> _pauseHolders;
    float _curTimeScale = 1.0f;

    static PauseController* s_instance;
};

}  // namespace Dozered::Core::Controller
