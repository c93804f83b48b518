#pragma once

#include "engine/core/Transform.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
}

namespace Dozered::Kitchen::View {

class KitchenHud;

// The kitchen HUD's layout adapters, applied once when the HUD starts (its
// adapter group on the HUD's root): the top bar's stretch along the screen's
// top, the booster row's place and size, and on desktop the canvas scaling;
// and the exit button, shown on desktop only, in the bottom right corner.
// The kitchen is landscape on every platform, so both variants hold the
// HUD's 1280 x 720 reference layout; the canvas scaling's phone and tablet
// variants are portrait, so a phone or tablet keeps the HUD's own scaling.
class KitchenHudLayout {
public:
    static constexpr engine::Vector2 DesktopReference{1280, 720};
    static constexpr float ExitButtonSize = 48;
    static constexpr float ExitButtonMargin = 14;
    static constexpr const char* ExitPicture = "Hud_Exit";
    static constexpr engine::Color ExitColor{0.90f, 0.36f, 0.24f, 1};

    // Adds the adapters over the HUD's built parts (its root carries the canvas scaler).
    static void Attach(engine::GameObject& root, engine::GameObject& safeArea, KitchenHud& hud);
};

}  // namespace Dozered::Kitchen::View
