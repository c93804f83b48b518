#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {

// A text label: what it shows and how opaque it is. Headless: the values are
// all there is to read.
class Text : public Component {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }

    std::shared_ptr<Component> Clone() const override { return std::make_shared<Text>(*this); }

private:
    std::string _text;
    float _alpha = 1;
};

}  // namespace engine::ui
