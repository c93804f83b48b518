#include "kitchen/windows/look/KitchenWindowTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "kitchen/windows/pause/PauseWindows.h"
#include "kitchen/windows/start/StartLevelWindow.h"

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
}

}  // namespace Dozered::Kitchen::Windows
