/*
 * Decides which count view fits a reward and writes the time text of timed ones. Prestige is split
 * off from the other amounts so that the two views don't both accept it.
 */
#include "economy/ui/rewards/RewardCountViews.h"

#include "config/codecs/CurrencyType.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/util/TimeDelta.h"
#include "ui/windows/WindowParts.h"
#include "util/localization/TimeDeltaExtensions.h"

namespace Dozered::Economy::UI::Rewards {

using Core::Config::RewardItemType;
using QF::Localization::Utils::TimePrecision;

bool PrestigeCountView::CheckInfo(const Core::Config::RewardItemInfo* info) const {
    return info && info->Type == RewardItemType::Currency &&
           info->Name == Common::CurrencyTypeFactoryExtensions::ConvertToString(Common::Enum::CurrencyType::Prestige);
}

// Borrows the prestige test from a temporary view, so a change to that test moves both views
// together.
bool AmountCountView::CheckInfo(const Core::Config::RewardItemInfo* info) const {
    return RewardCountView::CheckInfo(info) && !PrestigeCountView().CheckInfo(info);
}

void TimeCountView::SetupText(int value) {
    RewardCountView::SetupText(value);
    // The limit itself already counts as endless.
    const bool endless = value >= EndlessMinutes;
    // Replaces the text that the base call has just set.
    if (auto* text = Text.Get())
        text->SetText(endless ? Common::UI::Parts::Translate(EndlessTextId)
                              : QF::Localization::Utils::TimeDeltaExtensions::GetTimeString(
                                    QF::Utils::TimeDelta::FromMin(static_cast<float>(value)), 2, TimePrecision::Minutes,
                                    TimePrecision::Month));
    if (!ChangeSizeDelta || !Object()) return;
    // Sets the size in both cases, so a view reused after an endless reward returns to its default
    // size.
    if (auto* rect = Object()->GetComponent<engine::RectTransform>())
        rect->SetSizeDelta(endless ? EndlessSizeDelta : DefaultSizeDelta);
}

}  // namespace Dozered::Economy::UI::Rewards
