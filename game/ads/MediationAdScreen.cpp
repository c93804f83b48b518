/*
 * Draws the simulated mediation SDK's ads out of plain UI parts: a full-screen card that counts
 * down, and a banner on a canvas of its own. Install hands both presenters to the SDK. Present
 * adds the component to a new child of the window canvas, sets its time and callback and lets
 * Build make the parts. Update then counts down, and Close destroys the object and reports whether
 * the time ran out. The banner has no component of this class: it is found again by its object's
 * name.
 */
#include "game/ads/MediationAdScreen.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/logging/Log.h"
#include "kitchen/windows/look/WindowLook.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/WindowParts.h"
#include "util/wrappers/ButtonWrapper.h"
#include "ui/windows/WindowCanvas.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Game::Ads {

namespace Look = ::Dozered::Kitchen::Windows::Look;
using platform::ads::AdFormat;

void MediationAdScreen::Install() {
    auto sdk = std::dynamic_pointer_cast<platform::ads::SimulatedMediationSdk>(platform::ads::MediationSdk::Shared());
    // With another kind of SDK neither presenter is set.
    if (!sdk) return;
    sdk->SetPresenter(&MediationAdScreen::Present);
    sdk->SetBannerPresenter(&MediationAdScreen::PresentBanner);
}

// The SDK's banner is a view of its own over everything the game draws (its
// windows and the tutorial's dark screen too), as the platform's banner is.
void MediationAdScreen::PresentBanner(const platform::ads::BannerView& view) {
    engine::Engine* running = engine::Engine::TryCurrent();
    if (!running) return;
    auto& world = running->GetWorld();
    // The old banner goes first in every case, so a view with new info replaces it and a view
    // without info simply hides it.
    if (auto* shown = world.Find(BannerObjectName)) world.Destroy(*shown);
    if (!view.info) {
        QF::Utils::Logger::Log::Trace(DarividIvuDov::Ads, "MediationAdScreen: banner hidden");
        return;
    }
    auto& object = world.CreateObject(BannerObjectName);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size make the root fill the whole screen.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    canvas.SetRenderMode(engine::ui::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(BannerSortingOrder);
    auto& scaler = object.AddComponent<engine::ui::CanvasScaler>();
    scaler.SetUiScaleMode(engine::ui::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetScreenMatchMode(engine::ui::ScreenMatchMode::MatchWidthOrHeight);
    // A match of 1 scales by height alone. On a screen 2400 pixels high the scale is 2400 / 1920 =
    // 1.25, so the 960-unit creative is 1200 pixels wide and its row 187.5 high.
    scaler.SetMatchWidthOrHeight(1);
    world.DontDestroyOnLoad(object);
    // A 320 by 50 strip (960 by 150 on a 1080 by 1920 screen) at the bottom
    // centre; the SDK's background fills the rest of its row.
    auto& row = Look::Panel(object, "Banner Row", {{0.0f, 0.0f}, {1.0f, 150.0f / 1920.0f}},
                            engine::Color{view.background.r, view.background.g, view.background.b, view.background.a});
    // Clicks on the strip beside the creative pass through to the game below. This concerns the
    // row alone; the card keeps the setting Look::Panel gave it.
    row.SetRaycastTarget(false);
    auto& card = Look::Panel(*row.Object(), "Banner Creative", {{0.5f, 0.0f}, {0.5f, 1.0f}}, BannerCardColor);
    // Both horizontal anchors are at the centre, so the width comes from the size delta alone;
    // vertically the card stretches with the row, so a delta of 0 means full height.
    if (auto* cardRect = card.Object()->GetComponent<engine::RectTransform>()) {
        cardRect->SetSizeDelta({960, 0});
        cardRect->SetAnchoredPosition({0, 0});
    }
    Look::Panel(*card.Object(), "Banner Badge", {{0.03f, 0.2f}, {0.15f, 0.8f}}, BannerBadgeColor);
    // Uses the same box as the badge, so the two must be changed together or the word leaves its
    // background.
    Look::Label(*card.Object(), "Banner Badge Caption", {{0.03f, 0.2f}, {0.15f, 0.8f}}, "Ad", 48)
        .SetColor(engine::Color{0.2f, 0.14f, 0.08f, 1});
    Look::Label(*card.Object(), "Banner Network", {{0.18f, 0.1f}, {0.97f, 0.9f}}, view.info->NetworkName, 52)
        .SetColor(engine::Color{1, 1, 1, 1});
    QF::Utils::Logger::Log::Trace(DarividIvuDov::Ads, "MediationAdScreen: banner shown at the bottom centre (" +
                                                          view.info->CreativeIdentifier + ")");
}

void MediationAdScreen::Present(AdFormat format, const platform::ads::AdInfo& info, std::function<void(bool)> closed) {
    auto* canvas = Common::UI::WindowCanvas::Instance();
    engine::Engine* running = engine::Engine::TryCurrent();
    // The callback still runs when nothing can be drawn, so a caller waiting for the ad's end is
    // not left hanging.
    if (!canvas || !canvas->Object() || !running) {
        // Nowhere to show it: the ad plays unseen to its end.
        if (closed) closed(true);
        return;
    }
    QF::Utils::Logger::Log::Trace(DarividIvuDov::Ads, std::string("MediationAdScreen: showing a ") +
                                                          platform::ads::AdFormatName(format) + " ad at frame " +
                                                          std::to_string(running->Time().frameCount));
    auto& object = Look::Child(*canvas->Object(), ObjectName, {{0, 0}, {1, 1}});
    // Puts the ad after the canvas's other children, so it lies over windows that are already
    // open.
    object.SetSiblingIndex(static_cast<int>(canvas->Object()->Children().size()));
    auto& screen = object.AddComponent<MediationAdScreen>();
    // These three fields must be set before Build, which ends with a call to Update. With the time
    // still at 0, that Update would show the ad as watched and, in a scripted run, close it at
    // once.
    screen._closed = std::move(closed);
    screen._remaining = format == AdFormat::Rewarded ? RewardedSeconds : InterstitialSeconds;
    screen._rewarded = format == AdFormat::Rewarded;
    screen.Build(format, info);
}

void MediationAdScreen::Build(AdFormat format, const platform::ads::AdInfo& info) {
    auto& root = *Object();
    auto& backdrop = root.AddComponent<engine::ui::Image>();  // takes every click under the ad
    backdrop.SetColor(engine::Color{0.06f, 0.07f, 0.12f, 1.0f});
    // The creative on the windows' drawn card: its kind over the network's name, a coin heap
    // for a rewarded video and the sponsor's chest for an interstitial between them.
    auto& card = *Common::UI::Parts::Card(root, "Ad Creative", {0.12f, 0.2f}, {0.88f, 0.8f}, engine::Color{0.95f, 0.62f, 0.2f, 1.0f})
                      .Object();
    // Sizes are in the window canvas's units (1920 px high), so the card reads across the room.
    Look::Label(card, "Ad Title", {{0.05f, 0.72f}, {0.95f, 0.92f}}, format == AdFormat::Rewarded ? "Rewarded video" : "Advertisement",
                96)
        .SetColor(Common::UI::Parts::Ink);
    // The panel is clear because it just gives the picture its place; the art is added to its
    // object.
    auto& picture = Look::Panel(card, "Ad Picture", {{0.3f, 0.3f}, {0.7f, 0.7f}}, engine::Color::Clear());
    Common::UI::UiArtImage::Add(*picture.Object(), format == AdFormat::Rewarded ? "Shop_CoinsLarge" : "Shop_SponsorChest");
    Look::Label(card, "Ad Network", {{0.05f, 0.08f}, {0.95f, 0.26f}}, info.NetworkName + " - " + info.CreativeIdentifier, 80)
        .SetColor(Common::UI::Parts::Ink);
    // Starts empty and gets its first text from the Update at the end of Build.
    _countdown = Look::Label(root, "Ad Countdown", {{0.02f, 0.86f}, {0.4f, 0.98f}}, "", 80).HandleAs<engine::ui::Text>();
    auto& closeButton = Common::UI::Parts::CloseButton(root, "Ad Close", {0.9f, 0.86f}, {0.98f, 0.98f});
    auto& close = *closeButton.Object()->GetComponent<engine::ui::Image>();
    // The listener holds a handle instead of this, so a click that arrives after the screen was
    // destroyed finds null and does nothing.
    const auto self = HandleAs<MediationAdScreen>();
    close.Object()->GetComponent<engine::ui::Button>()->AddListener([self] {
        if (auto* screen = self.Get()) screen->Close();
    });
    _closeButton = close.Object()->GetHandle();
    // A rewarded video may be left early (for nothing); an interstitial only once its time ran out.
    close.Object()->SetActive(format == AdFormat::Rewarded);
    // Fills in the countdown at once, so the first frame does not show an empty label. It also
    // takes the current frame's time off the countdown.
    Update();
}

void MediationAdScreen::Update() {
    const engine::Engine* running = engine::Engine::TryCurrent();
    // Unscaled time keeps the countdown going when the game's time scale is 0. Once the time has
    // run out it is no longer reduced, and without an engine it stands still.
    if (_remaining > 0 && running) _remaining -= running->Time().unscaledDeltaTime;
    // Rounding up keeps a number on screen until the very end: 2.98 shows 3 and 0.01 shows 1. The
    // last step usually falls below zero, say to -0.01, and max turns that into 0, which selects
    // "Ad watched".
    const int seconds = static_cast<int>(std::ceil(std::max(0.0f, _remaining)));
    Look::SetText(_countdown, seconds > 0 ? (_rewarded ? "Reward in " : "Closes in ") + std::to_string(seconds) : "Ad watched");
    if (_remaining <= 0) {
        // Runs at each Update after the end. It matters for an interstitial, whose button Build
        // hid; a rewarded video's button is already there.
        Look::ShowObject(_closeButton, true);
        // Must stay the last step, since Close destroys this screen's object.
        if (CloseWhenWatched) Close();
    }
}

void MediationAdScreen::Close() {
    // The callback is moved to a local so that it outlives the screen. The member is then cleared
    // by hand, because a moved-from std::function has no guaranteed state; a second Close finds it
    // empty and reports nothing.
    auto closed = std::move(_closed);
    _closed = nullptr;
    // Read before the object is destroyed. A rewarded video closed with 2 seconds left gives
    // false, and one closed at 0 or below gives true.
    const bool watched = _remaining <= 0;
    QF::Utils::Logger::Log::Trace(DarividIvuDov::Ads, std::string("MediationAdScreen: closed, ") +
                                                          (watched ? "watched to the end" : "left early"));
    if (auto* object = Object()) engine::Engine::Current().GetWorld().Destroy(*object);
    // Runs last and uses locals only, so nothing of the destroyed screen is touched, and the
    // callback may present another ad.
    if (closed) closed(watched);
}

}  // namespace Dozered::Game::Ads
