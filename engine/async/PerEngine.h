#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/async/TaskScheduler.h"
#include "engine/core/Engine.h"

namespace engine {

// One T for the running engine: made on first use and again for each later
// engine (the one before is dropped). attach runs when a new T is made while
// an engine runs, to hook it into that engine's frames. Main thread only.
template <typename T>
class PerEngine {
public:
    T& Get(const std::function<std::unique_ptr<T>()>& make, const std::function<void(T&, Engine&)>& attach) {
        const TaskScheduler* scheduler = TaskScheduler::TryCurrent();
        const uint64_t generation = scheduler ? scheduler->Generation() : 0;
        if (_value && _generation == generation) return *_value;
        _value = make();
        _generation = generation;
        if (Engine* engine = Engine::TryCurrent(); engine && scheduler) attach(*_value, *engine);
        return *_value;
    }
    T* Peek() const { return _value.get(); }

private:
    std::unique_ptr<T> _value;
    uint64_t _generation = 0;
};

}  // namespace engine
