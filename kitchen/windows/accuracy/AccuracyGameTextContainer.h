#pragma once

#include <memory>
#include <string>

#include "config/codecs/AccuracyGameVisualType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace Dozered::Kitchen::Windows {

using AccuracyGameVisualType = ::Dozered::BrindlecourtConfigs::Config::Common::Enums::AccuracyGameVisualType;

// One label view of a dial segment.
class AccuracyGameTextView : public engine::Component {
public:
    engine::Handle<engine::ui::Text> MultiplierText;

    void Show(const std::string& text);
    void Hide();

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<AccuracyGameTextView>(*this); }
};

// The label of one dial segment, in the look of the visual type.
class AccuracyGameTextContainer : public engine::Component {
public:
    engine::Handle<AccuracyGameTextView> CoinNumberView;
    engine::Handle<AccuracyGameTextView> MultiplierWholeNumberView;
    engine::Handle<AccuracyGameTextView> MultiplierPointNumberView;
    engine::Handle<AccuracyGameTextView> PercentView;

    void SetValue(float accuracyGameValue, AccuracyGameVisualType visualType, bool allMultipliersWhole);

    // "+50%": the extra of a multiplier, rounded up to a whole percent.
    static std::string PercentText(float multiplier);
    // "+2K": whole coins in the short big-number form.
    static std::string CoinText(float coins);
    // The multiplier in invariant decimal form ("1.5", "2").
    static std::string MultiplierText(float multiplier);

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<AccuracyGameTextContainer>(*this); }
};

// A label that shows a multiplier as its percent.
class AccuracyGamePercentView : public engine::Component {
public:
    engine::Handle<engine::ui::Text> MultiplierText;

    void SetValue(float multiplierValue);

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<AccuracyGamePercentView>(*this); }
};

}  // namespace Dozered::Kitchen::Windows
