#pragma once

#include <cstdint>
#include <memory>

#include "debug/gui/IDebugElement.h"
#include "foundation/engine/SingleBehaviour.h"
#include "foundation/events/EventBus.h"

namespace Modules::Cheats::DebugGUI {

// Draws the current root element on every GUI pass, for as long as the process runs.
class DebugGuiController : public QF::Utils::SingleBehaviour<DebugGuiController> {
public:
    bool IsActive() const { return _isActive; }
    // Stores the value and raises OnIsActiveChanged with it, also when it did not change.
    void SetIsActive(bool active);
    // The root drawn on every pass; nullptr stops drawing.
    void SetDrawable(std::shared_ptr<IDebugElement> root) { _currentGroup = std::move(root); }
    const std::shared_ptr<IDebugElement>& Drawable() const { return _currentGroup; }

    QF::Events::EventBus<bool> OnIsActiveChanged;

    // One GUI pass (the GUI system calls it).
    void OnGUI();

protected:
    void Init() override;
    void OnDestroy() override;

private:
    bool _isActive = true;
    std::shared_ptr<IDebugElement> _currentGroup;
    uint64_t _drawer = 0;
};

}  // namespace Modules::Cheats::DebugGUI
