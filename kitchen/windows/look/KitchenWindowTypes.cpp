/*
 * Ties component names used by window templates to their C++ types in the shared component
 * registry. Register is the one entry point: some windows are registered directly, some also get a
 * field reader, and the others do it through their own static method. The registrations made here
 * look the name up first, so a name that is already taken keeps its type.
 */
#include "kitchen/windows/look/KitchenWindowTypes.h"

#include <nlohmann/json.hpp>

#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"
#include "kitchen/windows/boosters/BoosterRecommendationWindow.h"
#include "kitchen/windows/boosters/BoosterWindow.h"
#include "kitchen/windows/lastchance/LoseLastChanceWindow.h"
#include "kitchen/windows/lives/LifePurchaseWindow.h"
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

// A window whose layout is built in: its template lists it without fields.
template <typename T>
void RegisterBuiltInLayout() {
    auto& registry = engine::ComponentRegistry::Instance();
    // This check guards both steps below: if the name is already known, the empty field reader is
    // not added either, so whoever registered the name first must also have supplied its reader.
    if (registry.Has(T::ComponentName)) return;
    registry.Register<T>(T::ComponentName);
    engine::AssetReaders::Instance().RegisterFields<T>(T::ComponentName,
                                                       [](T&, const nlohmann::json&, engine::AssetReadContext&) {});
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
    RegisterBuiltInLayout<BoosterRecommendationWindow>();
    RegisterBuiltInLayout<LifePurchaseWindow>();
    RegisterBuiltInLayout<BoosterWindow>();
}

}  // namespace Dozered::Kitchen::Windows
