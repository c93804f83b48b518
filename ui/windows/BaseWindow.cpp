/*
 * Ties windows to the controller on their own object and to the game's UI; without a controller or
 * UI manager, the steps that need them are skipped.
 */
#include "ui/windows/BaseWindow.h"

#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "ui/hud/UiManager.h"
#include "ui/windows/WindowController.h"

namespace Dozered::Common::UI {

WindowController* BaseWindow::Controller() {
    // Only a found controller is cached, so a later call searches again after a miss.
    if (!_controller)
        if (auto* controller = Object()->GetComponent<WindowController>())
            _controller = controller->HandleAs<WindowController>();
    return _controller.Get();
}

void BaseWindow::Hide() {
    if (auto* controller = Controller()) controller->CommonHide();
}

void BaseWindow::UpdateUiState(bool isShown) {
    auto ui = Core::State::GameState::TryGetManager<UiManager>();
    if (!ui) return;
    if (isShown) UiExtensions::Hide(ui->GetAllUi(), false);
    else UiExtensions::OnWindowHidden(ui->GetAllUi());
}

void BaseManagedWindow::Init() {
    // Content is prepared before the controller shows it.
    InitWindow();
    if (auto* controller = Controller()) controller->Show();
    ShowAction();
}

}  // namespace Dozered::Common::UI
