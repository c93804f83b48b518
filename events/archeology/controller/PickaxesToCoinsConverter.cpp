/*
 * Replaces pickaxe rewards with soft currency at an exchange rate taken from the balance
 * configuration. The pack overloads and the two-argument list overload all end in the list
 * conversion that takes an explicit rate. Its result tells the pack overloads whether to build a
 * new pack or hand back the one they got. The source rewards are not modified.
 */
#include "events/archeology/controller/PickaxesToCoinsConverter.h"

#include <algorithm>
#include <limits>

#include "config/codecs/CurrencyType.h"
#include "config/controller/DefsController.h"
#include "core/state/GameState.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/SettingsWindowInfo.h"
#include "config/model/WindowsConfig.h"

namespace Dozered::Core::Controller {

using Config::RewardItemType;

// Falls back to 0 when the controller or the balance is absent; pickaxe entries are then still
// converted, to a currency amount of 0.
int32_t PickaxesToCoinsConverter::PickaxeExchangeRate() {
    auto* defs = Core::State::GameState::TryGet<DefsController>();
    const auto balance = defs ? defs->BalanceInfo() : nullptr;
    return balance ? balance->PickaxeExchangeRate : 0;
}

bool PickaxesToCoinsConverter::TryConvert(const Config::RewardItemInfoList& rewards,
                                          Config::RewardItemInfoList& newRewards) {
    return TryConvert(rewards, newRewards, PickaxeExchangeRate());
}

// Returns whether a pickaxe was found. Without one, newRewards shares the entries of the input;
// with one, every non-null entry is a clone. Order and null entries are kept, so positions match
// the input.
bool PickaxesToCoinsConverter::TryConvert(const Config::RewardItemInfoList& rewards,
                                          Config::RewardItemInfoList& newRewards, int32_t exchangeRate) {
    const bool hasPickaxes = std::any_of(rewards.begin(), rewards.end(), [](const auto& info) {
        return info && info->Type == RewardItemType::ArcheologyPickaxe;
    });
    if (!hasPickaxes) {
        newRewards = rewards;
        return false;
    }
    Config::RewardItemInfoList converted;
    converted.reserve(rewards.size());
    for (const auto& info : rewards) {
        if (!info) {
            converted.push_back(nullptr);
            continue;
        }
        // The list holds shared pointers, so changing an entry in place would also change it for
        // its other holders.
        auto copy = info->Clone();
        // At rate 50, 3 pickaxes become 150. The product is computed in 64 bits: 100000 pickaxes
        // at rate 50000 make 5000000000, which is clamped to 2147483647.
        if (copy->Type == RewardItemType::ArcheologyPickaxe) {
            copy->Type = RewardItemType::Currency;
            copy->Name = ::Dozered::Common::CurrencyTypeFactoryExtensions::ConvertToString(
                ::Dozered::Common::Enum::CurrencyType::Soft);
            // A hostile configuration never wraps the amount around.
            copy->Value = static_cast<int32_t>(std::clamp<int64_t>(
                static_cast<int64_t>(copy->Value) * exchangeRate, std::numeric_limits<int32_t>::min(),
                std::numeric_limits<int32_t>::max()));
        }
        converted.push_back(std::move(copy));
    }
    // Filled separately and moved in last, so passing the same list as input and output works.
    newRewards = std::move(converted);
    return true;
}

std::shared_ptr<const Config::RewardPackInfo> PickaxesToCoinsConverter::Convert(
    const std::shared_ptr<const Config::RewardPackInfo>& pack) {
    if (!pack) return pack;
    Config::RewardItemInfoList rewards;
    // With nothing to convert the caller gets the same pointer back, not a copy.
    if (!TryConvert(pack->Rewards, rewards)) return pack;
    auto converted = std::make_shared<Config::RewardPackInfo>();
    converted->Name = pack->Name;
    converted->Rewards = std::move(rewards);
    return converted;
}

Config::FreebieRewardsPack PickaxesToCoinsConverter::Convert(const Config::FreebieRewardsPack& pack) {
    Config::RewardItemInfoList rewards;
    if (!TryConvert(pack.Rewards, rewards)) return pack;
    Config::FreebieRewardsPack converted;
    converted.Rewards = std::move(rewards);
    return converted;
}

}  // namespace Dozered::Core::Controller
