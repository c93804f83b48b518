#include "game/Game.h"

#include <memory>

#include "analytics/platform/FirebaseController.h"
#include "config/controller/PayerStatus.h"
#include "core/context/HearthmereContext.h"
#include "core/logging/CompositeExtendedLogger.h"
#include "core/state/ControllerTable.h"
#include "core/state/GameState.h"
#include "economy/ui/dialogs/NoticeDialogTypes.h"
#include "events/ui/CakeSeriesViews.h"
#include "game/RewardsFlowPorts.h"
#include "game/WindowPorts.h"
#include "game/context/AccountWiring.h"
#include "game/context/HearthmereContextServices.h"
#include "game/context/LiveEventPorts.h"
#include "game/context/TutorialPorts.h"
#include "game/rewards/RewardItemReceiver.h"
#include "game/state/GameControllers.h"
#include "kitchen/play/data/KitchenPlayTypes.h"
#include "kitchen/windows/look/KitchenWindowTypes.h"
#include "meta/ui/upgrades/UpgradesWindow.h"
#include "kitchen/windows/accuracy/WinWindowServices.h"
#include "shop/controller/PurchasesController.h"
#include "shop/ui/ShopWindowTypes.h"

namespace Dozered::Game {

void Install() {
    Core::State::SetControllerTable(ControllerTable());
    HearthmereContextServices::Install();
    InstallAccountServices();
    Context::TutorialPorts::Install();
    Context::LiveEventPorts::Install();
    Context::HearthmereContext::SetLoggerSetUp([](Logging::CompositeExtendedLogger& logger) {
        Context::FirebaseController::Instance().AddCrashlyticsToLogger(logger);
    });
    Kitchen::KitchenPlayTypes::Register();
    Kitchen::Windows::KitchenWindowTypes::Register();
    Economy::Dialogs::NoticeDialogTypes::Register();
    ::Dozered::Events::UI::CakeSeriesViewTypes::Register();
    Meta::UI::UpgradesWindow::RegisterTemplateType();
    Shop::UI::ShopWindowTypes::Register();
    Core::Controller::SetPayerLookup([] {
        auto* state = Core::State::GameState::Instance();
        auto* purchases = state ? state->Get<Core::Controller::PurchasesController>() : nullptr;
        return purchases && purchases->IsPayer();
    });
    Kitchen::Windows::WinWindowServices::Current().IsPayer = [] { return Core::Controller::IsPayer(); };
    InstallWindowPorts();
    InstallRewardsFlowPorts();
    Core::Rewards::SetRewardItemReceiver(std::make_shared<Core::Rewards::RewardItemReceiver>());
}

}  // namespace Dozered::Game
