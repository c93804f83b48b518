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

    DebugOptions::CollidersVisualizer& CollidersVisualizer() { return *_collidersVisualizer; }

private:
    std::shared_ptr<DebugOptions::CollidersVisualizer> _collidersVisualizer =
        std::make_shared<DebugOptions::CollidersVisualizer>();
};

}  // namespace Dozered::Room::Cheats
