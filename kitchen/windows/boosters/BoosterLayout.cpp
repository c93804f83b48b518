/*
 * Pairs the booster types with the toggle buttons found under this object and answers questions
 * about what is selected. BoosterTypes has to be filled before Init, which collects the buttons
 * and sets each one up with the type at the same index. The selection itself lives in the buttons,
 * so the queries and the force-select calls walk BoosterButtons each time and keep no copy.
 */
#include "kitchen/windows/boosters/BoosterLayout.h"

#include <algorithm>

#include "core/state/GameState.h"
#include "economy/manager/BoosterManager.h"
#include "engine/core/GameObject.h"

namespace Dozered::Kitchen::Windows {

void BoosterLayout::Init(bool isLost) {
    BoosterButtons.clear();
    // Children that are switched off are skipped, so the order of the active ones decides which
    // button gets which type.
    if (Object())
        for (const auto& child : Object()->Children())
            if (child->ActiveSelf())
                for (auto* button : child->GetComponentsInChildren<Button>())
                    BoosterButtons.push_back(button->HandleAs<Button>());
    RecommendedBoosters.clear();
    // Without the manager the list stays empty and no button is marked as recommended.
    if (const auto boosters = Core::State::GameState::TryGetManager<Manager::BoosterManager>(false))
        RecommendedBoosters = boosters->GetStartLevelWindowRecommendedBoosters(isLost);
    // Stops at the shorter list: with three types and two buttons the third type gets no button,
    // and with more buttons than types the surplus is not set up.
    for (size_t i = 0; i < BoosterTypes.size() && i < BoosterButtons.size(); ++i) {
        const BoosterType type = BoosterTypes[i];
        const bool recommended =
            std::find(RecommendedBoosters.begin(), RecommendedBoosters.end(), type) != RecommendedBoosters.end();
        if (!BoosterButtons[i]) continue;
        BoosterButtons[i]->Layout = HandleAs<BoosterLayout>();
        BoosterButtons[i]->Setup(type, recommended);
    }
}

void BoosterLayout::DeInit() {
    for (const auto& button : BoosterButtons)
        if (button) button->DeInit();
}

std::vector<BoosterLayout::BoosterType> BoosterLayout::ActiveBoosters() const {
    std::vector<BoosterType> active;
    for (const auto& button : BoosterButtons)
        if (button && button->Selected()) active.push_back(button->Type());
    return active;
}

int BoosterLayout::SelectedBoostersCount() const {
    return static_cast<int>(std::count_if(BoosterButtons.begin(), BoosterButtons.end(),
                                          [](const auto& button) { return button && button->Selected(); }));
}

// A button counts as locked while its lock icon is active; one without an icon counts as unlocked.
// With three buttons, one locked and the other two selected, it compares 2 with 2 and answers
// true.
bool BoosterLayout::AllUnlockedBoostersSelected() const {
    const auto unlocked = std::count_if(BoosterButtons.begin(), BoosterButtons.end(), [](const auto& button) {
        return button && !(button->LockIcon && button->LockIcon->ActiveSelf());
    });
    return SelectedBoostersCount() == static_cast<int>(unlocked);
}

// Dead handles are passed over here, while AllBoostersSelected counts them in the total. With
// three handles, one dead and two selected, this is true and the other false. An empty row gives
// true.
bool BoosterLayout::AreAllBoostersSelected() const {
    return std::all_of(BoosterButtons.begin(), BoosterButtons.end(),
                       [](const auto& button) { return !button || button->Selected(); });
}

// Each live button is told the type, whether or not it is its own; only the lock is limited to the
// matching button.
void BoosterLayout::ForceSelectBooster(BoosterType boosterType, bool lockAfter, bool isSelectedByAd) {
    for (const auto& button : BoosterButtons) {
        if (!button) continue;
        button->ForceSelect(boosterType, isSelectedByAd);
        if (lockAfter && button->Type() == boosterType) button->TryLockBooster();
    }
}

void BoosterLayout::ForceSelectBoosters(const std::vector<BoosterType>& types, bool lockAfter, bool isSelectedByAd) {
    for (BoosterType type : types) ForceSelectBooster(type, lockAfter, isSelectedByAd);
}

// Preselected boosters stay unlocked and are not marked as coming from an ad.
void BoosterLayout::TryPreSelectBoosters(const std::set<BoosterType>& types) {
    for (BoosterType type : types) ForceSelectBooster(type, false, false);
}

void BoosterLayout::TryLockBoosters() {
    for (const auto& button : BoosterButtons)
        if (button) button->TryLockBooster();
}

}  // namespace Dozered::Kitchen::Windows
