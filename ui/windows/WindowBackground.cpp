/*
 * Runs the dimming layer behind windows and the full-screen input blocker. Create or a template
 * supplies the object, EnsureParts fills in what it lacks, and Init makes it transparent and binds
 * the tap. Show and Hide first settle any running fade through ResetTweener, then start a new one
 * whose completion callback updates the state. The flags _shown, _inShow and _inHide carry that
 * state between calls, so a change to one method has to be checked against the others.
 */
#include "ui/windows/WindowBackground.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "ui/windows/WindowCanvas.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Common::UI {
namespace {

// Stretched over its parent, on the layer the window camera draws.
void EnsureFullScreen(engine::GameObject& object) {
    // The layer is set even on an object that already has a rect, but the layout of such a rect is
    // left alone.
    object.SetLayer(WindowCanvas::UiLayer);
    if (object.GetComponent<engine::RectTransform>()) return;
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

// A full-screen child of the window canvas (or a persistent root without one).
engine::GameObject& FullScreenObject(const std::string& name) {
    auto& world = engine::Engine::Current().GetWorld();
    auto& object = world.CreateObject(name, &world.PersistentScene());
    // A child lives and dies with the canvas; a root object has to be protected from scene loads
    // on its own.
    if (auto* canvas = WindowCanvas::Instance()) object.SetParent(canvas->Object());
    else world.DontDestroyOnLoad(object);
    EnsureFullScreen(object);
    return object;
}

}  // namespace

// The tap is not bound here: until Init has run, the button has no listener from this class.
std::shared_ptr<WindowBackground> WindowBackground::Create() {
    auto& object = FullScreenObject("WindowBackground");
    object.SetActive(false);
    auto& background = object.AddComponent<WindowBackground>();
    background.EnsureParts();
    return std::static_pointer_cast<WindowBackground>(background.shared_from_this());
}

void WindowBackground::EnsureParts() {
    auto& object = *Object();
    EnsureFullScreen(object);
    if (!object.GetComponent<engine::ui::Image>()) object.AddComponent<engine::ui::Image>();
    if (!object.GetComponent<engine::ui::Button>()) object.AddComponent<engine::ui::Button>();
    if (!object.GetComponent<engine::ui::CanvasGroup>()) object.AddComponent<engine::ui::CanvasGroup>();
    // The project's own tones: plain dark, a dusky violet and a deep blue-black.
    if (Sprites.empty())
        Sprites = {
            {BackgroundType::DarkTone, nullptr, engine::Color{0, 0, 0, 0.7f}},
            {BackgroundType::GradientTone, nullptr, engine::Color{0.12f, 0.06f, 0.2f, 0.6f}},
            {BackgroundType::DarkGradientTone, nullptr, engine::Color{0.02f, 0.03f, 0.08f, 0.65f}},
        };
}

// Looks the image up on first use and then goes through the kept handle; null when the object has
// none.
engine::ui::Image* WindowBackground::Picture() {
    if (!_image)
        if (auto* image = Object()->GetComponent<engine::ui::Image>()) _image = image->HandleAs<engine::ui::Image>();
    return _image.Get();
}

engine::ui::Button* WindowBackground::TapArea() {
    if (!_button)
        if (auto* button = Object()->GetComponent<engine::ui::Button>()) _button = button->HandleAs<engine::ui::Button>();
    return _button.Get();
}

// Unlike Picture and TapArea, this adds the missing component, since every fade needs an alpha to
// drive.
engine::ui::CanvasGroup* WindowBackground::Group() {
    if (!_group) {
        auto* group = Object()->GetComponent<engine::ui::CanvasGroup>();
        if (!group) group = &Object()->AddComponent<engine::ui::CanvasGroup>();
        _group = group->HandleAs<engine::ui::CanvasGroup>();
    }
    return _group.Get();
}

float WindowBackground::Alpha() {
    auto* group = Group();
    return group ? group->Alpha() : 0;
}

void WindowBackground::Init(std::function<void()> onTap) {
    EnsureParts();
    if (auto* group = Group()) group->SetAlpha(0);
    // Replaced on every call, even when the listener is already bound. The listener reaches it
    // through Tap, so the latest callback wins, and calling Init without one returns taps to the
    // window manager.
    _onTap = std::move(onTap);
    // Once: it is initialised on every preload, and a second listener would close two windows per tap.
    if (_tapBound) return;
    auto* button = TapArea();
    if (!button) return;
    const auto self = HandleAs<WindowBackground>();
    button->AddListener([self] {
        if (auto* background = self.Get()) background->Tap();
    });
    // Set only after the listener is added, so a call that found no button leaves a later call
    // free to bind it.
    _tapBound = true;
}

// A given callback replaces the manager's handling instead of running before it. With neither a
// callback nor a manager the tap does nothing.
void WindowBackground::Tap() {
    if (_onTap) {
        _onTap();
        return;
    }
    if (auto manager = WindowController::Manager()) manager->TryToHideByBackgroundClick();
}

// The wait comes before the fade, so with the default times the callback is due after 0.15 + 0.5 =
// 0.65 seconds. The caller keeps the returned sequence in _tweener so that ResetTweener can stop
// it.
std::shared_ptr<engine::tween::Sequence> WindowBackground::Fade(float alpha, std::function<void()> done) {
    auto seq = Utils::TweenHelper::CreateSequence(this);
    seq->AppendInterval(WaitTime);
    if (auto* group = Group())
        seq->Append(engine::tween::OfMember(*group, &engine::ui::CanvasGroup::Alpha,
                                            &engine::ui::CanvasGroup::SetAlpha, alpha, FadeTime));
    seq->OnComplete(std::move(done));
    return seq;
}

void WindowBackground::ResetTweener() {
    // An active fade is completed before it is killed, so the next one starts from its end value
    // and not from somewhere in between.
    if (_tweener && _tweener->IsActive()) _tweener->Complete(true);
    if (_tweener) _tweener->Kill(false);
    _tweener = nullptr;
    if (_inShow) OnHideComplete();
    if (_inHide && _inShow) {
        _inShow = false;
        _shown = true;
    }
}

// Ignored unless a show is under way, so a completion that comes after the flag was cleared cannot
// mark the background as shown.
void WindowBackground::OnShowComplete() {
    if (!_inShow) return;
    _inShow = false;
    _shown = true;
}

void WindowBackground::OnHideComplete() {
    if (_inHide) Object()->SetActive(false);
}

void WindowBackground::Show(bool force, BackgroundType type) {
    ResetTweener();
    // The picture follows the new top window even while already shown.
    const BackSprite* chosen = nullptr;
    // The first entry of the type wins; later duplicates are not looked at.
    for (const auto& sprite : Sprites)
        if (sprite.Type == type) {
            chosen = &sprite;
            break;
        }
    if (auto* image = Picture()) {
        image->SetSprite(chosen ? chosen->Sprite : nullptr);
        image->SetColor(chosen ? chosen->Color : engine::Color{0, 0, 0, 0});
    }
    // Switching between two windows with a background changes only the picture, without a second
    // fade.
    if (_shown) return;
    Object()->SetActive(true);
    if (force) {
        // The forced path sets the end state directly, with no tween and no wait.
        if (auto* group = Group()) group->SetAlpha(1);
        _inShow = false;
        _shown = true;
        return;
    }
    // The tween may outlive the component, so its callback goes through a handle.
    const auto self = HandleAs<WindowBackground>();
    _tweener = Fade(1, [self] {
        if (auto* background = self.Get()) background->OnShowComplete();
    });
    _inShow = true;
}

void WindowBackground::Hide(bool force) {
    ResetTweener();
    if (_shown) {
        // Forced or not, the dimming fades out: the screen never flashes.
        const auto self = HandleAs<WindowBackground>();
        _tweener = Fade(0, [self] {
            if (auto* background = self.Get()) background->OnHideComplete();
        });
        // Dropped when the fade starts, not when it ends, so a Show during the fade-out gets past
        // its early return and activates the object again. The object itself stays active until
        // OnHideComplete.
        _shown = false;
        _inHide = true;
        return;
    }
    // Reached only when the background was not shown, so there is nothing to fade.
    if (force) Object()->SetActive(false);
}

void WindowBackground::Resetup(bool withState) {
    // Settled first, so that no fade is left running on the deactivated object.
    ResetTweener();
    Object()->SetActive(false);
    if (!withState) return;
    _shown = false;
    _inHide = false;
    _inShow = false;
}

std::shared_ptr<BlockingForeground> BlockingForeground::Create() {
    auto& object = FullScreenObject("BlockingForeground");
    object.SetActive(false);
    auto& foreground = object.AddComponent<BlockingForeground>();
    foreground.EnsureParts();
    return std::static_pointer_cast<BlockingForeground>(foreground.shared_from_this());
}

void BlockingForeground::EnsureParts() {
    auto& object = *Object();
    EnsureFullScreen(object);
    if (!object.GetComponent<engine::ui::InputBlocker>()) object.AddComponent<engine::ui::InputBlocker>();
}

void BlockingForeground::Show() {
    // Repeated here for an instance that came from a template and not through Create.
    EnsureParts();
    // The last sibling is drawn on top: with four children the index is 3. Done on every show,
    // because windows opened since then have moved to the front.
    if (auto* parent = Object()->Parent()) Object()->SetSiblingIndex(static_cast<int>(parent->Children().size()) - 1);
    Object()->SetActive(true);
}

void BlockingForeground::Hide() { Object()->SetActive(false); }

}  // namespace Dozered::Common::UI
