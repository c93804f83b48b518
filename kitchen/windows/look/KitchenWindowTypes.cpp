#include "kitchen/windows/look/KitchenWindowTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "kitchen/windows/lastchance/LoseLastChanceWindow.h"
#include "kitchen/windows/loss/LossEarningsWindow.h"
#include "kitchen/windows/pause/PauseWindows.h"
#include "kitchen/windows/start/StartLevelWindow.h"
#include "kitchen/windows/win/WinWindow.h"

namespace Dozered::Kitchen::Windows {
namespace {

template <typename T>
void RegisterOnce(const char* name) {
    auto& registry = engine::ComponentRegistry::Instance();
    if (!registry.Has(name)) registry.Register<T>(name);
}

}  // namespace

void KitchenWindowTypes::Register() {
    RegisterOnce<StartLevelWindow>("StartLevelWindow");
    RegisterOnce<PauseWindow>("PauseWindow");
    RegisterOnce<ExitLevelConfirmWindow>("ExitLevelConfirmWindow");
    RegisterOnce<AdBreakWindow>("AdBreakWindow");
    WinWindow::RegisterTemplateTypes();
    LoseLastChanceWindow::RegisterTemplateType();
    LossEarningsWindow::RegisterTemplateType();
    PostLevelBoosterRecommendationWindow::RegisterTemplateType();
}

}  // namespace Dozered::Kitchen::Windows
