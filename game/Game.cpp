#include "game/Game.h"

#include <memory>

#include "engine/io/FileSystem.h"
#include "engine/net/HttpRequest.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"

#include <cstdio>


#include "analytics/client/AnalyticsFeatureSwitch.h"
#include "config/access/GameClock.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/AbTestController.h"
#include "config/controller/DefsController.h"
#include "config/model/FeaturesConfig.h"
#include "core/context/HearthmereContext.h"
#include "core/controller/RunningGameTime.h"
#include "core/state/ControllerTable.h"
#include "core/state/GameState.h"
#include "game/RewardsFlowPorts.h"
#include "game/windows/WindowPorts.h"
#include "game/windows/WindowTypes.h"
#include "game/context/AccountWiring.h"
#include "game/kitchen/CrashReportWiring.h"
#include "game/context/HearthmereContextServices.h"
#include "game/HookWiring.h"
#include "game/kitchen/TutorialPorts.h"
#include "game/rewards/RewardItemReceiver.h"
#include "game/state/GameControllers.h"

namespace Dozered::Game {

void SetRequestTimeouts(std::chrono::milliseconds stall, std::chrono::milliseconds total) {
    engine::HttpRequest::SetDefaultTimeouts(stall, total);
    engine::HttpRequest::SetDefaultMinimumSpeed(DefaultRequestMinimumSpeed);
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
    RegisterAssetTypes();
    InstallPayerLookup();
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
    InstallRewardItemReceiver();
    InstallViewSoundPlayer();
}

}  // namespace Dozered::Game
