#pragma once

#include <string>

#include "config/codecs/BoosterType.h"
#include "engine/core/Handle.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "util/skeletal/SkeletalAnimationWrapper.h"

namespace Dozered::Kitchen::Place {

using SkeletalAnimationWrapper = Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper;

// Whether a booster acts in the running level; none without a booster manager.
bool IsBoosterActive(Common::Enum::BoosterType type);

// The stars and glow that sparkle on food finished under the KitchenKnight booster.
class KitchenKnightEffect : public engine::Component {
public:
    engine::Handle<SkeletalAnimationWrapper> Stars;
    engine::Handle<SkeletalAnimationWrapper> Glow;
    std::string Animation = "play";

    // Sets both animations up; the scene calls it once their fields are set.
    void Prepare();
    void Play();
    void HideStars();
    void HideGlow();
    static bool IsOrlaneKnightActive();

protected:
    void Awake() override { Prepare(); }
    void OnDestroy() override;

private:
    void Unsubscribe();
    bool _prepared = false;
};

// Scene objects that exist only while KitchenKnight is active: decided when the
// food patch starts and at the kitchen's post-initialisation.
class KitchenKnightFoodPatch : public engine::Component {
protected:
    void Start() override;
};

class KitchenKnightPatch : public BaseKitchenComponent {
public:
    void Init(KitchenStarterBase&) override {}
    void PostInit(KitchenStarterBase&) override;
};

}  // namespace Dozered::Kitchen::Place
