#pragma once

#include <memory>

#include "debug/colliders/CollidersVisualizer.h"
#include "debug/gui/BaseDebugGroup.h"

namespace Dozered::Room::Cheats {

// The cheat menu of a running kitchen level.
class AllKitchenCheatsGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    AllKitchenCheatsGroup();
    // Drops the tap-zone switch's subscriptions, then the groups'.
    void Deinit() override;

    // Fills the level's target (with the rewards a full level would earn when
    // asked), ends the level as won and folds the menu.
    void WinLevel(bool calculateRewards);

    DebugOptions::CollidersVisualizer& CollidersVisualizer() { return *_collidersVisualizer; }

private:
    std::shared_ptr<DebugOptions::CollidersVisualizer> _collidersVisualizer =
        std::make_shared<DebugOptions::CollidersVisualizer>();
};

}  // namespace Dozered::Room::Cheats
