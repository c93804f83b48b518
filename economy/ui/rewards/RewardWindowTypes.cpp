/*
 * Registers the reward window's component and its field reader under one name, so that a template
 * can list it by that name.
 */
#include "economy/ui/rewards/RewardWindowTypes.h"

#include <nlohmann/json.hpp>

#include "economy/ui/rewards/RewardWindow.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"

namespace Dozered::Economy::UI::Rewards {

void RewardWindowTypes::Register() {
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call stops here, before the component or its field reader is registered again.
    if (registry.Has(RewardWindow::ComponentName)) return;
    registry.Register<RewardWindow>(RewardWindow::ComponentName);
    // Its layout is built in; the template lists it without fields.
    engine::AssetReaders::Instance().RegisterFields<RewardWindow>(
        RewardWindow::ComponentName, [](RewardWindow&, const nlohmann::json&, engine::AssetReadContext&) {});
}

}  // namespace Dozered::Economy::UI::Rewards
