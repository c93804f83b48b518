/*
 * Runs the account fixture with real windows and plays the part of the player. While a test runs a
 * flow, AnswerTop is called again and again; it looks at the window on top, notes it in `answered`
 * and presses the button that lets the flow go on. Error windows match none of its cases, so they
 * stay until the test reads them with ErrorWindows or closes them with CloseErrorWindows. The
 * windows live inside the engine and the game state, so they are set up after both and taken down
 * before them.
 */
#include "tests/account/AccountWindowsPlayer.h"

#include "account/windows/LoginWindows.h"
#include "core/state/GameState.h"
#include "economy/ui/dialogs/ErrorWindow.h"
#include "economy/ui/rewards/BaseRewardItemView.h"
#include "economy/ui/rewards/RewardItemViewsHolder.h"
#include "economy/ui/rewards/RewardWindow.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/ui/MetaSceneFixture.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"
#include "util/wrappers/ButtonWrapper.h"

namespace accounttest {

// `_windows` is declared before `windows`, so the object exists by the time the reference binds to
// it. Constructor and destructor stand here because the header only forward-declares TestWindows,
// and the owning pointer needs the full type to delete it.
AccountWindowsPlayer::AccountWindowsPlayer()
    : _windows(std::make_unique<metatest::TestWindows>()), windows(*_windows) {}
AccountWindowsPlayer::~AccountWindowsPlayer() = default;

void AccountWindowsPlayer::SetUp() {
    AccountFixture::SetUp();
    windows.SetUp(DataDir());
}

void AccountWindowsPlayer::TearDown() {
    // The managers are cleared while the windows still exist. A test may have destroyed the game
    // state already, hence the check.
    if (auto* state = Dozered::Core::State::GameState::Instance()) state->ManagerResolver()->ClearAllManagers();
    windows.TearDown();
    AccountFixture::TearDown();
}

// The old engine must not go while windows still live in it, so they are taken down first and made
// anew afterwards.
void AccountWindowsPlayer::RecreateEngineWithWindows() {
    windows.TearDown();
    RecreateEngine();
    windows.SetUp(DataDir());
}

std::string AccountWindowsPlayer::TopType() const { return windows.TopType(); }

bool AccountWindowsPlayer::WaitForTop(const std::string& type, double maxSeconds) {
    // Being on top is not enough, as a window there may not be visible yet. The type is compared
    // first, so with a real type name Top() is read only when a window is there.
    return RunUntilWithin([&] { return windows.TopType() == type && windows.Top()->IsVisible(); }, maxSeconds);
}

bool AccountWindowsPlayer::Asked(const char* type) {
    const Dozered::Common::UI::WindowType window{type};
    return windows.Windows().HasActiveWindowType(window) || windows.Windows().IsLoading(window);
}

std::vector<std::string> AccountWindowsPlayer::ErrorWindows() {
    using Dozered::Economy::Dialogs::ErrorWindow;
    const Dozered::Common::UI::WindowType type{"ErrorWindow"};
    // An error window still loading is not in the stack yet, so its text would be missed without
    // this wait.
    EXPECT_TRUE(RunUntilWithin([&] { return !windows.Windows().IsLoading(type); }, 30));
    std::vector<std::string> texts;
    for (auto* controller : windows.Windows().Stack()) {
        auto* error = dynamic_cast<ErrorWindow*>(controller->Window());
        // Skips other windows and error windows that take no input, such as one already closing.
        if (!error || !controller->IsInteractable()) continue;
        const std::string shown = error->DescText.Get() ? error->DescText.Get()->GetText() : std::string();
        // Keeps only what follows the first joint: a text of "Sorry", the joint and "code 5" gives
        // "code 5". A text without the joint is returned whole, and a window without a text field
        // counts as an empty string.
        const auto join = shown.find(ErrorWindow::ErrorJoin);
        texts.push_back(join == std::string::npos ? shown : shown.substr(join + std::string(ErrorWindow::ErrorJoin).size()));
    }
    return texts;
}

void AccountWindowsPlayer::CloseErrorWindows() {
    using Dozered::Economy::Dialogs::ErrorWindow;
    (void)ErrorWindows();
    // The call above serves only for its wait, so that windows still loading are closed too.
    for (auto* controller : windows.Windows().Stack())
        if (auto* error = dynamic_cast<ErrorWindow*>(controller->Window()); error && controller->IsInteractable())
            Press(error->OkButton);
    EXPECT_TRUE(RunUntilWithin(
        [&] { return !windows.Windows().HasActiveWindowType(Dozered::Common::UI::WindowType{"ErrorWindow"}); }, 30));
}

void AccountWindowsPlayer::Press(const engine::Handle<Dozered::Utils::ComponentWrappers::ButtonWrapper>& button) {
    // A button hidden by itself or by a parent fails the test, since a player could not press it
    // either.
    ASSERT_TRUE(button.Get() && button.Get()->Object()->ActiveInHierarchy());
    button.Get()->Button()->Click();
}

// Answers at most one window per call and does nothing until the top one is visible, so it can be
// called at every step. A window of another kind is left alone, and a flow waiting on it runs into
// the time limit of Play.
void AccountWindowsPlayer::AnswerTop() {
    using namespace Dozered::Account::Windows;
    auto* top = windows.Top();
    if (!top || !top->IsVisible()) return;
    auto* window = top->Window();
    const std::string type = windows.TopType();
    if (auto* screen = dynamic_cast<LoginScreen*>(window)) {
        answered.push_back("LoginScreen");
        // Both ways end the screen, but only the button tells the flow to go on with the login.
        if (continueLoginScreen) Press(screen->AuthenticationButtonsContainer.Get()->ContinueButton);
        else top->Hide(false);
    } else if (auto* login = dynamic_cast<LoginWindow*>(window)) {
        // The title is noted before the press, which may close the window.
        answered.push_back("LoginWindow " + login->TitleText.Get()->TextId());
        Press(login->AuthenticationButtonsContainer.Get()->ContinueButton);
    } else if (auto* instructions = dynamic_cast<InstructionWindow*>(window)) {
        answered.push_back("InstructionWindow " + instructions->Text.Get()->TextId());
        Press(instructions->CloseButton);
    } else if (auto* reward = dynamic_cast<Dozered::Economy::UI::Rewards::RewardWindow*>(window)) {
        // It granted the track's rewards as it opened; what it shows, then a tap beside it closes it.
        std::string shown = type;
        if (auto* holder = reward->RewardHolder())
            for (auto* view : holder->ActiveItems())
                if (const auto& info = view->RewardItemInfo())
                    shown += " " + info->Name + " " + std::to_string(info->Value);
        // The record is the window's type followed by a name and value for each reward shown, so a
        // reward "Coins" of 50 adds " Coins 50". Without a reward holder the type stands alone.
        answered.push_back(shown);
        top->Hide(false);
    }
}

}  // namespace accounttest
