#pragma once

#include <memory>

#include "config/model/FreebieConfig.h"
#include "config/model/RewardItemInfo.h"
#include "config/model/RewardPackInfo.h"

namespace Dozered::Core::Controller {

// Pickaxes are worth something only while an archeology event can take them:
// reward packs paid otherwise have each pickaxe reward turned into soft
// currency at the gameplay balance's "pickaxe_exchange_rate". The given packs
// and lists are never changed.
class PickaxesToCoinsConverter {
public:
    // The pack itself when it is null or holds no pickaxes, else a new pack of the same name.
    static std::shared_ptr<const Config::RewardPackInfo> Convert(
        const std::shared_ptr<const Config::RewardPackInfo>& pack);
    static Config::FreebieRewardsPack Convert(const Config::FreebieRewardsPack& pack);
    // False with `newRewards` the same list when it holds no pickaxes; true with a converted deep copy otherwise.
    static bool TryConvert(const Config::RewardItemInfoList& rewards, Config::RewardItemInfoList& newRewards);
    // The same at a given rate.
    static bool TryConvert(const Config::RewardItemInfoList& rewards, Config::RewardItemInfoList& newRewards,
                           int32_t exchangeRate);
    // The rate of the running game's balance configuration; 0 without one.
    static int32_t PickaxeExchangeRate();
};

}  // namespace Dozered::Core::Controller
