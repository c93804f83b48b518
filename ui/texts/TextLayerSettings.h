#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/ui/text/TextLayout.h"

namespace engine::ui {
class Text;
}

namespace QF::Utils::MultilayerTexts {

// The vertex gradient of one layer; compared with the label's own values.
struct TextLayerGradientSettings {
    bool EnableVertexGradient = false;
    std::shared_ptr<const engine::text::VertexGradient> ColorGradientPreset;
    engine::text::VertexGradient ColorGradient{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};

    // Whether the four corner colours are in use (on, without a preset).
    bool IsShowColorGradient() const { return EnableVertexGradient && !ColorGradientPreset; }
    bool IsChanged(const engine::ui::Text& label) const;
    void Apply(engine::ui::Text& label) const;
};

struct TextLayerFaceSettings {
    engine::Color Color = engine::Color::White();
    float Dilate = 0;  // -1 .. 1
    TextLayerGradientSettings Gradient;

    bool IsChanged(engine::ui::Text& label) const;
    void Apply(engine::ui::Text& label);

private:
    engine::Color _lastColor = engine::Color::White();
    float _lastDilate = 0;
    engine::Handle<engine::ui::Text> _lastLabel;
};

struct TextLayerOutlineSettings {
    bool Outline = false;
    engine::Color Color = engine::Color::White();
    float Width = 0;
    float Softness = 0;

    bool IsChanged(engine::ui::Text& label) const;
    void Apply(engine::ui::Text& label);

private:
    bool _lastOutline = false;
    engine::Color _lastColor = engine::Color::White();
    float _lastWidth = 0;
    float _lastSoftness = 0;
    engine::Handle<engine::ui::Text> _lastLabel;
};

struct TextLayerOffsetSettings {
    engine::Vector2 PositionOffset{0, 0};

    bool IsChanged(engine::ui::Text& label) const;
    void Apply(engine::ui::Text& label);

private:
    engine::Vector2 _lastOffset{0, 0};
    engine::Handle<engine::ui::Text> _lastLabel;
};

// The typography a layer copies from its base label.
struct TextLayerCommonSettings {
    static void Apply(engine::ui::Text& layer, const engine::ui::Text& base);
    static bool IsDifferent(const engine::ui::Text& layer, const engine::ui::Text& base);
    static bool IsDifferentFontSize(const engine::text::TextSettings& layer, const engine::text::TextSettings& base);
};

struct TextLayerSettings {
    TextLayerFaceSettings Face;
    TextLayerOutlineSettings Outline;
    TextLayerOffsetSettings Offset;

    // Brings the layer's label in line with the base label and this entry;
    // a face or outline change re-activates the layer so it rebuilds.
    void Apply(const engine::ui::Text* base, engine::ui::Text* layer, bool active);

private:
    TextLayerCommonSettings _commonSettings;
};

}  // namespace QF::Utils::MultilayerTexts
