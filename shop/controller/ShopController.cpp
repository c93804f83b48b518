/*
 * Holds the shop configuration, taking the newest one after the state has loaded and again on each
 * config refresh, and answers from it whether the shop icon shows.
 */
#include "shop/controller/ShopController.h"

#include "config/access/VevovivOrididOdariv.h"
#include "values/DarividIvuDov.h"
#include "foundation/logging/Log.h"

namespace Dozered::Core::Controller {

ShopController::ShopController(Core::State::GameState& owner, ProgressController& progress)
    : BaseStateController(owner), _progress(&progress) {}

void ShopController::PostLoad() {
    BaseStateController::PostLoad();
    ReloadCurrentConfig();
}

void ShopController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    ReloadCurrentConfig();
}

void ShopController::ReloadCurrentConfig() {
    auto* configs = Configs::VevovivOrididOdariv::Current();
    auto latest = configs ? configs->GetLatest<Config::ShopConfig>() : nullptr;
    if (!latest) {
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::Shop, "ShopController.ReloadCurrentConfig: config is null");
        // Leaving here keeps the configuration taken earlier, so a failed refresh doesn't clear
        // it.
        return;
    }
    _config = std::move(latest);
}

bool ShopController::IsShopIconActive() const {
    // The bound is inclusive: with ShopIconMinLevel 5, four finished levels hide the icon and five
    // show it.
    return !_config || _progress->FinishedLevelsCount() >= _config->ShopIconMinLevel;
}

}  // namespace Dozered::Core::Controller
