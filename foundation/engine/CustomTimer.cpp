/*
 * Feeds the current frame's scaled or unscaled time to Tick; both advance the same timer.
 */
#include "foundation/engine/CustomTimer.h"

#include "engine/core/Engine.h"

namespace QF::Utils {

bool CustomTimer::DeltaTick() { return Tick(engine::Engine::Current().Time().deltaTime); }

bool CustomTimer::UnscaledDeltaTick() { return Tick(engine::Engine::Current().Time().unscaledDeltaTime); }

}  // namespace QF::Utils
