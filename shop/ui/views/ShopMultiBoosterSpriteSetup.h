#pragma once

#include <memory>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "config/model/RewardItemInfo.h"

namespace engine {
class Sprite;
}

namespace Dozered::Shop::UI {

using Picture = std::shared_ptr<const engine::Sprite>;

// One picture of a booster (one type) or of a combination (two or three types).
struct MultiSpriteSetupEntry {
    std::vector<Common::Enum::BoosterType> BoosterTypes;
    Picture Sprite;
};

// The booster pictures of the offer views, single and combined.
class ShopMultiBoosterSpriteSetup {
public:
    using BoosterType = Common::Enum::BoosterType;
    using RewardList = Core::Config::RewardItemInfoList;

    std::vector<MultiSpriteSetupEntry> Entries;

    // More than two rewards: the first three-type picture; one: its single picture;
    // two: the first two-type picture holding both (both names must parse); none otherwise.
    Picture GetSprite(const RewardList& boosterRewards) const;
    // None when the reward's name is no booster type.
    Picture GetSingleBoostSprite(const Core::Config::RewardItemInfo& reward) const;
    Picture GetSingleBoostSprite(BoosterType type) const;

    // Whether the name is a booster type, and which.
    static bool TryParse(const std::string& name, BoosterType& type);
};

}  // namespace Dozered::Shop::UI
