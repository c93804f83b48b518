#pragma once

#include <memory>

#include "config/model/RewardItem.h"
#include "core/view/AssetHolders.h"

namespace Dozered::Core::Rewards {

// The picture of a reward item, from the reward pictures the rewards
// controller holds (none until they are loaded); the event items have no
// picture while their event's art is missing.
class RewardItemSprite {
public:
    static ::Dozered::Common::SpriteRef Of(const RewardItem& item, const ::Dozered::Common::RewardAssetsHolder* assets);
    // The same from the current game state's rewards controller.
    static ::Dozered::Common::SpriteRef Of(const RewardItem& item);
};

}  // namespace Dozered::Core::Rewards
