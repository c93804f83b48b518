#include "game/Game.h"

#include "core/state/ControllerTable.h"
#include "core/state/GameState.h"
#include "game/context/HearthmereContextServices.h"
#include "kitchen/play/data/KitchenPlayTypes.h"
#include "kitchen/windows/win/WinWindow.h"

namespace Dozered::Game {

void Install() {
    Core::State::SetControllerTable([](Core::State::GameState& state) { state.AddControllers(); });
    HearthmereContextServices::Install();
    Kitchen::KitchenPlayTypes::Register();
    Kitchen::Windows::WinWindow::RegisterTemplateTypes();
}

}  // namespace Dozered::Game
