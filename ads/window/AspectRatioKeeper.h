#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace Quillfern::AdCommon {

// Keeps its rectangle at a width-to-height ratio, as large as fits in its
// parent's and centred there. A ratio of 0 leaves the rectangle alone.
class AspectRatioKeeper : public engine::Component {
public:
    float AspectRatio() const { return _ratio; }
    void SetAspectRatio(float ratio) { _ratio = ratio; }

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<AspectRatioKeeper>(*this); }

protected:
    void LateUpdate() override;

private:
    float _ratio = 0;
};

}  // namespace Quillfern::AdCommon
