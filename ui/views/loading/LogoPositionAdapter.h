#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/RectTransform.h"

namespace Dozered::Common {

// Places the boot screen's logo when its object starts: on a screen at least
// 0.6 as wide as high the logo stands just above its anchor, on a narrower
// (portrait) screen it hangs below it.
class LogoPositionAdapter : public engine::Component {
public:
    static constexpr float WideScreenAspect = 0.6f;

    engine::Handle<engine::RectTransform> Logo;

    // The pivot's y for a screen of that width / height.
    static float PivotYFor(float aspect) { return aspect >= WideScreenAspect ? 0.05f : 1.0f; }

    void Start() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<LogoPositionAdapter>(*this); }
};

}  // namespace Dozered::Common
