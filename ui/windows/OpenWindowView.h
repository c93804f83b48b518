#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Dozered::Common::UI {

class WindowManager;

// Shows the window on top of the window manager's stack over every scene, for
// windows that do not draw themselves yet: a panel with the window's title on
// a screen overlay canvas above all others. A tap anywhere hides that window, which runs its hide action
// (after a failed load: back to the start scene, so a tap is the retry).
class OpenWindowView : public engine::Component {
public:
    // The view of the application context's window manager, on a persistent
    // object made once for the run.
    static void Create();

    // The manager whose windows it shows; the application context's when none is given.
    void Watch(std::weak_ptr<WindowManager> manager) { _watched = std::move(manager); _watching = true; }

    // The title shown for a window type ("ErrorWindow: <text>" shows its text).
    static std::string TitleOf(const std::string& type);
    // The window shown now; empty when none is open.
    const std::string& ShownWindow() const { return _shown; }
    // The window's object (the whole screen, which takes the tap), active while a window shows.
    engine::GameObject* Panel() const { return _panel.Get(); }
    // The title on the panel.
    const std::string& ShownTitle() const;

    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<WindowManager> Manager() const;
    void Build();
    void HideTopWindow();

    engine::Handle<engine::GameObject> _panel;
    engine::Handle<engine::ui::Image> _panelImage;
    engine::Handle<engine::ui::Text> _title;
    std::weak_ptr<WindowManager> _watched;
    bool _watching = false;
    std::string _shown;
};

}  // namespace Dozered::Common::UI
