#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Image;
}
namespace Dozered::Economy::UI::Flying {
class FlyingRewardBehaviour;
}

namespace Dozered::Economy::UI::Rewards {

// One flying icon of a collection animation. The behaviour and the image sit
// on the same object: resetting the icon scales that object to zero, and the
// flight scales it up again through the image.
class FlyingReward : public engine::Component {
public:
    engine::Handle<Flying::FlyingRewardBehaviour> FlyingComponent;
    engine::Handle<engine::ui::Image> RewardImage;

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<FlyingReward>(*this); }
};

}  // namespace Dozered::Economy::UI::Rewards
