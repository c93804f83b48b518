#include <gtest/gtest.h>

#include <memory>

#include "auth/facebook/FacebookAuthService.h"
#include "platform/signin/FacebookSdk.h"
#include "tests/auth/AuthTestSupport.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"

// What a device meets when it has no stored back-end ids, or no Facebook
// session (every boot of a player who never signed in with Facebook), is
// logged as the failure with a line for its stack that says so: capturing and
// symbolizing one cost a large part of the boot.
namespace {

using authtest::AuthFixture;
using authtest::ExceptionLine;
using QF::Auth::Facebook::FacebookAuthService;

class NewDeviceReconnect : public AuthFixture {};

TEST_F(NewDeviceReconnect, TheBackEndsExpectedFailureIsLoggedWithoutAStack) {
    testlog::LogCapture log;
    ASSERT_FALSE(Service::CanReconnect());
    Run(Service::Reconnect({}));
    EXPECT_EQ(authtest::Logged(log), ExceptionLine("BrainCloudAuthService.Reconnect: no stored profile id or anonymous id"));
    EXPECT_EQ(log.Text().find(".cpp:"), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find("with no back-end ids stored on this device"), std::string::npos) << log.Text();
    EXPECT_EQ(log.Text().find("first boot"), std::string::npos) << log.Text();
}

class NewDeviceFacebookRestore : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FacebookAuthService::ResetForTests();
        platform::signin::FacebookSdk::SetInstance(_facebook);
    }
    void TearDown() override {
        FacebookAuthService::ResetForTests();
        platform::signin::FacebookSdk::SetInstance(nullptr);
        EngineFixture::TearDown();
    }
    std::shared_ptr<platform::signin::SimulatedFacebookSdk> _facebook =
        std::make_shared<platform::signin::SimulatedFacebookSdk>();
};

TEST_F(NewDeviceFacebookRestore, TheExpectedFailureIsLoggedWithoutAStack) {
    FacebookAuthService::TryInitialize(true);
    testlog::LogCapture log;
    auto restore = FacebookAuthService::TryRestoreSession();
    ASSERT_TRUE(RunUntil([&] { return restore.IsCompleted(); }, 100));
    EXPECT_FALSE(restore.GetResult());
    EXPECT_EQ(authtest::Logged(log),
              "[Exception!] QF::Auth::Facebook::FacebookAuthServiceException: Couldn't restore Facebook session\n");
    EXPECT_EQ(log.Text().find(".cpp:"), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find("with no Facebook session kept on this device"), std::string::npos) << log.Text();
    EXPECT_EQ(log.Text().find("first boot"), std::string::npos) << log.Text();
}

}  // namespace
