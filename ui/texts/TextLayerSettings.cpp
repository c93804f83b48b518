/*
 * Keeps one layer label in step with its base label and with one settings entry.
 * TextLayerSettings::Apply takes the layer through typography, face, outline and offset in turn,
 * and each part compares first and writes nothing when it finds no change. Typography and gradient
 * are compared with the label itself, while face, outline and offset compare with the values they
 * last wrote and the label they wrote them to. A colour or width set directly on the layer's
 * material is therefore not noticed by itself.
 */
#include "ui/texts/TextLayerSettings.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace QF::Utils::MultilayerTexts {
namespace {

bool ColorsDiffer(engine::Color a, engine::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // Compares the squared distance with a squared tolerance of 0.00001, so no root is needed; a
    // single 1/255 step in one channel squares to about 0.000015 and counts as different.
    return dr * dr + dg * dg + db * db + da * da > 1e-10f;
}

bool FloatsDiffer(float a, float b) { return std::fabs(a - b) > 1e-6f; }

// By identity, so a new label where a destroyed one was is another label.
bool SameLabel(const engine::Handle<engine::ui::Text>& last, engine::ui::Text& label) {
    return last == label.HandleAs<engine::ui::Text>();
}

}  // namespace

bool TextLayerGradientSettings::IsChanged(const engine::ui::Text& label) const {
    return label.EnableVertexGradient() != EnableVertexGradient || label.ColorGradientPreset() != ColorGradientPreset ||
           label.ColorGradient() != ColorGradient;
}

void TextLayerGradientSettings::Apply(engine::ui::Text& label) const {
    if (!IsChanged(label)) return;
    label.SetEnableVertexGradient(EnableVertexGradient);
    label.SetColorGradientPreset(ColorGradientPreset);
    label.SetColorGradient(ColorGradient);
}

bool TextLayerFaceSettings::IsChanged(engine::ui::Text& label) const {
    // The label takes part because a recreated one carries none of the remembered values, even
    // when the entry itself is unchanged.
    return Color != _lastColor || !SameLabel(_lastLabel, label) || Gradient.IsChanged(label) || Dilate != _lastDilate;
}

void TextLayerFaceSettings::Apply(engine::ui::Text& label) {
    if (!IsChanged(label)) return;
    label.Material().faceColor = Color;
    label.Material().faceDilate = Dilate;
    Gradient.Apply(label);
    _lastLabel = label.HandleAs<engine::ui::Text>();
    _lastColor = Color;
    _lastDilate = Dilate;
}

bool TextLayerOutlineSettings::IsChanged(engine::ui::Text& label) const {
    return Outline != _lastOutline || Color != _lastColor || !SameLabel(_lastLabel, label) || Width != _lastWidth ||
           Softness != _lastSoftness;
}

void TextLayerOutlineSettings::Apply(engine::ui::Text& label) {
    if (!IsChanged(label)) return;
    engine::ui::TextMaterial& material = label.Material();
    material.outline = Outline;
    // While the outline is off only the flag reaches the material, yet the other values are still
    // remembered below. Nothing is lost: switching it on differs from _lastOutline, so colour,
    // width and softness are all written then.
    if (Outline) {
        material.outlineColor = Color;
        material.outlineWidth = Width;
        material.outlineSoftness = Softness;
    }
    _lastOutline = Outline;
    _lastColor = Color;
    _lastWidth = Width;
    _lastSoftness = Softness;
    _lastLabel = label.HandleAs<engine::ui::Text>();
}

bool TextLayerOffsetSettings::IsChanged(engine::ui::Text& label) const {
    return PositionOffset != _lastOffset || !SameLabel(_lastLabel, label);
}

void TextLayerOffsetSettings::Apply(engine::ui::Text& label) {
    // Without an object nothing is remembered either, so a later call tries again.
    if (!IsChanged(label) || !label.Object()) return;
    label.Object()->GetTransform().SetLocalPosition({PositionOffset.x, PositionOffset.y, 0});
    _lastOffset = PositionOffset;
    _lastLabel = label.HandleAs<engine::ui::Text>();
}

bool TextLayerCommonSettings::IsDifferentFontSize(const engine::text::TextSettings& layer,
                                                 const engine::text::TextSettings& base) {
    if (layer.autoSize != base.autoSize) return true;
    // With auto sizing on in both, only the bounds count: sizes 20 and 24 with the same 10 to 40
    // range are no difference.
    if (!layer.autoSize) return FloatsDiffer(layer.fontSize, base.fontSize);
    return FloatsDiffer(layer.minSize, base.minSize) || FloatsDiffer(layer.maxSize, base.maxSize);
}

bool TextLayerCommonSettings::IsDifferent(const engine::ui::Text& layer, const engine::ui::Text& base) {
    const engine::text::TextSettings& a = layer.Label().Settings();
    const engine::text::TextSettings& b = base.Label().Settings();
    // A difference in one of these values is what triggers the copy in Apply, so a further setting
    // that layers must follow has to be compared here as well.
    return a.text != b.text || IsDifferentFontSize(a, b) || ColorsDiffer(layer.GetColor(), base.GetColor()) ||
           a.richText != b.richText || a.bold != b.bold || a.italic != b.italic || a.hAlign != b.hAlign ||
           a.vAlign != b.vAlign || a.wordWrap != b.wordWrap || a.overflow != b.overflow ||
           FloatsDiffer(a.lineSpacing, b.lineSpacing) || FloatsDiffer(a.characterSpacing, b.characterSpacing) ||
           a.outline != b.outline;
}

// Everything but the gradient, which is the layer's own.
void TextLayerCommonSettings::Apply(engine::ui::Text& layer, const engine::ui::Text& base) {
    if (!IsDifferent(layer, base)) return;
    layer.SetColor(base.GetColor());
    const engine::text::TextSettings& from = base.Label().Settings();
    engine::text::TextSettings& to = layer.Label().EditSettings();
    auto gradient = to.gradient;
    to = from;
    to.gradient = std::move(gradient);
}

void TextLayerSettings::Apply(const engine::ui::Text* base, engine::ui::Text* layer, bool active) {
    if (!base || !layer || !layer->Object()) return;
    engine::GameObject& object = *layer->Object();
    // Must be asked before the Apply calls below, which record the new values and make both checks
    // false.
    if (Face.IsChanged(*layer) || Outline.IsChanged(*layer)) object.SetActive(false);
    _commonSettings.Apply(*layer, *base);
    Face.Apply(*layer);
    Outline.Apply(*layer);
    Offset.Apply(*layer);
    // Turns the layer back on after the switch-off above, or carries out a change of `active`
    // alone.
    if (object.ActiveSelf() != active) object.SetActive(active);
}

}  // namespace QF::Utils::MultilayerTexts
