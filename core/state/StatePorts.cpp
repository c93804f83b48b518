/*
 * Keeps one process-wide map from a game state's address and an interface type to an untyped port
 * pointer, which the header's templates cast back.
 */
#include "core/state/StatePorts.h"

#include <map>
#include <utility>

namespace Dozered::Core::State {
namespace {

using Key = std::pair<const GameState*, std::type_index>;

std::map<Key, void*>& Registry() {
    static std::map<Key, void*> registry;
    return registry;
}

}  // namespace

void* StatePorts::Find(const GameState& state, std::type_index type) {
    const auto it = Registry().find(Key{&state, type});
    return it == Registry().end() ? nullptr : it->second;
}

void StatePorts::Set(const GameState& state, std::type_index type, void* port) { Registry()[Key{&state, type}] = port; }

void StatePorts::Clear(const GameState& state, std::type_index type, const void* port) {
    const auto it = Registry().find(Key{&state, type});
    // The pointer is compared first, so a controller that leaves late can't remove the port that
    // replaced its own.
    if (it != Registry().end() && it->second == port) Registry().erase(it);
}

}  // namespace Dozered::Core::State
