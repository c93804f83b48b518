#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/Text.h"
#include "util/wrappers/BaseWrapper.h"

namespace Dozered::Utils::ComponentWrappers {

// A label's wrapper; every setter does nothing while the label is missing.
class TextWrapper : public BaseWrapper<engine::ui::Text> {
public:
    engine::ui::Text* Text() { return Value(); }

    void SetupText(const std::string& text);
    // The pieces one after another, without separator.
    void SetupText(const std::vector<std::string>& pieces);
    void SetupText(int32_t number);
    // With a point as decimal separator whatever the locale.
    void SetupText(float number);
    void SetupColor(engine::Color color);
    // The label's font material (face colour, outline).
    void SetupMaterial(const engine::ui::TextMaterial& material);
    // For colour tweens of the label.
    std::function<engine::Color()> DoGetterColor();
    std::function<void(engine::Color)> DoSetterColor();
};

}  // namespace Dozered::Utils::ComponentWrappers
