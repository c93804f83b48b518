/*
 * Asks the engine only on the main thread; elsewhere the fallback is returned, and having no
 * current engine counts as not playing.
 */
#include "foundation/util/ApplicationUtils.h"

#include "engine/async/MainThreadDispatcher.h"
#include "engine/core/Engine.h"

namespace QF::Utils {

bool ApplicationUtils::IsPlaying(bool fallback) {
    if (!engine::MainThreadDispatcher::Instance().IsMainThread()) return fallback;
    auto* current = engine::Engine::TryCurrent();
    return current != nullptr && !current->IsQuitting();
}

}  // namespace QF::Utils
