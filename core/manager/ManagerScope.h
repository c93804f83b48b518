#pragma once

#include <cstdint>

namespace Dozered::Core::Manager {

// How long a registered manager stays: Scene managers leave with their
// scene's starter; the others stay until replaced or the registry is cleared.
enum class ManagerScope : int32_t { Custom = 0, Scene = 1, Global = 2 };

}  // namespace Dozered::Core::Manager
