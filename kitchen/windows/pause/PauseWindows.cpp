/*
 * Builds and runs three kitchen windows: the pause window, the question before leaving a level and
 * the short notice of an ad break. Each draws its own parts in Awake only while its handles are
 * empty; the caller then runs Setup or Init, which fills in the state and shows the window through
 * its controller. The pause window's leave button reaches the question through one opener shared
 * by the whole process, and the question's own leave button takes the windows down before it ends
 * the level. Button listeners and waits that touch a window hold a handle to it, so they do
 * nothing once it is gone.
 */
#include "kitchen/windows/pause/PauseWindows.h"

#include <chrono>
#include <string>

#include "core/state/GameState.h"
#include "core/view/RichTextHelper.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/render/StandIn.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/windows/grade/DifficultyGradeLook.h"
#include "kitchen/windows/grade/DifficultyGradeViewsGroup.h"
#include "kitchen/windows/look/WindowLook.h"
#include "ui/common/art/RichTextSprites.h"
#include "ui/common/art/UiArt.h"
#include "ui/views/DrawnViewParts.h"
#include "ui/windows/WindowParts.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowHelperHolder.h"
#include "ui/windows/WindowManager.h"
#include "util/controller/SoundController.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Kitchen::Windows {
namespace {

using Core::State::GameState;
using Utils::ComponentWrappers::ButtonWrapper;

// One opener serves every pause window. As a function-local static it is constructed on the first
// call, so it can be set at any point of start-up; until then it is empty.
std::function<void()>& ExitConfirmOpener() {
    static std::function<void()> opener;
    return opener;
}

using Common::UI::UiLook;
namespace Parts = Common::UI::Parts;

// Font sizes in the window canvas's units: a caption's capitals stand at least 14 pixels
// high in a 1280 x 720 window, the title's higher.
constexpr float CaptionSize = 92;
constexpr float TitleSize = 104;

// A white caption outlined in the drawings' ink, readable on every button face.
engine::ui::Text& Outlined(engine::ui::Text& text) {
    text.SetColor(engine::Color::White());
    return Common::UI::DrawnViewParts::Outlined(text, Parts::Ink);
}

// A drawn button with its wrapper and caption: red to leave the level, green otherwise.
engine::Handle<ButtonWrapper> MakeButton(engine::GameObject& parent, const std::string& name, Look::Box box,
                                         const std::string& caption) {
    // The object's name picks the face, never the translated caption: "Leave level" and "Leave"
    // turn red, "Resume" and "Stay" green. Renaming a leave button so that it no longer starts
    // with "Leave" would turn it green.
    const bool leaves = name.starts_with("Leave");
    // The stand-in faces dark enough for the white caption, should the pictures be missing.
    auto& image = Look::Panel(parent, name, box, leaves ? engine::Color{0.8f, 0.25f, 0.2f, 1} : engine::Color{0.2f, 0.5f, 0.18f, 1});
    Parts::Dress(image, leaves ? "Button_Red" : "Button_Green", UiLook::ButtonBorder);
    image.Object()->AddComponent<engine::ui::Button>();
    auto& wrapper = image.Object()->AddComponent<ButtonWrapper>();
    Outlined(Look::Label(*image.Object(), name + " Caption", {{0.05f, 0.1f}, {0.95f, 0.9f}}, caption, CaptionSize));
    return wrapper.HandleAs<ButtonWrapper>();
}

// A switch: its caption over an "Off" face, which the green "On" face covers
// while the switch is on.
engine::Handle<Common::UI::ToggleSwitch> MakeSwitch(engine::GameObject& parent, const std::string& name, Look::Box box,
                                                    const std::string& caption) {
    constexpr engine::Color Back{0.96f, 0.91f, 0.78f, 1};
    constexpr engine::Color Off{0.55f, 0.55f, 0.58f, 1};
    constexpr engine::Color On{0.30f, 0.66f, 0.32f, 1};
    auto& image = Look::Panel(parent, name, box, Back);
    Parts::Dress(image, UiLook::Inset, UiLook::InsetBorder);
    auto& button = image.Object()->AddComponent<engine::ui::Button>();
    auto& toggle = image.Object()->AddComponent<Common::UI::ToggleSwitch>();
    toggle.Button = button.HandleAs<engine::ui::Button>();
    Look::Label(*image.Object(), name + " Caption", {{0.05f, 0.52f}, {0.95f, 0.95f}}, caption, CaptionSize).SetColor(Parts::Ink);
    // Both faces share this box in the lower part of the switch; it ends at 0.48, just under the
    // caption, which starts at 0.52.
    const Look::Box face{{0.2f, 0.08f}, {0.8f, 0.48f}};
    auto& off = Look::Panel(*image.Object(), name + " Off", face, Off);
    Parts::Dress(off, "Button_Grey", UiLook::ButtonBorder);
    // Dark on the grey "off" face, where white could hardly be read.
    Look::Label(*off.Object(), name + " Off Caption", {{0, 0}, {1, 1}}, Parts::Translate("Windows.SettingsWindow.Off"), CaptionSize)
        .SetColor(Parts::Ink);
    // Made after the "Off" face and in the same box, so it lies on top and hides that face
    // completely. The "Off" face itself stays active all the time.
    auto& on = Look::Panel(*image.Object(), name + " On", face, On);
    Parts::Dress(on, "Button_Green", UiLook::ButtonBorder);
    Outlined(Look::Label(*on.Object(), name + " On Caption", {{0, 0}, {1, 1}}, Parts::Translate("Windows.SettingsWindow.On"), CaptionSize));
    // The toggle gets only the "On" face to show and hide; hiding it uncovers the grey one.
    toggle.AdditionalView = on.Object()->GetHandle();
    return toggle.HandleAs<Common::UI::ToggleSwitch>();
}

// The window's card and title band; `name` names its objects, `title` is its caption.
engine::GameObject& Body(engine::GameObject& window, const std::string& name, const std::string& title) {
    // Boxes are fractions of the parent, so nested ones multiply. The card spans 0.2 to 0.8 of the
    // window's height, and the title band 0.76 to 0.95 of the card, which is about 0.66 to 0.77 of
    // the window.
    Look::PrepareWindowRoot(window);
    auto& panel = Look::Panel(window, name + " Panel", {{0.25f, 0.2f}, {0.75f, 0.8f}}, engine::Color{0.96f, 0.91f, 0.78f, 1});
    Parts::Dress(panel, UiLook::Frame, UiLook::FrameBorder);
    auto& band = Look::Panel(*panel.Object(), name + " Title Bar", {{0.03f, 0.76f}, {0.97f, 0.95f}}, engine::Color{0.85f, 0.3f, 0.23f, 1});
    Parts::Dress(band, UiLook::TitleBar, UiLook::TitleBarBorder);
    Outlined(Look::Label(*band.Object(), name + " Title", {{0.05f, 0.05f}, {0.95f, 0.95f}}, title, TitleSize));
    // The card is returned, not the window, so the callers' boxes are fractions of the card; their
    // content has to stay below 0.76, where the title band begins.
    return *panel.Object();
}

}  // namespace

// Replaces the opener set before; passing an empty function clears it and makes the leave button
// idle again.
void PauseWindow::SetExitConfirmOpener(std::function<void()> opener) { ExitConfirmOpener() = std::move(opener); }
bool PauseWindow::HasExitConfirmOpener() { return static_cast<bool>(ExitConfirmOpener()); }

void PauseWindow::Awake() {
    BaseWindow::Awake();
    // One filled handle is enough to keep the window as it is, since building over existing parts
    // would lay a second card on top of them.
    if (!ExitLevelButton && !MusicSwitch && !SoundSwitch) BuildLook();
}

void PauseWindow::BuildLook() {
    auto& body = Body(*Object(), "Pause", Parts::Translate("Windows.PauseWindow.Title"));
    MusicSwitch = MakeSwitch(body, "Music", {{0.1f, 0.45f}, {0.45f, 0.72f}}, Parts::Translate("Windows.SettingsWindow.Music"));
    SoundSwitch = MakeSwitch(body, "Sounds", {{0.55f, 0.45f}, {0.9f, 0.72f}}, Parts::Translate("Windows.SettingsWindow.Sound"));
    ResumeButton = MakeButton(body, "Resume", {{0.08f, 0.08f}, {0.46f, 0.34f}}, Parts::Translate("Windows.PauseWindow.Resume"));
    ExitLevelButton = MakeButton(body, "Leave level", {{0.54f, 0.08f}, {0.92f, 0.34f}}, Parts::Translate("Windows.PauseWindow.LeaveLevel"));
}

// Wires the controls first and shows the window last, so it never appears with dead buttons.
// Listeners are replaced rather than added, so a second Setup doesn't make one press act twice.
void PauseWindow::Setup() {
    auto* state = GameState::Instance();
    // Without a sound controller the switches keep their look and change nothing.
    if (auto* sound = state ? state->Get<Core::Controller::SoundController>() : nullptr) {
        // The controller's current setting goes in together with the callback, so the switch
        // starts in the state the player left it in.
        if (auto* music = MusicSwitch.Get())
            music->Setup(sound->MusicEnabled(), [sound](bool enabled) { sound->SetMusicEnabled(enabled); });
        if (auto* sounds = SoundSwitch.Get())
            sounds->Setup(sound->SoundsEnabled(), [sound](bool enabled) { sound->SetSoundsEnabled(enabled); });
    }
    if (auto* button = ExitLevelButton.Get())
        button->RemoveAllAndAddListener([] {
            // Looked up at the press, not at Setup, so the answer fits the moment of the press.
            // The opener runs only in the kitchen and only when one is set; calling an empty
            // std::function would throw.
            const auto holder = GameState::TryGetManager<Common::UI::WindowHelperHolder>(false);
            if (holder && holder->IsKitchen() && ExitConfirmOpener()) ExitConfirmOpener()();
        });
    const auto self = HandleAs<PauseWindow>();
    if (auto* button = ResumeButton.Get())
        button->RemoveAllAndAddListener([self] {
            if (auto* window = self.Get()) window->Hide();
        });
    Utils::Sound::SoundHelper::PauseAll();
    auto* controller = Controller();
    if (!controller) return;
    // Hooked to the controller's hiding rather than to the resume button, so sound also returns
    // when something else closes the window. It is registered before Show and captures nothing, so
    // it doesn't depend on the window still existing.
    controller->Hidden().Then([] { Utils::Sound::SoundHelper::UnPauseAll(); });
    controller->Show();
}

void ExitLevelConfirmWindow::Awake() {
    BaseWindow::Awake();
    if (!ExitLevelButton) BuildLook();
}

void ExitLevelConfirmWindow::BuildLook() {
    auto& body = Body(*Object(), "Leave the level?", Parts::Translate("Windows.ExitLevelConfirmWindow.Title"));
    // What leaving costs: the life the level took is not given back; the text shows the life's heart.
    std::string cost = Parts::Translate("Windows.ExitLevelConfirmWindow.LifeLost");
    // Only the first "{0}" is replaced, its three characters giving way to the heart: in "-1 {0}"
    // it is found at index 3 and "-1 " stays. A translation without the mark is shown unchanged.
    if (const auto at = cost.find("{0}"); at != std::string::npos) cost.replace(at, 3, Common::RichTextHelper::Energy);
    auto& costLabel = Look::Label(body, "Leave the level? Cost", {{0.06f, 0.36f}, {0.94f, 0.5f}}, cost, CaptionSize);
    costLabel.SetColor(Parts::Ink);
    // The heart is part of the text, so the label needs the sprites to draw it.
    Common::UI::RichTextSprites::Use(costLabel);
    // A graded level's caption, badge and glow: leaving it costs its first-try bonus.
    auto& grade = Look::Child(body, "Grade", {{0.1f, 0.5f}, {0.9f, 0.74f}});
    auto& group = grade.AddComponent<DifficultyGradeViewsGroup>();
    ViewGroup = group.HandleAs<DifficultyGradeViewsGroup>();
    auto& row = Look::Child(grade, "Difficulty", {{0.1f, 0.3f}, {0.9f, 0.7f}});
    // Build also fills the group; the glow is kept separately because Setup has to hand it to
    // Dress.
    GradeGlow = DifficultyGradeLook::Build(row, group).GlowAnimation;
    StayButton = MakeButton(body, "Stay", {{0.08f, 0.1f}, {0.46f, 0.3f}}, Parts::Translate("Windows.ExitLevelConfirmWindow.Stay"));
    ExitLevelButton = MakeButton(body, "Leave", {{0.54f, 0.1f}, {0.92f, 0.3f}}, Parts::Translate("Windows.ExitLevelConfirmWindow.Leave"));
}

void ExitLevelConfirmWindow::Setup() {
    // The level is read again at each Setup. Without a level manager the info is null, and the
    // group is still set up, with null.
    const auto level = GameState::TryGetManager<Manager::KitchenLevelManager>(false);
    const auto info = level ? level->CurrentLevelInfo() : nullptr;
    if (auto* group = ViewGroup.Get()) {
        DifficultyGradeLook::Dress(*group, GradeGlow.Get());
        group->Setup(info.get());
    }
    const auto self = HandleAs<ExitLevelConfirmWindow>();
    if (auto* button = ExitLevelButton.Get())
        button->RemoveAllAndAddListener([self] {
            if (auto* window = self.Get()) window->Leave();
        });
    if (auto* button = StayButton.Get())
        button->RemoveAllAndAddListener([self] {
            if (auto* window = self.Get()) window->Hide();
        });
    if (auto* controller = Controller()) controller->Show();
}

// The order matters: this window hides, then the others, and only then does the level end, so no
// window is asked to close after its level has gone. Each step is checked by itself, so a missing
// controller or window manager doesn't keep the player in the level. No member is used after the
// first line, so the rest doesn't rely on this window outliving its own hiding.
void ExitLevelConfirmWindow::Leave() {
    if (auto* controller = Controller()) controller->Hide();
    if (const auto windows = Common::UI::WindowController::Manager()) windows->TryToHideAllWindows();
    if (const auto process = GameState::TryGetManager<Manager::LevelProcessManager>(false))
        process->LeaveLevel(false);
}

void AdBreakWindow::Awake() {
    BaseWindow::Awake();
    if (BackgroundImage) return;
    auto& body = Body(*Object(), "Ad break", Parts::Translate("Windows.AdBreakWindow.Title"));
    auto& picture = Look::Panel(body, "Break picture", {{0.3f, 0.15f}, {0.7f, 0.65f}},
                                engine::render::StandIn::ColorFor("Break picture"));
    picture.SetPreserveAspect(true);
    // The coffee picture is only the starting one; Init puts the picture of the actual break in
    // its place.
    Common::UI::UiArtImage::Add(*picture.Object(), PictureOf(AdBreakType::CoffeeBreak));
    BackgroundImage = picture.HandleAs<engine::ui::Image>();
}

// Every kind but the corgi break gets the coffee picture, even TextOnly; Init sorts that one out
// before it asks for a name.
std::string AdBreakWindow::PictureOf(AdBreakType type) {
    return type == AdBreakType::CorgiBreak ? "AdBreak_Corgi" : "AdBreak_Coffee";
}

engine::Task<> AdBreakWindow::Init(AdBreakType type, float closeTimer) {
    if (auto* picture = BackgroundImage.Get()) {
        if (type == AdBreakType::TextOnly) {
            picture->Object()->SetActive(false);
        } else if (auto* art = picture->Object()->GetComponent<Common::UI::UiArtImage>()) {
            // The break's own picture; whether it shows is left as it was.
            art->Show(PictureOf(type));
        }
    }
    if (auto* controller = Controller()) controller->Show();
    // Taken before the wait, because the window can be destroyed during it and `this` must not be
    // used afterwards without a check.
    const auto self = HandleAs<AdBreakWindow>();
    // A plain duration<double> counts seconds, so a closeTimer of 1.5 waits one and a half. The
    // wait has no cancellation token and runs its full length even if the window closes earlier.
    co_await engine::Delay(std::chrono::duration<double>(closeTimer), engine::DelayType::GameTime);
    if (auto* window = self.Get()) window->CloseWindow();
}

// Can be called before the timer ends; Init's own call then simply asks the controller to hide
// once more.
void AdBreakWindow::CloseWindow() {
    if (auto* controller = Controller()) controller->Hide();
}

}  // namespace Dozered::Kitchen::Windows
