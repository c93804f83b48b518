#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace engine::ui {
class Graphic;
}

namespace Dozered::Utils::ComponentWrappers {

// A button that shows its state on every graphic under its target graphic, not
// only on the target: normal, highlighted, pressed and disabled take the
// button's colours for them (without the colour multiplier), selected takes
// opaque white. The graphics are collected once, inactive ones included, on the
// first state change, and kept for the button's life.
class MultiImageButton : public engine::ui::Button {
public:
    std::shared_ptr<engine::Component> Clone() const override;

protected:
    void DoStateTransition(engine::ui::SelectionState state, bool instant) override;

private:
    bool _collected = false;
    std::vector<engine::Handle<engine::ui::Graphic>> _componentsInChildren;
};

}  // namespace Dozered::Utils::ComponentWrappers
