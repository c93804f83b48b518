#include "debug/DebugTools.h"

#include "debug/roots/DebugHolder.h"

namespace Dozered::DebugOptions {

void StartDebugTools() { DebugHolder::Instance(); }

}  // namespace Dozered::DebugOptions
