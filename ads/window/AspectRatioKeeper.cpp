/*
 * Refits the rectangle after each frame's updates, so it follows a resized parent or a new ratio.
 */
#include "ads/window/AspectRatioKeeper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"

namespace Quillfern::AdCommon {

void AspectRatioKeeper::LateUpdate() {
    auto* rect = Object() ? Object()->GetComponent<engine::RectTransform>() : nullptr;
    auto* parent = Object() && Object()->Parent() ? Object()->Parent()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !parent || _ratio <= 0) return;
    const engine::Rect area = parent->GetRect();
    if (area.width <= 0 || area.height <= 0) return;
    // The narrower limit wins: at 16:9 in a 1920 x 1200 parent, min(1920, 2133) gives 1920 x 1080,
    // with bars above and below.
    const float width = std::min(area.width, area.height * _ratio);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({width, width / _ratio});
    rect->SetAnchoredPosition({0, 0});
}

}  // namespace Quillfern::AdCommon
