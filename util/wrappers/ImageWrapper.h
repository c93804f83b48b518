#pragma once

#include <memory>
#include <typeinfo>

#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "util/wrappers/BaseWrapper.h"

namespace Dozered::Utils::ComponentWrappers {

// A UI image's wrapper.
class ImageWrapper : public BaseWrapper<engine::ui::Image> {
public:
    // A copy finds the image of its own object. A derived wrapper copies only
    // through a copy of its own kind, never cut down to this one.
    std::shared_ptr<engine::Component> Clone() const override {
        if (typeid(*this) != typeid(ImageWrapper)) return BaseWrapper::Clone();
        return std::make_shared<ImageWrapper>(*this);
    }
    engine::ui::Image* Image() { return Value(); }
    engine::Color Color() {
        auto* image = Image();
        return image ? image->GetColor() : engine::Color{};
    }
    void SetColor(engine::Color color) {
        if (auto* image = Image()) image->SetColor(color);
    }
    // With setNative the image takes the sprite's own size.
    virtual void SetupSprite(std::shared_ptr<const engine::Sprite> sprite, bool setNative = false) {
        auto* image = Image();
        if (!image) return;
        image->SetSprite(std::move(sprite));
        if (setNative) image->SetNativeSize();
    }
};

class SliderWrapper : public BaseWrapper<engine::ui::Slider> {
public:
    engine::ui::Slider* Slider() { return Value(); }
};

// Its users go through Value().
class CameraWrapper : public BaseWrapper<engine::Camera> {};

}  // namespace Dozered::Utils::ComponentWrappers
