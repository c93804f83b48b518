/*
 * Sets the logo's pivot once, from the screen's aspect at start; a height of zero counts as aspect
 * 0, hence as portrait.
 */
#include "ui/views/loading/LogoPositionAdapter.h"

#include "engine/device/Screen.h"

namespace Dozered::Common {

void LogoPositionAdapter::Start() {
    auto* logo = Logo.Get();
    if (!logo) return;
    const int height = engine::Screen::Height();
    const float aspect = height > 0 ? static_cast<float>(engine::Screen::Width()) / static_cast<float>(height) : 0.0f;
    logo->SetPivot({0.5f, PivotYFor(aspect)});
    logo->SetAnchoredPosition({0, 0});
}

}  // namespace Dozered::Common
