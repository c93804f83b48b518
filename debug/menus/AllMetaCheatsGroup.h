#pragma once

#include <memory>

#include "debug/colliders/CollidersVisualizer.h"
#include "debug/gui/BaseDebugGroup.h"

namespace Dozered::Room::Cheats {

// The start scene's cheat menu: one foldable group per area of the game.
class AllMetaCheatsGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    AllMetaCheatsGroup();
    // Drops the tap-zone visualiser's subscriptions, then the groups'.
    void Deinit() override;

private:
    // Kept for its subscriptions; this menu has no switch for it.
    std::shared_ptr<DebugOptions::CollidersVisualizer> _collidersVisualizer =
        std::make_shared<DebugOptions::CollidersVisualizer>();
};

}  // namespace Dozered::Room::Cheats
