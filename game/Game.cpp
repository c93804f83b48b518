#include "game/Game.h"

#include "analytics/platform/FirebaseController.h"
#include "core/context/HearthmereContext.h"
#include "core/logging/CompositeExtendedLogger.h"
#include "core/state/ControllerTable.h"
#include "core/state/GameState.h"
#include "game/context/HearthmereContextServices.h"
#include "kitchen/play/data/KitchenPlayTypes.h"

namespace Dozered::Game {

void Install() {
    Core::State::SetControllerTable([](Core::State::GameState& state) { state.AddControllers(); });
    HearthmereContextServices::Install();
    Context::HearthmereContext::SetLoggerSetUp([](Logging::CompositeExtendedLogger& logger) {
        Context::FirebaseController::Instance().AddCrashlyticsToLogger(logger);
    });
    Kitchen::KitchenPlayTypes::Register();
}

}  // namespace Dozered::Game
