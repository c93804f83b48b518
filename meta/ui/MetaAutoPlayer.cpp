/*
 * Plays the meta screen, its windows and the dig scene by script, through the headless input. Each
 * player's Update waits for its interval, looks at what is on top, and makes at most one tap or
 * text entry before it returns, so the game can react in between. The settings, sign-in and
 * profile players share TakeMetaTurn and keep their place in a step field, while the other two
 * decide afresh from what is shown. Nearly every tap goes through TapWhenReachable, which refuses
 * covered targets.
 */
#include "meta/ui/MetaAutoPlayer.h"

#include <optional>

#include "core/context/HearthmereContext.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "events/archeology/scene/ArcheologySceneAssembler.h"
#include "events/archeology/scene/ArcheologyViewDirector.h"
#include "events/archeology/windows/ArcheologyEventWindows.h"
#include "meta/hud/ArcheologyEventButton.h"
#include "account/windows/LoginWindows.h"
#include "account/windows/ProfileWindows.h"
#include "account/windows/SettingsWindows.h"
#include "ui/common/widgets/ToggleSwitch.h"
#include "util/localization/LocaleUtils.h"
#include "economy/ui/rewards/RewardWindow.h"
#include "engine/ui/InputField.h"
#include "meta/hud/ProfileHud.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "foundation/logging/Log.h"
#include "kitchen/view/bars/KitchenBars.h"
#include "util/wrappers/ButtonWrapper.h"
#include "meta/ui/MetaSceneView.h"
#include "tutorial/view/TutorialView.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "util/wrappers/ButtonWrapper.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Meta::UI {

// Taps the target's middle only if a raycast there hits the target or one of its descendants.
// False means that nothing was tapped, so callers can keep their step and try again later.
bool MetaAutoPlayer::TapWhenReachable(engine::GameObject& target, engine::input::HeadlessInputBackend& input) {
    const auto* rect = target.GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*rect);
    // A box at x 100 with width 40 gives 120, the point used for both the raycast and the tap.
    const engine::Vector2 middle{box.x + box.width / 2, box.y + box.height / 2};
    const engine::GameObject* hit = engine::input::InputSystem::Current().Raycast(middle);
    // The hit is often a child, such as a label on a button, so the walk goes up the parents. An
    // empty hit skips the loop and ends in false.
    for (const engine::GameObject* o = hit; o; o = o->Parent())
        if (o == &target) {
            input.Tap(middle);
            return true;
        }
    return false;
}

// Gives null unless the current window is a visible reward window with a collect button. It is
// also null while collecting runs, so the button is not tapped again during that time.
engine::GameObject* MetaAutoPlayer::RewardCollectButton(Common::UI::WindowManager& windows) {
    auto* top = windows.CurrentWindow();
    auto* reward = top ? dynamic_cast<Economy::UI::Rewards::RewardWindow*>(top->Window()) : nullptr;
    if (!reward || reward->IsCollecting() || !top->IsVisible()) return nullptr;
    auto* button = reward->CollectRewardButton.Get();
    return button ? button->Object() : nullptr;
}

namespace {

// Whether a tutorial's overlay is up.
bool IsTutorialShown() {
    for (auto* view : engine::Engine::Current().GetWorld().FindObjectsOfType<Tutorial::View::TutorialView>())
        if (view->IsActive()) return true;
    return false;
}

// A running tutorial's highlighted area, where a tap passes through to what the step asks for.
engine::GameObject* TutorialTarget() {
    for (auto* view : engine::Engine::Current().GetWorld().FindObjectsOfType<Tutorial::View::TutorialView>()) {
        if (!view->IsActive()) continue;
        // The view's own area comes first, then the created copies; the first one active in the
        // hierarchy wins. An active view without such an area lets the search go on to the next
        // view.
        std::vector<Tutorial::View::TutorialClickRect*> rects;
        if (auto* first = view->ClickRect()) rects.push_back(first);
        for (const auto& copy : view->CreatedClickRects())
            if (auto* rect = copy.Get()) rects.push_back(rect);
        for (auto* rect : rects)
            if (rect->Object() && rect->Object()->ActiveInHierarchy()) return rect->Object();
    }
    return nullptr;
}

// Taps the middle of the object.
void TapMiddle(engine::GameObject& target, engine::input::HeadlessInputBackend& input) {
    // No raycast check here, unlike TapWhenReachable: the highlighted area lets taps through, so
    // what lies at the point need not be the target. Without a RectTransform nothing is tapped.
    if (const auto* rect = target.GetComponent<engine::RectTransform>()) {
        const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*rect);
        input.Tap({box.x + box.width / 2, box.y + box.height / 2});
    }
}

}  // namespace

// The order of the checks is the priority: a tutorial first, then open windows, and the play
// button only when neither is in the way.
void MetaAutoPlayer::Update() {
    auto* view = MetaSceneView::Find();
    // The meta screen is shown a while before the first tap, as a player would look at it.
    if (!view) {
        // Leaving the meta screen clears the count, so coming back to it waits a whole Interval
        // again.
        _frames = 0;
        return;
    }
    if (++_frames < Interval) return;
    _frames = 0;
    // Zero or a negative MaxPlays means no limit. Once the limit is reached, this player also
    // leaves tutorials and reward windows alone.
    if (MaxPlays > 0 && _plays >= MaxPlays) return;
    auto* input = engine::input::InputSystem::Current().Headless();
    if (!input) return;
    // A tutorial on the meta screen or its windows is followed step by step, as a
    // player would: its highlighted area, or a tap on the overlay to go on.
    if (IsTutorialShown()) {
        if (auto* target = TutorialTarget()) {
            TapMiddle(*target, *input);
            QF::Utils::Logger::Log::Trace(DarividIvuDov::Ui, "MetaAutoPlayer: taps the tutorial's highlighted area");
        } else {
            // Reached when no highlighted area is active, so a fixed point near the screen's edge
            // serves to hit the overlay.
            input->Tap({5, 5});
            QF::Utils::Logger::Log::Trace(DarividIvuDov::Ui, "MetaAutoPlayer: taps the tutorial's overlay");
        }
        return;
    }
    auto* context = Context::HearthmereContext::TryInstance();
    if (context && context->Get<::Dozered::Common::UI::WindowManager>() && context->Get<::Dozered::Common::UI::WindowManager>()->HasWindows()) {
        // The rewards the meta screen hands out are collected as a player would.
        if (auto* collect = RewardCollectButton(*context->Get<::Dozered::Common::UI::WindowManager>()); collect && TapWhenReachable(*collect, *input))
            QF::Utils::Logger::Log::Trace(DarividIvuDov::Ui, "MetaAutoPlayer: taps the reward window's collect button");
        // Any open window ends the turn, tapped or not; play waits until the window manager has
        // none left.
        return;
    }
    auto* play = view->PlayButton.Get();
    auto* wrapper = play ? play->Button.Get() : nullptr;
    auto* button = wrapper ? wrapper->Button() : nullptr;
    // A disabled button costs only this turn, and the next try comes after another Interval.
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return;
    if (!TapWhenReachable(*button->Object(), *input)) return;
    // Counted after the tap was delivered, so blocked tries do not use up MaxPlays.
    ++_plays;
    QF::Utils::Logger::Log::Trace(DarividIvuDov::Ui, "MetaAutoPlayer: taps the play button");
}

namespace {

// Looks only at the current window: null when there is none, when it is not visible yet, or when
// it is of another type. A T lying beneath another window is not found.
template <class T>
T* ShownWindow(Common::UI::WindowManager& windows) {
    auto* top = windows.CurrentWindow();
    return top && top->IsVisible() ? dynamic_cast<T*>(top->Window()) : nullptr;
}

void TraceProfile(const std::string& what) { QF::Utils::Logger::Log::Trace(DarividIvuDov::Ui, "ProfileAutoPlayer: " + what); }

// A scripted player's turn on the meta screen: every `interval` frames, with
// the headless input and the window manager, while no tutorial is in the way.
struct MetaTurn {
    // Borrowed from the input system for the turn; TakeMetaTurn returns no turn when it is null.
    engine::input::HeadlessInputBackend* input;
    // Shared ownership keeps the manager alive while the caller works with it.
    std::shared_ptr<Common::UI::WindowManager> windows;
};

// The caller owns the frame count and passes it by reference. With an interval of 3, two calls
// return nothing and the third may give a turn. The count restarts before the input, manager and
// tutorial checks, so a tutorial in the way costs the whole interval. Frames off the meta screen
// are not counted, but do not clear the count either.
std::optional<MetaTurn> TakeMetaTurn(int& frames, int interval) {
    if (!MetaSceneView::Find()) return std::nullopt;
    if (++frames < interval) return std::nullopt;
    frames = 0;
    auto* input = engine::input::InputSystem::Current().Headless();
    auto* context = Context::HearthmereContext::TryInstance();
    auto windows = context ? context->Get<::Dozered::Common::UI::WindowManager>() : nullptr;
    if (!input || !windows || IsTutorialShown()) return std::nullopt;
    return MetaTurn{input, std::move(windows)};
}

}  // namespace

// Walks from the settings button through sound, music and the language list to apply. A step moves
// on only when its tap was delivered, so a covered button is tried again on the next turn.
// LanguageCode also selects shorter runs: HelpCode ends with the help button, and an empty code
// ends once the settings window shows.
void SettingsAutoPlayer::Update() {
    using Common::UI::CommonWindows::LanguageSelectionWindow;
    using Common::UI::CommonWindows::SettingsWindow;
    if (_step == Step::Done) return;
    const auto turn = TakeMetaTurn(_frames, Interval);
    if (!turn) return;
    auto* input = turn->input;
    const auto& windows = turn->windows;
    const auto say = [](const std::string& what) {
        QF::Utils::Logger::Log::Trace(DarividIvuDov::Ui, "SettingsAutoPlayer: " + what);
    };
    const auto tap = [&](engine::GameObject* target, const std::string& what) {
        if (!target || !MetaAutoPlayer::TapWhenReachable(*target, *input)) return false;
        say("taps " + what);
        return true;
    };
    // Opened from the settings window, this one is then the current window, and the step tells
    // whether to pick a row or apply.
    if (auto* languages = ShownWindow<LanguageSelectionWindow>(*windows)) {
        if (_step == Step::PickLanguage) {
            for (const auto& handle : languages->LocaleToggles) {
                auto* row = handle.Get();
                // The row's language is turned into its supported code before comparing; rows
                // without such a code are skipped.
                const auto code = row ? QF::Localization::Utils::LocaleUtils::SupportedCode(row->Language) : std::nullopt;
                if (!code || *code != LanguageCode) continue;
                // The matching row ends the turn even when the tap fails, so the step stays at
                // PickLanguage and the same row is tried again.
                if (tap(row->Object(), "the language " + LanguageCode)) _step = Step::Apply;
                return;
            }
            say("finds no language " + LanguageCode);
            // Without a matching row the run ends here instead of searching again each turn.
            _step = Step::Done;
        } else if (_step == Step::Apply) {
            if (auto* apply = languages->ApplySelectedLanguageButton.Get(); apply && tap(apply->Object(), "apply"))
                _step = Step::Done;
        }
        return;
    }
    if (auto* settings = ShownWindow<SettingsWindow>(*windows)) {
        if (_step == Step::OpenSettings) {
            if (LanguageCode == HelpCode) {
                if (auto* help = settings->HelpButton.Get(); help && tap(help->Object(), "the help button")) _step = Step::Done;
                return;
            }
            // The sound step below can run in this same turn. With an empty code the step is Done,
            // none of the branches below match, and the window stays open.
            _step = LanguageCode.empty() ? Step::Done : Step::Sound;
        }
        if (_step == Step::Sound) {
            if (auto* row = settings->Sound.Get(); row && tap(row->Toggle.Get()->Object(), "the sound switch"))
                _step = Step::Music;
        } else if (_step == Step::Music) {
            if (auto* row = settings->Music.Get(); row && tap(row->Toggle.Get()->Object(), "the music switch"))
                _step = Step::OpenLanguages;
        } else if (_step == Step::OpenLanguages) {
            if (auto* button = settings->LanguageWindowButton.Get(); button && tap(button->Object(), "the language button"))
                _step = Step::PickLanguage;
        }
        return;
    }
    // The step is still OpenSettings after the button is tapped, because only seeing the window
    // moves it on. If the window does not come, the button is tapped again.
    if (windows->HasWindows() || _step != Step::OpenSettings) return;
    for (auto* button : engine::Engine::Current().GetWorld().FindObjectsOfType<Hud::SettingsWindowButton>())
        if (auto* b = button->Button.Get(); b && tap(b->Object(), "the settings button")) return;
}

// Goes through settings and save progress to the login window, where Script names the action.
// Logging out of Facebook and deleting the account go on to Confirm and Notice; the other actions
// end at the login window.
void SignInAutoPlayer::Update() {
    using Account::Windows::AuthenticationButtonsContainer;
    using Account::Windows::LoginInformationWindow;
    using Account::Windows::LoginWindow;
    using Common::UI::CommonWindows::SettingsWindow;
    if (_step == Step::Done) return;
    const auto turn = TakeMetaTurn(_frames, Interval);
    if (!turn) return;
    auto* input = turn->input;
    const auto& windows = turn->windows;
    // An unset handle, a hidden button and a covered one all give false, which leaves the step
    // where it is.
    const auto tap = [&](const Account::Windows::ButtonHandle& button, const std::string& what) {
        auto* wrapper = button.Get();
        if (!wrapper || !wrapper->Object()->ActiveInHierarchy() ||
            !MetaAutoPlayer::TapWhenReachable(*wrapper->Object(), *input))
            return false;
        QF::Utils::Logger::Log::Trace(DarividIvuDov::Ui, "SignInAutoPlayer: taps " + what);
        return true;
    };
    // Only a prefix counts: "ask-delete" sets asks and leaves "delete" as the action, while plain
    // "delete" is used whole.
    const bool asks = Script.rfind("ask-", 0) == 0;
    const std::string action = asks ? Script.substr(4) : Script;
    if (auto* dialog = ShownWindow<LoginInformationWindow>(*windows)) {
        // The question, then the notice that tells it is done (whose closing goes on).
        if (_step == Step::Confirm && !asks && tap(dialog->ConfirmButton, "yes")) _step = Step::Notice;
        else if (_step == Step::Notice && tap(dialog->ContinueButton, "the notice's continue")) _step = Step::Done;
        return;
    }
    if (auto* login = ShownWindow<LoginWindow>(*windows)) {
        auto* panel = login->AuthenticationButtonsContainer.Get();
        // Also waits here after a logout or delete tap, when the step is already Confirm but the
        // dialog does not show yet.
        if (_step != Step::Act || !panel) return;
        if (action == "open") {
            // Reaching the login window is the whole goal, so it is left open without a tap.
            _step = Step::Done;
        } else if (action == "facebook" || action == "google") {
            if (tap(action == "facebook" ? panel->FacebookLoginButton : panel->GoogleLoginButton, action + " login"))
                _step = Step::Done;
        } else if (action == "logout-facebook") {
            if (tap(panel->FacebookLogoutButton, "facebook logout")) _step = Step::Confirm;
        } else if (action == "logout-google") {
            // Play Games is signed out on the platform: its instructions show.
            if (tap(panel->GoogleLogoutButton, "google logout")) _step = Step::Done;
        } else if (action == "delete") {
            if (tap(panel->DeleteUserButton, "delete account")) _step = Step::Confirm;
        } else {
            QF::Utils::Logger::Log::TraceError(DarividIvuDov::Ui, "SignInAutoPlayer: unknown step '" + Script + "'");
            // An unknown action ends the run, so the error is logged once and not on each turn.
            _step = Step::Done;
        }
        return;
    }
    if (auto* settings = ShownWindow<SettingsWindow>(*windows)) {
        if (_step == Step::SaveProgress && tap(settings->SaveProgressButton, "save progress")) _step = Step::Act;
        return;
    }
    if (windows->HasWindows() || _step != Step::OpenSettings) return;
    for (auto* button : engine::Engine::Current().GetWorld().FindObjectsOfType<Hud::SettingsWindowButton>())
        if (auto* b = button->Button.Get(); b && MetaAutoPlayer::TapWhenReachable(*b->Object(), *input)) {
            // The step moves on with the tap itself, so the settings button is not tapped a second
            // time.
            _step = Step::SaveProgress;
            return;
        }
}

// Opens the profile, picks another avatar and saves. The name popup is checked first and apart
// from the steps, so it is dealt with whenever it is on top.
void ProfileAutoPlayer::Update() {
    if (_step == Step::Done) return;
    const auto turn = TakeMetaTurn(_frames, Interval);
    if (!turn) return;
    auto* input = turn->input;
    const auto& windows = turn->windows;
    if (auto* popup = ShownWindow<Account::Windows::UserNamePopupWindow>(*windows)) {
        auto* field = popup->PlayerNameInputField.Get();
        if (!field || !popup->ContinueButton.Get()) return;
        // The popup takes at least three turns if the field has no focus yet: tap the field, type,
        // then continue. The tap's result is not used, as the next turn asks for the focus again.
        if (!field->IsFocused() && !_typed) {
            MetaAutoPlayer::TapWhenReachable(*field->Object(), *input);
            TraceProfile("taps the name popup's name field");
        } else if (!_typed) {
            input->Type(Name);
            // Keeps the name from being typed twice, and leads to the continue button from then
            // on, whether or not the field keeps its focus.
            _typed = true;
            TraceProfile("types the name '" + Name + "'");
        } else if (MetaAutoPlayer::TapWhenReachable(*popup->ContinueButton.Get()->Object(), *input)) {
            TraceProfile("taps the name popup's continue button");
        }
        return;
    }
    if (auto* profile = ShownWindow<Account::Windows::ProfileWindow>(*windows)) {
        // Neither an avatar nor the save button is tapped while a request is under way.
        if (profile->IsRequestRunning()) return;
        // Seeing the window completes the opening step, and the avatar choice follows in the same
        // turn.
        if (_step == Step::OpenProfile) _step = Step::ChooseAvatar;
        if (_step == Step::ChooseAvatar) {
            // The first cell that is not the one chosen, past the Facebook cell.
            for (const auto& handle : profile->AvatarContainers()) {
                auto* cell = handle.Get();
                // Cells without an avatar id are passed over too. If "a" is selected and the cells
                // are "a", "b", "c", then "b" is tapped.
                if (!cell || !cell->AvatarId || cell->IsFacebook() || *cell->AvatarId == profile->SelectedAvatarId()) continue;
                if (MetaAutoPlayer::TapWhenReachable(*cell->Object(), *input)) {
                    TraceProfile("taps the avatar '" + *cell->AvatarId + "'");
                    // HoldOpen stops with the new choice showing and not saved; otherwise saving
                    // waits for the next turn.
                    _step = HoldOpen ? Step::Done : Step::Save;
                }
                return;
            }
            // With no other avatar to choose, the run still goes on to save, or ends when HoldOpen
            // is set.
            _step = HoldOpen ? Step::Done : Step::Save;
            return;
        }
        if (auto* save = profile->SaveButton.Get(); save && MetaAutoPlayer::TapWhenReachable(*save->Object(), *input)) {
            TraceProfile("taps the profile's save button");
            _step = Step::Done;
        }
        return;
    }
    // The step stays at OpenProfile until the window is seen, so a tap that opens nothing is
    // repeated.
    if (windows->HasWindows() || _step != Step::OpenProfile) return;
    for (auto* button : engine::Engine::Current().GetWorld().FindObjectsOfType<Hud::ProfileWindowButton>())
        if (auto* b = button->Button.Get(); b && MetaAutoPlayer::TapWhenReachable(*b->Object(), *input)) {
            TraceProfile("taps the profile button");
            return;
        }
}

}  // namespace Dozered::Meta::UI

namespace Dozered::Meta::UI {

// Serves both the meta screen and the dig scene, so it counts its own frames instead of using
// TakeMetaTurn, which gives no turns away from the meta screen. Windows come first, then the dig
// button, then the cells of the active field.
void ArcheologyAutoPlayer::Update() {
    if (++_frames < Interval) return;
    _frames = 0;
    auto* input = engine::input::InputSystem::Current().Headless();
    auto* context = Context::HearthmereContext::TryInstance();
    auto* windows = context ? context->Get<::Dozered::Common::UI::WindowManager>().get() : nullptr;
    if (!input || !windows) return;
    using QF::Utils::Logger::Log;
    if (windows->HasWindows()) {
        if (auto* collect = MetaAutoPlayer::RewardCollectButton(*windows); collect && MetaAutoPlayer::TapWhenReachable(*collect, *input)) {
            Log::Trace(DarividIvuDov::Ui, "ArcheologyAutoPlayer: taps the reward window's collect button");
            return;
        }
        auto* top = windows->CurrentWindow();
        auto* start = top && top->IsVisible() ? dynamic_cast<::Dozered::Windows::Archeology::ArcheologyEventStartWindow*>(top->Window())
                                              : nullptr;
        auto* play = start ? start->PlayButton.Get() : nullptr;
        if (play && MetaAutoPlayer::TapWhenReachable(*play->Object(), *input))
            Log::Trace(DarividIvuDov::Ui, "ArcheologyAutoPlayer: taps the start window's play button");
        // Under any other window the turn ends here, so neither the dig button nor a cell is tried
        // while one is open.
        return;
    }
    if (MetaSceneView::Find()) {
        for (auto* button : engine::Engine::Current().GetWorld().FindObjectsOfType<Hud::ArcheologyEventButton>()) {
            auto* face = button->Face.Get();
            if (face && face->ActiveInHierarchy() && MetaAutoPlayer::TapWhenReachable(*face, *input)) {
                Log::Trace(DarividIvuDov::Ui, "ArcheologyAutoPlayer: taps the dig button");
                return;
            }
        }
        // Cells are looked for only once the meta screen is gone, even if no dig button could be
        // tapped.
        return;
    }
    auto* scene = ::Dozered::Behaviour::Archeology::ArcheologySceneAssembler::Current();
    auto* director = scene ? scene->Director.Get() : nullptr;
    auto* field = director ? director->ActiveFieldView() : nullptr;
    // Waits out the opening and advance animations. MaxTaps limits cell taps only: windows and the
    // dig button are still served after it is reached.
    if (!field || _taps >= MaxTaps || director->IsOpenCellAnimationPlaying() || director->IsAdvanceAnimationActive()) return;
    auto* active = director->ActiveEventManager();
    for (const auto& [position, cell] : field->CellViews()) {
        auto* view = cell.Get();
        // A view already due to be destroyed may still be listed, so it is not a target.
        if (!view || !view->Object() || view->Object()->IsDestroyRequested()) continue;
        // A broken ice cell stays in the field until it is rebuilt.
        if (active && active->IsCellOpened(position)) continue;
        // A covered cell does not end the turn; the next one is tried until a tap lands.
        if (!MetaAutoPlayer::TapWhenReachable(*view->Object(), *input)) continue;
        ++_taps;
        Log::Trace(DarividIvuDov::Ui, "ArcheologyAutoPlayer: taps cell " + position.ToString());
        return;
    }
}

}  // namespace Dozered::Meta::UI
