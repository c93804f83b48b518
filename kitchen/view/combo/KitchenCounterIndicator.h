#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/common/widgets/AnimatedCounter.h"
#include "util/sound/SoundId.h"
#include "util/tween/TweenHelper.h"
#include "util/wrappers/ImageWrapper.h"

namespace Dozered::Kitchen::View {

// One pop-up counter of a combo's coins (or event items), counting up from
// the chain's previous total.
class KitchenCounterIndicator : public engine::Component {
public:
    engine::Handle<engine::ui::CanvasGroup> CanvasGroup;
    engine::Handle<Common::UI::AnimatedCounter> AnimatedCounter;
    engine::Handle<Utils::ComponentWrappers::ImageWrapper> IndicatorImage;
    float IndicatorAppearanceDuration = 0.33f;
    float IndicatorAppearanceDelay = 0.06f;
    bool PlaySound = true;
    Common::SoundId IndicatorSound{"Combo_Coins", "Common"};

    bool IsPlaying() const { return _isPlaying; }
    bool IsActive() const { return Object() && Object()->ActiveSelf(); }

    void Init(bool isItemsIndicator);
    void SetupValue(int32_t totalMoney, int32_t stepMoney);
    void PlayAnimation(int32_t step);
    void Hide();

    void OnDestroy() override;
    // A copy takes its parts from its own object tree.
    std::shared_ptr<engine::Component> Clone() const override;
    void Awake() override { OwnParts(); }

private:
    static constexpr int32_t FirstShownStep = 2;

    // The parts in its own tree: a copy's references still name the template's.
    void OwnParts();

    bool _isPlaying = false;
    Utils::TweenHelper::SequencePtr _sequence;
};

}  // namespace Dozered::Kitchen::View
