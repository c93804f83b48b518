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
    engine::Color color = engine::Color::White();
    switch (state) {
        case SelectionState::Normal: color = colors.normalColor; break;
        case SelectionState::Highlighted: color = colors.highlightedColor; break;
        case SelectionState::Pressed: color = colors.pressedColor; break;
        case SelectionState::Disabled: color = colors.disabledColor; break;
        case SelectionState::Selected: color = engine::Color::White(); break;
    }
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
