#pragma once

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Dozered::Common::UI {

// The pieces the views drawn without art are built from, in the reference
// pixels of their canvas.
struct DrawnViewParts {
    // An object under the parent at `at` from the parent's middle (y up), of the given size.
    static engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                                   engine::Vector2 size);
    // Box anchored at (x, y) fractions of the parent, its pivot there too
    // unless one is given (fractions of the box itself).
    static engine::GameObject& Anchored(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                                        engine::Vector2 at, engine::Vector2 size,
                                        std::optional<engine::Vector2> pivot = std::nullopt);
    // A flat colour over the object's rectangle; `raycast` makes it stop clicks.
    static engine::ui::Image& Panel(engine::GameObject& object, engine::Color colour, bool raycast = false);
    // A bold single-line label that lets clicks through.
    static engine::ui::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                                   engine::Vector2 size, float fontSize,
                                   engine::render::HorizontalAlign align = engine::render::HorizontalAlign::Center,
                                   engine::Color colour = engine::Color::White());
    // The label with a dark outline that keeps it readable on a picture (width in tenths of its size).
    static engine::ui::Text& Outlined(engine::ui::Text& text, engine::Color outline, float width = 0.12f);
    // The label shrunk, down to `smallest` pixels, where its text is wider or taller than its box
    // (a long title, another language); it keeps its own size where the text fits.
    static engine::ui::Text& Fitted(engine::ui::Text& text, float smallest = 10);
};

}  // namespace Dozered::Common::UI
