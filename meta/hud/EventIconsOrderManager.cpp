/*
 * Decides each frame whether a gap is needed ahead of one icon in a column. Start stores handles
 * to the children once; Update reads their sibling indices afresh, so it follows reordering but
 * not children added later.
 */
#include "meta/hud/EventIconsOrderManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"

namespace Dozered::Meta::Hud {

bool EventIconsOrderManager::IsShownIcon(const engine::GameObject& icon) {
    if (!icon.ActiveInHierarchy()) return false;
    const auto* element = icon.GetComponent<engine::ui::LayoutElement>();
    // An icon without a layout element cannot leave the layout, so being active is enough.
    return !element || !element->IgnoreLayout();
}

void EventIconsOrderManager::ShowInColumn(engine::GameObject& slot, bool shown) {
    if (auto* element = slot.GetComponent<engine::ui::LayoutElement>()) element->SetIgnoreLayout(!shown);
}

void EventIconsOrderManager::Start() {
    _iconsList.clear();
    const auto* spacing = EmptySpacing.Get();
    // Were the spacing in the list, it would count as an icon before the tournament's and switch
    // itself off.
    for (const auto& child : Object()->Children())
        if (child.get() != spacing) _iconsList.push_back(child->GetHandle());
}

void EventIconsOrderManager::Update() {
    auto* tournament = TournamentIcon.Get();
    auto* spacing = EmptySpacing.Get();
    if (!tournament || !spacing || !IsShownIcon(*tournament)) return;
    const int tournamentIndex = tournament->SiblingIndex();
    bool shownBefore = false;
    for (const auto& handle : _iconsList) {
        const auto* icon = handle.Get();
        if (icon && icon != tournament && IsShownIcon(*icon) && icon->SiblingIndex() < tournamentIndex) {
            shownBefore = true;
            break;
        }
    }
    // Equal values mean the spacing is in the wrong state, so SetActive runs only on a change.
    if (spacing->ActiveSelf() == shownBefore) spacing->SetActive(!shownBefore);
}

}  // namespace Dozered::Meta::Hud
