/*
 * Drives the account windows as a player would and checks what they show, what they send and how
 * they end. Most tests set up a session, open a window without awaiting its task, take a reference
 * to it once it is on top, click its buttons and step frames until a condition holds. Some
 * re-initialise the button panel so that its callbacks are recorded in the fixture instead of
 * reaching the window. The simulated server can hold or fail the next request of a kind, which
 * must be arranged before the click that sends it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "account/windows/LoginWindows.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "config/model/DefsConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "platform/backend/BackendWire.h"
#include "tests/account/SignInFixture.h"
#include "tests/foundation/LogCapture.h"
#include "tests/ui/MetaSceneFixture.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"
#include "util/wrappers/ButtonWrapper.h"

// The login window, the login screen, their account buttons and the notice
// windows over the simulated back-end and sign-ins, in the built-in windows.
namespace {

using namespace Dozered::Account::Windows;
using Dozered::Common::UI::CommonWindowsHelper;
using Dozered::Common::UI::LoginWindowMode;
using platform::backend::AuthenticationType;
using platform::backend::BackendOperations;
using QF::Auth::BrainCloud::BrainCloudAuthService;

// An empty handle counts as not shown. The whole hierarchy is asked, so a button that is itself
// active under an inactive parent is not shown either.
bool Shown(const ButtonHandle& button) { return button.Get() && button.Get()->Object()->ActiveInHierarchy(); }
bool Shown(const ObjectHandle& object) { return object.Get() && object.Get()->ActiveInHierarchy(); }

// Clicks only what a player could see. A failed assertion leaves just this function, so the
// calling test carries on after it.
void Click(const ButtonHandle& button) {
    ASSERT_TRUE(Shown(button));
    button.Get()->Button()->Click();
}

// Shared steps for the window tests. The recorders continued and entryPoints fill only after
// RecordedPanel has replaced the callbacks of a panel, and the panel's lambdas point at this
// fixture.
class LoginWindowsTest : public accounttest::SignInFixture {
protected:
    void SetUp() override {
        SignInFixture::SetUp();
        SetLocalLevels(5);
    }
    // Steps until a window of the named type is on top, then returns it as T, so the name and T
    // must describe the same window. The function returns a value, which rules out ASSERT macros;
    // a miss is therefore reported by EXPECT, together with the window stack. The reference is
    // good only as long as that window exists.
    template <class T>
    T& Top(const std::string& type) {
        std::string stack;
        const bool shown = WaitForTop(type);
        for (const auto& name : windows.Stack()) stack += name + " ";
        EXPECT_TRUE(shown) << "top '" << windows.TopType() << "', stack " << stack << ", has " << windows.Windows().HasWindows();
        return *dynamic_cast<T*>(windows.Top()->Window());
    }
    // The task would end only with the window, so it is left to run by itself. Tests that need a
    // window's result keep the task instead of calling this.
    LoginWindow& OpenLogin(LoginWindowMode mode) {
        auto open = CommonWindowsHelper::TryShowLoginWindow(mode);
        std::move(open).Forget();
        return Top<LoginWindow>("LoginWindow");
    }
    // The window's panel, its callbacks recorded in place of the window's own.
    AuthenticationButtonsContainer& RecordedPanel(LoginWindow& window, LoginWindowMode mode, bool deleteButton) {
        auto& panel = *window.AuthenticationButtonsContainer.Get();
        // After this second Init the window no longer hears from its panel: a finished flow or a
        // click on Continue only changes the recorders. Tests that expect the window to close by
        // itself use OpenLogin alone.
        panel.Init([this](bool ok) { continued.push_back(ok); }, [this] { ++entryPoints; }, mode, deleteButton, true);
        return panel;
    }
    // Counts from the last ClearRequests, not from the last call, so a test that repeats an
    // operation has to expect the running total.
    int Requests(const char* operation) {
        const auto& requests = Server().Requests();
        return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                              [operation](const auto& r) { return r.operation == operation; }));
    }
    // The order matters: the Facebook identity is attached to an existing anonymous session, then
    // the Facebook service itself is signed in, and only then are the identities fetched, so that
    // the cached types the panel works from include Facebook. Clearing the requests last lets each
    // test count from zero.
    void LinkFacebook() {
        LoginAnonymously();
        ASSERT_TRUE(Run(Service::AttachFacebookIdentity("fb-user-1", "fb-token-1", {})).IsSuccess());
        ASSERT_TRUE(Run(QF::Auth::Facebook::FacebookAuthService::Login({})));
        ASSERT_TRUE(Run(Service::GetIdentities({})).first.IsSuccess());
        Server().ClearRequests();
    }
    // Waits until no window of the type is left, a hiding one included.
    bool WaitGone(const char* type) {
        return RunUntil([&] { return !windows.Windows().HasActiveWindowType(Dozered::Common::UI::WindowType{type}); });
    }
    // Closes every window and waits until none is left, hiding ones included.
    void CloseAll() {
        // Hiding one window may bring up another beneath it, so the top is asked for again after a
        // few frames.
        while (windows.Top()) {
            windows.Top()->Hide(true);
            Step(3);
        }
        // A hiding window is still there until its animation ends.
        ASSERT_TRUE(RunUntil([&] {
            // HasWindows alone is not enough, since it can be false while a window is still
            // playing its hide animation. The types listed below are therefore asked for one by
            // one; a test that leaves another type hiding here would need it added.
            if (windows.Windows().HasWindows()) return false;
            for (const char* type : {"LoginWindow", "LoginScreen", "LoginInformationWindow", "InstructionWindow", "ErrorWindow"})
                if (windows.Windows().HasActiveWindowType(Dozered::Common::UI::WindowType{type})) return false;
            return true;
        }));
    }
    // Waits for the question to come up first, so it can directly follow the click that starts a
    // flow.
    void Answer(bool confirm) {
        auto& dialog = Top<LoginInformationWindow>("LoginInformationWindow");
        Click(confirm ? dialog.ConfirmButton : dialog.CancelButton);
    }

    // One entry for each call of the panel's first callback: true after Continue, false after a
    // refused deletion whose error window was closed.
    std::vector<bool> continued;
    // Calls of the panel's second callback. A full logout or a completed deletion makes one once
    // its notice is closed; a partial logout, a refusal or a cancellation makes none.
    int entryPoints = 0;
};

TEST_F(LoginWindowsTest, EachModeSetsItsTitleLayoutAndButtons) {
    struct Case {
        LoginWindowMode mode;
        const char* title;
        float padding;
        bool image, deleteButton, continueButton;
    };
    // The delete button is hidden without a linked identity even in Settings. With Facebook
    // linked, the mode alone decides whether it shows.
    LinkFacebook();
    for (const Case c : {Case{LoginWindowMode::AreYouSure, LoginWindow::AreYouSureTitleTextId, 600, false, false, true},
                         Case{LoginWindowMode::Reminder, LoginWindow::ReminderTitleTextId, 155, true, false, true},
                         Case{LoginWindowMode::Settings, LoginWindow::SettingsTitleTextId, 600, false, true, false}}) {
        SCOPED_TRACE(c.title);
        auto& window = OpenLogin(c.mode);
        auto& panel = *window.AuthenticationButtonsContainer.Get();
        EXPECT_EQ(window.TitleText.Get()->TextId(), c.title);
        EXPECT_EQ(window.LayoutGroup.Get()->Padding().top, c.padding);
        EXPECT_EQ(Shown(window.ImageRoot), c.image);
        // The image and the message take each other's place: Reminder has the image with a padding
        // of 155, the other two modes the message with 600.
        EXPECT_EQ(Shown(window.MessageRoot), !c.image);
        EXPECT_EQ(Shown(panel.DeleteUserButton), c.deleteButton);
        EXPECT_EQ(Shown(panel.ContinueButton), c.continueButton);
        // Settings offers no Continue, so that window is left for CloseAll to close.
        if (c.continueButton) {
            // Continue closes the window.
            Click(panel.ContinueButton);
            EXPECT_TRUE(RunUntil([&] { return windows.TopType().empty(); })) << windows.TopType();
        }
        CloseAll();
    }
}

TEST_F(LoginWindowsTest, TheButtonsFollowTheEnabledProvidersAndTheAttachedIdentities) {
    LoginAnonymously();
    auto& window = OpenLogin(LoginWindowMode::Settings);
    auto& panel = *window.AuthenticationButtonsContainer.Get();
    // Facebook and Play Games are switched on for this Android device of the Play store.
    EXPECT_TRUE(Shown(panel.FacebookLoginButton));
    EXPECT_FALSE(Shown(panel.FacebookLogoutButton));
    EXPECT_TRUE(Shown(panel.GoogleLoginButton));
    EXPECT_FALSE(Shown(panel.AppleLoginButton) || Shown(panel.AppleLogoutButton));
    EXPECT_FALSE(Shown(panel.GameCenterLoginButton) || Shown(panel.UniversalLoginButton));
    EXPECT_FALSE(Shown(panel.DeleteUserButton));
    // No provider is linked yet, so each login button still advertises the reward.
    for (const auto& marker : panel.LoginRewardIndicators) EXPECT_TRUE(marker.Get()->ActiveSelf());

    // A Facebook login through the window: the identity is linked, the first login's
    // reward shows over the window (the player closes it), and the window closes.
    login->SoftCurrencyLoginReward = 25;
    Click(panel.FacebookLoginButton);
    ASSERT_TRUE(WaitForTop("RewardWindow")) << windows.TopType();
    AnswerTop();
    // The 25 is the amount configured just before the click.
    EXPECT_EQ(answered, std::vector<std::string>{"RewardWindow Soft 25"});
    EXPECT_TRUE(RunUntil([&] { return windows.TopType().empty(); })) << windows.TopType();
    CloseAll();
    EXPECT_EQ(BrainCloudAuthService::CachedAuthTypes(), std::vector<AuthenticationType>{AuthenticationType::Facebook});

    // A second window is opened because the first closed itself after the login. With Facebook
    // linked, its login button gives way to logout, deletion becomes available and the reward
    // markers are gone.
    auto& again = OpenLogin(LoginWindowMode::Settings);
    auto& linked = *again.AuthenticationButtonsContainer.Get();
    EXPECT_FALSE(Shown(linked.FacebookLoginButton));
    EXPECT_TRUE(Shown(linked.FacebookLogoutButton));
    EXPECT_TRUE(Shown(linked.DeleteUserButton));
    for (const auto& marker : linked.LoginRewardIndicators) EXPECT_FALSE(marker.Get()->ActiveSelf());
}

// The panel runs one flow at a time. IsBusy covers the whole of it, from the open question through
// the request to the closing of the notice, and clicks that would start another flow are dropped,
// not queued.
TEST_F(LoginWindowsTest, ClicksWhileAFlowRunsAreIgnoredSoNoFlowCancelsAnother) {
    LinkFacebook();
    auto& panel = RecordedPanel(OpenLogin(LoginWindowMode::Settings), LoginWindowMode::Settings, true);
    // The logout asks first; a deletion clicked meanwhile is not started.
    panel.OnFacebookLogoutClick();
    ASSERT_TRUE(WaitForTop("LoginInformationWindow"));
    EXPECT_TRUE(panel.IsBusy());
    panel.OnDeleteUserClick();
    panel.OnFacebookLogoutClick();
    // Must come before the answer, because confirming is what leads to the request. Holding it
    // keeps the flow busy for the clicks below.
    Server().HoldNext(BackendOperations::Logout);
    Answer(true);
    ASSERT_TRUE(RunUntil([&] { return Requests(BackendOperations::Logout) == 1; }));
    // While the logout is on its way, more clicks change nothing: it is not cancelled.
    panel.OnDeleteUserClick();
    panel.OnFacebookLoginClick();
    // A few frames give a wrongly started flow time to open its dialog; without them the check of
    // the top window would prove little.
    Step(5);
    EXPECT_EQ(windows.TopType(), "LoginWindow");
    // Continue starts no flow: it still reaches the host.
    panel.OnContinueClick();
    EXPECT_EQ(continued, std::vector<bool>{true});
    Server().ReleaseHeld();
    auto& notice = Top<LoginInformationWindow>("LoginInformationWindow");
    EXPECT_EQ(notice.TitleText.Get()->TextId(), LoginInformationWindow::LogoutInformationTitleTextId);
    EXPECT_FALSE(BrainCloudAuthService::IsAuthenticated());
    // Deletion was clicked twice, once during the question and once during the request, and
    // neither click may have got through later.
    EXPECT_EQ(Requests(BackendOperations::DeleteUser), 0);
    // The second callback waits for the player: it is still 0 while the notice is open and becomes
    // 1 only after Continue.
    EXPECT_EQ(entryPoints, 0);
    Click(notice.ContinueButton);
    ASSERT_TRUE(RunUntil([&] { return entryPoints == 1; }));
    EXPECT_FALSE(panel.IsBusy());
    // The full logout uploaded the progress first, and signed out of Facebook.
    EXPECT_EQ(Requests(BackendOperations::UpdateSingleton), 1);
    EXPECT_FALSE(QF::Auth::Facebook::FacebookAuthService::IsLoggedIn());
}

// Walks one panel through the logouts that must not end the session: a refused question, platforms
// that only give instructions, a cached type that does not match the button, and no cached type at
// all. The steps build on each other's state, so their order matters.
TEST_F(LoginWindowsTest, LogoutRules) {
    LinkFacebook();
    auto& panel = RecordedPanel(OpenLogin(LoginWindowMode::Settings), LoginWindowMode::Settings, true);
    // Refused: nothing reaches the back-end.
    panel.OnFacebookLogoutClick();
    Answer(false);
    ASSERT_TRUE(RunUntil([&] { return !panel.IsBusy(); }));
    EXPECT_EQ(Server().Requests().size(), 0u);

    // Play Games and Game Center only explain how to sign out on the platform.
    for (const auto type : {AuthenticationType::Google, AuthenticationType::GameCenter}) {
        type == AuthenticationType::Google ? panel.OnGoogleLogoutClick() : panel.OnGameCenterLogoutClick();
        auto& instructions = Top<InstructionWindow>("InstructionWindow");
        EXPECT_EQ(instructions.Header.Get()->TextId(), InstructionWindow::LogoutHeader);
        EXPECT_EQ(instructions.Text.Get()->TextId(), type == AuthenticationType::Google
                                                         ? InstructionWindow::GpgsLogoutInstruction
                                                         : InstructionWindow::GameCenterLogoutInstruction);
        Click(instructions.CloseButton);
        // Both passes use the same window type. Without this wait the second pass could pick up
        // the first window while it is still hiding.
        ASSERT_TRUE(WaitGone("InstructionWindow"));
    }
    EXPECT_EQ(Server().Requests().size(), 0u);

    // The only active identity is another one: no dialog.
    testlog::LogCapture log;
    ASSERT_TRUE(Run(Service::AttachUniversalIdentity("qa-player", "secret", {})).IsSuccess());
    // Signing out of the Facebook service leaves the identity attached at the back-end, but after
    // the refresh below it no longer counts as active. Universal is then the only cached type.
    QF::Auth::Facebook::FacebookAuthService::Logout();
    ASSERT_TRUE(Run(Service::GetIdentities({})).first.IsSuccess());
    panel.OnFacebookLogoutClick();
    Step(5);
    EXPECT_TRUE(log.Contains("AuthenticationButtonsContainer.TryLogout: cached auth type 'Universal' does not match 'Facebook'"));
    EXPECT_EQ(windows.TopType(), "LoginWindow");

    // With no active identity: one refresh, one retry, then the error.
    ASSERT_TRUE(Run(Service::DetachUniversalIdentity("qa-player", true, {})).IsSuccess());
    ASSERT_TRUE(Run(Service::GetIdentities({})).first.IsSuccess());
    // The fetch just above was the test's own. Clearing it makes the single GetIdentities counted
    // below the panel's retry.
    Server().ClearRequests();
    panel.OnFacebookLogoutClick();
    ASSERT_TRUE(RunUntil([&] { return !panel.IsBusy(); }));
    EXPECT_EQ(Requests(BackendOperations::GetIdentities), 1);
    EXPECT_EQ(log.Count("AuthenticationButtonsContainer.TryLogout: no cached auth types after retry"), 1);
    EXPECT_EQ(entryPoints, 0);
}

// With two active identities, logging out of one only detaches it. Compare the busy-panel test,
// where Facebook is the sole identity and the same click ends the session.
TEST_F(LoginWindowsTest, APartialLogoutDetachesAndKeepsTheSession) {
    LinkFacebook();
    ASSERT_TRUE(Run(Service::AttachUniversalIdentity("qa-player", "secret", {})).IsSuccess());
    ASSERT_TRUE(Run(Service::GetIdentities({})).first.IsSuccess());
    auto& panel = RecordedPanel(OpenLogin(LoginWindowMode::Settings), LoginWindowMode::Settings, true);
    panel.OnFacebookLogoutClick();
    Answer(true);
    auto& notice = Top<LoginInformationWindow>("LoginInformationWindow");
    EXPECT_EQ(notice.TitleText.Get()->TextId(), LoginInformationWindow::LogoutInformationTitleTextId);
    Click(notice.ContinueButton);
    ASSERT_TRUE(RunUntil([&] { return !panel.IsBusy(); }));
    EXPECT_TRUE(BrainCloudAuthService::IsAuthenticated());
    EXPECT_EQ(BrainCloudAuthService::CachedAuthTypes(), std::vector<AuthenticationType>{AuthenticationType::Universal});
    EXPECT_EQ(entryPoints, 0);
    CloseAll();

    // The host closes while a detach is on its way: the flow's own source is
    // cancelled, the detach ends as cancelled with the frame's window, and the
    // flow ends with its source (the sanitizer run checks nothing outlives it).
    ASSERT_TRUE(Run(QF::Auth::Facebook::FacebookAuthService::Login({})));
    ASSERT_TRUE(Run(Service::AttachFacebookIdentity("fb-user-1", "fb-token-1", {})).IsSuccess());
    ASSERT_TRUE(Run(Service::GetIdentities({})).first.IsSuccess());
    auto& closing = RecordedPanel(OpenLogin(LoginWindowMode::Settings), LoginWindowMode::Settings, true);
    Server().HoldNext(BackendOperations::DetachIdentity);
    closing.OnFacebookLogoutClick();
    Answer(true);
    // Two, because the requests were not cleared since the first half: one detach has finished
    // there and the second is the one held now.
    ASSERT_TRUE(RunUntil([&] { return Requests(BackendOperations::DetachIdentity) == 2; }));
    // The panel's token can be cancelled only while a flow runs. DeInit cancels it, and once the
    // flow has ended the token is an empty one again, as the check after the release shows.
    EXPECT_TRUE(closing.CancellationToken().CanBeCanceled());
    closing.DeInit();
    EXPECT_TRUE(closing.CancellationToken().IsCancellationRequested());
    // The flow has to end on the cancellation alone, since the server's answer is still held. It
    // is released only afterwards, to arrive when nobody waits for it.
    ASSERT_TRUE(RunUntil([&] { return !closing.IsBusy(); }));
    Server().ReleaseHeld();
    EXPECT_FALSE(closing.CancellationToken().CanBeCanceled());
    EXPECT_EQ(ErrorWindows(), std::vector<std::string>{
                                  "BrainCloudIdentityHelper.HandleDetachIdentityResult: BrainCloudAuthServiceErrorType.Cancelled"});
    // A cancelled detach must stop before the Facebook sign-out, so the player stays signed in
    // there.
    EXPECT_TRUE(QF::Auth::Facebook::FacebookAuthService::IsLoggedIn());
    EXPECT_EQ(entryPoints, 0);
}

// Runs one deletion for each outcome. Success shows a notice and then calls the second callback, a
// refusal shows an error and then reports false, and a closed host hears nothing at all.
TEST_F(LoginWindowsTest, DeletionEndsByItsAnswer) {
    struct Case {
        const char* name;
        int reason;  // 0: the back-end deletes
        bool cancelled;
    };
    for (const Case c : {Case{"deleted", 0, false}, Case{"refused", 40001, false}, Case{"cancelled", 0, true}}) {
        SCOPED_TRACE(c.name);
        continued.clear();
        entryPoints = 0;
        LinkFacebook();
        auto& window = OpenLogin(LoginWindowMode::Settings);
        auto& panel = RecordedPanel(window, LoginWindowMode::Settings, true);
        ASSERT_TRUE(Shown(panel.DeleteUserButton));
        if (c.reason) Server().FailNext(BackendOperations::DeleteUser, c.reason, 500);
        if (c.cancelled) Server().HoldNext(BackendOperations::DeleteUser);
        Click(panel.DeleteUserButton);
        Answer(true);
        if (c.cancelled) {
            ASSERT_TRUE(RunUntil([&] { return Requests(BackendOperations::DeleteUser) == 1; }));
            // De-initialised before the answer is released, so the cancellation is certain to come
            // first and the late answer must change nothing.
            panel.DeInit();
            Server().ReleaseHeld();
            ASSERT_TRUE(RunUntil([&] { return !panel.IsBusy(); }));
            EXPECT_EQ(windows.TopType(), "LoginWindow");
            EXPECT_TRUE(continued.empty());
        } else if (c.reason) {
            auto& error = Top<Dozered::Common::UI::BaseWindow>("ErrorWindow");
            (void)error;
            // The false is reported only once the error window has closed, so the test has to
            // close it to let the flow finish.
            windows.Top()->Hide(true);
            ASSERT_TRUE(RunUntil([&] { return continued == std::vector<bool>{false}; }));
            EXPECT_TRUE(BrainCloudAuthService::IsAuthenticated());
        } else {
            auto& notice = Top<LoginInformationWindow>("LoginInformationWindow");
            EXPECT_EQ(notice.TitleText.Get()->TextId(), LoginInformationWindow::DeleteUserInformationTitleTextId);
            EXPECT_FALSE(Shown(notice.AddMessageTextRoot));
            Click(notice.ContinueButton);
            ASSERT_TRUE(RunUntil([&] { return entryPoints == 1; }));
            EXPECT_TRUE(BrainCloudAuthService::CachedAuthTypes().empty());
            EXPECT_FALSE(QF::Auth::Facebook::FacebookAuthService::IsLoggedIn());
        }
        // The condition reads as (reason or cancelled) ? 0 : 1, so only the "deleted" case expects
        // 1.
        EXPECT_EQ(entryPoints, c.reason || c.cancelled ? 0 : 1);
        CloseAll();
        // The next case starts on a new profile.
        if (BrainCloudAuthService::IsAuthenticated()) Run(Service::DeleteUser({}));
        // Drops the client's session state before initialising again; the Facebook sign-out then
        // clears what a refused or cancelled case left signed in. LinkFacebook can start afresh on
        // the next pass.
        Service::ResetForTests();
        InitializeAsTheGameDoes();
        QF::Auth::Facebook::FacebookAuthService::Logout();
    }
}

// The logout question offers a choice and has the additional message, while the deletion notice
// offers only Continue. The two roots must never show together.
TEST_F(LoginWindowsTest, TheNoticesNameTheProviderInTheCurrentLanguageAndTheDeletionNone) {
    CommonWindowsHelper::TryShowLoginInformationWindowLogoutChoice({}, {}, "Google");
    auto& choice = Top<LoginInformationWindow>("LoginInformationWindow");
    EXPECT_EQ(choice.MessageText.Get()->TextId(), LoginInformationWindow::LogoutAreYouSureMessageTextId);
    EXPECT_TRUE(Shown(choice.ChoiceRoot));
    EXPECT_FALSE(Shown(choice.ContinueRoot));
    EXPECT_TRUE(Shown(choice.AddMessageTextRoot));
    CloseAll();
    bool hidden = false;
    // The callback writes to a local variable, so the test waits for it below before going on.
    CommonWindowsHelper::TryShowLoginInformationWindowDeleteUserInformation([&hidden] { hidden = true; });
    auto& notice = Top<LoginInformationWindow>("LoginInformationWindow");
    EXPECT_EQ(notice.MessageText.Get()->TextId(), LoginInformationWindow::DeleteUserInformationMessageTextId);
    EXPECT_FALSE(Shown(notice.ChoiceRoot));
    EXPECT_TRUE(Shown(notice.ContinueRoot));
    Click(notice.ContinueButton);
    EXPECT_TRUE(RunUntil([&] { return hidden; }));
    // Instructions for a provider that has none: the header, and an empty text.
    auto instructions = CommonWindowsHelper::ShowLogoutInformationWindow(AuthenticationType::Facebook);
    auto& window = Top<InstructionWindow>("InstructionWindow");
    EXPECT_EQ(window.Header.Get()->TextId(), InstructionWindow::LogoutHeader);
    EXPECT_EQ(window.Text.Get()->TextId(), "");
    Click(window.CloseButton);
    // The task stands for the open window and completes once the player has closed it.
    EXPECT_TRUE(RunUntil([&] { return instructions.IsCompleted(); }));
}

TEST_F(LoginWindowsTest, TheLoginScreenReportsWhetherThePlayerWentOnWithoutALoginError) {
    LoginAnonymously();
    // The task is kept here, because its result is what the test is about: true after Continue,
    // false after a failed sign-in.
    auto first = CommonWindowsHelper::TryShowLoginScreen();
    auto& screen = Top<LoginScreen>("LoginScreen");
    auto& panel = *screen.AuthenticationButtonsContainer.Get();
    EXPECT_TRUE(Shown(panel.ContinueButton));
    EXPECT_FALSE(Shown(panel.DeleteUserButton));
    Click(panel.ContinueButton);
    EXPECT_TRUE(Run(std::move(first)));
    // The first screen must be gone, or the search for the second could find it again.
    CloseAll();
    // A refused Facebook sign-in: the error window, whose closing ends the screen with false.
    facebook->script.dialog.Cancelled = true;
    auto second = CommonWindowsHelper::TryShowLoginScreen();
    auto& again = Top<LoginScreen>("LoginScreen");
    Click(again.AuthenticationButtonsContainer.Get()->FacebookLoginButton);
    ASSERT_TRUE(WaitForTop("ErrorWindow"));
    // Continue is never clicked on this screen. Closing the error is enough to end it, and the
    // awaited result is false.
    windows.Top()->Hide(true);
    EXPECT_FALSE(Run(std::move(second)));
}

}  // namespace
