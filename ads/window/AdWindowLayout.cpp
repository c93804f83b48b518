/*
 * Builds the ad window's whole object tree in code and wires it up. Small helpers create anchored
 * children, panels, labels, buttons and popups; Build stacks them under one canvas root and stores
 * a handle to each working part in the Parts of the component that uses it. Positions are
 * fractions of the parent, so the layout stretches with the screen. Sibling order matters: video,
 * picture, loader and controls are created from back to front.
 */
#include "ads/window/AdWindowLayout.h"

#include <string>

#include "ads/window/AdLoader.h"
#include "ads/window/AdVideoPlayer.h"
#include "ads/window/AdWindow.h"
#include "ads/window/AdWindowControls.h"
#include "ads/window/AdWindowPopup.h"
#include "ads/window/AspectRatioKeeper.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Label.h"
#include "engine/video/VideoPlayer.h"

namespace Quillfern::AdCommon {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Shared by the root and by each object Child makes, so the whole window sits on one layer.
constexpr int kUiLayer = 5;

// Makes an object whose rectangle is the part of the parent between two anchors, given as
// fractions from the bottom left. Under a 1920 x 1080 parent, {0.2, 0.03} to {0.8, 0.22} gives
// 1152 x 205.2 units. The new object joins the parent's scene and comes after the siblings already
// there.
GameObject& Child(engine::World& world, GameObject& parent, const std::string& name, Vector2 min, Vector2 max) {
    auto& object = world.CreateObject(name, parent.GetScene());
    object.SetParent(&parent);
    object.SetLayer(kUiLayer);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin(min);
    rect.SetAnchorMax(max);
    // With the anchors apart, the size delta is added to the anchored area; zero makes the
    // rectangle match it exactly.
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return object;
}

engine::ui::Image& Panel(engine::World& world, GameObject& parent, const std::string& name, Vector2 min, Vector2 max,
                         Color colour) {
    auto& image = Child(world, parent, name, min, max).AddComponent<engine::ui::Image>();
    image.SetColor(colour);
    return image;
}

// Makes a text that ignores clicks, so a caption never takes the press meant for the button panel
// beneath it. Text too long for its box ends in an ellipsis, which matters for titles and
// descriptions that come with the ad.
engine::ui::Text& Label(engine::World& world, GameObject& parent, const std::string& name, Vector2 min, Vector2 max,
                        float size, Color colour, engine::render::HorizontalAlign align = engine::render::HorizontalAlign::Center) {
    auto& label = Child(world, parent, name, min, max).AddComponent<engine::ui::Text>();
    label.SetRaycastTarget(false);
    label.SetFontSize(size);
    label.SetColor(colour);
    auto& settings = label.Label().EditSettings();
    settings.hAlign = align;
    settings.vAlign = engine::render::VerticalAlign::Middle;
    settings.overflow = engine::text::TextOverflow::Ellipsis;
    return label;
}

// Puts the button on the image's own object, so the image's rectangle is the area that can be
// pressed.
engine::ui::Button& ButtonOn(engine::ui::Image& image) { return image.Object()->AddComponent<engine::ui::Button>(); }

// Builds one popup: the whole panel is the button, with icon on the left, title above description
// in the middle and the call to action on the right. Both orientations use it, so the inner
// fractions have to suit a wide panel and a flatter one.
AdWindowPopup& Popup(engine::World& world, GameObject& parent, const std::string& name, Vector2 min, Vector2 max) {
    auto& panel = Panel(world, parent, name, min, max, Color{0.98f, 0.96f, 0.92f, 0.97f});
    GameObject& root = *panel.Object();
    auto& popup = root.AddComponent<AdWindowPopup>();
    auto& parts = popup.TemplateParts();
    parts._popupButton = ButtonOn(panel).HandleAs<engine::ui::Button>();
    parts._gameIcon = Panel(world, root, "GameIcon", {0.02f, 0.1f}, {0.17f, 0.9f}, Color::White()).HandleAs<engine::ui::Image>();
    // The icon's box is rarely square: in the landscape popup it is about 173 x 164 reference
    // units, so without this the icon would be distorted.
    parts._gameIcon->SetPreserveAspect(true);
    const Color ink{0.18f, 0.12f, 0.08f, 1};
    parts._gameTittleText = Label(world, root, "GameTitle", {0.2f, 0.52f}, {0.7f, 0.92f}, 54, ink,
                                  engine::render::HorizontalAlign::Left).HandleAs<engine::ui::Text>();
    parts._gameDescriptionText = Label(world, root, "GameDescription", {0.2f, 0.08f}, {0.7f, 0.5f}, 36,
                                       Color{0.35f, 0.28f, 0.22f, 1}, engine::render::HorizontalAlign::Left)
                                     .HandleAs<engine::ui::Text>();
    auto& cta = Panel(world, root, "CallToAction", {0.72f, 0.2f}, {0.98f, 0.8f}, Color{0.2f, 0.66f, 0.3f, 1});
    // Only looks like a button; a press on it falls through to the panel, which carries the
    // popup's single button.
    cta.SetRaycastTarget(false);
    parts._callToActionButtonText =
        Label(world, *cta.Object(), "CallToActionText", {0, 0}, {1, 1}, 48, Color::White()).HandleAs<engine::ui::Text>();
    // Stored under the base type, so another animation can take its place without a change to
    // AdWindowPopup.
    parts._adPopupAnimation = root.AddComponent<DefaultPopupAnimation>().HandleAs<AdWindowPopupAnimation>();
    // Starts inactive; AdWindowPopup::Show activates it, and IsShowing is false until then.
    root.SetActive(false);
    return popup;
}

}  // namespace

// Creates a new window on each call and returns a pointer the caller doesn't own, since the object
// lives in the world. It fills handles only; texts, pictures and listeners that depend on the ad
// are set later.
AdWindow* AdWindowLayout::Build(engine::World& world) {
    auto& root = world.CreateObject("[AdWindow]");
    root.SetLayer(kUiLayer);
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingOrder(SortingOrder);
    auto& scaler = root.AddComponent<engine::ui::CanvasScaler>();
    scaler.SetUiScaleMode(engine::ui::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1920, 1080});
    // Gives width and height equal weight, so the scale follows neither side alone when the
    // screen's shape differs from the reference.
    scaler.SetMatchWidthOrHeight(0.5f);
    root.AddComponent<engine::ui::Image>().SetColor(Color{0.02f, 0.02f, 0.03f, 1});  // takes every click under the ad
    auto& window = root.AddComponent<AdWindow>();
    auto& parts = window.TemplateParts();

    GameObject& videoArea = Child(world, root, "VideoArea", {0, 0}, {1, 1});
    auto& adVideo = videoArea.AddComponent<AdVideoPlayer>();
    GameObject& video = Child(world, videoArea, "Video", {0, 0}, {1, 1});
    auto& keeper = video.AddComponent<AspectRatioKeeper>();
    // Matches the 960 x 540 target below (960 / 540 = 16 / 9). The keeper replaces the
    // full-stretch anchors set by Child at its first LateUpdate.
    keeper.SetAspectRatio(16.0f / 9.0f);
    auto& platform = video.AddComponent<engine::video::VideoPlayer>();
    platform.SetRaycastTarget(false);
    platform.SetTargetTexture(engine::video::RenderTarget{960, 540});
    adVideo.TemplateParts()._videoPlayer = platform.HandleAs<engine::video::VideoPlayer>();
    parts._videoPlayer = adVideo.HandleAs<AdVideoPlayer>();
    parts._orientationRelatedFitters.push_back(keeper.HandleAs<AspectRatioKeeper>());

    // Over the video: a static ad's picture, or the end card once the video has finished.
    auto& picture = Panel(world, root, "StaticImage", {0, 0}, {1, 1}, Color::White());
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    parts._staticImage = picture.HandleAs<engine::ui::Image>();

    GameObject& loaderObject = Child(world, root, "Loader", {0, 0}, {1, 1});
    auto& loader = loaderObject.AddComponent<AdLoader>();
    // The group sits on the parent of the shade and the loading text, so one change to it affects
    // both.
    loader.TemplateParts()._canvasGroup = loaderObject.AddComponent<engine::ui::CanvasGroup>().HandleAs<engine::ui::CanvasGroup>();
    Panel(world, loaderObject, "LoaderShade", {0, 0}, {1, 1}, Color{0.05f, 0.05f, 0.08f, 0.85f}).SetRaycastTarget(false);
    loader.TemplateParts()._loadingText =
        Label(world, loaderObject, "LoadingText", {0.2f, 0.4f}, {0.8f, 0.6f}, 72, Color::White()).HandleAs<engine::ui::Text>();
    parts._loader = loader.HandleAs<AdLoader>();

    GameObject& controlsObject = Child(world, root, "Controls", {0, 0}, {1, 1});
    auto& controls = controlsObject.AddComponent<AdWindowControls>();
    parts._controls = controls.HandleAs<AdWindowControls>();
    auto& c = controls.TemplateParts();
    // Fully transparent but still open to clicks: an invisible press area of 1536 x 594 reference
    // units. It spans heights 0.3 to 0.85, which keeps it clear of the popups below (up to 0.22)
    // and the corner buttons above (from 0.85).
    auto& consume = Panel(world, controlsObject, "ConsumeButton", {0.1f, 0.3f}, {0.9f, 0.85f}, Color::Clear());
    c._consumeAdButton = ButtonOn(consume).HandleAs<engine::ui::Button>();
    c._adVideoPlayer = adVideo.HandleAs<AdVideoPlayer>();

    const Color dark{0.1f, 0.1f, 0.12f, 0.8f};
    // Background, ring, number and close button all use this rectangle, so the close button
    // appears just where the countdown was. Change the fractions together.
    auto& ringBack = Panel(world, controlsObject, "ProgressBack", {0.925f, 0.85f}, {0.985f, 0.96f}, dark);
    ringBack.SetRaycastTarget(false);
    auto& ring = Panel(world, *ringBack.Object(), "ProgressRing", {0, 0}, {1, 1}, Color{1, 0.55f, 0.15f, 1});
    // The fill method and origin count only for a filled image; this is what lets the countdown
    // draw part of the ring.
    ring.SetType(engine::ui::Image::Type::Filled);
    ring.SetFillMethod(engine::ui::FillMethod::Radial360);
    ring.SetFillOrigin(2);
    ring.SetRaycastTarget(false);
    c._progressImage = ring.HandleAs<engine::ui::Image>();
    auto& number = Label(world, controlsObject, "ProgressText", {0.925f, 0.85f}, {0.985f, 0.96f}, 56, Color::White());
    c._progressText = number.HandleAs<engine::ui::Text>();

    auto& close = Panel(world, controlsObject, "CloseButton", {0.925f, 0.85f}, {0.985f, 0.96f}, dark);
    Label(world, *close.Object(), "CloseCaption", {0, 0}, {1, 1}, 64, Color::White()).SetText("X");
    c._closeAdButton = ButtonOn(close).HandleAs<engine::ui::Button>();

    // The two sound buttons share one rectangle, so only one should be active at a time. Each
    // caption names the present state and not the action: "Sound on" is on the button that turns
    // the sound off.
    auto& soundOff = Panel(world, controlsObject, "DisableSoundButton", {0.015f, 0.85f}, {0.125f, 0.96f}, dark);
    Label(world, *soundOff.Object(), "DisableSoundCaption", {0, 0}, {1, 1}, 40, Color::White()).SetText("Sound on");
    c._disableSoundButton = ButtonOn(soundOff).HandleAs<engine::ui::Button>();
    auto& soundOn = Panel(world, controlsObject, "EnableSoundButton", {0.015f, 0.85f}, {0.125f, 0.96f}, dark);
    Label(world, *soundOn.Object(), "EnableSoundCaption", {0, 0}, {1, 1}, 40, Color{1, 0.6f, 0.5f, 1}).SetText("Muted");
    c._enableSoundButton = ButtonOn(soundOn).HandleAs<engine::ui::Button>();

    // The portrait popup takes 92% of the width and 12% of the height, against 60% and 19% in
    // landscape, to make use of a narrow screen.
    auto& landscape = Popup(world, controlsObject, "LandscapePopup", {0.2f, 0.03f}, {0.8f, 0.22f});
    auto& portrait = Popup(world, controlsObject, "PortraitPopup", {0.04f, 0.03f}, {0.96f, 0.15f});
    c._landscaleAdPopup = landscape.HandleAs<AdWindowPopup>();
    c._portraitAdPopup = portrait.HandleAs<AdWindowPopup>();
    // A valid choice before the orientation is known.
    c._adPopup = c._landscaleAdPopup;
    return &window;
}

}  // namespace Quillfern::AdCommon
