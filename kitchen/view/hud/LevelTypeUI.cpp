/*
 * Shows how much of a level is left, as a text and an icon that depend on the level kind. Init
 * picks the kind, subscribes to progress events and asks the level process for a first update;
 * OnProgress then refreshes the display until Deinit unsubscribes and hides the root.
 */
#include "kitchen/view/hud/LevelTypeUI.h"

#include "values/DarividIvuDov.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/logging/Log.h"
#include "kitchen/level/manager/LevelProcessManager.h"

namespace Dozered::Kitchen::View {

using Common::LevelType;
using QF::Events::EventManager;

void LevelTypeUI::Init(LevelType typeToDisplay) {
    _type = typeToDisplay;
    const auto process = Core::State::GameState::TryGetManager<Manager::LevelProcessManager>(false);
    if (!process) {
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::Ui, "LevelTypeUI.Init: LevelProcessManager is null!");
        return;
    }
    // Dropping the earlier subscription lets Init run again without handling each event twice.
    EventManager::Unsubscribe(_onProgress);
    _onProgress = QF::Events::Action<Events::LevelTypeProgress>::Bind(this, &LevelTypeUI::OnProgress);
    EventManager::Subscribe<Events::LevelTypeProgress>(this, _onProgress);
    if (LevelTypeIconView) LevelTypeIconView->SetupSprite(typeToDisplay == LevelType::Time ? TimeIcon : VisitorsIcon);
    // Comes after the subscription, so that progress fired during this call already reaches
    // OnProgress.
    process->UpdateTypeProgress();
    if (Root) {
        Root->Object()->SetActive(true);
        Root->SetSizeDelta(typeToDisplay == LevelType::Time ? TimeTypeSize : DefaultSize);
    }
}

void LevelTypeUI::OnProgress(const Events::LevelTypeProgress& p) {
    // Progress of another level kind is ignored.
    if (p.Type != _type) return;
    if (Text) Text->SetupText(p.InfoToDisplay);
    if (_type != LevelType::Time) return;
    // The icon and the CloseToEnd objects take turns: one side is hidden while the other shows.
    if (LevelTypeIconView && LevelTypeIconView->Object()) LevelTypeIconView->Object()->SetActive(!p.CloseToEnd);
    for (const auto& object : CloseToEnd)
        if (object) object->SetActive(p.CloseToEnd);
    if (p.CloseToEnd && LevelTypeIconView && !LevelTypeIconView->Sequence()) {
        // A pulse made once, left running after the warning ends.
        auto& icon = LevelTypeIconView->GetTransform();
        auto pulse = LevelTypeIconView->CreateSequence();
        pulse->Append(engine::tween::DOScale(icon, 1.1f, 0.5f));
        pulse->Append(engine::tween::DOScale(icon, 1.0f, 0.5f));
        pulse->SetLoops(-1);
    }
}

// Also runs from OnDestroy, when the root may already be gone.
void LevelTypeUI::Deinit() {
    EventManager::Unsubscribe(_onProgress);
    if (Root && Root->Object()) Root->Object()->SetActive(false);
}

}  // namespace Dozered::Kitchen::View
