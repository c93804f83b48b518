#include "meta/ui/MetaAutoPlayer.h"

#include "core/context/HearthmereContext.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "foundation/logging/Log.h"
#include "meta/ui/MetaPlayButton.h"
#include "meta/ui/MetaSceneView.h"
#include "ui/windows/WindowManager.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Meta::UI {

void MetaAutoPlayer::Update() {
    auto* view = MetaSceneView::Find();
    // The meta screen is shown a while before the first tap, as a player would look at it.
    if (!view) {
        _frames = 0;
        return;
    }
    if (++_frames < Interval) return;
    _frames = 0;
    if (MaxPlays > 0 && _plays >= MaxPlays) return;
    auto* input = engine::input::InputSystem::Current().Headless();
    if (!input) return;
    auto* context = Context::HearthmereContext::TryInstance();
    if (context && context->WindowManager() && context->WindowManager()->HasWindows()) return;
    auto* play = view->PlayButton.Get();
    auto* button = play ? play->Button.Get() : nullptr;
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return;
    const auto* rect = button->Object()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*rect);
    const engine::Vector2 middle{box.x + box.width / 2, box.y + box.height / 2};
    // Only a tap that reaches the button: the view may still be sliding in.
    const engine::GameObject* hit = engine::input::InputSystem::Current().Raycast(middle);
    for (const engine::GameObject* o = hit; o; o = o->Parent())
        if (o == button->Object()) {
            ++_plays;
            QF::Utils::Logger::Log::Trace(DarividIvuDov::Ui, "MetaAutoPlayer: taps the play button");
            input->Tap(middle);
            return;
        }
}

}  // namespace Dozered::Meta::UI
