/*
 * Picks where a reward's icons appear and at what scale, once for the meta screen and once for the
 * reward window. The meta classes choose by the reward's type, and for currency by its name; the
 * window classes ask the live views and fall back when one is gone.
 */
#include "economy/ui/rewards/RewardsStartingPoints.h"

#include "config/codecs/CurrencyType.h"
#include "economy/ui/rewards/RewardItemViewsHolder.h"
#include "economy/ui/rewards/RewardWindow.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Economy::UI::Rewards {

using Core::Config::RewardItemType;
using QF::Utils::Logger::Log;

namespace {
// An unset or expired handle gives the default vector, so callers need no null check.
engine::Vector3 PositionOf(const engine::Handle<engine::GameObject>& point) {
    const auto* object = point.Get();
    return object ? object->GetTransform().Position() : engine::Vector3{};
}
}  // namespace

engine::Vector3 MetaRewardsStartingPositions::GetStartingPosition(const Core::Config::RewardItemInfo& itemInfo) {
    if (itemInfo.Type == RewardItemType::CascadeEvent) return PositionOf(CascadeRewardStartingPosition);
    // Currencies share one type, so prestige is told apart by its name in text form.
    const std::string prestige =
        Common::CurrencyTypeFactoryExtensions::ConvertToString(Common::Enum::CurrencyType::Prestige);
    if (itemInfo.Type == RewardItemType::Currency && itemInfo.Name == prestige) return PositionOf(PrestigeStartingPosition);
    return PositionOf(CoinRewardStartingPosition);
}

float MetaRewardsStartingScale::GetStartingScale(const Core::Config::RewardItemInfo& itemInfo) {
    return itemInfo.Type == RewardItemType::CascadeEvent ? 1.5f : 1.0f;
}

engine::Vector3 WindowRewardsStartingPositions::GetStartingPosition(const Core::Config::RewardItemInfo& itemInfo) {
    // Inside this class the name means the handle field, which hides the class of the same name.
    auto* holder = RewardItemViewsHolder.Get();
    if (!holder) {
        Log::TraceError(DarividIvuDov::Ui,
                        "WindowRewardsStartingPositions.GetStartingPosition: RewardItemViewsHolder is null");
        return {};
    }
    // Without a view for this reward the icons start at the holder itself.
    if (auto* view = holder->GetCurrentRewardView(itemInfo.Type, itemInfo.Name); view && view->Object())
        return view->Object()->GetTransform().Position();
    return holder->Object() ? holder->Object()->GetTransform().Position() : engine::Vector3{};
}

float WindowRewardsStartingScale::GetStartingScale(const Core::Config::RewardItemInfo& itemInfo) {
    auto* window = Window.Get();
    const auto* modification = window ? window->GetImageTransformModification(&itemInfo) : nullptr;
    // A BaseScale of 1.5 and a picture scale of 2 give 3; with no window or modification the
    // factor is 1.
    return BaseScale * (modification ? modification->Scale : 1.0f);
}

}  // namespace Dozered::Economy::UI::Rewards
