#pragma once

#include "core/starter/GameComponent.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Dozered::Meta::Hud {

// The meta screen's way into the archeology dig: shown while an event runs that
// the player has been shown, with its time left and a mark while offline.
class ArcheologyEventButton : public Utils::GameComponent {
public:
    static constexpr const char* EventSceneName = "Event_Archeology";
    engine::Handle<engine::ui::Button> Button;
    engine::Handle<engine::GameObject> Face;
    engine::Handle<engine::ui::Text> TimerText;
    engine::Handle<engine::GameObject> NoInternetMark;

    // Builds the drawn button under the parent (meta canvas pixels).
    static ArcheologyEventButton& Build(engine::GameObject& parent);
    static bool ShouldShow();
    void OnClick();
    void UpdateView();

protected:
    void Start() override;
    void Update() override { UpdateView(); }
};

}  // namespace Dozered::Meta::Hud
