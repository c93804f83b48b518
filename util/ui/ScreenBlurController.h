#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class BlurEffect;
}

namespace Dozered::Utils {

// Switches the screen blur of its object off when it starts, except on old
// devices, which keep it as it was set.
class ScreenBlurController : public engine::Component {
public:
    engine::ui::BlurEffect* Blur() const { return _blur.Get(); }

    void Start() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<ScreenBlurController>(*this); }

private:
    engine::Handle<engine::ui::BlurEffect> _blur;
};

}  // namespace Dozered::Utils
