/*
 * Fills the popup from the advertised application's metadata and slides it in and out. The popup
 * switches its object on and off, while the animation moves the rectangle; on hiding, the
 * animation calls back when the slide ends and only then is the object deactivated. Init has to
 * come before the first Show, because it records the resting position.
 */
#include "ads/window/AdWindowPopup.h"

#include <algorithm>

#include "ads/window/ValidateHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"

namespace Quillfern::AdCommon {

namespace {
engine::RectTransform* RectOf(engine::Component& c) {
    return c.Object() ? c.Object()->GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

// Reads the resting position once. The popup is initialised again for later ads, when the
// rectangle may be off screen or mid-slide, and reading it then would shift the popup for good.
void DefaultPopupAnimation::Init() {
    if (_isInit) return;
    _isInit = true;
    auto* rect = RectOf(*this);
    _initPos = rect ? rect->AnchoredPosition() : engine::Vector2{0, 0};
}

void DefaultPopupAnimation::Place(engine::Vector2 position) {
    if (auto* rect = RectOf(*this)) rect->SetAnchoredPosition(position);
}

void DefaultPopupAnimation::Show() {
    Place(HiddenPosition());
    _state = AnimationState::Show;
    _timer = _moveTime;
}

// Starts from the resting position, even if a slide in was still under way. The new callback
// replaces one still waiting.
void DefaultPopupAnimation::Hide(std::function<void()> onAfterHideCallback) {
    Place(ShownPosition());
    _onAfterHideCallback = std::move(onAfterHideCallback);
    _state = AnimationState::Hide;
    _timer = _moveTime;
}

// Moves by the share of the time that has passed, in unscaled time, so a changed time scale has no
// effect. With 0.25 s to go and a step of 0.05 s, the timer falls to 0.2 and t is 0.2; a popup
// sliding in from y = -3000 to 0 is then at -2400.
void DefaultPopupAnimation::Update() {
    if (_state == AnimationState::None) return;
    const engine::Engine* running = engine::Engine::TryCurrent();
    _timer -= running ? running->Time().unscaledDeltaTime : 0;
    // The clamp stops a long frame from overshooting; a move time of 0 finishes in one update.
    const float t = _moveTime > 0 ? std::clamp(1 - _timer / _moveTime, 0.0f, 1.0f) : 1.0f;
    const engine::Vector2 from = _state == AnimationState::Show ? HiddenPosition() : ShownPosition();
    const engine::Vector2 to = _state == AnimationState::Show ? ShownPosition() : HiddenPosition();
    Place({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    if (_timer > 0) return;
    // The state is reset and the callback taken out before it runs, so the callback may start a
    // new slide without having it undone here.
    const AnimationState finished = _state;
    _state = AnimationState::None;
    if (finished == AnimationState::Hide)
        if (auto callback = std::exchange(_onAfterHideCallback, {})) callback();
}

bool AdWindowPopup::IsShowing() const { return Object() && Object()->ActiveSelf(); }

// Each check is called before "&& ok", so one missing part doesn't hide the next from the log. The
// animation isn't required, as Show and Hide work without it.
bool AdWindowPopup::Validate(const AdCommonSettings* settings) const {
    const std::string context = Object() ? Object()->Name() : "AdWindowPopup";
    bool ok = ValidateHelper::ValidateReference(context, settings, static_cast<bool>(_parts._popupButton), "_popupButton");
    ok = ValidateHelper::ValidateReference(context, settings, static_cast<bool>(_parts._gameIcon), "_gameIcon") && ok;
    ok = ValidateHelper::ValidateReference(context, settings, static_cast<bool>(_parts._gameTittleText),
                                           "_gameTittleText") && ok;
    ok = ValidateHelper::ValidateReference(context, settings, static_cast<bool>(_parts._gameDescriptionText),
                                           "_gameDescriptionText") && ok;
    ok = ValidateHelper::ValidateReference(context, settings, static_cast<bool>(_parts._callToActionButtonText),
                                           "_callToActionButtonText") && ok;
    return ok;
}

void AdWindowPopup::Init(const AppMetadata& appMetadata, const std::string& callToActionText) {
    if (auto* icon = _parts._gameIcon.Get()) {
        icon->SetSprite(appMetadata.AppIcon);
        // Without an icon the image is hidden, not left as a blank square.
        if (icon->Object()) icon->Object()->SetActive(static_cast<bool>(appMetadata.AppIcon));
    }
    if (auto* title = _parts._gameTittleText.Get()) title->SetText(appMetadata.AppTitle);
    if (auto* description = _parts._gameDescriptionText.Get()) description->SetText(appMetadata.AppDescription);
    if (auto* animation = _parts._adPopupAnimation.Get()) animation->Init();
    if (auto* cta = _parts._callToActionButtonText.Get()) cta->SetText(callToActionText);
}

void AdWindowPopup::SubscribeButton(std::function<void()> action) {
    if (auto* button = _parts._popupButton.Get()) button->AddListener(std::move(action));
}

void AdWindowPopup::Show() {
    // Comes before the animation, which needs an active object to be updated.
    if (Object()) Object()->SetActive(true);
    if (auto* animation = _parts._adPopupAnimation.Get()) animation->Show();
}

void AdWindowPopup::Hide() {
    auto* animation = _parts._adPopupAnimation.Get();
    if (!animation) return HideNow();
    // A handle and not "this", as the popup may be gone when the slide ends.
    const auto self = HandleAs<AdWindowPopup>();
    animation->Hide([self] {
        if (auto* popup = self.Get()) popup->HideNow();
    });
}

void AdWindowPopup::HideNow() {
    if (Object()) Object()->SetActive(false);
}

}  // namespace Quillfern::AdCommon
