#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Core::Manager {

// How long a registered manager stays: Scene managers leave with their
// scene's starter; the others stay until replaced or the registry is cleared.
enum class ManagerScope : int32_t { Custom = 0, Scene = 1, Global = 2 };

constexpr auto DescribeEnum(ManagerScope) {
    return QF::Utils::Enums::EnumDescription<ManagerScope, 3>{
        "ManagerScope",
        {{{ManagerScope::Custom, "Custom"}, {ManagerScope::Scene, "Scene"}, {ManagerScope::Global, "Global"}}}};
}

}  // namespace Dozered::Core::Manager
