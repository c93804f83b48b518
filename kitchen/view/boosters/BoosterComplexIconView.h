#pragma once

#include <memory>
#include <string>

#include "config/codecs/BoosterType.h"
#include "engine/anim/UIParticleSystem.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "kitchen/windows/boosters/BoosterView.h"

namespace Dozered::Kitchen::View {

// The icon of an in-level booster button: its animation, and after a use a
// burst drawn above everything until its particles show.
class BoosterComplexIconView : public engine::Component {
public:
    using BoosterType = Common::Enum::BoosterType;

    engine::Handle<engine::ui::Canvas> OverrideOrderCanvas;
    // The icon's particles, drawn in its canvas: its object also holds the copied background effect.
    engine::Handle<engine::anim::UIParticleSystem> IconParticles;
    engine::Handle<Windows::BoosterAnimationView> AnimationView;

    const Windows::BoosterAsset* Asset() const;
    void Init(bool isActive, BoosterType boosterType, const std::string& skin);
    void InitParticles();
    void ActivateEffect(float timescale);
    void ReturnToDefault();
    bool IsPressed() const { return _isPressed; }

    void Update() override;
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<BoosterComplexIconView>(*this);
    }

private:
    bool _isPressed = false;
    int _defaultCanvasOrder = 0;
    BoosterType _boosterType = BoosterType::None;
};

}  // namespace Dozered::Kitchen::View
