#include "ui/common/text/CurvedRichText.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Text.h"

namespace Dozered::Common::UI::Text {

engine::ui::Text* CurvedRichText::Label() {
    if (!_label && Object())
        if (auto* text = Object()->GetComponent<engine::ui::Text>()) _label = text->HandleAs<engine::ui::Text>();
    return _label.Get();
}

// The curve already holds its end values outside its keys; what is left is
// having the label rebuild, so the next update warps afresh.
void CurvedRichText::SetupWarpText() {
    if (auto* label = Label()) label->Label().SetPropertiesChanged();
}

// Both run the whole per-frame update, counting towards the forced set-up.
void CurvedRichText::ForceUpdate() {
    SetupWarpText();
    Update();
}

void CurvedRichText::OnEnable() {
    SetupWarpText();
    Update();
}

void CurvedRichText::Start() { SetupWarpText(); }

void CurvedRichText::Update() {
    if (--_framesBeforeForcedSetup <= 0) {
        _framesBeforeForcedSetup = INT_MAX;
        SetupWarpText();
        --_framesBeforeForcedSetup;
    }
    UpdateWarp();
}

void CurvedRichText::UpdateWarp() {
    engine::ui::Text* text = Label();
    if (!text) return;
    engine::text::Label& label = text->Label();
    // Lay out in the box the label will be drawn in, so drawing keeps the edits.
    if (const auto* rect = text->GetRectTransform()) label.SetBox(rect->GetRect());
    // A rebuild the label made on its own (a new box, a font change) lays the
    // glyphs out flat again without flagging its properties: warp that too.
    const bool rebuiltSince = label.Rebuilds() != _warpedRebuild;
    if (!label.HavePropertiesChanged() && !rebuiltSince && label.Text() == _previousText && xScale == _oldXScale &&
        yScale == _oldYScale)
        return;
    _previousText = label.Text();
    _oldXScale = xScale;
    _oldYScale = yScale;
    label.ForceMeshUpdate();
    for (const auto& character : label.Info().characters)
        if (character.visible && character.vertexIndex >= 0) WarpGlyph(*text, character.vertexIndex);
    _warpedRebuild = label.Rebuilds();
}

void CurvedRichText::WarpGlyph(engine::ui::Text& text, int first) const {
    auto& vertices = text.Label().MutableInfo().vertices;
    if (first + 3 >= static_cast<int>(vertices.size())) return;
    const engine::Vector2 mid = (vertices[first].position + vertices[first + 2].position) * 0.5f;
    const float y0 = VertexCurve.Evaluate(mid.x / xScale) * yScale;
    const float y1 = VertexCurve.Evaluate((mid.x + 0.001f) / xScale) * yScale;
    const float degrees = std::atan2(y1 - y0, 0.001f) * 57.29578f;
    const float radians = degrees * (std::numbers::pi_v<float> / 180.0f);
    const float c = std::cos(radians), s = std::sin(radians);
    for (int k = 0; k < 4; ++k) {
        engine::Vector2& p = vertices[first + k].position;
        const engine::Vector2 d = p - mid;
        p = engine::Vector2{mid.x + d.x * c - d.y * s, mid.y + d.x * s + d.y * c + y0};
    }
}

}  // namespace Dozered::Common::UI::Text
