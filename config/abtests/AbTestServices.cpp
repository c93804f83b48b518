/*
 * Answers each query from the member set on AbTestServices if there is one, and otherwise from the
 * running program. Without a game state or an engine the fallbacks give zero or an empty text, so
 * progress and model can be asked for before either exists.
 */
#include "config/abtests/AbTestServices.h"

#include "config/access/GameClock.h"
#include "core/context/HearthmereContext.h"
#include "core/controller/LevelProgress.h"
#include "core/state/GameState.h"
#include "engine/core/Engine.h"

namespace Dozered::Core::Controller {

QF::Core::ConfigSerializer::DateTime AbTestServices::Now() const {
    return GameTime ? GameTime() : Configs::GameClock::Now();
}

int32_t AbTestServices::FinishedLevels() const {
    if (FinishedLevelsCount) return FinishedLevelsCount();
    const Core::State::GameState* state = Core::State::GameState::Instance();
    // The state may exist without progress. Both gaps count as no finished levels, so the caller
    // cannot tell them from a new player.
    const auto* progress = state ? LevelProgress::Of(*state) : nullptr;
    return progress ? progress->FinishedLevelsCount() : 0;
}

std::string AbTestServices::Episode() const {
    if (CurrentEpisode) return CurrentEpisode();
    const Core::State::GameState* state = Core::State::GameState::Instance();
    const auto* progress = state ? LevelProgress::Of(*state) : nullptr;
    return progress ? progress->CurrentEpisode() : std::string();
}

std::string AbTestServices::Model() const {
    if (DeviceModel) return DeviceModel();
    engine::Engine* current = engine::Engine::TryCurrent();
    return current ? current->Device().Model() : std::string();
}

QF::Storage::IDeviceStorage* AbTestServices::Storage() const {
    // The caller only borrows this pointer and must not delete it.
    return DeviceStorage ? DeviceStorage : Context::HearthmereContext::DeviceStorage().get();
}

}  // namespace Dozered::Core::Controller
