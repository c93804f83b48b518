/*
 * Keeps the main thread's id and the data folder in globals behind one mutex. Init writes them,
 * and the readers take copies under the lock, so they can be called from any thread.
 */
#include "core/common/ThreadService.h"

#include <optional>

#include "values/DarividIvuDov.h"
#include "engine/core/Engine.h"
#include "foundation/logging/Log.h"

namespace Dozered::Common {
namespace {
std::mutex g_mutex;
std::optional<std::thread::id> g_mainThread;
std::filesystem::path g_persistentDataPath;
}  // namespace

void ThreadService::Init() {
    std::lock_guard lock(g_mutex);
    g_mainThread = std::this_thread::get_id();
    // Without a running engine the path keeps its former value, empty at first.
    if (auto* engine = engine::Engine::TryCurrent()) g_persistentDataPath = engine->PersistentDataPath();
}

bool ThreadService::IsOnMainThread() {
    std::optional<std::thread::id> main;
    {
        // The lock covers only the copy, so the error is logged without holding it.
        std::lock_guard lock(g_mutex);
        main = g_mainThread;
    }
    if (!main) {
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::Utils,
                                           "MainThreadId is not initialized, returning false for IsOnMainThread");
        return false;
    }
    return *main == std::this_thread::get_id();
}

std::filesystem::path ThreadService::PersistentDataPath() {
    std::lock_guard lock(g_mutex);
    return g_persistentDataPath;
}

void ThreadService::ResetForTests() {
    std::lock_guard lock(g_mutex);
    g_mainThread.reset();
    g_persistentDataPath.clear();
}

}  // namespace Dozered::Common
