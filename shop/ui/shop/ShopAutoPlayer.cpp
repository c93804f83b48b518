/*
 * Plays a short shopping trip by feeding taps to the headless input backend. Update is a small
 * state machine that acts once per Interval frames and looks at the top window to decide what to
 * do. It starts at the coin counter, moves to collecting once the money button was tapped, and
 * ends when the rewards are tapped or waiting has gone on too long.
 */
#include "shop/ui/shop/ShopAutoPlayer.h"

#include "core/context/HearthmereContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "foundation/logging/Log.h"
#include "meta/hud/CurrencyUI.h"
#include "meta/ui/MetaAutoPlayer.h"
#include "shop/ui/purchase/PurchaseButtons.h"
#include "shop/ui/shop/ShopWindow.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "util/wrappers/ButtonWrapper.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Shop::UI {

namespace {

void Trace(const std::string& what) { QF::Utils::Logger::Log::Trace(DarividIvuDov::Ui, "ShopAutoPlayer: " + what); }

// Yields null when there is no top window, when it is not visible or when it is of another type.
ShopWindow* ShownShop(Common::UI::WindowManager& windows) {
    auto* top = windows.CurrentWindow();
    return top && top->IsVisible() ? dynamic_cast<ShopWindow*>(top->Window()) : nullptr;
}

}  // namespace

void ShopAutoPlayer::Update() {
    if (_step == Step::Done || ++_frames < Interval) return;
    _frames = 0;
    auto* input = engine::input::InputSystem::Current().Headless();
    auto* context = Context::HearthmereContext::TryInstance();
    auto* windows = context ? context->Get<::Dozered::Common::UI::WindowManager>().get() : nullptr;
    if (!input || !windows) return;
    // Each check that finds the shop on top adds to _waits, which is not reset in between. The
    // seventh gives up, so at an interval of 30 that takes at least 210 frames.
    if (_step == Step::Collect) {
        // The kitchen's scripted player may have collected them already.
        if (ShownShop(*windows) && _frames == 0 && ++_waits > 6) {
            _step = Step::Done;
            return;
        }
        if (auto* collect = Meta::UI::MetaAutoPlayer::RewardCollectButton(*windows);
            collect && Meta::UI::MetaAutoPlayer::TapWhenReachable(*collect, *input)) {
            Trace("collects the purchase's rewards");
            _step = Step::Done;
        }
        return;
    }
    if (auto* shop = ShownShop(*windows)) {
        if (HoldOpen) {
            _step = Step::Done;
            return;
        }
        const auto packs = shop->ActiveItems(shop->SoftCurrencyPackTemplate.Get());
        auto* pack = packs.empty() ? nullptr : dynamic_cast<ShopItem*>(packs.front());
        auto* buy = pack ? pack->BuyButton.Get() : nullptr;
        if (buy && Meta::UI::MetaAutoPlayer::TapWhenReachable(*buy->Object(), *input)) {
            Trace("taps the money button of " + pack->Info()->Name);
            _step = Step::Collect;
        }
        return;
    }
    // The step stays at OpenShop after the tap, so the counter is tapped again at later checks
    // until a window is open.
    if (windows->HasWindows() || _step != Step::OpenShop) return;
    TapCoinCounter(*input);
}

bool ShopAutoPlayer::TapCoinCounter(engine::input::HeadlessInputBackend& input) {
    for (auto* counter : engine::Engine::Current().GetWorld().FindObjectsOfType<Meta::Hud::CurrencyUI>()) {
        auto* button = counter->Button.Get();
        if (counter->Currency != Common::Enum::CurrencyType::Soft || !counter->NeedToRedirectToShop || !button) continue;
        // A counter that the tap cannot reach does not end the search; the next suitable one is
        // tried.
        if (Meta::UI::MetaAutoPlayer::TapWhenReachable(*button->Object(), input)) {
            Trace("taps the coin counter");
            return true;
        }
    }
    return false;
}

}  // namespace Dozered::Shop::UI
