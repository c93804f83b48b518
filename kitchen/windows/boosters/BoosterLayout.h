/*
 * Keeps the row's buttons, their types and the recommended types in three public lists. The owner
 * supplies BoosterTypes, while Init rebuilds the other two from scratch, so calling it again
 * leaves no stale entries.
 */
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "kitchen/windows/boosters/SelectableBoosterButton.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Dozered::Kitchen::Windows {

// The row of pre-level booster toggles of the start-level window.
class BoosterLayout : public engine::Component {
public:
    using BoosterType = Common::Enum::BoosterType;
    using Button = SelectableBoosterButton;

    std::vector<engine::Handle<Button>> BoosterButtons;
    // Index i belongs to BoosterButtons[i]; changing the order after Init breaks that pairing
    // until the next Init.
    std::vector<BoosterType> BoosterTypes;
    std::vector<BoosterType> RecommendedBoosters;

    void Init(bool isLost);
    void DeInit();

    std::vector<BoosterType> ActiveBoosters() const;
    int SelectedBoostersCount() const;
    // Compares with the number of handles, locked buttons included, so one locked and unselected
    // button makes it false.
    bool AllBoostersSelected() const { return SelectedBoostersCount() == static_cast<int>(BoosterButtons.size()); }
    bool AllUnlockedBoostersSelected() const;
    bool AreAllBoostersSelected() const;

    void ForceSelectBooster(BoosterType boosterType, bool lockAfter, bool isSelectedByAd);
    void ForceSelectBoosters(const std::vector<BoosterType>& types, bool lockAfter, bool isSelectedByAd);
    void TryPreSelectBoosters(const std::set<BoosterType>& types);
    void TryLockBoosters();

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<BoosterLayout>(*this); }
};

}  // namespace Dozered::Kitchen::Windows
