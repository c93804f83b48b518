#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "util/skeletal/SkeletalAnimationWrapper.h"

namespace Dozered::Kitchen::View {

// A machine animation's draw layer by the time of its current animation.
class LayerOrderAnimationTimeDepended {
public:
    struct SettingsInfo {
        float Time = 0;
        std::string Layer;
        int Order = 0;
        bool IsEmpty() const { return Layer.empty(); }
    };

    std::vector<SettingsInfo> Settings;

    // The last entry whose time has come sets the skeleton's layer and order.
    void TryFindAndSetupLayer(Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper& animation) const;
};

// A sprite fading out and in for as long as it is enabled.
class BlinkingAnimation : public engine::Component {
public:
    float Duration = 1;
    engine::Handle<engine::render::SpriteRenderer> TargetSprite;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<engine::tween::Tween> _fade;
};

// The kitchen's back wall and table pictures; the picture grows to a taller screen.
class BackgroundSetter : public engine::Component {
public:
    engine::Handle<engine::ui::Image> BackRenderer;
    engine::Handle<engine::ui::Image> TableRenderer;
    std::shared_ptr<const engine::Sprite> BackSprite;
    std::shared_ptr<const engine::Sprite> TableSprite;

    static void SetSprite(engine::ui::Image* image, std::shared_ptr<const engine::Sprite> sprite);
    void RemoveSprites();

protected:
    void Awake() override;
    void Update() override;

private:
    // Two frames after creation, once the canvases have their layout.
    void FitHeight();
    int _framesToFit = -1;
};

}  // namespace Dozered::Kitchen::View
