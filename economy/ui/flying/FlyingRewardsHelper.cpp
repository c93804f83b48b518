/*
 * Picks the HUD target a reward's icons fly to and builds the bent path there. The lookup goes
 * through the UI manager's targets for the reward, while the path takes its sideways push from a
 * replaceable random source. That source is one object for the whole process, so replacing it
 * changes each path built afterwards.
 */
#include "economy/ui/flying/FlyingRewardsHelper.h"

#include <cmath>
#include <random>

#include "core/state/GameState.h"
#include "economy/ui/flying/FlyingRewardTarget.h"
#include "engine/core/GameObject.h"
#include "ui/hud/UiManager.h"

namespace Dozered::Economy::UI::Flying {

using Core::Config::RewardItemType;

FlyingRewardTarget* FlyingRewardsHelper::GetRewardTarget(const Core::Config::RewardItemInfo& rewardItemInfo) {
    auto ui = Core::State::GameState::TryGetManager<Common::UI::UiManager>(false);
    if (!ui) return nullptr;
    for (FlyingRewardTarget* target : ui->GetUiForReward<FlyingRewardTarget>(rewardItemInfo))
        if (target->Object() && target->Object()->ActiveInHierarchy()) return target;
    return nullptr;
}

std::array<engine::Vector3, 3> FlyingRewardsHelper::GetRandomizedPath(engine::Vector3 startPos, engine::Vector3 endPos,
                                                                      float variation) {
    const engine::Vector3 s{startPos.x, startPos.y, startPos.z + FlightDepth};
    const engine::Vector3 e{endPos.x, endPos.y, endPos.z + FlightDepth};
    const float dx = endPos.x - startPos.x, dy = endPos.y - startPos.y, dz = endPos.z - startPos.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The push grows with the distance: at variation 0.2 and d 500, a draw of (1, 0) moves the
    // middle point 100 along x.
    const engine::Vector2 r = RandomInsideUnitCircle()();
    // s.z and e.z already hold FlightDepth, so ends at z 0 give the three points z 140, 280 and
    // 140.
    const engine::Vector3 m{(s.x + e.x) / 2 + r.x * variation * d, (s.y + e.y) / 2 + r.y * variation * d,
                            (s.z + e.z) / 2 + FlightDepth};
    return {s, m, e};
}

RewardItemType FlyingRewardsHelper::ConvertToFlyingRewardType(RewardItemType type) {
    switch (type) {
        case RewardItemType::EndlessEnergy: return RewardItemType::Energy;
        case RewardItemType::EndlessBooster: return RewardItemType::Booster;
        default: return type;
    }
}

std::function<engine::Vector2()>& FlyingRewardsHelper::RandomInsideUnitCircle() {
    static std::function<engine::Vector2()> source = [] {
        static std::mt19937 random{std::random_device{}()};
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        // Points come from a square and those outside the circle are drawn again: (0.9, 0.9) has a
        // squared length of 1.62 and is refused. This keeps the spread even over the disc.
        for (;;) {
            const engine::Vector2 p{unit(random), unit(random)};
            if (p.x * p.x + p.y * p.y <= 1.0f) return p;
        }
    };
    return source;
}

}  // namespace Dozered::Economy::UI::Flying
