#include "engine/input/RectHitTest.h"

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/RectTransform.h"

namespace engine::input {

Rect RectHitTest::ScreenRect(const RectTransform& rect) {
    Rect parent{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (const GameObject* up = rect.Object() ? rect.Object()->Parent() : nullptr)
        if (const auto* parentRect = up->GetComponentInParent<RectTransform>()) parent = ScreenRect(*parentRect);
    const Vector2 min = rect.AnchorMin(), max = rect.AnchorMax();
    return Rect{parent.x + min.x * parent.width, parent.y + min.y * parent.height, (max.x - min.x) * parent.width,
                (max.y - min.y) * parent.height};
}

bool RectHitTest::Contains(const RectTransform& rect, Vector2 screenPoint) {
    const Rect r = ScreenRect(rect);
    return screenPoint.x >= r.x && screenPoint.x <= r.x + r.width && screenPoint.y >= r.y &&
           screenPoint.y <= r.y + r.height;
}

}  // namespace engine::input
