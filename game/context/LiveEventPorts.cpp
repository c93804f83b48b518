/*
 * Looks the cascade controller up at each call, not at installation, so Install can run before a
 * game state exists; without one the answer is false.
 */
#include "game/context/LiveEventPorts.h"

#include "core/state/GameState.h"
#include "events/controller/CascadeEventController.h"
#include "kitchen/level/flows/LevelEndPorts.h"

namespace Dozered::Context {

void LiveEventPorts::Install() {
    auto& services = Manager::LevelOutsideServices::Current();
    services.IsCascadeEventActive = [] {
        auto* state = Core::State::GameState::Instance();
        return state && state->Require<Core::Controller::CascadeEventController>().IsEventActive();
    };
}

}  // namespace Dozered::Context
