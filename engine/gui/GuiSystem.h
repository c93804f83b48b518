#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/gui/GuiBackend.h"

namespace engine::gui {

class RecordingGuiBackend;

// The GUI step of the running engine (made and hooked in on first use): every
// frame, after the LateUpdate hooks, one pass runs every drawer in the order
// added; the pass's picture goes into the frame as the topmost overlay pass,
// and input events reach the GUI before the game. The backend is the engine's
// (its settings), else a recording one.
class GuiSystem {
public:
    static GuiSystem& Current();
    // The GUI system of the running engine when one was made, else nullptr.
    static GuiSystem* TryCurrent();

    // nullptr goes back to a fresh recording backend.
    void SetBackend(std::shared_ptr<GuiBackend> backend);
    GuiBackend& Backend() const { return *_backend; }
    // The backend when it records, else nullptr.
    RecordingGuiBackend* Recording() const;

    using Drawer = std::function<void(GuiBackend&)>;
    uint64_t AddDrawer(Drawer drawer);
    void RemoveDrawer(uint64_t id);

    // Runs one pass (the frame loop calls this).
    void RunPass();

    // The overlay pass's sorting order: over every canvas.
    static constexpr float OverlayOrder = 100000;

private:
    GuiSystem();
    std::shared_ptr<GuiBackend> _backend;
    std::vector<std::pair<uint64_t, Drawer>> _drawers;
    uint64_t _lastDrawer = 0;
};

}  // namespace engine::gui
