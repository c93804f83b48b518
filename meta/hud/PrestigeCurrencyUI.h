#pragma once

#include <vector>

#include "meta/hud/CurrencyUI.h"

namespace Dozered::Meta::Hud {

// The prestige counter: while a prestige leaderboard event runs, its button
// takes the prestige icons and this counter none.
class PrestigeCurrencyUI : public CurrencyUI {
public:
    PrestigeCurrencyUI() { Currency = CurrencyType::Prestige; }
    void Init() override;

private:
    std::vector<Economy::UI::Flying::RewardAcceptanceInfo> _savedRewardTypes;
};

}  // namespace Dozered::Meta::Hud
