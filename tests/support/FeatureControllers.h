#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core/state/ControllerTable.h"

namespace testkit {

// For a test program that makes the game state with the controllers of the
// features it uses only: before its first test, the controller table becomes
// what registerControllers registers (the features' registration functions,
// in their dependency order), made in registration order.
inline bool UseFeatureControllers(std::function<void(Dozered::Core::State::GameState&)> registerControllers) {
    class Table : public ::testing::Environment {
    public:
        explicit Table(std::function<void(Dozered::Core::State::GameState&)> fn) : _fn(std::move(fn)) {}
        void SetUp() override { Dozered::Core::State::SetControllerTable({_fn, {}}); }

    private:
        std::function<void(Dozered::Core::State::GameState&)> _fn;
    };
    ::testing::AddGlobalTestEnvironment(new Table(std::move(registerControllers)));
    return true;
}

}  // namespace testkit
