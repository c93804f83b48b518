#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "ui/windows/WindowParts.h"

namespace Dozered::Account::Windows {

// A window's card of one width in the window canvas's units, centred, from `bottom` to `top` of the
// screen's height: the canvas follows the screen's height, so the card and its captions keep their
// size on a wide screen and a narrow one alike. 3695 units are the width of an 800 x 720 screen.
inline engine::GameObject& FixedWidthCard(engine::GameObject& parent, const std::string& name, float width, float bottom,
                                          float top, engine::Color color) {
    auto& card = *Common::UI::Parts::Card(parent, name, {0.5f, bottom}, {0.5f, top}, color).Object();
    auto* rect = card.GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({width, 0});
    rect->SetAnchoredPosition({0, 0});
    return card;
}

}  // namespace Dozered::Account::Windows
