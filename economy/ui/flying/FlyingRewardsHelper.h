#pragma once

#include <array>
#include <functional>

#include "config/model/RewardItemInfo.h"
#include "engine/core/Transform.h"

namespace Dozered::Economy::UI::Flying {

class FlyingRewardTarget;

// Finds the HUD element a reward's icons fly to, and the randomised paths of the flights.
class FlyingRewardsHelper {
public:
    // The z the flights keep in front of the HUD.
    static constexpr float FlightDepth = 140;

    // The first registered target, in the HUD registry's order, that takes the
    // reward and is active in the scene; none without a registry or target.
    static FlyingRewardTarget* GetRewardTarget(const Core::Config::RewardItemInfo& rewardItemInfo);
    // Start, a middle point pushed sideways by up to `variation` of the
    // distance, and end; all moved FlightDepth forward on z.
    static std::array<engine::Vector3, 3> GetRandomizedPath(engine::Vector3 startPos, engine::Vector3 endPos,
                                                           float variation);
    // Timed rewards fly to the counter of their plain kind.
    static Core::Config::RewardItemType ConvertToFlyingRewardType(Core::Config::RewardItemType type);

    // A random point inside the unit circle; tests replace it for a seeded source.
    static std::function<engine::Vector2()>& RandomInsideUnitCircle();
};

}  // namespace Dozered::Economy::UI::Flying
