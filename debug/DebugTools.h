#pragma once

namespace Dozered::DebugOptions {

// Starts the developer tools of a non-production build: the in-game debug
// console, then the debug holder
// (created once per process; later scenes find it).
void StartDebugTools();

}  // namespace Dozered::DebugOptions
