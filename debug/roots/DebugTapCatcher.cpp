/*
 * Puts a screen-space canvas on the catcher's own object and a half-transparent black image on a
 * child, both stretched over their full parent area. Init builds this once and leaves the object
 * switched off; afterwards SetActive and IsActive work purely through the object's own active
 * flag.
 */
#include "debug/roots/DebugTapCatcher.h"

#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Dozered::Common {

namespace {
void Stretch(engine::RectTransform& rect) {
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}
}  // namespace

void DebugTapCatcher::Init() {
    engine::GameObject& self = *Object();
    Stretch(self.GetComponent<engine::RectTransform>() ? *self.GetComponent<engine::RectTransform>()
                                                       : self.AddComponent<engine::RectTransform>());
    auto& canvas = self.AddComponent<engine::ui::Canvas>();
    canvas.SetRenderMode(engine::ui::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingLayerName("UI");
    canvas.SetSortingOrder(SortingOrder);
    auto& shade = engine::Engine::Current().GetWorld().CreateObject("Shade");
    shade.SetParent(&self);
    Stretch(shade.AddComponent<engine::RectTransform>());
    auto& image = shade.AddComponent<engine::ui::Image>();
    image.SetColor(engine::Color{0, 0, 0, 0.5f});
    // The image has to be a raycast target, since that is what makes it receive the touches
    // instead of what lies below.
    image.SetRaycastTarget(true);
    self.SetActive(false);
}

void DebugTapCatcher::SetActive(bool active) {
    if (Object()->ActiveSelf() != active) Object()->SetActive(active);
}

bool DebugTapCatcher::IsActive() const { return Object()->ActiveSelf(); }

}  // namespace Dozered::Common
