/*
 * Brings up the two tools by asking for their instances, the console first.
 */
#include "debug/DebugTools.h"

#include "debug/console/DebugConsoleOverlay.h"
#include "debug/roots/DebugHolder.h"

namespace Dozered::DebugOptions {

void StartDebugTools() {
    DebugConsoleOverlay::Instance();
    DebugHolder::Instance();
}

}  // namespace Dozered::DebugOptions
