#include "debug/gui/BaseDebugGroup.h"

namespace Modules::Cheats::DebugGUI {

void BaseDebugGroup::Apply() {
    // A child may rebuild the list while it is drawn: the pass walks the list it began with.
    const auto children = _childElements;
    for (const auto& child : children)
        if (child && child->IsVisible()) child->Apply();
}

void BaseDebugGroup::Deinit() {
    const auto children = _childElements;
    for (const auto& child : children)
        if (child) child->Deinit();
}

}  // namespace Modules::Cheats::DebugGUI
