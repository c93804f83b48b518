#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "ui/common/AnimationCurve.h"

namespace engine::ui {
class Text;
}

namespace Dozered::Common::UI::Text {

// Bends the glyphs of the label on its object along VertexCurve: each visible
// glyph rises by the curve's height at its centre and turns with its slope.
// The label's vertices are edited after a rebuild, only when the text, the
// scales or the label changed.
class CurvedRichText : public engine::Component {
public:
    // A bump peaking at 1 in the middle, flat at both ends.
    AnimationCurve VertexCurve{{{-1, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}}};
    float xScale = 200;  // label width per unit of curve time
    float yScale = 70;   // label height per unit of curve value

    void SetupWarpText();
    void ForceUpdate();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<CurvedRichText>(*this); }

private:
    engine::ui::Text* Label();
    void UpdateWarp();
    void WarpGlyph(engine::ui::Text& label, int firstVertex) const;

    engine::Handle<engine::ui::Text> _label;
    float _oldXScale = 0;
    float _oldYScale = 0;
    std::string _previousText;
    uint64_t _warpedRebuild = UINT64_MAX;  // the label's rebuild the warp was made on
    int _framesBeforeForcedSetup = 2;
};

}  // namespace Dozered::Common::UI::Text
