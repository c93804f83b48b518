#pragma once

#include <optional>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Handle.h"
#include "foundation/events/EventBus.h"
#include "kitchen/play/effects/KitchenKnightEffect.h"

namespace Dozered::Kitchen::Place {

// The animation that takes thrown-away food off a place. The food may go once
// the removal delay of game time has passed (it waits while the game is
// paused), or at once when the player presses anywhere while it plays.
class TrashFoodEffect : public engine::Component {
public:
    static constexpr float TapTimeScale = 10;

    engine::Handle<engine::anim::ParticleSystem> RandomBubbles;
    engine::Handle<SkeletalAnimationWrapper> BaseEffect;
    QF::Events::EventBus<> NeedToTrashMoment;

    void Init();
    void Play();
    void OnStartAnimation() { _isPlaying = true; }
    void OnEndAnimation() { _isPlaying = false; }
    void OnTimeUp();
    bool IsPlaying() const { return _isPlaying; }
    bool HasPendingRemoval() const { return _removalLeft.has_value(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    // Game seconds left until the removal moment; none while nothing waits.
    std::optional<float> _removalLeft;
    bool _isPlaying = false;
    bool _subscribed = false;
};

}  // namespace Dozered::Kitchen::Place
