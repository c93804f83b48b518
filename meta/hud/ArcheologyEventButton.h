#pragma once

#include <string>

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
// the player has been shown and that has not ended, with its time left ("---"
// offline), the pickaxes at hand and a mark while offline. A tap loads the
// dig's scene; after a victory it hands out the current stage's reward and
// finishes the event once that window hides.
class ArcheologyEventButton : public Utils::GameComponent {
public:
    static constexpr const char* EventSceneName = "Event_Archeology";
    static constexpr const char* RewardSource = "archeology_advance_stage";
    static constexpr float TickInterval = 1.0f;

    engine::Handle<engine::ui::Button> Button;
    engine::Handle<engine::GameObject> Face;  // the root of the visible button
    engine::Handle<engine::ui::Text> TimerText;
    engine::Handle<engine::GameObject> HintRoot;
    engine::Handle<engine::ui::Text> HintText;
    engine::Handle<engine::GameObject> NoInternetMark;

    // Builds the drawn button under the parent (meta canvas pixels).
    static ArcheologyEventButton& Build(engine::GameObject& parent);
    static bool ShouldShow();
    static bool IsInternetAvailable();
    void OnClick();
    void UpdateView();
    void UpdateTimerText();
    void UpdateHint();

protected:
    void Start() override;
    void Update() override;

private:
    float _tick = 0;
    bool _lastOnline = true;
};

}  // namespace Dozered::Meta::Hud
