#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/Text.h"
#include "ui/texts/MultilayerText.h"

namespace Dozered::Kitchen::View {

// Cycles the hue of one gradient layer of the combo's texts.
class MultilayerTextGradientColorChanger : public engine::Component {
public:
    float HueChangeOffset = -20;
    int GradientLayer = 4;
    std::vector<engine::Handle<QF::Utils::MultilayerTexts::MultilayerText>> Texts;

    // Hue 0 when resetting, else the next hue step; all four corners get it.
    void SetTextColor(bool reset);
    float CurrentHue() const { return _currentHue; }

    // Hue in [0, 1); saturation and value are kept, alpha becomes 1.
    static engine::Color WithHue(engine::Color color, float hue01);

    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<MultilayerTextGradientColorChanger>(*this);
    }

private:
    float _currentHue = 0;
};

}  // namespace Dozered::Kitchen::View
