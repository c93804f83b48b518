#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}
namespace Dozered::Utils::ComponentWrappers::Skeletal {
class SkeletalAnimationWrapper;
}

namespace Dozered::Common::UI {

// A lock icon that plays a short shake when tapped (the engine button stands
// in for the button wrapper).
class AnimationLockView : public engine::Component {
public:
    static constexpr const char* TapAnimationName = "animation";
    static constexpr float TapAnimationStart = 0.1f;
    static constexpr float TapAnimationEnd = 0.415f;

    engine::Handle<Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper> Animation;
    engine::Handle<engine::ui::Button> LockTapButton;

    void PlayTapAnimation();
    bool IsAnimStarted();

    void Start() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<AnimationLockView>(*this); }

private:
    engine::Task<> StopAfterTap();
};

}  // namespace Dozered::Common::UI
