/*
 * Setup shows a reward's value when CheckInfo accepts its type and hides the view otherwise; the
 * show, hide and activate overrides keep the shown flag in step with the base class.
 */
#include "economy/rewards/RewardCountView.h"

#include <algorithm>

namespace Dozered::Economy::Rewards {

void RewardCountView::Setup(const Core::Config::RewardItemInfo* info) {
    if (!CheckInfo(info)) {
        Hide();
        return;
    }
    SetupText(info->Value);
    Show();
}

bool RewardCountView::CheckInfo(const Core::Config::RewardItemInfo* info) const {
    // With no accepted types listed, no reward matches.
    return info && std::find(RewardItemTypes.begin(), RewardItemTypes.end(), info->Type) != RewardItemTypes.end();
}

void RewardCountView::Show() {
    BaseCountView::Show();
    _isShown = true;
}

void RewardCountView::Hide() {
    BaseCountView::Hide();
    _isShown = false;
}

void RewardCountView::SetActive(bool active) {
    BaseCountView::SetActive(active);
    _isShown = active;
}

}  // namespace Dozered::Economy::Rewards
