#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/windows/LoginWindows.h"
#include "core/state/GameState.h"
#include "economy/ui/rewards/BaseRewardItemView.h"
#include "economy/ui/rewards/RewardItemViewsHolder.h"
#include "economy/ui/rewards/RewardWindow.h"
#include "economy/ui/dialogs/ErrorWindow.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/ui/MetaSceneFixture.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"
#include "util/wrappers/ButtonWrapper.h"

namespace accounttest {

// A fixture with the real window manager over the built-in window bundles,
// and a player who answers the windows the account's flows open while the test
// runs a flow: each window is answered once it shows, through its own buttons.
// The error windows stay open: the test reads them and closes them.
template <class Base>
class WithAccountWindows : public Base {
protected:
    using WindowController = Dozered::Common::UI::WindowController;

    void SetUp() override {
        Base::SetUp();
        windows.SetUp(this->DataDir());
    }
    void TearDown() override {
        if (auto* state = Dozered::Core::State::GameState::Instance()) state->ManagerResolver()->ClearAllManagers();
        windows.TearDown();
        Base::TearDown();
    }

    // A new engine over the same data folder, with the windows made anew in it.
    void RecreateEngineWithWindows() {
        windows.TearDown();
        this->RecreateEngine();
        windows.SetUp(this->DataDir());
    }

    // Runs the task to its end, frames with short real pauses between them (the
    // windows load on worker threads), the player answering the windows it opens.
    template <typename T>
    T Play(engine::Task<T> task, double maxSeconds = 30) {
        EXPECT_TRUE(this->RunUntilWithin(
            [&] {
                AnswerTop();
                return task.IsCompleted();
            },
            maxSeconds))
            << "the flow did not finish; top window '" << windows.TopType() << "'";
        return task.GetResult();
    }

    // Steps until the window of the type is on top and shown; false when it
    // did not show in time.
    bool WaitForTop(const std::string& type, double maxSeconds = 30) {
        return this->RunUntilWithin([&] { return windows.TopType() == type && windows.Top()->IsVisible(); }, maxSeconds);
    }
    // Whether a window of the type is open, hiding or on its way.
    bool Asked(const char* type) {
        const Dozered::Common::UI::WindowType window{type};
        return windows.Windows().HasActiveWindowType(window) || windows.Windows().IsLoading(window);
    }

    // The developer texts of the error windows open now, bottom first, once
    // every error window asked for has shown.
    std::vector<std::string> ErrorWindows() {
        using Dozered::Economy::Dialogs::ErrorWindow;
        const Dozered::Common::UI::WindowType type{"ErrorWindow"};
        EXPECT_TRUE(this->RunUntilWithin([&] { return !windows.Windows().IsLoading(type); }, 30));
        std::vector<std::string> texts;
        for (auto* controller : windows.Windows().Stack()) {
            auto* error = dynamic_cast<ErrorWindow*>(controller->Window());
            if (!error || !controller->IsInteractable()) continue;
            const std::string shown = error->DescText.Get() ? error->DescText.Get()->GetText() : std::string();
            const auto join = shown.find(ErrorWindow::ErrorJoin);
            texts.push_back(join == std::string::npos ? shown : shown.substr(join + std::string(ErrorWindow::ErrorJoin).size()));
        }
        return texts;
    }
    // Closes every error window open now with its OK button, as the player
    // would, and waits until they are gone.
    void CloseErrorWindows() {
        using Dozered::Economy::Dialogs::ErrorWindow;
        (void)ErrorWindows();
        for (auto* controller : windows.Windows().Stack())
            if (auto* error = dynamic_cast<ErrorWindow*>(controller->Window()); error && controller->IsInteractable())
                Press(error->OkButton);
        EXPECT_TRUE(this->RunUntilWithin(
            [&] { return !windows.Windows().HasActiveWindowType(Dozered::Common::UI::WindowType{"ErrorWindow"}); }, 30));
    }

    static void Press(const engine::Handle<Dozered::Utils::ComponentWrappers::ButtonWrapper>& button) {
        ASSERT_TRUE(button.Get() && button.Get()->Object()->ActiveInHierarchy());
        button.Get()->Button()->Click();
    }

    // Answers the top window once it shows: the login screen goes on (or is
    // closed without going on, when continueLoginScreen is false), the login
    // window goes on, the instructions and reward window are closed. Each is
    // recorded in `answered` ("LoginScreen", "LoginWindow <title id>",
    // "InstructionWindow <text id>", "RewardWindow <each reward it shows>").
    void AnswerTop() {
        using namespace Dozered::Account::Windows;
        auto* top = windows.Top();
        if (!top || !top->IsVisible()) return;
        auto* window = top->Window();
        const std::string type = windows.TopType();
        if (auto* screen = dynamic_cast<LoginScreen*>(window)) {
            answered.push_back("LoginScreen");
            if (continueLoginScreen) Press(screen->AuthenticationButtonsContainer.Get()->ContinueButton);
            else top->Hide(false);
        } else if (auto* login = dynamic_cast<LoginWindow*>(window)) {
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
            answered.push_back(shown);
            top->Hide(false);
        }
    }

    metatest::TestWindows windows;
    std::vector<std::string> answered;
    bool continueLoginScreen = true;
};

}  // namespace accounttest
