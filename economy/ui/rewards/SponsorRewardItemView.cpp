/*
 * Fills a chest reward view from a reward record and switches its object on and off. The reward
 * type decides the counter's format and the picture's name, which is handed to an art component on
 * the icon's object. Boosters take a longer way: the name is parsed to a type, then the type is
 * looked up in the entry list.
 */
#include "economy/ui/rewards/SponsorRewardItemView.h"

#include "config/model/RewardItemInfo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/logging/Log.h"
#include "ui/common/art/UiArt.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Economy::UI::Rewards {

using Core::Config::RewardItemType;
using QF::Utils::Logger::Log;

SponsorRewardItemView::BoosterType SponsorRewardItemView::GetBoosterType(const std::string& name) {
    BoosterType type = BoosterType::None;
    // A failed parse gives None whatever it left in the out parameter, so callers test for one
    // value.
    return Common::BoosterTypeFactory::TryParse(name, type) ? type : BoosterType::None;
}

// Only builds the list; BoosterEntries stays as it is until a caller assigns the result.
std::vector<SponsorRewardItemView::BoosterEntry> SponsorRewardItemView::DefaultBoosterEntries() {
    std::vector<BoosterEntry> entries;
    for (auto type : {BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight,
                      BoosterType::AdditionalTime, BoosterType::AdditionalVisitors, BoosterType::CompleteAllOrders,
                      BoosterType::SweetDreams, BoosterType::TrashCan})
        entries.push_back({type, Common::UI::UiArt::BoosterPicture(Common::BoosterTypeFactory::ConvertToString(type))});
    return entries;
}

void SponsorRewardItemView::ShowIcon(const std::string& picture) {
    auto* icon = Icon.Get();
    if (!icon || !icon->Object()) return;
    auto* art = icon->Object()->GetComponent<Common::UI::UiArtImage>();
    // Added on first use and found again on later calls, so repeated Init calls don't stack
    // components.
    if (!art) art = &icon->Object()->AddComponent<Common::UI::UiArtImage>();
    art->Show(picture);
}

void SponsorRewardItemView::Init(const Core::Config::RewardItemInfo& info) {
    // Comes before the type is looked at, so the object is active even when no picture is found
    // below.
    if (Object()) Object()->SetActive(true);
    auto* counter = CounterText.Get();
    switch (info.Type) {
        case RewardItemType::Energy:
        case RewardItemType::Currency:
            if (counter) counter->SetText(std::to_string(info.Value));
            // Every currency gets the same picture; its name isn't looked at.
            ShowIcon(info.Type == RewardItemType::Energy ? LifeSprite : SoftCurrencySprite);
            return;
        case RewardItemType::Booster: {
            // A value of 3 shows as "x3", while energy and currency show the bare number.
            if (counter) counter->SetText("x" + std::to_string(info.Value));
            const BoosterType type = GetBoosterType(info.Name);
            if (type == BoosterType::None) {
                Log::TraceError(DarividIvuDov::Window, "SponsorRewardItemView.Init: BoosterType is not found for " + info.Name);
                return;
            }
            // The first entry of the type with a picture wins; entries with an empty name are
            // passed over.
            for (const auto& entry : BoosterEntries)
                if (entry.Type == type && !entry.BundleIcon.empty()) {
                    ShowIcon(entry.BundleIcon);
                    return;
                }
            Log::TraceError(DarividIvuDov::Window,
                            "SponsorRewardItemView.Init: Icon for BoosterType " + Common::BoosterTypeFactory::ConvertToString(type) +
                                " is not found");
            return;
        }
        default: return;
    }
}

void SponsorRewardItemView::Deinit() {
    // Text and picture stay set until the next Init replaces them.
    if (Object()) Object()->SetActive(false);
}

}  // namespace Dozered::Economy::UI::Rewards
