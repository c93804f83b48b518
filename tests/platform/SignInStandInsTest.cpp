/*
 * Checks when the simulated sign-in SDKs deliver their answers and what session they hold
 * afterwards. Answers travel through a queue that the engine's frames drain, so the tests step
 * frames between a call and its check.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/signin/FacebookSdk.h"
#include "platform/signin/PlayGamesPlatform.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::signin::Delivery;
using platform::signin::SignInStatus;

class SignInStandInsTest : public testkit::EngineFixture {};

TEST_F(SignInStandInsTest, AnswersArriveInALaterFrameOrWhenReleased) {
    auto games = std::make_shared<platform::signin::SimulatedPlayGamesPlatform>();
    int answers = 0;
    games->Authenticate([&](SignInStatus status) {
        EXPECT_EQ(status, SignInStatus::Success);
        ++answers;
    });
    // Nothing may be delivered inside the call itself, so callers can't come to depend on an
    // immediate answer.
    EXPECT_EQ(answers, 0);
    Step(2);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(games->IsAuthenticated());
    EXPECT_EQ(games->GetUserId(), "g-player-1");

    // Held delivery takes frames out of the picture: three steps leave the count at 1, and
    // ReleaseHeld runs the callback before it returns, raising it to 2.
    games->callbacks.delivery = Delivery::Held;
    games->RequestServerSideAccess(true, [&](const std::string& code) {
        EXPECT_EQ(code, "g-auth-code-1");
        ++answers;
    });
    Step(3);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(games->callbacks.HeldCount(), 1);
    games->callbacks.ReleaseHeld();
    EXPECT_EQ(answers, 2);
}

TEST_F(SignInStandInsTest, AnswersOfAStandInThatIsGoneAreDropped) {
    auto facebook = std::make_shared<platform::signin::SimulatedFacebookSdk>();
    bool answered = false;
    facebook->LogInWithReadPermissions({"public_profile"},
                                       [&](const platform::signin::FacebookLoginResult&) { answered = true; });
    // Drops the last reference while the answer is still pending. The steps that follow would
    // deliver it if the queue outlived its owner.
    facebook.reset();
    Step(2);
    EXPECT_FALSE(answered);
}

TEST_F(SignInStandInsTest, FacebookDialogGrantsTheScriptedSession) {
    auto facebook = std::make_shared<platform::signin::SimulatedFacebookSdk>();
    // The callback is ignored because this test reads the resulting session from the SDK object.
    facebook->LogInWithReadPermissions({"public_profile", "email"}, [](const auto&) {});
    Step(2);
    ASSERT_TRUE(facebook->CurrentAccessToken().has_value());
    EXPECT_EQ(facebook->CurrentAccessToken()->UserId, "fb-user-1");
    EXPECT_TRUE(facebook->IsLoggedIn());
    facebook->LogOut();
    EXPECT_FALSE(facebook->CurrentAccessToken().has_value());
}

}  // namespace
