/*
 * Decides which rewards may fly to a spot on the screen, where exactly they land, and what is
 * heard or seen when they are collected. A target suits a reward when its list accepts the kind
 * and its parent screen is the selected one.
 */
#include "economy/ui/flying/FlyingRewardTarget.h"

#include "economy/ui/rewards/RewardEffects.h"
#include "economy/ui/rewards/RewardWindowsPort.h"
#include "engine/core/GameObject.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Economy::UI::Flying {

using Core::Config::RewardItemType;

engine::Vector3 FlyingRewardTarget::RewardTargetPosition() const {
    // The external controller supplies only the offset and scales; the landing point comes from
    // RewardTarget, or from this object if that is unset.
    const Common::UI::BaseUI* controller = ExternalPositionController.Get();
    if (!controller) controller = this;
    const engine::GameObject* point = RewardTarget.Get();
    if (!point) point = Object();
    const engine::Transform* target = point ? &point->GetTransform() : nullptr;
    if (!target) return {};
    const engine::Vector3 at = target->Position();
    const engine::Transform* c = controller->Object() ? &controller->Object()->GetTransform() : nullptr;
    const float worldScale = c ? c->LossyScale().x : 1.0f;
    const float localScale = c ? c->LocalScale().x : 1.0f;
    // Avoids dividing by zero below. With x 10, move 3, world scale 1 and local scale 0.5, the
    // result is 10 - 3 / 0.5 = 4.
    if (localScale == 0) return at;
    const float mx = controller->MoveDirectionVector.x * worldScale;
    const float my = controller->MoveDirectionVector.y * worldScale;
    return {at.x - mx / localScale, at.y - my / localScale, at.z};
}

bool FlyingRewardTarget::AcceptsKind(const Core::Config::RewardItemInfo& info) const {
    for (const auto& accepted : SupportedRewardTypes) {
        if (accepted.RewardType != info.Type) continue;
        // Other kinds match by type alone, while a currency must also match by name. An empty list
        // accepts nothing.
        if (accepted.RewardType != RewardItemType::Currency) return true;
        if (Common::CurrencyTypeFactoryExtensions::ConvertToString(accepted.CurrencyType) == info.Name) return true;
    }
    return false;
}

bool FlyingRewardTarget::IsSuitableTarget(const Core::Config::RewardItemInfo& rewardItemInfo) const {
    if (!AcceptsKind(rewardItemInfo)) return false;
    return Rewards::RewardWindowsPort::Current().IsMetaScreenSelected(ParentMetaScreen);
}

void FlyingRewardTarget::OnAllRewardsCollected() {
    // Counted even when no sound is set.
    ++_collectSounds;
    if (RewardCollectSound) Utils::Sound::SoundHelper::PlaySound(*RewardCollectSound);
}

void FlyingRewardTarget::PlayRewardItemCollectedEffect() {
    if (auto* effect = RewardCollectEffect.Get()) effect->Play();
}

}  // namespace Dozered::Economy::UI::Flying
