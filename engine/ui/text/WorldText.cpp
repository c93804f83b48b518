/*
 * Draws a label as a scene renderer. Text changes go straight to the label, while box and colour
 * stay in the component until Sync hands them over, so Sync must come before the label is given
 * out or drawn.
 */
#include "engine/ui/text/WorldText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingLayers.h"

namespace engine::text {

// The label keeps its layout when box and colour are the ones it has.
void WorldText::Sync() const {
    _label.SetColor(GetColor());
    _label.SetBox(_box);
}

Label& WorldText::GetLabel() {
    Sync();
    return _label;
}

int WorldText::SortingLayerID() const { return render::SortingLayers::Value(SortingLayerName()); }

void WorldText::SetSortingLayerID(int id) {
    if (const std::string* name = render::SortingLayers::NameAt(id)) SetSortingLayerName(*name);
}

void WorldText::Submit(render::RenderContext& context) const {
    if (_label.Text().empty() || !Object()) return;
    Sync();
    const Transform& transform = GetTransform();
    render::DrawItem prototype = context.ItemFor(*this);
    // Turns text units into the object's units: a box 400 wide covers 4. The box and the glyph
    // points must use the same factor to stay aligned.
    constexpr float k = 1 / TextUnitsPerUnit;
    context.Place(prototype, transform, Rect{_box.x * k, _box.y * k, _box.width * k, _box.height * k});
    for (render::DrawItem& item : _label.DrawItems(prototype, [&](Vector2 local) {
             return context.ToScreen(transform.TransformPoint(Vector3{local.x * k, local.y * k, 0}));
         }))
        context.Submit(std::move(item));
}

}  // namespace engine::text
