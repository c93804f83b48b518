/*
 * Builds the tween sequences that bring the win window's reward lines in and away, for a titled
 * block and for the total. Setup decides which lines are active and the appearance sequences skip
 * inactive ones, so it has to run before a block's sequence is built. Deinit belongs before Setup,
 * since it can turn lines active again. The callbacks hold handles, not raw pointers, because a
 * line or block may be gone when a tween fires.
 */
#include "kitchen/windows/win/blocks/WinWindowRewardLines.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "util/sound/SoundHelper.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Kitchen::Windows {

using Utils::TweenHelper;

namespace {

std::shared_ptr<engine::tween::Tween> Fade(engine::ui::CanvasGroup& group, float alpha, float duration) {
    return engine::tween::OfMember<float, engine::ui::CanvasGroup>(group, &engine::ui::CanvasGroup::Alpha,
                                                                  &engine::ui::CanvasGroup::SetAlpha, alpha, duration);
}

}  // namespace

// Lines.

void WinWindowBaseRewardItem::Setup(int32_t value, bool showIfZero) {
    if (auto* group = CanvasGroup.Get()) group->SetAlpha(0);
    if (Object()) Object()->SetActive(value != 0 || showIfZero);
    if (auto* counter = AnimatedCounter.Get()) counter->CountFormat = CountFormat;
    SetupStaticValue(value);
}

void WinWindowBaseRewardItem::SetupStaticValue(int32_t value) {
    auto* counter = AnimatedCounter.Get();
    if (!counter) return;
    counter->ForceCompleteAnimation();
    counter->SetupStartCount(value);
    counter->SetupText(value);
}

// Sets only the end of the count; the start is the one SetupStaticValue gave.
void WinWindowBaseRewardItem::SetupAnimatedValue(int32_t value) {
    auto* counter = AnimatedCounter.Get();
    if (!counter) return;
    counter->SetupEndCount(value);
    counter->StartAnimation(1, 1);
}

std::shared_ptr<engine::tween::Sequence> WinWindowBaseRewardItem::GetItemAnimSequence(float delay, float duration) {
    if (!Object() || !Object()->ActiveSelf()) return nullptr;
    _seq = TweenHelper::ReplaceSequence(this, _seq);
    // min() is the smallest positive normal float, about 1.2e-38, not a negative limit, so a delay
    // of 0 adds no interval.
    if (delay > std::numeric_limits<float>::min()) _seq->AppendInterval(delay);
    const auto self = HandleAs<WinWindowBaseRewardItem>();
    _seq->AppendCallback([self, duration] {
        auto* line = self.Get();
        if (!line) return;
        line->PlayAnimation();
        // This fade runs on its own and is not part of _seq, so the sequence ends after `delay`,
        // and `duration` adds nothing to its length.
        if (auto* group = line->CanvasGroup.Get()) Fade(*group, 1, duration)->SetEase(engine::tween::Ease::InOutQuad);
    });
    return _seq;
}

void WinWindowBaseRewardItem::OnDestroy() { _seq = TweenHelper::ResetSequence(_seq, false); }

void WinWindowRewardItem::Reset() {
    if (auto* group = CanvasGroup.Get()) group->SetAlpha(0);
    // Undoes the zero scale that GetHideItemsAnimations leaves behind.
    GetTransform().SetLocalScale({1, 1, 1});
    if (auto* icon = IconEffect.Get()) icon->ResetAnimation();
    if (Object()) Object()->SetActive(true);
}

void WinWindowRewardItem::PlayAnimation() {
    if (auto* icon = IconEffect.Get()) icon->PlayAppearAnimation();
}

// Blocks.

void WinWindowBaseBlock::Deinit() {
    for (const auto& line : RewardLines)
        if (auto* item = line.Get()) item->Reset();
    if (auto* layout = LayoutGroup.Get()) layout->SetEnabled(true);
    Hide();
}

void WinWindowBaseBlock::Hide() {
    if (auto* group = MainBlockCanvasGroup.Get()) group->SetAlpha(0);
}

void WinWindowBaseBlock::SetAllActiveRewardsAnimations(engine::tween::Sequence& sequence) {
    float delay = 0;
    for (const auto& line : RewardLines) {
        auto* item = line.Get();
        // An inactive line takes no time slot: with lines active, inactive, active the delays are
        // 0 and 0.2, not 0 and 0.4.
        if (!item || !item->Object() || !item->Object()->ActiveSelf()) continue;
        if (auto appearance = item->GetItemAnimSequence(delay, 0.5f)) sequence.Join(appearance);
        delay += 0.2f;
    }
}

void WinWindowBaseBlock::OnDestroy() { _sequence = TweenHelper::ResetSequence(_sequence, false); }

std::shared_ptr<engine::tween::Sequence> WinWindowRewardBlock::GetMainAnimationSequence() {
    if (auto* group = MainBlockCanvasGroup.Get()) group->SetAlpha(1);
    if (auto* title = RewardTitleCanvasGroup.Get()) title->SetAlpha(0);
    _sequence = TweenHelper::CreateSequence(this);
    SetAllActiveRewardsAnimations(*_sequence);
    // The joined lines last only as long as their delays. With three active lines the title starts
    // at 0.4 s, together with the last line's fade, the layout goes off at 0.9 s and the sequence
    // ends at 1.9 s.
    if (auto* title = RewardTitleCanvasGroup.Get()) _sequence->Append(Fade(*title, 1, 0.5f));
    const auto layout = LayoutGroup;
    // The layout group stays off until Deinit, so it does not work against the positions that
    // GetHideItemsAnimations sets.
    _sequence->AppendCallback([layout] {
        if (auto* group = layout.Get()) group->SetEnabled(false);
    });
    _sequence->AppendInterval(1.0f);
    return _sequence;
}

std::shared_ptr<engine::tween::Sequence> WinWindowRewardBlock::GetHideItemsAnimations() {
    auto sequence = TweenHelper::CreateSequence(this);
    // A join goes to the start of the last step, here this interval, so the lines shrink during
    // the first 0.5 s and the sequence lasts 1 s.
    sequence->AppendInterval(1.0f);
    for (const auto& line : RewardLines) {
        auto* item = line.Get();
        if (!item) continue;
        // The x to 0 and the scale to 0 together, on an in-quart curve.
        const auto handle = item->HandleAs<WinWindowBaseRewardItem>();
        // Taken when the sequence is built, not when it plays, so the lines must already stand in
        // their places by then.
        const engine::Vector3 from = item->GetTransform().LocalPosition();
        const engine::Vector3 scale = item->GetTransform().LocalScale();
        auto progress = std::make_shared<float>(0.0f);
        auto away = engine::tween::To([progress] { return *progress; },
                                      [handle, progress, from, scale](float t) {
                                          *progress = t;
                                          auto* line = handle.Get();
                                          if (!line) return;
                                          // At t = 0.5 eased is 0.0625, so a line from x 100
                                          // stands at 93.75 with 0.9375 of its scale. The curve is
                                          // applied here, which is why the tween itself stays
                                          // linear.
                                          const float eased = t * t * t * t;
                                          auto& transform = line->GetTransform();
                                          transform.SetLocalPosition({from.x * (1 - eased), from.y, from.z});
                                          transform.SetLocalScale(scale * (1 - eased));
                                      },
                                      1.0f, 0.5f);
        away->SetEase(engine::tween::Ease::Linear);
        sequence->Join(away);
    }
    return sequence;
}

const ::Dozered::Common::SoundId& WinWindowTotalBlock::TotalAppearSfx() {
    static const ::Dozered::Common::SoundId sound("Reward_Appearing", "Common");
    return sound;
}

void WinWindowTotalBlock::Deinit() {
    WinWindowBaseBlock::Deinit();
    ResetAnimations();
}

void WinWindowTotalBlock::ResetAnimations() {
    if (auto* background = AnimatedBackground.Get()) background->ResetAnimation();
    if (auto* show = ShowAnimation.Get()) show->RewindToStartFrame(0);
    // Brings back what PlayDisappearAnimation faded to 0.
    if (auto* group = ShowAnimationCanvasGroup.Get()) group->SetAlpha(1);
}

void WinWindowTotalBlock::PlayDisappearAnimation() {
    if (auto* group = ShowAnimationCanvasGroup.Get()) Fade(*group, 0, 0.2f);
}

void WinWindowTotalBlock::ResetLayoutGroup() {
    if (auto* layout = LayoutGroup.Get()) layout->SetEnabled(true);
}

std::shared_ptr<engine::tween::Sequence> WinWindowTotalBlock::GetMainAnimationSequence() {
    if (auto* group = MainBlockCanvasGroup.Get()) group->SetAlpha(1);
    _sequence = TweenHelper::CreateSequence(this);
    _sequence->AppendInterval(0.2f);
    const auto self = HandleAs<WinWindowTotalBlock>();
    _sequence->AppendCallback([self] {
        auto* block = self.Get();
        if (!block) return;
        Utils::Sound::SoundHelper::PlaySound(TotalAppearSfx());
        if (auto* show = block->ShowAnimation.Get()) show->PlayFirstAnimation(false, 0);
        if (auto* background = block->AnimatedBackground.Get()) background->PlayAppearAnimation();
        // Deinit or ResetLayoutGroup turns it on again.
        if (auto* layout = block->LayoutGroup.Get()) layout->SetEnabled(false);
    });
    // The lines start with that callback, after the pause: a join here would
    // place them with the last tween, at the very start.
    auto lines = TweenHelper::CreateSequence(this);
    SetAllActiveRewardsAnimations(*lines);
    // Appended after the 0.2 s pause, so three active lines start at 0.2, 0.4 and 0.6 s.
    _sequence->Append(lines);
    return _sequence;
}

}  // namespace Dozered::Kitchen::Windows
