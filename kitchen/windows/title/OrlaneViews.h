#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/Text.h"
#include "kitchen/windows/widgets/BasicInOutAnimationEffect.h"
#include "util/sound/SoundId.h"
#include "util/tween/TweenHelper.h"
#include "util/wrappers/ButtonWrapper.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class CanvasGroup;
class Image;
class Slider;
}  // namespace engine::ui
namespace Dozered::Common::UI {
class PlainBubble;
}

namespace Dozered::Kitchen::Windows {

class BubbleBoosterDescriptionInfo;

// The special-mode header: a delayed fade-in over two skeletal blocks.
class OrlaneHeaderAnimation : public engine::Component {
public:
    float HeaderAnimationTime = 1.0f;
    engine::Handle<Common::UI::SkeletalGraphicsInOutEffect> BackAnimationBlock;
    engine::Handle<Common::UI::SkeletalGraphicsInOutEffect> FrontAnimationBlock;
    engine::Handle<engine::ui::CanvasGroup> HeaderRootCanvasGroup;

    void Init() { Deinit(); }
    void Deinit();
    void PlayAppearAnimation();
    void PlayDisappearAnimation();
    bool IsActive() const { return _isActive; }

    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<OrlaneHeaderAnimation>(*this);
    }

private:
    Utils::TweenHelper::SequencePtr _sequence;
    bool _isActive = false;
};

// The start window's look while every pre-level booster is selected: another
// background, another play button and the special-mode header.
class OrlaneLevelView : public engine::Component {
public:
    using Sprite = std::shared_ptr<const engine::Sprite>;
    static constexpr float OrlaneSoundDelay = 0.7f;

    engine::Handle<engine::GameObject> RegularTitleContainer;
    engine::Handle<engine::ui::Image> Back;
    Sprite OrlaneBackSprite;
    // The drawn look has no pictures: the background takes this colour instead.
    engine::Color OrlaneBackColor{0.95f, 0.75f, 0.2f, 1};
    engine::Handle<engine::ui::Text> HeaderText;
    engine::Handle<OrlaneHeaderAnimation> HeaderAnimation;
    engine::Handle<engine::GameObject> DefaultCloseButton;
    engine::Handle<engine::ui::Image> PlayButtonBackground;
    Sprite OrlanePlayButtonBackgroundSprite;
    engine::Handle<engine::ui::Text> PlayButtonText;
    // The play caption's face in the special mode: gold, outlined in the mode's purple.
    engine::ui::TextMaterial OrlanePlayButtonTextMaterial{
        .faceColor = {0.98f, 0.8f, 0.25f, 1}, .outline = true, .outlineColor = {0.36f, 0.12f, 0.45f, 1}, .outlineWidth = 0.25f};
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> OpenDescriptionButton;
    engine::Handle<Common::UI::PlainBubble> Bubble;
    engine::Handle<BubbleBoosterDescriptionInfo> BubbleBoosterDescriptionBlock;

    void Init();
    void Refresh(bool showOrlane);
    void Deinit();
    bool IsOrlaneViewActive() const { return _orlaneViewActive; }

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<OrlaneLevelView>(*this); }

private:
    void ShowOrlane();
    void HideOrlane();

    Sprite _savedBackSprite;
    engine::Color _savedBackColor;
    Sprite _savedPlayButtonBackgroundSprite;
    engine::ui::TextMaterial _savedPlayButtonTextMaterial;
    bool _orlaneViewActive = false;
};

// Counts the selected boosters toward the special mode; fades in on a change
// and out a while after the last one.
class OrlaneLevelProgressBar : public engine::Component {
public:
    static constexpr const char* ProgressNotFullTextId = "Windows.StartLevelWindow.OrlaneModeProgress_1";
    static constexpr const char* ProgressFullTextId = "Windows.StartLevelWindow.OrlaneModeProgress_2";
    static constexpr float ShowHideAnimationTime = 0.5f;
    static constexpr float FillAnimationTime = 0.3f;
    static constexpr float DisappearDelay = 4.0f;

    engine::Handle<engine::ui::Text> LocaleTextDynamic;
    engine::Handle<engine::ui::Slider> Progress;
    engine::Handle<engine::ui::CanvasGroup> CanvasGroup;
    std::vector<float> FillSteps{0.0f, 0.33f, 0.66f, 1.0f};
    std::vector<std::shared_ptr<Common::SoundId>> BarSoundSteps;
    std::shared_ptr<Common::SoundId> BarAppearSound;

    void Init() { Deinit(); }
    void Deinit();
    void Refresh(int newActiveBoostersCount);
    // The text id the bar shows now.
    const std::string& TextId() const { return _textId; }

    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<OrlaneLevelProgressBar>(*this);
    }

protected:
    void OnDestroy() override { Deinit(); }

private:
    void GoTo(int to, int soundIndex);

    int _lastActiveBoostersCount = 0;
    std::string _textId;
    Utils::TweenHelper::SequencePtr _activeSequence;
};

}  // namespace Dozered::Kitchen::Windows
