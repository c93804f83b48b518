#pragma once

#include <string>

#include "engine/core/Rect.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine::render {

// The picture of a view whose art is missing: a rounded, outlined rectangle
// in a colour derived from its name, with the name on it in small text, so
// every object can be told apart.
class StandIn {
public:
    // A stable pick from a pleasant palette for the name.
    static Color ColorFor(const std::string& name);
    // Dark text on light colours, white on dark ones.
    static Color TextColorOn(Color fill);
    // Makes the item the stand-in's shape over its box: filled with `fill`,
    // rounded and outlined in a darker shade.
    static void Shape(DrawItem& item, Color fill);
    // Submits the shape and its label; `local` is the box in the object's units.
    // Returns the shape's screen box.
    static Rect Submit(RenderContext& context, const Renderer& renderer, Rect local, const std::string& label,
                       Color tint = Color::White());
    // An animation stand-in: the labelled shape, with `status` (the current
    // animation's name) at its bottom over a progress bar filled to `progress` (0..1).
    static void SubmitAnimated(RenderContext& context, const Renderer& renderer, Rect local, const std::string& label,
                               const std::string& status, float progress);
    // The small label text over a screen box (one line, shrunk to fit).
    static void SubmitLabel(RenderContext& context, const Renderer& renderer, Rect box, const std::string& text,
                            Color color, VerticalAlign align = VerticalAlign::Middle);
};

}  // namespace engine::render
