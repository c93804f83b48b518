#pragma once

#include "economy/ui/rewards/InputBlockSource.h"
#include "engine/async/Task.h"

namespace engine {
class GameObject;
}
namespace Dozered::Economy::UI::Rewards {
class RewardsCollectionAnimator;
}

namespace Dozered::Meta {

// The meta scene's side of the rewards flow: the collection animator over the
// meta screen, whose icons start above the play button and fly to the HUD.
class MetaRewardsFlowHook {
public:
    static constexpr int IconCount = 10;
    static constexpr float IconSize = 44;

    // The animator of the meta screen's view, made on first use; none without the view.
    static Economy::UI::Rewards::RewardsCollectionAnimator* Animator();
    static Economy::UI::Rewards::RewardsCollectionAnimator& BuildAnimator(engine::GameObject& root);
    // The main flow over the meta screen's animator.
    static engine::Task<void> RunFlow(Core::Starter::IInputBlocker& blocker);
};

}  // namespace Dozered::Meta
