/*
 * Animates the two messages that appear over the win window, an amount with a caption and a
 * counted-up percent. Both start from ResetView, switch their object on, run scale and colour
 * tweens and switch the object off at the end. The base class supplies the dimming, the joint
 * scale and colour tween and the shared reset. Since the coroutines wait across frames, they keep
 * a handle to themselves or to their label and test it again after a wait before touching the
 * object.
 */
#include "kitchen/windows/win/WinWindowBonusMessageAnimationProvider.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/util/CompositeFormat.h"
#include "kitchen/windows/win/WinWindowTweens.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Kitchen::Windows {

using engine::tween::Ease;

namespace {
constexpr float BlackoutAlpha = 0.6f;
}

// Shared parts.

std::shared_ptr<engine::tween::Tween> WinWindowMessageBase::Scale(engine::GameObject* object, float end,
                                                                  float duration) {
    // No object gives no tween, so callers that set an easing on the result test it first.
    if (!object) return nullptr;
    return engine::tween::DOScale(object->GetTransform(), end, duration);
}

// Lasts the hold plus two fades of 0.2 seconds: a hold of 0.6 makes 1.0 second in all.
engine::Task<> WinWindowMessageBase::PlayBlackoutAnimation(float holdSeconds) {
    auto* image = BackgroundImage.Get();
    if (!image) co_return;
    auto sequence = engine::tween::CreateSequence();
    // The target is black at both ends and ResetBase leaves the layer black too, so only the alpha
    // changes. The raw image pointer is used just while the sequence is built, before the first
    // wait.
    auto fade = [image](float alpha, float duration) {
        return engine::tween::OfMember<engine::Color, engine::ui::Image>(
            *image, &engine::ui::Image::GetColor, &engine::ui::Image::SetColor, engine::Color{0, 0, 0, alpha}, duration);
    };
    sequence->Append(fade(BlackoutAlpha, 0.2f)).AppendInterval(holdSeconds).Append(fade(0, 0.2f));
    auto done = WinWindowTweens::Await(sequence);
    co_await done;
}

engine::Task<> WinWindowMessageBase::PlayTextAnimation(engine::GameObject* scaled, float endScale,
                                                       engine::ui::Text* coloured, engine::Color endColor,
                                                       float duration, std::optional<Ease> ease) {
    // Scale and colour tweens get the same duration and are both made before the first wait, so
    // neither raw pointer is needed afterwards.
    auto scale = Scale(scaled, endScale, duration);
    std::shared_ptr<engine::tween::Tween> colour;
    if (coloured)
        colour = engine::tween::OfMember<engine::Color, engine::ui::Text>(*coloured, &engine::ui::Text::GetColor,
                                                                         &engine::ui::Text::SetColor, endColor, duration);
    if (ease) {
        if (scale) scale->SetEase(*ease);
        if (colour) colour->SetEase(*ease);
    }
    auto scaleDone = WinWindowTweens::Await(scale);
    co_await scaleDone;
    auto colourDone = WinWindowTweens::Await(colour);
    co_await colourDone;
}

// Puts back only the shared parts; hiding the object is left to the derived ResetView.
void WinWindowMessageBase::ResetBase() {
    if (auto* image = BackgroundImage.Get()) image->SetColor({0, 0, 0, 0});
    if (auto* root = TextRoot.Get()) root->GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
    if (auto* glow = TextBackgroundGlowAnimation.Get()) glow->ResetAnimation();
}

// The two-line message.

void WinWindowBonusMessageAnimationProvider::ResetTextLine(engine::ui::Text* line) {
    if (!line) return;
    line->GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
    line->SetText("");
    line->SetColor(TransparentColor());
}

void WinWindowBonusMessageAnimationProvider::ResetView() {
    ResetBase();
    ResetTextLine(UpperLine.Get());
    ResetTextLine(LowerLine.Get());
    if (Object()) Object()->SetActive(false);
}

engine::Task<> WinWindowBonusMessageAnimationProvider::PlayTextAnimation(std::string upperLine,
                                                                         std::string lowerLineTextId,
                                                                         std::string showSfx, bool showCoinIcon) {
    // A handle rather than `this`, because the object may be gone by the time the waits are over.
    const auto self = HandleAs<WinWindowBonusMessageAnimationProvider>();
    // The reset must come before the texts are set, as it blanks both lines. It also switches the
    // object off, hence the activation that follows.
    ResetView();
    if (Object()) Object()->SetActive(true);
    if (auto* upper = UpperLine.Get()) upper->SetText(upperLine);
    if (auto* lower = LowerLineLocalization.Get()) lower->SetText(lowerLineTextId);
    if (auto* glow = TextBackgroundGlowAnimation.Get()) glow->PlayAppearAnimation();
    // Set on each call, since the reset does not touch the icon and an earlier message may have
    // left it either way.
    if (auto* icon = UpperLineCoinIcon.Get()) icon->SetActive(showCoinIcon);
    const ::Dozered::Common::SoundId sound(showSfx, "Common");
    Utils::Sound::SoundHelper::PlaySound(sound);

    auto blackout = PlayBlackoutAnimation(0.6f);
    auto root = PlayTextRootAnimation();
    auto lower = PlayTextLineAnimation(LowerLine, 0, 0.2f);
    auto upper = PlayTextLineAnimation(UpperLine, 0.1f, 0.1f);
    co_await blackout;
    co_await root;
    co_await lower;
    co_await upper;
    if (auto* message = self.Get())
        if (message->Object()) message->Object()->SetActive(false);
}

engine::Task<> WinWindowBonusMessageAnimationProvider::PlayTextRootAnimation() {
    auto* root = TextRoot.Get();
    if (!root) co_return;
    auto sequence = engine::tween::CreateSequence();
    // In the built-in layout the lines are children of this root, so the scales multiply. The
    // lower line peaks at 1.1 x 1.06 = 1.166, sinks to 0.9 x 0.96 = 0.864, and leaves at 1.3 x 1.1
    // = 1.43 while it fades out.
    sequence->Append(Scale(root, 1.1f, 0.2f)).Append(Scale(root, 0.9f, 0.6f)).Append(Scale(root, 1.3f, 0.2f));
    auto done = WinWindowTweens::Await(sequence);
    co_await done;
}

engine::Task<> WinWindowBonusMessageAnimationProvider::PlayTextLineAnimation(engine::Handle<engine::ui::Text> line,
                                                                             float initialDelaySec,
                                                                             float outDurationSec) {
    auto* text = line.Get();
    if (!text) co_return;
    text->SetColor(TransparentColor());
    text->GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
    auto delay = WinWindowTweens::Wait(initialDelaySec);
    co_await delay;
    // The label is looked up through its handle after each wait; the raw pointer taken above is
    // not used again.
    if (!line) co_return;
    auto in = WinWindowMessageBase::PlayTextAnimation(line->Object(), 1.06f, line.Get(), engine::Color::White(), 0.2f);
    co_await in;
    if (!line) co_return;
    auto hold = WinWindowTweens::Await(Scale(line->Object(), 0.96f, 0.6f));
    co_await hold;
    if (!line) co_return;
    auto out = WinWindowMessageBase::PlayTextAnimation(line->Object(), 1.1f, line.Get(), TransparentColor(), outDurationSec);
    co_await out;
}

// The prestige percent.

void WinWindowPrestigeBonusMessageAnimationProvider::ResetView() {
    // Unlike the two-line message, the old text stays in the label, merely transparent, so a new
    // percent has to be set before the line fades in.
    ResetBase();
    if (auto* line = TextLine.Get()) {
        line->GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
        line->SetColor(TransparentColor());
    }
    if (Object()) Object()->SetActive(false);
}

void WinWindowPrestigeBonusMessageAnimationProvider::ShowPercent(int32_t percent) {
    if (auto* line = TextLine.Get()) line->SetText(QF::Utils::Format("{0}%", percent));
}

void WinWindowPrestigeBonusMessageAnimationProvider::PlayCounterSound(float duration) {
    // An empty CounterSound makes the count silent.
    if (CounterSound) Utils::Sound::SoundHelper::PlaySoundWithPitch(*CounterSound, duration);
}

engine::Task<> WinWindowPrestigeBonusMessageAnimationProvider::PlayTextAnimation(
    int32_t trophiesCount, int32_t totalPercentBonus, std::function<void()> outAnimationStartCallback) {
    const auto self = HandleAs<WinWindowPrestigeBonusMessageAnimationProvider>();
    ResetView();
    // Comes after the reset, so a count of zero or less leaves the message hidden. It also guards
    // the division by the count below.
    if (trophiesCount <= 0) co_return;
    if (Object()) Object()->SetActive(true);
    const int32_t T = trophiesCount;
    engine::Task<> blackout;
    // Remembered because the skipping flag can change during the waits, and a blackout that was
    // never started must not be awaited at the end.
    const bool blackoutStarted = !_isAnimationSkippingEnabled;
    // The hold grows with the count: 5 trophies give 0.4 + 0.2 + 0.6 = 1.2 seconds, or 1.6 with
    // both fades.
    if (blackoutStarted) blackout = PlayBlackoutAnimation(static_cast<float>(T - 1) * 0.1f + 0.2f + 0.6f);
    // Whole-number division: 25 percent over 5 trophies gives steps of 5. The count ends on the
    // step times the trophies, which is the total when it divides evenly.
    const int32_t step = totalPercentBonus / T;
    ShowPercent(step);
    if (!_isAnimationSkippingEnabled) {
        auto in = PlayInAnimation();
        co_await in;
        if (!self) co_return;
    }
    // The sound lasts as long as the count: for 5 trophies 0.5 seconds, the same as three bounces
    // of 0.1 and a last one of 0.2.
    if (T > 4) PlayCounterSound(static_cast<float>(T) * 0.1f);
    if (!_isAnimationSkippingEnabled) {
        auto count = PlayTextMultiplierRefreshAnimation(T, step);
        co_await count;
        if (!self) co_return;
        // Reached only when skipping was off before the count, so a caller cannot count on this
        // callback being run.
        if (outAnimationStartCallback) outAnimationStartCallback();
    }
    // Played even when skipping is on, so the line still fades out before the object is switched
    // off.
    auto out = PlayOutAnimation();
    co_await out;
    if (!self) co_return;
    if (blackoutStarted && !_isAnimationSkippingEnabled) co_await blackout;
    if (auto* message = self.Get())
        if (message->Object()) message->Object()->SetActive(false);
}

engine::Task<> WinWindowPrestigeBonusMessageAnimationProvider::PlayInAnimation() {
    const auto self = HandleAs<WinWindowPrestigeBonusMessageAnimationProvider>();
    if (auto* glow = TextBackgroundGlowAnimation.Get()) glow->PlayAppearAnimation();
    auto* line = TextLine.Get();
    auto* lineObject = line ? line->Object() : nullptr;
    auto rootUp = WinWindowTweens::Await(Scale(TextRoot.Get(), 1.1f, 0.2f));
    auto lineUp = WinWindowMessageBase::PlayTextAnimation(lineObject, 1.06f, line, engine::Color::White(), 0.2f);
    co_await rootUp;
    co_await lineUp;
    if (!self || !TextLine) co_return;
    // The settling tweens are made from freshly resolved objects. OutBack runs a little past the
    // target and comes back, which gives the bounce.
    auto rootSettle = Scale(TextRoot.Get(), 1.0f, 0.4f);
    auto lineSettle = Scale(TextLine->Object(), 0.96f, 0.4f);
    if (rootSettle) rootSettle->SetEase(Ease::OutBack);
    if (lineSettle) lineSettle->SetEase(Ease::OutBack);
    auto rootDone = WinWindowTweens::Await(rootSettle);
    co_await rootDone;
    auto lineDone = WinWindowTweens::Await(lineSettle);
    co_await lineDone;
}

engine::Task<> WinWindowPrestigeBonusMessageAnimationProvider::PlayOutAnimation() {
    const auto self = HandleAs<WinWindowPrestigeBonusMessageAnimationProvider>();
    if (auto* glow = TextBackgroundGlowAnimation.Get()) glow->PlayDisappearAnimation();
    auto* line = TextLine.Get();
    auto* lineObject = line ? line->Object() : nullptr;
    // A short dip before the root swells to 1.3 and the line fades.
    auto rootDown = WinWindowTweens::Await(Scale(TextRoot.Get(), 0.9f, 0.2f));
    auto lineDown = WinWindowTweens::Await(Scale(lineObject, 0.96f, 0.2f));
    co_await rootDown;
    co_await lineDown;
    if (!self || !TextLine) co_return;
    auto rootUp = WinWindowTweens::Await(Scale(TextRoot.Get(), 1.3f, 0.2f));
    auto lineOut = WinWindowMessageBase::PlayTextAnimation(TextLine->Object(), 1.1f, TextLine.Get(), TransparentColor(), 0.2f);
    co_await rootUp;
    co_await lineOut;
    if (!self) co_return;
    // The glow is reset once the text is transparent.
    if (auto* glow = TextBackgroundGlowAnimation.Get()) glow->ResetAnimation();
}

engine::Task<> WinWindowPrestigeBonusMessageAnimationProvider::PlayTextMultiplierRefreshAnimation(int32_t trophiesCount,
                                                                                               int32_t step) {
    // One trophy has nothing to count, as its percent is already on the label.
    if (trophiesCount < 2) co_return;
    const auto self = HandleAs<WinWindowPrestigeBonusMessageAnimationProvider>();
    // With 5 trophies and a step of 5 the label already reads 5%; the loop shows 10, 15 and 20,
    // and the longer last bounce shows 25. With 2 trophies the loop does not run and only the last
    // bounce plays.
    for (int32_t i = 1; i <= trophiesCount - 2; ++i) {
        // The handle is tested first, so the flag is not read from an object that is gone.
        if (!self || _isAnimationSkippingEnabled) co_return;
        auto bounce = PlayPercentUpdateBounceAnimation((i + 1) * step, 0.1f);
        co_await bounce;
    }
    if (!self || _isAnimationSkippingEnabled) co_return;
    auto last = PlayPercentUpdateBounceAnimation(trophiesCount * step, 0.2f);
    co_await last;
}

engine::Task<> WinWindowPrestigeBonusMessageAnimationProvider::PlayPercentUpdateBounceAnimation(int32_t newPercent,
                                                                                              float duration) {
    ShowPercent(newPercent);
    auto* line = TextLine.Get();
    if (!line) co_return;
    auto sequence = engine::tween::CreateSequence();
    // The duration must be longer than the 0.033 seconds of the upward part; the callers' 0.1 and
    // 0.2 leave 0.067 and 0.167 for the way back.
    sequence->Append(Scale(line->Object(), 1.1f, 0.033f)).Append(Scale(line->Object(), 1.0f, duration - 0.033f));
    auto done = WinWindowTweens::Await(sequence);
    co_await done;
}

}  // namespace Dozered::Kitchen::Windows
