/*
 * Runs a clean-up in a fixed order: check the throttle, tell the listeners, then collect and
 * unload.
 */
#include "foundation/engine/MemoryManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Memory.h"
#include "foundation/logging/Log.h"

namespace QF::Utils {

float MemoryManager::CurrentTime() const {
    if (_timeSource) return _timeSource();
    return static_cast<float>(engine::Engine::Current().Time().realtimeSinceStartup);
}

bool MemoryManager::IsCanFreeMemory(bool force) const {
    // After a warning handled at 100 s, unforced requests pass again from 110 s on; the initial 0
    // holds them back during the first 10 s.
    return CurrentTime() >= _lastFreeTime + (force ? 0.0f : MaxFreeInterval);
}

bool MemoryManager::TrySafeClearMemory(bool force) {
    if (!IsCanFreeMemory(force)) return false;
    for (size_t i = 0; i < _beforeCallbacks.size(); ++i) {
        // Index and copy keep this valid when a callback registers another one and the vector
        // reallocates.
        const auto callback = _beforeCallbacks[i];
        try {
            callback(force);
        } catch (...) {
            Logger::Log::TraceException(std::current_exception(), true);
        }
    }
    const int passes = force ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        engine::Memory::CollectGarbage();
        engine::Memory::UnloadUnusedAssets();
    }
    return true;
}

void MemoryManager::OnMemoryWarning(const std::string&) {
    // The time is read after the clean-up, so the interval counts from its end.
    if (TrySafeClearMemory(true)) _lastFreeTime = CurrentTime();
}

void MemoryManager::Awake() {
    Object()->SetParent(nullptr);
    SingleBehaviour::Awake();
}

}  // namespace QF::Utils
