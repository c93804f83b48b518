/*
 * Ties a GUI backend to the engine's frame: the first use registers a LateUpdate hook, an input
 * filter and an overlay source. The hook runs the drawers against the backend, the overlay source
 * later hands over what that pass drew, and the filter offers input to the same backend.
 */
#include "engine/gui/GuiSystem.h"

#include "engine/async/PerEngine.h"
#include "engine/async/UnobservedErrors.h"
#include "engine/device/Screen.h"
#include "engine/gui/RecordingGuiBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"

namespace engine::gui {

namespace {
PerEngine<GuiSystem>& Bound() {
    static PerEngine<GuiSystem> bound;
    return bound;
}
}  // namespace

GuiSystem::GuiSystem() : _backend(std::make_shared<RecordingGuiBackend>()) {}

GuiSystem& GuiSystem::Current() {
    // The constructor is private, so std::make_unique could not reach it; hence the explicit new.
    return Bound().Get([] { return std::unique_ptr<GuiSystem>(new GuiSystem()); },
                       [](GuiSystem& system, Engine& engine) {
                           if (auto device = engine.Devices().Get<GuiBackend>()) system.SetBackend(std::move(device));
                           engine.AddFrameHook(FramePhase::LateUpdate, [&system] { system.RunPass(); });
                           // The backend is looked up at each event, so SetBackend takes effect
                           // without registering again.
                           input::InputSystem::Current().AddEventFilter(
                               [&system](const input::InputEvent& event) { return system._backend->HandleInput(event); });
                           render::RenderSystem::Current().AddOverlaySource([&system](render::DrawList& list) {
                               // The pass is opened before the items are submitted so that they
                               // land in it; clearing nothing keeps the picture beneath.
                               list.BeginPass(render::RenderPass{render::RenderPass::Kind::Overlay, OverlayOrder, 0,
                                                                 Rect{0, 0, static_cast<float>(Screen::Width()),
                                                                      static_cast<float>(Screen::Height())},
                                                                 render::ClearFlags::Nothing, Color::Black(), "[GUI]"});
                               system._backend->Submit(list);
                           });
                       });
}

GuiSystem* GuiSystem::TryCurrent() { return Bound().Peek(); }

void GuiSystem::SetBackend(std::shared_ptr<GuiBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_shared<RecordingGuiBackend>();
}

RecordingGuiBackend* GuiSystem::Recording() const { return dynamic_cast<RecordingGuiBackend*>(_backend.get()); }

uint64_t GuiSystem::AddDrawer(Drawer drawer) {
    // Ids count up from 1 and are not reused; removing an unknown id does nothing.
    _drawers.emplace_back(++_lastDrawer, std::move(drawer));
    return _lastDrawer;
}

void GuiSystem::RemoveDrawer(uint64_t id) {
    std::erase_if(_drawers, [id](const auto& entry) { return entry.first == id; });
}

void GuiSystem::RunPass() {
    const auto backend = _backend;  // a drawer may replace it
    backend->BeginPass(Screen::Width(), Screen::Height());
    // With the copy, a drawer removed during the pass still runs in it, and one added waits for
    // the next.
    const auto drawers = _drawers;  // a drawer may add or remove others
    // A drawer that throws ends its own share of the pass; the others still draw
    // and the error goes to the program's report.
    for (const auto& [id, drawer] : drawers) {
        try {
            drawer(*backend);
        } catch (...) {
            UnobservedErrors::Report(std::current_exception());
        }
    }
    backend->EndPass();
}

}  // namespace engine::gui
