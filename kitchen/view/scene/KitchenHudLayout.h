#pragma once

#include "engine/core/Transform.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
}

namespace Dozered::Kitchen::View {

class KitchenHud;

// The kitchen HUD's layout adapters, applied once when the HUD starts (its
// adapter group on the HUD's root): the play area that holds the bars, the
// combo and the boosters (the whole safe area on a phone or tablet; on
// desktop a fixed area in its middle, the HUD's reference layout, which the
// canvas scaling fits to the window's height), the top bar's stretch along
// the play area's top, the booster row's place and size, and on desktop the
// canvas scaling; and the exit button, shown on desktop only, in the bottom
// right corner of the safe area. The kitchen is landscape on every platform,
// so both variants hold the HUD's 1280 x 720 reference layout; the canvas
// scaling's phone and tablet variants are portrait, so a phone or tablet
// keeps the HUD's own scaling.
class KitchenHudLayout {
public:
    static constexpr engine::Vector2 DesktopReference{1280, 720};
    // The play area on desktop, in canvas units: the 16:9 view the kitchen is laid out for, so the
    // bars keep to the kitchen's corners in a wider window.
    static constexpr engine::Vector2 DesktopPlayAreaSize{1280, 720};
    static constexpr const char* PlayAreaName = "PlayArea";
    static constexpr float ExitButtonSize = 48;
    static constexpr float ExitButtonMargin = 14;
    static constexpr const char* ExitPicture = "Hud_Exit";
    static constexpr engine::Color ExitColor{0.90f, 0.36f, 0.24f, 1};

    // Adds the adapters over the HUD's built parts (its root carries the canvas scaler; the safe
    // area holds the play area).
    static void Attach(engine::GameObject& root, engine::GameObject& safeArea, KitchenHud& hud);
};

}  // namespace Dozered::Kitchen::View
