/*
 * Keeps one process-wide map from a game state's address to the readings registered for it, each
 * entry marked with the keeper that owns it.
 */
#include "core/controller/LevelProgress.h"

#include <unordered_map>
#include <utility>

namespace Dozered::Core::Controller {
namespace {

struct Entry {
    const void* Keeper = nullptr;
    LevelProgress::Readings Readings;
};

std::unordered_map<const Core::State::GameState*, Entry>& Registry() {
    static std::unordered_map<const Core::State::GameState*, Entry> registry;
    return registry;
}

}  // namespace

const LevelProgress::Readings* LevelProgress::Of(const Core::State::GameState& state) {
    const auto it = Registry().find(&state);
    return it == Registry().end() ? nullptr : &it->second.Readings;
}

void LevelProgress::Register(const Core::State::GameState& state, const void* keeper, Readings readings) {
    // An existing entry is overwritten in place, so a pointer handed out by Of then shows the new
    // readings.
    Registry()[&state] = Entry{keeper, std::move(readings)};
}

void LevelProgress::Unregister(const Core::State::GameState& state, const void* keeper) {
    const auto it = Registry().find(&state);
    // If keeper B has replaced A, a late call from A finds B here and removes nothing.
    if (it != Registry().end() && it->second.Keeper == keeper) Registry().erase(it);
}

}  // namespace Dozered::Core::Controller
