#include "game/Game.h"

#include <memory>

#include "engine/io/FileSystem.h"
#include "engine/net/HttpRequest.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"

#include <cstdio>

#include "events/archeology/controller/ArcheologyStageArt.h"
#include "events/controller/CrossPromoController.h"
#include "events/controller/TournamentEventResourcesContainer.h"
#include "events/archeology/windows/ArcheologyEventWindows.h"

#include "analytics/client/AnalyticsFeatureSwitch.h"
#include "config/access/GameClock.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/AbTestController.h"
#include "config/controller/DefsController.h"
#include "config/model/FeaturesConfig.h"
#include "config/controller/PayerStatus.h"
#include "core/context/HearthmereContext.h"
#include "core/controller/RunningGameTime.h"
#include "core/state/ControllerTable.h"
#include "core/state/GameState.h"
#include "core/view/ViewSound.h"
#include "economy/ui/dialogs/NoticeDialogTypes.h"
#include "events/ui/CakeSeriesViews.h"
#include "account/windows/LoginWindows.h"
#include "events/ui/CascadeEventViews.h"
#include "events/ui/CrossPromoViews.h"
#include "events/ui/PrestigeLeaderboardViews.h"
#include "events/ui/TournamentViews.h"
#include "events/controller/CascadeEventResourcesContainer.h"
#include "account/windows/PrivacyWindows.h"
#include "account/windows/SettingsWindows.h"
#include "account/windows/SupportWindow.h"
#include "account/windows/ProfileWindows.h"
#include "game/RewardsFlowPorts.h"
#include "game/WindowPorts.h"
#include "game/context/AccountWiring.h"
#include "game/context/CrashReportWiring.h"
#include "game/context/HearthmereContextServices.h"
#include "game/HookWiring.h"
#include "game/context/TutorialPorts.h"
#include "game/rewards/RewardItemReceiver.h"
#include "game/state/GameControllers.h"
#include "kitchen/play/data/KitchenPlayTypes.h"
#include "kitchen/windows/look/KitchenWindowTypes.h"
#include "meta/ui/EndOfContentWindow.h"
#include "meta/ui/upgrades/UpgradesWindow.h"
#include "meta/ui/RateWindows.h"
#include "shop/controller/PurchasesController.h"
#include "shop/ui/ShopWindowTypes.h"
#include "util/sound/ViewSoundPlayer.h"

namespace Dozered::Game {

void SetRequestTimeouts(std::chrono::milliseconds stall, std::chrono::milliseconds total) {
    engine::HttpRequest::SetDefaultTimeouts(stall, total);
}

void Install() {
    // A failed write of a device file (the preferences among them) goes into the game's log too.
    engine::FileSystem::SetErrorReport([](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        QF::Utils::Logger::Log::TraceError(QF::Utils::Logger::LogTag::System, line);
    });
    Core::State::SetControllerTable(ControllerTable());
    HearthmereContextServices::Install();
    InstallAccountServices();
    Context::TutorialPorts::Install();
    InstallCrashReportLogger();
    Kitchen::KitchenPlayTypes::Register();
    Kitchen::Windows::KitchenWindowTypes::Register();
    Economy::Dialogs::NoticeDialogTypes::Register();
    ::Dozered::Events::UI::CakeSeriesViewTypes::Register();
    ::Dozered::Events::UI::StagedEventViewTypes::Register();
    ::Dozered::Events::UI::TournamentViewTypes::Register();
    ::Dozered::Events::UI::PrestigeLeaderboardViewTypes::Register();
    ::Dozered::Events::UI::CrossPromoWindow::Register();
    Windows::Archeology::ArcheologyWindowTypes::Register();
    Core::Controller::RegisterArcheologyStageArtTypes();
    Core::Controller::RegisterTournamentEventResourcesTypes();
    Core::Controller::RegisterCascadeEventResourcesTypes();
    Core::Controller::RegisterCrossPromoResourcesTypes();
    Account::Windows::ProfileViewTypes::Register();
    Account::Windows::PrivacyViewTypes::Register();
    Account::Windows::SupportWindow::Register();
    Account::Windows::LoginWindow::Register();
    Common::UI::CommonWindows::SettingsViewTypes::Register();
    Meta::UI::UpgradesWindow::RegisterTemplateType();
    Meta::UI::RateWindow::RegisterTemplateTypes();
    Meta::UI::EndOfContentWindow::RegisterTemplateType();
    Shop::UI::ShopWindowTypes::Register();
    Core::Controller::SetPayerLookup([] {
        auto* purchases = Core::State::GameState::TryGet<Core::Controller::PurchasesController>();
        return purchases && purchases->IsPayer();
    });
    InstallWindowPorts();
    InstallRewardsFlowPorts();
    InstallFeatureHooks();
    // The configuration reads the game's time from the running game state.
    Core::Configs::GameClock::SetRunningClock(&Core::Controller::RunningGameTime);
    // The configuration facades ask the running game state's A/B tests.
    Core::Configs::VevovivOrididOdariv::SetRunningAlterationLookup([]() -> Core::Configs::IConfigAlteration* {
        return dynamic_cast<Core::Configs::IConfigAlteration*>(
            Core::State::GameState::TryGet<Core::Controller::AbTestController>());
    });
    // The loaded features may switch the custom analytics client off; read at each call.
    Analytics::SetAnalyticsFeatureSwitch([] {
        const auto* defs = Core::State::GameState::TryGet<Core::Controller::DefsController>();
        const auto features = defs ? defs->FeaturesInfo() : nullptr;
        return !features || features->CustomAnalytics;
    });
    Core::Rewards::SetRewardItemReceiver(std::make_shared<Core::Rewards::RewardItemReceiver>());
    // The view helpers' sounds play through the sound manager (skipped while none is alive).
    ::Dozered::Common::ViewSound::SetPlayer(std::make_shared<::Dozered::Utils::Sound::ViewSoundPlayer>());
}

}  // namespace Dozered::Game
