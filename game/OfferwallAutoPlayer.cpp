/*
 * Plays through the simulated offerwall by tapping its on-screen controls, with one attempt per
 * `Interval` updates. Each attempt first looks for a reward window to collect, which ends the run
 * whatever the step, and otherwise acts on `_step`. Steps advance on what is seen on screen or on
 * a tap that landed, so a missed tap is tried again at the next attempt. Nothing happens unless
 * the headless input backend and the window manager exist.
 */
#include "game/OfferwallAutoPlayer.h"

#include "ads/offerwall/FakeTapjoyWindow.h"
#include "core/context/HearthmereContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "foundation/logging/Log.h"
#include "meta/ui/MetaAutoPlayer.h"
#include "shop/ui/shop/ShopAutoPlayer.h"
#include "shop/ui/shop/ShopCarousel.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "util/wrappers/ButtonWrapper.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Game {

namespace {

using Meta::UI::MetaAutoPlayer;
using Offerwall = Core::Controller::Offerwall::FakeTapjoyWindow;

void Trace(const std::string& what) { QF::Utils::Logger::Log::Trace(DarividIvuDov::Ui, "OfferwallAutoPlayer: " + what); }

// Only the top window counts: with another window above the offerwall the result is null, and so
// it is while the top window is not visible.
Offerwall* ShownOfferwall(Common::UI::WindowManager& windows) {
    auto* top = windows.CurrentWindow();
    return top && top->IsVisible() ? dynamic_cast<Offerwall*>(top->Window()) : nullptr;
}

// A handle without a wrapper, or a button that is disabled or not interactable, gives false before
// any input is sent, so callers can simply poll.
bool Tap(const engine::Handle<Utils::ComponentWrappers::ButtonWrapper>& handle, engine::input::HeadlessInputBackend& input) {
    auto* wrapper = handle.Get();
    auto* button = wrapper ? wrapper->Button() : nullptr;
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
    return MetaAutoPlayer::TapWhenReachable(*wrapper->Object(), input);
}

}  // namespace

void OfferwallAutoPlayer::Update() {
    // With the default of 30, 29 calls return here and the 30th acts. The count restarts before
    // the checks below, so an attempt that finds no input or window manager also costs a full
    // interval.
    if (_step == Step::Done || ++_frames < Interval) return;
    _frames = 0;
    auto* input = engine::input::InputSystem::Current().Headless();
    auto* context = Context::HearthmereContext::TryInstance();
    auto* windows = context ? context->Get<::Dozered::Common::UI::WindowManager>().get() : nullptr;
    if (!input || !windows) return;
    // The offerwall's coins come as a reward window: collected onto the coin counter.
    if (auto* collect = MetaAutoPlayer::RewardCollectButton(*windows); collect && MetaAutoPlayer::TapWhenReachable(*collect, *input)) {
        Trace("collects the reward window");
        _step = Step::Done;
        return;
    }
    auto* offerwall = ShownOfferwall(*windows);
    switch (_step) {
        case Step::OpenShop:
            if (windows->HasWindows()) {
                _step = Step::OpenOfferwall;
                return;
            }
            if (Shop::UI::ShopAutoPlayer::TapCoinCounter(*input)) _step = Step::OpenOfferwall;
            return;
        case Step::OpenOfferwall:
            if (offerwall) {
                _step = Step::Complete;
                return;
            }
            // The step stays put after a tap; it moves on when a later attempt finds the offerwall
            // on top, so a tap that opened nothing is repeated.
            for (auto* slide : engine::Engine::Current().GetWorld().FindObjectsOfType<Shop::UI::OfferwallSlide>())
                if (Tap(slide->ShowOfferwallButton, *input)) Trace("taps the shop's offerwall slide");
            return;
        case Step::Complete: {
            if (!offerwall) return;
            // No delay given: the offerwall is only opened and closed, which converts what has arrived.
            if (Delay.empty()) {
                if (Tap(offerwall->CloseButton, *input)) {
                    Trace("closes the offerwall");
                    _step = Step::Done;
                }
                return;
            }
            if (auto* field = offerwall->DeliveryDurationField.Get()) field->SetText(Delay);
            if (Tap(offerwall->AddCoinsButton, *input)) {
                Trace("completes the offer with a delivery in " + Delay + " s");
                _step = Step::Close;
                _waits = 0;
            }
            return;
        }
        case Step::Close: {
            // Once the offer is booked (its button is back) the window closes, unless held open.
            auto* button = offerwall && offerwall->AddCoinsButton ? offerwall->AddCoinsButton.Get()->Button() : nullptr;
            // `_waits` grows only when the button is there and interactable, because the tests
            // before it short-circuit. The first such attempt makes it 1 and returns, the second
            // makes it 2 and goes on.
            if (!button || !button->IsInteractable() || ++_waits < 2) return;
            if (HoldOpen) {
                _step = Step::Done;
                return;
            }
            if (Tap(offerwall->CloseButton, *input)) {
                Trace("closes the offerwall");
                _step = Step::Done;
            }
            return;
        }
        case Step::Done:
            return;
    }
}

}  // namespace Dozered::Game
