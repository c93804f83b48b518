#include "util/wrappers/MultiImageButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Dozered::Utils::ComponentWrappers {

using engine::ui::SelectionState;

std::shared_ptr<engine::Component> MultiImageButton::Clone() const {
    // A copy collects the graphics under its own target.
    auto copy = std::make_shared<MultiImageButton>(*this);
    copy->_collected = false;
    copy->_componentsInChildren.clear();
    return copy;
}

void MultiImageButton::DoStateTransition(SelectionState state, bool instant) {
    if (GetTransition() == Transition::None) return;
    const engine::ui::ColorBlock& colors = Colors();
    // The selected state shows the button's own white, not the block's colour.
    const engine::Color color =
        state == SelectionState::Selected ? engine::Color::White() : colors.Unmultiplied(state);
    engine::ui::Graphic* target = TargetGraphic();
    if (!target) return;
    if (!_collected) {
        _collected = true;
        for (engine::ui::Graphic* graphic :
             target->Object()->GetComponentsInChildren<engine::ui::Graphic>(true))
            _componentsInChildren.push_back(graphic->HandleAs<engine::ui::Graphic>());
    }
    // Labels are laid out again from their colour at every draw, so nothing
    // more is needed for a text to show the new tint.
    for (const auto& handle : _componentsInChildren)
        if (engine::ui::Graphic* graphic = handle.Get()) graphic->CrossFadeColor(color, instant ? 0 : colors.fadeDuration, true, true);
}

}  // namespace Dozered::Utils::ComponentWrappers
