#pragma once

#include <functional>
#include <memory>

#include "config/model/RewardItem.h"
#include "core/view/AssetHolders.h"

namespace Dozered::Core::Rewards {

// The picture of a reward item, from the reward pictures the rewards
// controller holds (none until they are loaded); the event items show their
// running event's own picture, none while its art is missing.
class RewardItemSprite {
public:
    // Where the running events' item pictures come from (the game sets them): the cascade
    // event's meta icon and the tournament's window icon, none without the event's art.
    static std::function<::Dozered::Common::SpriteRef()>& CascadeMetaIcon();
    static std::function<::Dozered::Common::SpriteRef()>& TournamentWindowIcon();

    static ::Dozered::Common::SpriteRef Of(const RewardItem& item, const ::Dozered::Common::RewardAssetsHolder* assets);
    // The same from the current game state's rewards controller.
    static ::Dozered::Common::SpriteRef Of(const RewardItem& item);
};

}  // namespace Dozered::Core::Rewards
