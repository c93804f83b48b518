// The openers of the account windows: the login window and screen, the login
// confirmation and information dialogs, the sign-in instructions and the
// privacy previews.
#include <memory>
#include <string>

#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/StandInSetUp.h"
#include "ui/windows/WindowController.h"

namespace Dozered::Common::UI {

using platform::backend::AuthenticationType;

namespace {

std::string ModeName(LoginWindowMode mode) { return ToString(mode); }

// Joins window type and detail into one title, so "A" and "B" give "A: B".
std::string Titled(const char* type, const std::string& what) { return std::string(type) + ": " + what; }

// The sign-in (login) or sign-out instructions for the provider; completes once hidden.
engine::Task<void> ShowInstruction(AuthenticationType type, bool login) {
    const std::string title = Titled(CommonWindowsHelper::InstructionWindow,
                                     std::string(login ? "Login " : "Logout ") +
                                         std::string(platform::backend::ToString(type)));
    auto wait = CommonWindowsHelper::ShowWindowAsync(
        WindowType{CommonWindowsHelper::InstructionWindow},
        SetUpOrTitle<IInstructionWindow>(
            [type, login](IInstructionWindow& window) {
                // The same flag chose the word in the title above, so title and message agree.
                if (login) window.InitLoginMessage(type);
                else window.InitLogoutMessage(type);
            },
            title));
    co_await wait;
}

}  // namespace

// The result tells whether the window was set up, not whether the player logged in. It is known
// only after the wait for the window has ended.
engine::Task<bool> CommonWindowsHelper::TryShowLoginWindow(LoginWindowMode mode, engine::CancellationToken token,
                                                           std::function<void()> hideAction) {
    // The setup callback and this coroutine each hold a reference, so the flag stays valid
    // whichever of them ends first.
    auto shown = std::make_shared<bool>(false);
    auto init = SetUpOrTitle<ILoginWindow>([mode](ILoginWindow& login) { login.Init(mode); },
                                           Titled(LoginWindow, ModeName(mode)), std::move(hideAction));
    auto wait = ShowWindowAsync(
        WindowType{LoginWindow},
        [init = std::move(init), shown](BaseWindow& window) {
            // The flag is raised after the setup, so it stays false if the callback never runs or
            // the setup throws.
            init(window);
            *shown = true;
        },
        std::move(token));
    co_await wait;
    co_return *shown;
}

// Gives back the screen's NoLoginError as it was when the screen hid. The answer is false if the
// window is not an ILoginScreen, has no controller, or is gone by the time it is read.
engine::Task<bool> CommonWindowsHelper::TryShowLoginScreen(engine::CancellationToken token) {
    auto noLoginError = std::make_shared<bool>(false);
    auto wait = ShowWindowAsync(
        WindowType{LoginScreen},
        [noLoginError](BaseWindow& window) {
            auto* screen = dynamic_cast<ILoginScreen*>(&window);
            if (screen) screen->Init();
            // Both are needed: the controller reports the hiding, and the screen holds the value
            // to read then.
            if (auto* controller = window.Controller(); controller && screen) {
                // Read at the moment the screen hid, as the panel left it.
                const auto handle = window.HandleAs<BaseWindow>();
                // Captures the handle and not the window reference, because the window may be
                // destroyed before this runs; the cast of a null pointer then gives null and the
                // flag keeps its false.
                controller->Hidden().Then([handle, noLoginError] {
                    if (auto* hidden = dynamic_cast<ILoginScreen*>(handle.Get())) *noLoginError = hidden->NoLoginError();
                });
            }
            // Runs after Init and for windows of either kind, since it lies outside the checks
            // above.
            StandInInit({}, {})(window);
        },
        std::move(token));
    co_await wait;
    co_return *noLoginError;
}

// The two callbacks take different ways: confirmAction is handed to the window by the setup
// callback, while hideAction goes to SetUpOrTitle. The provider's name is captured by value, so
// the callback does not depend on the caller's string.
void CommonWindowsHelper::TryShowLoginInformationWindowLogoutChoice(std::function<void()> hideAction,
                                                                    std::function<void()> confirmAction,
                                                                    const std::string& authenticationTypeName) {
    ShowWindow(WindowType{LoginInformationWindow},
               SetUpOrTitle<ILoginInformationWindow>(
                   [confirmAction = std::move(confirmAction), authenticationTypeName](ILoginInformationWindow& window) {
                       window.InitLogoutChoice(confirmAction, authenticationTypeName);
                   },
                   Titled(LoginInformationWindow, "LogoutChoice " + authenticationTypeName), std::move(hideAction)));
}

// Only informs, so there is no confirm callback; the caller hears back through hideAction alone.
void CommonWindowsHelper::TryShowLoginInformationWindowLogoutInformation(std::function<void()> hideAction,
                                                                         const std::string& authenticationTypeName) {
    ShowWindow(WindowType{LoginInformationWindow},
               SetUpOrTitle<ILoginInformationWindow>(
                   [authenticationTypeName](ILoginInformationWindow& window) {
                       window.InitLogoutInformation(authenticationTypeName);
                   },
                   Titled(LoginInformationWindow, "LogoutInformation " + authenticationTypeName),
                   std::move(hideAction)));
}

// Wired like the logout choice, with a confirm callback inside the setup and a separate hide
// callback, but without a provider name, so the title is the same for every provider.
void CommonWindowsHelper::TryShowLoginInformationWindowDeleteUserChoice(std::function<void()> hideAction,
                                                                        std::function<void()> confirmAction) {
    ShowWindow(WindowType{LoginInformationWindow},
               SetUpOrTitle<ILoginInformationWindow>(
                   [confirmAction = std::move(confirmAction)](ILoginInformationWindow& window) {
                       window.InitDeleteUserChoice(confirmAction);
                   },
                   Titled(LoginInformationWindow, "DeleteUserChoice"), std::move(hideAction)));
}

void CommonWindowsHelper::TryShowLoginInformationWindowDeleteUserInformation(std::function<void()> hideAction) {
    ShowWindow(WindowType{LoginInformationWindow},
               SetUpOrTitle<ILoginInformationWindow>(
                   [](ILoginInformationWindow& window) { window.InitDeleteUserInformation(); },
                   Titled(LoginInformationWindow, "DeleteUserInformation"), std::move(hideAction)));
}

// Not a coroutine itself: it passes on the task of ShowInstruction, which holds its own copies of
// both arguments and completes when the window has been hidden.
engine::Task<void> CommonWindowsHelper::ShowLoginInformationWindow(AuthenticationType authenticationType) {
    return ShowInstruction(authenticationType, true);
}

engine::Task<void> CommonWindowsHelper::ShowLogoutInformationWindow(AuthenticationType authenticationType) {
    return ShowInstruction(authenticationType, false);
}

// The two preview windows and the achievements window share IPlainInitWindow, whose Init takes no
// arguments; the window type alone tells them apart.
void CommonWindowsHelper::ShowAttPreviewWindow(std::function<void()> hideAction) {
    ShowWindow(WindowType{AttPreviewWindow},
               SetUpOrTitle<IPlainInitWindow>([](IPlainInitWindow& window) { window.Init(); }, {}, std::move(hideAction)));
}

void CommonWindowsHelper::ShowPrivacyPreviewWindow(std::function<void()> hideAction) {
    ShowWindow(WindowType{PrivacyPreviewWindow},
               SetUpOrTitle<IPlainInitWindow>([](IPlainInitWindow& window) { window.Init(); }, {}, std::move(hideAction)));
}

// The setup callback owns startConversation and hands it to the window together with the flag. No
// hide callback is passed, so the caller is not told through this call when the window closes.
void CommonWindowsHelper::ShowSupportWindow(bool conversation, std::function<void()> startConversation) {
    ShowWindow(WindowType{SupportWindow},
               SetUpOrTitle<ISupportWindow>(
                   [conversation, startConversation = std::move(startConversation)](ISupportWindow& window) {
                       window.Init(conversation, startConversation);
                   },
                   SupportWindow));
}

void CommonWindowsHelper::ShowAchievementsWindow() {
    ShowWindow(WindowType{AchievementsWindow},
               SetUpOrTitle<IPlainInitWindow>([](IPlainInitWindow& window) { window.Init(); }, AchievementsWindow));
}

// Calls answered at most once, either from the form or from the fallback. An empty answered is
// allowed and skipped.
void CommonWindowsHelper::ShowConsentFormWindow(bool existingUser,
                                                std::function<void(std::optional<std::string>)> answered) {
    // Both paths share this one function object through the pointer. Whoever answers first takes
    // the function out and leaves an empty one behind.
    auto shared = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(answered));
    // A template without the form answers at once, with no answer, so the
    // consent platform never waits on it.
    ShowWindow(WindowType{ConsentFormWindow}, [existingUser, shared](BaseWindow& window) {
        if (auto* form = dynamic_cast<IConsentFormWindow*>(&window)) {
            form->Init(existingUser, [shared](std::optional<std::string> answer) {
                // The function is taken out before it is called, so a second answer, even one
                // given from inside the callback, finds it empty and does nothing.
                if (auto callback = std::exchange(*shared, {})) callback(std::move(answer));
            });
            StandInInit({}, {})(window);
        } else {
            StandInInit("ConsentFormWindow", {})(window);
            if (auto callback = std::exchange(*shared, {})) callback(std::nullopt);
        }
    });
}

}  // namespace Dozered::Common::UI
