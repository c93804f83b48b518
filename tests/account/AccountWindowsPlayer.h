#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "tests/account/AccountFixture.h"

namespace metatest {
class TestWindows;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

namespace accounttest {

// The account fixture with the real window manager over the built-in window
// bundles, and a player who answers the windows the account's flows open while
// the test runs a flow: each window is answered once it shows, through its own
// buttons. The error windows stay open: the test reads them and closes them.
// The bodies are in AccountWindowsPlayer.cpp; a test that reads the windows
// includes tests/ui/MetaSceneFixture.h.
class AccountWindowsPlayer : public AccountFixture {
protected:
    AccountWindowsPlayer();
    ~AccountWindowsPlayer() override;

    void SetUp() override;
    void TearDown() override;

    // A new engine over the same data folder, with the windows made anew in it.
    void RecreateEngineWithWindows();

    // Runs the task to its end, frames with short real pauses between them (the
    // windows load on worker threads), the player answering the windows it opens.
    template <typename T>
    T Play(engine::Task<T> task, double maxSeconds = 30) {
        EXPECT_TRUE(RunUntilWithin(
            [&] {
                AnswerTop();
                return task.IsCompleted();
            },
            maxSeconds))
            << "the flow did not finish; top window '" << TopType() << "'";
        return task.GetResult();
    }

    // Steps until the window of the type is on top and shown; false when it
    // did not show in time.
    bool WaitForTop(const std::string& type, double maxSeconds = 30);
    // Whether a window of the type is open, hiding or on its way.
    bool Asked(const char* type);

    // The developer texts of the error windows open now, bottom first, once
    // every error window asked for has shown.
    std::vector<std::string> ErrorWindows();
    // Closes every error window open now with its OK button, as the player
    // would, and waits until they are gone.
    void CloseErrorWindows();

    static void Press(const engine::Handle<Dozered::Utils::ComponentWrappers::ButtonWrapper>& button);

    // Answers the top window once it shows: the login screen goes on (or is
    // closed without going on, when continueLoginScreen is false), the login
    // window goes on, the instructions and reward window are closed. Each is
    // recorded in `answered` ("LoginScreen", "LoginWindow <title id>",
    // "InstructionWindow <text id>", "RewardWindow <each reward it shows>").
    void AnswerTop();
    // The type of the window on top, empty when there is none.
    std::string TopType() const;

private:
    std::unique_ptr<metatest::TestWindows> _windows;

protected:
    metatest::TestWindows& windows;
    std::vector<std::string> answered;
    bool continueLoginScreen = true;
};

}  // namespace accounttest
