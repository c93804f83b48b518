#include "debug/gui/DebugGuiController.h"

#include "engine/gui/GuiSystem.h"

namespace Modules::Cheats::DebugGUI {

void DebugGuiController::SetIsActive(bool active) {
    _isActive = active;
    OnIsActiveChanged.Fire(active);
}

void DebugGuiController::Init() {
    _drawer = engine::gui::GuiSystem::Current().AddDrawer([this](engine::gui::GuiBackend&) { OnGUI(); });
}

void DebugGuiController::OnDestroy() {
    if (auto* gui = engine::gui::GuiSystem::TryCurrent(); gui && _drawer) gui->RemoveDrawer(_drawer);
    _drawer = 0;
}

void DebugGuiController::OnGUI() {
    // The root's own visibility is not asked: a root set is a root drawn.
    if (_isActive && _currentGroup) {
        const auto root = _currentGroup;  // an action may replace the root
        root->Apply();
    }
}

}  // namespace Modules::Cheats::DebugGUI
