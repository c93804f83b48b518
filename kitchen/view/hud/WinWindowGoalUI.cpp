/*
 * Shows progress towards the level's target on the win window and slides that line into place.
 * Setup pulls both numbers from the level's target handler, and each setter stores its value and
 * rewrites the whole text. Awake has to record the resting position before Setup moves the
 * rectangle, as the slide ends there.
 */
#include "kitchen/view/hud/WinWindowGoalUI.h"

#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/view/hud/GoalText.h"

namespace Dozered::Kitchen::View {

void WinWindowGoalUI::Awake() {
    if (auto* rect = Object()->GetComponent<engine::RectTransform>()) _origin = rect->AnchoredPosition();
}

void WinWindowGoalUI::SetGoal(int32_t goal) {
    _goal = goal;
    UpdateText();
}

void WinWindowGoalUI::SetCurrentProgress(int32_t progress) {
    _progress = progress;
    UpdateText();
}

void WinWindowGoalUI::UpdateText() {
    if (TextWrapper)
        TextWrapper->SetupText(FormatGoalText(CurrentAmountTextColor, _progress, GoalAmountTextColor, _goal));
}

void WinWindowGoalUI::Setup() {
    // Comes before the early return below, so a slide from an earlier showing is replaced even
    // when there is no rectangle.
    _sequence = Utils::TweenHelper::ReplaceSequence(this, _sequence, true, false);
    // The level's own target, whatever it counts (coins, likes or dishes): the
    // window is kept between levels, so what it showed last is another level's.
    const auto process = Core::State::GameState::TryGetManager<Manager::LevelProcessManager>(false);
    if (auto* target = process ? process->LevelTargetHandler() : nullptr) {
        SetCurrentProgress(target->CurLevelTargetProgress());
        SetGoal(target->CurLevelTarget());
    }
    auto* rect = Object()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // With the default offset, a resting place of (0, 40) starts at (0, -60).
    rect->SetAnchoredPosition({_origin.x + MoveDirectionVector.x, _origin.y + MoveDirectionVector.y});
    _sequence->Append(engine::tween::DOAnchorPos(*rect, _origin, TweenDuration));
}

}  // namespace Dozered::Kitchen::View
