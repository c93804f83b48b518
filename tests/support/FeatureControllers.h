#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/state/ControllerTable.h"
#include "game/state/ControllerOrder.h"
#include "tests/support/FrameworkControllers.h"
#include "tests/support/FrameworkParts.h"

namespace testkit {

// For a test program that makes the game state with the controllers of the
// features it uses only: before its first test, the controller table becomes
// what registerControllers registers (the features' registration functions,
// in their dependency order), made in the given order (registration order
// without one).
inline bool UseFeatureControllers(std::function<void(Dozered::Core::State::GameState&)> registerControllers,
                                  std::vector<std::string> order = {}) {
    class Table : public ::testing::Environment {
    public:
        Table(std::function<void(Dozered::Core::State::GameState&)> fn, std::vector<std::string> order)
            : _fn(std::move(fn)), _order(std::move(order)) {}
        void SetUp() override { Dozered::Core::State::SetControllerTable({_fn, _order}); }

    private:
        std::function<void(Dozered::Core::State::GameState&)> _fn;
        std::vector<std::string> _order;
    };
    ::testing::AddGlobalTestEnvironment(new Table(std::move(registerControllers), std::move(order)));
    return true;
}

// A feature's registration function (e.g. Core::Controller::RegisterShopControllers).
using FeatureRegistration = void (*)(Dozered::Core::State::GameState&);

// For a feature's test program: the framework's controllers and those of the
// features named (in the order the game calls their registration functions),
// made in the game's one controller order, so that their saved documents are
// the game's.
inline bool UseFeatures(std::initializer_list<FeatureRegistration> features) {
    return UseFeatureControllers(
        [registrations = std::vector<FeatureRegistration>(features)](Dozered::Core::State::GameState& state) {
            RegisterFrameworkControllers(state);
            for (const auto registration : registrations) registration(state);
        },
        Dozered::Game::ControllerOrder());
}

// For a feature's test program: sets the parts of the game's composition the
// program's features need (hooks, ports, window types; the program compiles
// the game's own sources for them) before the first test, and again after
// each test once the framework's parts are made anew, so that a test that
// replaces or clears one leaves the next test the program's own.
inline bool ComposeForEachTest(std::function<void()> compose) {
    compose();
    AfterEachTestReset(std::move(compose));
    return true;
}

}  // namespace testkit
