#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine::ui {

// The full-screen blur image effect of a camera's object. Drawing it is left
// to a backend that can; here it is only switched on and off.
class BlurEffect : public Component {
public:
    std::shared_ptr<Component> Clone() const override { return std::make_shared<BlurEffect>(*this); }
};

}  // namespace engine::ui
