/*
 * Declares four windows that the rest of the program drives through interfaces: an Init method
 * prepares a window for one use and DeInit ends that use. Handles to the drawn parts are public
 * members, filled by each class's private Build and empty until it has run. Build is repeatable,
 * so Init may come before or after Awake. The login window and the login screen delegate their
 * buttons to a shared container, while the notice windows wire their own.
 */
#pragma once

#include <functional>
#include <string>

#include "account/windows/AuthenticationButtonsContainer.h"
#include "engine/core/Handle.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowSetUps.h"

namespace engine::ui {
class VerticalLayoutGroup;
}
namespace QF::Localization::Behaviours {
class LocaleTextDynamic;
}

// The windows that host the account buttons (the login window and the login
// screen of the start-up) and the account's notice windows (the sign-out and
// deletion dialogs, the platforms' sign-in and sign-out instructions), drawn
// by the program.
namespace Dozered::Account::Windows {

using TextHandle = engine::Handle<QF::Localization::Behaviours::LocaleTextDynamic>;

// One window with several looks, chosen by the mode given to Init: a picture or a message at the
// top, and Continue or account deletion among the buttons.
class LoginWindow : public Common::UI::BaseWindow, public Common::UI::ILoginWindow {
public:
    using Mode = Common::UI::LoginWindowMode;
    static constexpr const char* ComponentName = "LoginWindow";
    static constexpr const char* AreYouSureTitleTextId = "Windows.LoginWindow.Title.AreYouSure";
    static constexpr const char* ReminderTitleTextId = "Windows.LoginWindow.Title.Reminder";
    static constexpr const char* SettingsTitleTextId = "Windows.LoginWindow.Title.Settings";
    // Room kept for the message above the buttons. By the scale noted for FixedWidthCard the
    // canvas is about 3325 units high and the card's body about 2813; the message ends at a fifth
    // of that, about 563, so 600 clears it.
    static constexpr float MessageTopPadding = 600;
    // Smaller because the picture is itself a row of the layout: the buttons then start at 155 +
    // 520 + 30 = 705 units.
    static constexpr float ImageTopPadding = 155;

    TextHandle TitleText;
    engine::Handle<engine::ui::VerticalLayoutGroup> LayoutGroup;
    // Init shows one of the two and hides the other.
    ObjectHandle ImageRoot, MessageRoot;
    // The member hides the type of the same name within the class, so the type is written with
    // Windows:: in front.
    engine::Handle<Windows::AuthenticationButtonsContainer> AuthenticationButtonsContainer;

    void Init(Mode mode) override;
    void DeInit() override;
    void HideAllWindowsAndGoToEntryPoint();

    // Registers the other three windows of this header as well, so one call covers them all.
    static void Register();

protected:
    void Awake() override;

private:
    void Build();
};

// The start-up counterpart of LoginWindow, with a single look and a result that outlives the
// closing.
class LoginScreen : public Common::UI::BaseWindow, public Common::UI::ILoginScreen {
public:
    static constexpr const char* ComponentName = "LoginScreen";

    engine::Handle<Windows::AuthenticationButtonsContainer> AuthenticationButtonsContainer;
    // Read by the opener once the screen has closed; Init leaves it as it is.
    bool NoLoginErrorFlag = false;

    void Init() override;
    void DeInit() override;
    bool NoLoginError() const override { return NoLoginErrorFlag; }
    // Records the result, then closes the screen.
    void OnContinue(bool noLoginError);

protected:
    void Awake() override;

private:
    void Build();
};

// One dialog with two layouts: a question with Confirm and Cancel plus an extra message, or a
// notice with a single OK. The public Init methods choose the texts and then share the layout
// code.
class LoginInformationWindow : public Common::UI::BaseWindow, public Common::UI::ILoginInformationWindow {
public:
    static constexpr const char* ComponentName = "LoginInformationWindow";
    // {0} takes the provider's untranslated name, so each provider needs a text under this prefix.
    static constexpr const char* AuthenticationTypeNameIdTemplate = "Windows.LoginInformationWindow.AuthenticationTypes.{0}";
    static constexpr const char* LogoutAreYouSureTitleTextId = "Windows.LoginInformationWindow.LogoutAreYouSure.Title";
    static constexpr const char* LogoutAreYouSureMessageTextId = "Windows.LoginInformationWindow.LogoutAreYouSure.Message";
    static constexpr const char* LogoutAreYouSureAddMessageTextId =
        "Windows.LoginInformationWindow.LogoutAreYouSure.AddMessage";
    static constexpr const char* LogoutInformationTitleTextId = "Windows.LoginInformationWindow.LogoutInformation.Title";
    static constexpr const char* LogoutInformationMessageTextId = "Windows.LoginInformationWindow.LogoutInformation.Message";
    static constexpr const char* DeleteUserAreYouSureTitleTextId = "Windows.LoginInformationWindow.DeleteUserAreYouSure.Title";
    static constexpr const char* DeleteUserAreYouSureMessageTextId =
        "Windows.LoginInformationWindow.DeleteUserAreYouSure.Message";
    static constexpr const char* DeleteUserAreYouSureAddMessageTextId =
        "Windows.LoginInformationWindow.DeleteUserAreYouSure.AddMessage";
    static constexpr const char* DeleteUserInformationTitleTextId =
        "Windows.LoginInformationWindow.DeleteUserInformation.Title";
    static constexpr const char* DeleteUserInformationMessageTextId =
        "Windows.LoginInformationWindow.DeleteUserInformation.Message";

    TextHandle TitleText, MessageText, AddMessageText;
    // ChoiceRoot and ContinueRoot share one place on the card, so only one may be active at a
    // time.
    ObjectHandle AddMessageTextRoot, ChoiceRoot, ContinueRoot;
    ButtonHandle ConfirmButton;
    // The buttons that close the window without confirming.
    ButtonHandle CancelButton, ContinueButton;

    void InitLogoutChoice(std::function<void()> confirmAction, const std::string& authenticationTypeName) override;
    void InitLogoutInformation(const std::string& authenticationTypeName) override;
    void InitDeleteUserChoice(std::function<void()> confirmAction) override;
    void InitDeleteUserInformation() override;
    // The overloads differ by messageArg: with it the message is formatted, without it the text is
    // shown as it stands. All the strings but messageArg are text ids.
    void InitChoice(std::function<void()> confirmAction, const std::string& titleTextId, const std::string& messageTextId,
                    const std::string& messageArg, const std::string& addMessageTextId);
    void InitChoice(std::function<void()> confirmAction, const std::string& titleTextId, const std::string& messageTextId,
                    const std::string& addMessageTextId);
    void InitInformation(const std::string& titleTextId, const std::string& messageTextId, const std::string& messageArg);
    void InitInformation(const std::string& titleTextId, const std::string& messageTextId);
    void OnConfirmClick();
    // Drops the action together with whatever it captured, so nothing stays alive in a closed
    // window.
    void DeInit() override { _confirmAction = {}; }

    // The provider's name in the current language.
    static std::string AuthenticationTypeName(const std::string& authenticationTypeName);

protected:
    void Awake() override;

private:
    void Build();
    void BindClose();
    void ShowChoiceLayout(std::function<void()> confirmAction, const std::string& titleTextId,
                          const std::string& addMessageTextId);
    void ShowInformationLayout(const std::string& titleTextId);
    // Set by a choice and run by Confirm; may be empty, in which case Confirm only closes the
    // window.
    std::function<void()> _confirmAction;
};

// A notice with one close button. The authentication type picks the text, and a type without an
// instruction gets an empty one.
class InstructionWindow : public Common::UI::BaseWindow, public Common::UI::IInstructionWindow {
public:
    static constexpr const char* ComponentName = "InstructionWindow";
    static constexpr const char* LoginHeader = "Windows.LoginInstructionWindow.Header";
    static constexpr const char* GameCenterLoginInstruction = "Windows.GameCenterLoginInstructionWindow.Message";
    // Used as the sign-out header for every type, GameCenter included, despite the Google in its
    // id.
    static constexpr const char* LogoutHeader = "Windows.GoogleLogoutInstructionWindow.Header";
    static constexpr const char* GpgsLogoutInstruction = "Windows.GoogleLogoutInstructionWindow.Message";
    static constexpr const char* GameCenterLogoutInstruction = "Windows.GameCenterLogoutInstructionWindow.Message";

    TextHandle Header, Text;
    ButtonHandle CloseButton;

    void InitLoginMessage(platform::backend::AuthenticationType authenticationType) override;
    void InitLogoutMessage(platform::backend::AuthenticationType authenticationType) override;
    // Nothing to release: the only listener is the close button's, and the next Init replaces it.
    void DeInit() override {}

protected:
    void Awake() override;

private:
    void Build();
};

}  // namespace Dozered::Account::Windows
