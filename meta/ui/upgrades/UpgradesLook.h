#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Dozered::Meta::UI::Look {

// Anchors of a drawn part inside its parent, from 0 to 1 on each axis.
struct Area {
    engine::Vector2 min;
    engine::Vector2 max;
};

// The drawn upgrades window: shapes and labels on the window canvas.
engine::GameObject& Part(engine::GameObject& parent, const std::string& name, Area area);
engine::ui::Image& Fill(engine::GameObject& parent, const std::string& name, Area area, engine::Color colour);
engine::ui::Text& Caption(engine::GameObject& parent, const std::string& name, Area area, float size,
                          engine::Color colour = {0.15f, 0.1f, 0.05f, 1});
void Show(engine::GameObject* object, bool shown);
// The image drawn from the common windows' picture once it is loaded: a nine-slice frame with a
// border (its corners at the window canvas's scale), else the whole picture; tinted by `tint`.
engine::ui::Image& Drawn(engine::ui::Image& image, const char* picture, float border = 0,
                         engine::Color tint = engine::Color::White());
// The picture's grey-scale look: the colour's luminance on every channel.
engine::Color Grey(engine::Color colour);

}  // namespace Dozered::Meta::UI::Look
