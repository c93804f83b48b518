#pragma once

#include <typeindex>

namespace Dozered::Core::State {

class GameState;

// The interfaces a controller offers to the controllers and managers below its
// library, one of each interface per game state. The controller registers
// itself while it lives; the library below finds it through the game state
// without knowing its class.
class StatePorts {
public:
    // That game state's port of interface I, or none.
    template <class I>
    static I* Of(const GameState& state) {
        return static_cast<I*>(Find(state, typeid(I)));
    }
    // Replaces an earlier port of the interface for that state.
    template <class I>
    static void Register(const GameState& state, I* port) {
        Set(state, typeid(I), port);
    }
    // A port that leaves takes only itself away.
    template <class I>
    static void Unregister(const GameState& state, const I* port) {
        Clear(state, typeid(I), port);
    }

private:
    static void* Find(const GameState& state, std::type_index type);
    static void Set(const GameState& state, std::type_index type, void* port);
    static void Clear(const GameState& state, std::type_index type, const void* port);
};

}  // namespace Dozered::Core::State
