/*
 * Switches a level window between its regular and Orlane looks and shows a booster progress bar
 * that pops up, fills and hides itself. The level view swaps sprites, colours and text material at
 * once, while the header runs its own timed sequence beside it. Init must run before the first
 * Refresh, because it stores the regular look that is later put back. The header and the bar each
 * hold one sequence and reset it before building the next, so two runs don't drive the same alpha
 * or scale.
 */
#include "kitchen/windows/title/OrlaneViews.h"

#include <algorithm>

#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "kitchen/windows/boosters/BubbleBoosterDescriptionInfo.h"
#include "kitchen/windows/look/WindowLook.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "kitchen/windows/title/LevelTextFormatter.h"
#include "ui/common/PlainBubble.h"
#include "util/controller/LocaleController.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Kitchen::Windows {
namespace {

using Look::SetText;
using Look::ShowObject;

using Utils::TweenHelper;
namespace tw = engine::tween;

std::shared_ptr<tw::Tween> Fade(engine::ui::CanvasGroup& group, float to, float duration) {
    return tw::OfMember<float, engine::ui::CanvasGroup>(group, &engine::ui::CanvasGroup::Alpha,
                                                        &engine::ui::CanvasGroup::SetAlpha, to, duration);
}


}  // namespace

// The sequence is reset before the alpha is set to 0, so that a fade in progress can't raise it
// again. Clearing the flag lets the next appear call run.
void OrlaneHeaderAnimation::Deinit() {
    _sequence = TweenHelper::ResetSequence(_sequence, false);
    _isActive = false;
    if (auto* block = BackAnimationBlock.Get()) block->ResetAnimation();
    if (auto* block = FrontAnimationBlock.Get()) block->ResetAnimation();
    if (auto* group = HeaderRootCanvasGroup.Get()) group->SetAlpha(0);
}

// Does nothing if the header is already shown. Both blocks start at once, while the header group
// stays at alpha 0 for HeaderAnimationTime and then fades in over 0.3 seconds.
void OrlaneHeaderAnimation::PlayAppearAnimation() {
    if (_isActive) return;
    _isActive = true;
    _sequence = TweenHelper::ResetSequence(_sequence, false);
    for (auto* block : {FrontAnimationBlock.Get(), BackAnimationBlock.Get()})
        if (block) block->ResetAnimation();
    auto* group = HeaderRootCanvasGroup.Get();
    if (group) group->SetAlpha(0);
    _sequence = TweenHelper::CreateSequence(this);
    _sequence->AppendInterval(HeaderAnimationTime);
    if (group) _sequence->Append(Fade(*group, 1, 0.3f));
    if (auto* block = BackAnimationBlock.Get()) block->PlayAppearAnimation();
    if (auto* block = FrontAnimationBlock.Get()) block->PlayAppearAnimation();
}

// Runs in the opposite order to appearing: the header group fades out first, and the blocks leave
// when that fade ends. Does nothing unless an appear came before.
void OrlaneHeaderAnimation::PlayDisappearAnimation() {
    if (!_isActive) return;
    _isActive = false;
    _sequence = TweenHelper::ResetSequence(_sequence, false);
    _sequence = TweenHelper::CreateSequence(this);
    if (auto* group = HeaderRootCanvasGroup.Get()) _sequence->Append(Fade(*group, 0, 0.3f));
    // The callback gets copies of the handles and looks the blocks up when it runs, so a block
    // that is gone by then is skipped.
    const auto back = BackAnimationBlock;
    const auto front = FrontAnimationBlock;
    _sequence->AppendCallback([back, front] {
        if (auto* block = back.Get()) block->PlayDisappearAnimation();
        if (auto* block = front.Get()) block->PlayDisappearAnimation();
    });
}

// Call it while the regular look is in place: whatever sprites, colour and material it finds here
// are what HideOrlane restores.
void OrlaneLevelView::Init() {
    ShowObject(DefaultCloseButton, true);
    ShowObject(RegularTitleContainer, true);
    if (auto* header = HeaderText.Get()) header->SetText(LevelTextFormatter::GetLevelHeaderText(true));
    if (auto* back = Back.Get()) {
        _savedBackSprite = back->GetSprite();
        _savedBackColor = back->GetColor();
    }
    if (auto* background = PlayButtonBackground.Get()) _savedPlayButtonBackgroundSprite = background->GetSprite();
    if (auto* text = PlayButtonText.Get()) _savedPlayButtonTextMaterial = text->Material();
    if (auto* button = OpenDescriptionButton.Get()) {
        const auto bubble = Bubble;
        button->RemoveAllAndAddListener([bubble] {
            if (auto* found = bubble.Get()) found->Show();
        });
    }
    if (auto* block = BubbleBoosterDescriptionBlock.Get()) block->Init(Common::Enum::BoosterType::OrlaneLevel);
    if (auto* header = HeaderAnimation.Get()) header->Deinit();
}

// Acts on a change of state alone, so repeated calls with the same value neither restart the
// header animation nor replay the sound.
void OrlaneLevelView::Refresh(bool showOrlane) {
    if (showOrlane == _orlaneViewActive) return;
    if (showOrlane)
        ShowOrlane();
    else
        HideOrlane();
    _orlaneViewActive = showOrlane;
}

void OrlaneLevelView::ShowOrlane() {
    ShowObject(RegularTitleContainer, false);
    ShowObject(DefaultCloseButton, false);
    if (auto* header = HeaderAnimation.Get()) header->PlayAppearAnimation();
    if (auto* back = Back.Get()) {
        back->SetSprite(OrlaneBackSprite);
        back->SetColor(OrlaneBackColor);
    }
    if (auto* background = PlayButtonBackground.Get()) background->SetSprite(OrlanePlayButtonBackgroundSprite);
    if (auto* text = PlayButtonText.Get()) text->Material() = OrlanePlayButtonTextMaterial;
    // The look changes even while the object is inactive, but the sound is played just for an
    // object active in the hierarchy.
    if (Object() && Object()->ActiveInHierarchy())
        Utils::Sound::SoundHelper::PlaySoundDelayed(Common::SoundId("Sounds_of_victory", "Common"), OrlaneSoundDelay);
}

// The regular look returns immediately, while the header is still fading out through its own
// sequence.
void OrlaneLevelView::HideOrlane() {
    ShowObject(RegularTitleContainer, true);
    ShowObject(DefaultCloseButton, true);
    if (auto* back = Back.Get()) {
        back->SetSprite(_savedBackSprite);
        back->SetColor(_savedBackColor);
    }
    if (auto* background = PlayButtonBackground.Get()) background->SetSprite(_savedPlayButtonBackgroundSprite);
    if (auto* text = PlayButtonText.Get()) text->Material() = _savedPlayButtonTextMaterial;
    if (auto* header = HeaderAnimation.Get()) header->PlayDisappearAnimation();
}

void OrlaneLevelView::Deinit() {
    if (auto* header = HeaderAnimation.Get()) header->Deinit();
}

// Puts the bar in its hidden rest state. Alpha 0 is also what GoTo tests to decide on the appear
// sound, and a count of zero makes the next nonzero Refresh show the bar.
void OrlaneLevelProgressBar::Deinit() {
    _activeSequence = TweenHelper::ResetSequence(_activeSequence, false);
    if (auto* slider = Progress.Get()) slider->SetValueWithoutNotify(0);
    if (auto* group = CanvasGroup.Get()) group->SetAlpha(0);
    GetTransform().SetLocalScale({0, 0, 0});
    _lastActiveBoostersCount = 0;
}

void OrlaneLevelProgressBar::Refresh(int newActiveBoostersCount) {
    if (newActiveBoostersCount == _lastActiveBoostersCount) return;
    // Going from 2 to 3 fills to step 3 with sound 2, the sound of the step just gained. Going
    // from 3 to 2 fills to step 2, also with sound 2.
    const bool grew = newActiveBoostersCount > _lastActiveBoostersCount;
    GoTo(newActiveBoostersCount, grew ? newActiveBoostersCount - 1 : newActiveBoostersCount);
    _lastActiveBoostersCount = newActiveBoostersCount;
}

// Queues one whole showing: fade and scale in, step sound, fill, pause, fade and scale out. The
// appear sound needs an alpha of exactly 0, so a call that arrives while the bar is still visible
// doesn't repeat it.
void OrlaneLevelProgressBar::GoTo(int to, int soundIndex) {
    auto* group = CanvasGroup.Get();
    if (group && group->Alpha() == 0 && BarAppearSound) Utils::Sound::SoundHelper::PlaySound(*BarAppearSound);
    _activeSequence = TweenHelper::ResetSequence(_activeSequence, false);
    _activeSequence = TweenHelper::CreateSequence(this);
    auto& transform = GetTransform();
    if (group) _activeSequence->Append(Fade(*group, 1, ShowHideAnimationTime));
    _activeSequence->Join(tw::DOScale(transform, engine::Vector3{1, 1, 1}, ShowHideAnimationTime));
    // With 4 fill steps the last index is 3, so a count of 7 becomes 3 and gets the full text.
    // With no steps the last index is -1; the max keeps the clamp's upper bound from falling below
    // its lower one, and the text is the not-full one.
    const int last = static_cast<int>(FillSteps.size()) - 1;
    to = std::clamp(to, 0, std::max(last, 0));
    _textId = to == last ? ProgressFullTextId : ProgressNotFullTextId;
    if (auto* text = LocaleTextDynamic.Get())
        if (auto* state = Core::State::GameState::Instance())
            text->SetText(state->Require<Core::Controller::LocaleController>().Translate(_textId));
    // A step without its sound plays none.
    std::shared_ptr<Common::SoundId> sound;
    if (soundIndex >= 0 && soundIndex < static_cast<int>(BarSoundSteps.size()))
        sound = BarSoundSteps[static_cast<size_t>(soundIndex)];
    // Queued behind the appearance so that the sound falls at the start of the fill. The captured
    // shared pointer keeps the sound alive until then.
    _activeSequence->AppendCallback([sound] {
        if (sound) Utils::Sound::SoundHelper::PlaySound(*sound);
    });
    if (auto* slider = Progress.Get(); slider && !FillSteps.empty())
        _activeSequence->Append(tw::OfMember<float, engine::ui::Slider>(
            *slider, &engine::ui::Slider::Value, &engine::ui::Slider::SetValue, FillSteps[static_cast<size_t>(to)],
            FillAnimationTime));
    // Keeps the filled bar on screen for DisappearDelay before it hides.
    _activeSequence->AppendInterval(DisappearDelay);
    if (group) _activeSequence->Append(Fade(*group, 0, ShowHideAnimationTime));
    _activeSequence->Join(tw::DOScale(transform, engine::Vector3{0, 0, 0}, ShowHideAnimationTime));
}

}  // namespace Dozered::Kitchen::Windows
