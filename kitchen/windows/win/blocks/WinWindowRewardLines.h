#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "kitchen/windows/widgets/BasicInOutAnimationEffect.h"
#include "ui/common/widgets/AnimatedCounter.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"
#include "util/sound/SoundId.h"

namespace Dozered::Kitchen::Windows {

// One reward line: its amount on an animated counter, faded in by its block.
class WinWindowBaseRewardItem : public engine::Component {
public:
    std::string CountFormat = "+{0}";
    engine::Handle<::Dozered::Common::UI::AnimatedCounter> AnimatedCounter;
    engine::Handle<engine::ui::CanvasGroup> CanvasGroup;

    virtual void Reset() {}
    virtual void PlayAnimation() {}

    // Hidden with a static value; active when the value is not 0 or zeros show.
    void Setup(int32_t value, bool showIfZero);
    void SetupStaticValue(int32_t value);
    void SetupAnimatedValue(int32_t value);
    // The line's appearance after `delay`, or none for an inactive line.
    std::shared_ptr<engine::tween::Sequence> GetItemAnimSequence(float delay, float duration);

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<WinWindowBaseRewardItem>(*this); }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<engine::tween::Sequence> _seq;
};

// A line with an icon effect.
class WinWindowRewardItem : public WinWindowBaseRewardItem {
public:
    engine::Handle<::Dozered::Common::UI::SkeletalGraphicsInOutEffect> IconEffect;

    void Reset() override;
    void PlayAnimation() override;

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<WinWindowRewardItem>(*this); }
};

// A block of lines that fade in one after another.
class WinWindowBaseBlock : public engine::Component {
public:
    engine::Handle<engine::ui::CanvasGroup> MainBlockCanvasGroup;
    std::vector<engine::Handle<WinWindowBaseRewardItem>> RewardLines;
    engine::Handle<engine::ui::LayoutGroup> LayoutGroup;

    virtual void Deinit();
    virtual void Hide();
    // Joins the active lines' appearances, 0.2 s apart.
    void SetAllActiveRewardsAnimations(engine::tween::Sequence& sequence);

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<WinWindowBaseBlock>(*this); }

protected:
    void OnDestroy() override;
    std::shared_ptr<engine::tween::Sequence> _sequence;
};

// A block of lines under a title.
class WinWindowRewardBlock : public WinWindowBaseBlock {
public:
    engine::Handle<engine::ui::CanvasGroup> RewardTitleCanvasGroup;

    std::shared_ptr<engine::tween::Sequence> GetMainAnimationSequence();
    std::shared_ptr<engine::tween::Sequence> GetHideItemsAnimations();

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<WinWindowRewardBlock>(*this); }
};

// The total: a skeletal show animation and a background effect with its lines.
class WinWindowTotalBlock : public WinWindowBaseBlock {
public:
    static const ::Dozered::Common::SoundId& TotalAppearSfx();

    engine::Handle<::Dozered::Common::UI::SkeletalGraphicsInOutEffect> AnimatedBackground;
    // A skeleton drawn on the window's canvas.
    engine::Handle<Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper> ShowAnimation;
    engine::Handle<engine::ui::CanvasGroup> ShowAnimationCanvasGroup;

    void Deinit() override;
    std::shared_ptr<engine::tween::Sequence> GetMainAnimationSequence();
    void ResetAnimations();
    void PlayDisappearAnimation();
    void ResetLayoutGroup();

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<WinWindowTotalBlock>(*this); }
};

}  // namespace Dozered::Kitchen::Windows
