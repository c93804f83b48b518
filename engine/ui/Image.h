#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine::ui {

// An image drawn filled up to a fraction (0 to 1) of its rectangle.
class Image : public Component {
public:
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float fill) { _fillAmount = fill; }

    std::shared_ptr<Component> Clone() const override { return std::make_shared<Image>(*this); }

private:
    float _fillAmount = 1;
};

}  // namespace engine::ui
