/*
 * Shows a booster's icon in its default or locked form, either from an asset's sprites, from a
 * named picture with a tint, or as a skeletal animation. The animated view switches between the
 * still image and the skeleton depending on whether the asset has an animation. Its click
 * animation and its repeating flare share one skeleton, so _isClickAnimation and the pause of
 * _flareSequence keep the flare from cutting a click short. Sequences and the completion handler
 * capture the view and are released in OnDestroy.
 */
#include "kitchen/windows/boosters/BoosterView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/util/EnumDescription.h"
#include "ui/common/art/UiArt.h"

namespace Dozered::Kitchen::Windows {

using Utils::TweenHelper;

void BoosterView::SetupInactiveView(BoosterType type) {
    const BoosterAsset* asset = GetAssetByType(type);
    // A type without an asset clears the sprite instead of keeping the previous booster's.
    SetupSprite(asset ? asset->InactiveSprite : nullptr, SetNativeSize);
}

void BoosterArtView::Dress(BoosterType type, engine::Color tint) {
    auto* object = Object();
    if (!object) return;
    auto* art = object->GetComponent<Common::UI::UiArtImage>();
    // The art component is added on first use and reused by later calls, which only change its
    // tint and picture.
    if (!art) art = &Common::UI::UiArtImage::Add(*object, "");
    art->Tint = tint;
    art->Show(Common::UI::UiArt::BoosterPicture(std::string(QF::Utils::Enums::MemberName(type))));
    // A picture already shown takes the new tint at once.
    if (auto* image = object->GetComponent<engine::ui::Image>(); image && art->Dressed()) image->SetColor(tint);
}

void BoosterAnimationView::ShowAnimation(bool hasAnimation) {
    if (SkeletalGraphic && SkeletalGraphic->Object()) SkeletalGraphic->Object()->SetActive(hasAnimation);
    // The still image is the opposite of the skeleton, so the two are not drawn over each other.
    if (auto* image = Image()) image->SetEnabled(!hasAnimation);
}

void BoosterAnimationView::SetupDefaultView(BoosterType type) {
    BoosterView::SetupDefaultView(type);
    const BoosterAsset* asset = GetAssetByType(type);
    const bool hasAnimation = asset && asset->Animation;
    // The skeleton data goes in before GoToIdle, which does nothing while the graphic has no valid
    // animation.
    if (SkeletalGraphic && hasAnimation) SkeletalGraphic->SetupSkeletalData(asset->Animation);
    ShowAnimation(hasAnimation);
    GoToIdle();
    RestartFlare();
}

void BoosterAnimationView::GoToIdle() {
    if (!SkeletalGraphic || !SkeletalGraphic->Animation() || !SkeletalGraphic->Animation()->Valid()) return;
    SkeletalGraphic->SetupAnimation(IdleAnimation, false, 0);
    // The rewind matters because the time scale set next is IdleAnimationScale, 0: the pose stays
    // on the frame it is left at.
    SkeletalGraphic->RewindToStartFrame(0);
    SkeletalGraphic->SetupTimeScale(IdleAnimationScale);
}

void BoosterAnimationView::RestartFlare() {
    // A running flare is ended and built anew; with none running, a new one starts only on an
    // object active in the hierarchy.
    if (_flareSequence && _flareSequence->IsActive()) {
        _flareSequence->Complete(false);
        _flareSequence->Kill();
    } else if (!Object() || !Object()->ActiveInHierarchy()) {
        return;
    }
    _flareSequence = TweenHelper::ReplaceSequence(this, _flareSequence, false, false);
    _flareSequence->AppendInterval(FlareInterval);
    _flareSequence->AppendCallback([this] {
        // A click in progress keeps the skeleton; this round of the flare is skipped.
        if (_isClickAnimation || !SkeletalGraphic || !SkeletalGraphic->Animation() ||
            !SkeletalGraphic->Animation()->Valid())
            return;
        SkeletalGraphic->SetupAnimation(IdleAnimation, false, 0);
        SkeletalGraphic->SetupTimeScale(IdleAnimationScale);
    });
    // -1 repeats the interval and callback without end, so the sequence lasts until it is reset in
    // OnDisable or OnDestroy or replaced here.
    _flareSequence->SetLoops(-1);
    _flareSequence->SetAutoKill(false);
}

void BoosterAnimationView::SetupInactiveView(BoosterType type) {
    BoosterView::SetupInactiveView(type);
    if (SkeletalGraphic && SkeletalGraphic->Object()) SkeletalGraphic->Object()->SetActive(false);
    // An earlier ShowAnimation may have disabled the image, which would leave the locked icon
    // unseen.
    if (auto* image = Object() ? Object()->GetComponent<engine::ui::Image>() : nullptr) image->SetEnabled(true);
}

void BoosterAnimationView::OnSelectView(BoosterType type) {
    const BoosterAsset* asset = GetAssetByType(type);
    const bool hasAnimation = asset && asset->Animation;
    if (SkeletalGraphic && SkeletalGraphic->Object()) SkeletalGraphic->Object()->SetActive(hasAnimation);
    if (!hasAnimation || !SkeletalGraphic) {
        // Without an animation the choice is shown by a half-second punch of 0.2 on each axis; the
        // previous punch's sequence is replaced first.
        _sequence = TweenHelper::ReplaceSequence(this, _sequence, true, false);
        _sequence->Append(engine::tween::DOPunchScale(GetTransform(), {0.2f, 0.2f, 0.2f}, 0.5f, 1, 0));
        return;
    }
    SkeletalGraphic->SetupSkeletalData(asset->Animation);
    // Paused so that the flare does not switch to idle in the middle of the click.
    if (_flareSequence) _flareSequence->Pause();
    SkeletalGraphic->SetupAnimation(ClickAnimation, false, 0);
    SkeletalGraphic->SetupTimeScale(ClickAnimationScale);
    // The old handler is removed before the field is overwritten, since the field is the only hold
    // on it; otherwise handlers would pile up with each click.
    SkeletalGraphic->OnCompleteAnimation.Unsubscribe(_onClickCompleted);
    _onClickCompleted = QF::Events::Action<>([this] {
        _isClickAnimation = false;
        GoToIdle();
    });
    SkeletalGraphic->OnCompleteAnimation.Subscribe(this, _onClickCompleted);
    _isClickAnimation = true;
}

void BoosterAnimationView::SetupTimeScale(float timeScale) {
    if (SkeletalGraphic) SkeletalGraphic->SetupTimeScale(timeScale);
}

void BoosterAnimationView::SetupSkin(const std::string& skin) {
    if (SkeletalGraphic && !skin.empty()) SkeletalGraphic->SetupSkin(skin);
}

void BoosterAnimationView::OnDisable() { _flareSequence = TweenHelper::ResetSequence(_flareSequence, false, false); }

void BoosterAnimationView::OnDestroy() {
    BoosterView::OnDestroy();
    _sequence = TweenHelper::ResetSequence(_sequence, true, false);
    _flareSequence = TweenHelper::ResetSequence(_flareSequence, false, false);
    // The handler captures this view, so it must not stay subscribed on a graphic that outlives
    // it.
    if (SkeletalGraphic) SkeletalGraphic->OnCompleteAnimation.Unsubscribe(_onClickCompleted);
}

}  // namespace Dozered::Kitchen::Windows
