#pragma once

// The built-in window look now serves every window; the kitchen's windows
// keep their short name for it.
#include "ui/windows/WindowParts.h"

namespace Dozered::Kitchen::Windows {
namespace Parts = ::Dozered::Common::UI::Parts;
}  // namespace Dozered::Kitchen::Windows
