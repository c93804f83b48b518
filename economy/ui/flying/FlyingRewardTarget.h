#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/model/RewardItemInfo.h"
#include "economy/ui/flying/RewardAcceptanceInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "ui/hud/BaseUI.h"
#include "util/sound/SoundId.h"

namespace Dozered::Economy::UI::Rewards {
class UiRewardCollectEffect;
}

namespace Dozered::Economy::UI::Flying {

// A HUD element that reward icons fly to: it takes the kinds listed in
// SupportedRewardTypes while its meta screen is the selected one (always on a
// scene without meta screens).
class FlyingRewardTarget : public Common::UI::BaseUI {
public:

    // The point the icons fly to; the element itself when unset.
    engine::Handle<engine::GameObject> RewardTarget;
    // Played over the element each time an icon lands (optional).
    engine::Handle<Rewards::UiRewardCollectEffect> RewardCollectEffect;
    std::shared_ptr<const Common::SoundId> RewardCollectSound = std::make_shared<Common::SoundId>("Flying_Reward", "Common");
    std::vector<RewardAcceptanceInfo> SupportedRewardTypes;
    // The meta scene's page the element stands on (a `MetaScreenType` value, the main page 0).
    int32_t ParentMetaScreen = 0;
    // Another element whose slide offset counts for this target.
    engine::Handle<Common::UI::BaseUI> ExternalPositionController;

    // Where icons land: for an element at its hidden place, where its target
    // will be once it is shown.
    engine::Vector3 RewardTargetPosition() const;
    bool IsSuitableTarget(const Core::Config::RewardItemInfo& rewardItemInfo) const;
    void OnAllRewardsCollected();
    void PlayRewardItemCollectedEffect();
    // Once per icon that reached the target.
    virtual void OnFlyingItemAcquired() {}

    // How often the collect sound played (the views without a mixer read it).
    int CollectSoundsPlayed() const { return _collectSounds; }

private:
    bool AcceptsKind(const Core::Config::RewardItemInfo& info) const;
    int _collectSounds = 0;
};

}  // namespace Dozered::Economy::UI::Flying
