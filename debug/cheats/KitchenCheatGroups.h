#pragma once

#include "kitchen/play/KitchenEvents.h"
#include "debug/gui/BaseDebugGroup.h"
#include "foundation/events/Delegate.h"

// The kitchen menu's level-completion group: lose, restart, serve, speed up
// and autoplay the running level through its scene managers.
namespace Dozered::Kitchen::Cheats {

class LevelCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    // Order items served by one autoplay step, and steps run when it is switched on.
    static constexpr int ItemsPerStep = 3;
    static constexpr int StepsAtStart = 4;

    LevelCheatsSubGroup();
    LevelCheatsSubGroup(const LevelCheatsSubGroup&) = delete;
    LevelCheatsSubGroup& operator=(const LevelCheatsSubGroup&) = delete;
    // Drops the elements, then the arrival subscription of a running autoplay.
    void Deinit() override;

    bool IsAutoplayActive() const { return _isAutoplayActive; }
    void AutoplayLevel();
    static void CompleteOneOrder();

private:
    void AutoplayStep();
    void OnVisitorArrived(const Events::VisitorArrived& e);

    bool _isAutoplayActive = false;
    QF::Events::Action<Events::VisitorArrived> _onVisitorArrived;
};

}  // namespace Dozered::Kitchen::Cheats
