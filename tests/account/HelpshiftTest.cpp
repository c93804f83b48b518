#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "account/cloud/AccountGameServices.h"
#include "account/controller/CloudController.h"
#include "account/controller/HelpshiftController.h"
#include "config/controller/AbTestController.h"
#include "core/context/Configs.h"
#include "core/state/GameState.h"
#include "platform/backend/BackendWire.h"
#include "platform/device/SystemShell.h"
#include "platform/support/HelpshiftSdk.h"
#include "tests/account/AccountFixture.h"
#include "tests/foundation/LogCapture.h"

namespace {

using namespace accounttest;
using C::HelpshiftController;
using platform::support::SimulatedHelpshiftSdk;
using platform::support::SupportScreen;
using Ops = platform::backend::BackendOperations;

// Customer support over the support SDK's stand-in, installed at the
// controller's post-load, on an Android phone.
class HelpshiftTest : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        Dozered::Context::Configs::ResetForTests(
            engine::RuntimeIdentity{engine::RuntimePlatform::Android, engine::StoreFlavour::GooglePlay, engine::BuildType::Production});
        sdk = std::make_shared<SimulatedHelpshiftSdk>();
        platform::support::HelpshiftSdk::SetInstance(sdk);
        shell = std::make_shared<platform::device::SimulatedSystemShell>();
        platform::device::SystemShell::SetInstance(shell);
        auto& services = Dozered::Account::AccountGameServices::Current();
        // The services object is shared beyond this fixture, so the old callbacks are kept and put
        // back in TearDown. The new ones capture this and must not outlive the test object.
        previousPayer = services.isPayer;
        previousSpent = services.totalMoneySpent;
        services.isPayer = [this] { return spent > 0; };
        services.totalMoneySpent = [this] { return spent; };
        // Comes last, so that the post-load finds the SDK, the shell and the callbacks already in
        // place.
        RecreateState();
    }
    // The controller installs the SDK at its first post-load: a game state made anew meets this one.
    void RecreateState() {
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
    }
    void TearDown() override {
        auto& services = Dozered::Account::AccountGameServices::Current();
        services.isPayer = previousPayer;
        services.totalMoneySpent = previousSpent;
        platform::support::HelpshiftSdk::Reset();
        platform::device::SystemShell::SetInstance(nullptr);
        // A test that moved to another platform leaves the fixture's own behind.
        Dozered::Context::Configs::ResetForTests();
        AccountFixture::TearDown();
    }
    // Looks the controller up on each call, so a test that recreates the state does not keep a
    // reference into the destroyed one.
    HelpshiftController& Support() { return State().Require<HelpshiftController>(); }
    // Checks the field's declared type and returns its value. Since at() throws on a missing key
    // and get throws on a value that is not a string, a call whose result is dropped still proves
    // that the field is there and well formed.
    std::string FieldOf(const nlohmann::json& configuration, const std::string& key, const char* type) {
        const auto& field = configuration.at("customIssueFields").at(key);
        EXPECT_EQ(field.at("type"), type) << key;
        return field.at("value").get<std::string>();
    }
    // The list is written into the object that Save() returns and is not handed back, so the FAQ
    // test holds only while the controller reads that same object.
    void SetActiveTests(std::vector<std::pair<std::string, std::string>> tests) {
        auto state = std::dynamic_pointer_cast<C::State::AbTestControllerState>(State().Require<C::AbTestController>().Save());
        state->ActiveTests = std::move(tests);
    }

    std::shared_ptr<SimulatedHelpshiftSdk> sdk;
    std::shared_ptr<platform::device::SimulatedSystemShell> shell;
    // Read by both service callbacks at the moment they are called: zero is a player who never
    // paid, anything above zero is a payer.
    float spent = 0;
    std::function<bool()> previousPayer;
    std::function<float()> previousSpent;
};

TEST_F(HelpshiftTest, TheFaqCarriesTheFieldsThatDescribeThePlayer) {
    ASSERT_TRUE(sdk->IsInstalled());
    EXPECT_EQ(sdk->InstallConfiguration(), (nlohmann::json{{"enableInAppNotification", "yes"}, {"enableLogging", "yes"}}));
    // The total is expected as text without trailing zeros, so 12.5f gives "12.5" and 0 gives "0".
    // Active tests are joined in list order with a comma and a space, and an empty list gives an
    // empty value.
    const struct {
        float spent;
        std::vector<std::pair<std::string, std::string>> tests;
        const char* paid;
        const char* total;
        const char* abTests;
    } cases[] = {
        {0, {}, "False", "0", ""},
        {4.99f, {{"k", "v"}}, "True", "4.99", "group 'k' name 'v'"},
        {12.5f, {{"start", "b"}, {"offers", "control"}}, "True", "12.5", "group 'start' name 'b', group 'offers' name 'control'"},
    };
    for (const auto& c : cases) {
        spent = c.spent;
        SetActiveTests(c.tests);
        Support().ShowFaq();
        ASSERT_FALSE(sdk->Shown().empty());
        const auto& [screen, configuration] = sdk->Shown().back();
        EXPECT_EQ(screen, SupportScreen::Faq);
        EXPECT_EQ(FieldOf(configuration, "paid", "boolean"), c.paid);
        EXPECT_EQ(FieldOf(configuration, "total_spent", "number"), c.total);
        EXPECT_EQ(FieldOf(configuration, "a_b_tests", "multiline"), c.abTests);
        EXPECT_EQ(FieldOf(configuration, "os_list", "dropdown"), "Android");
        EXPECT_EQ(FieldOf(configuration, "store_name", "dropdown"), "Google Play");
        EXPECT_EQ(FieldOf(configuration, "apps_list", "dropdown"), HelpshiftController::AppsListTitle);
        // For these six fields only presence, type and a text value are checked.
        FieldOf(configuration, "build_version", "singleline");
        FieldOf(configuration, "config_version", "singleline");
        FieldOf(configuration, "country", "singleline");
        FieldOf(configuration, "id", "singleline");
        FieldOf(configuration, "analytics_id", "singleline");
        FieldOf(configuration, "system_total_ram", "number");
        // Six fields compared by value and six by type make twelve, so a field added to or dropped
        // from the controller fails here.
        EXPECT_EQ(configuration.at("customIssueFields").size(), 12u);
    }
    Support().ShowReviewConversation();
    EXPECT_EQ(sdk->Shown().back().first, SupportScreen::Conversation);
    EXPECT_EQ(sdk->Shown().back().second.at("tags"), nlohmann::json::array({"feedback_button"}));
    EXPECT_TRUE(shell->OpenedUrls().empty());
}

// A started conversation makes an anonymous player's state reach the cloud,
// once; a player whose upload already runs is left as is.
TEST_F(HelpshiftTest, AStartedConversationUploadsAnAnonymousPlayersStateOnce) {
    LoginAnonymously();
    ASSERT_FALSE(Cloud().IsStateUploadEnabled());
    sdk->StartConversation();
    // The override is set as soon as the conversation starts, while the upload itself needs engine
    // steps, hence the loop below.
    EXPECT_TRUE(Cloud().IsAnonymousStateUploadOverrideEnabled());
    EXPECT_TRUE(RunUntilWithin([&] {
        Step();
        return Server().CountRequests(Ops::UpdateSingleton) == 1;
    }));
    sdk->StartConversation();
    Step(30);
    EXPECT_EQ(Server().CountRequests(Ops::UpdateSingleton), 1);
}

TEST_F(HelpshiftTest, AMissingSdkIsLoggedOnceAndLeavesSupportSilent) {
    platform::support::HelpshiftSdk::SetInstance(nullptr);
    // Capturing starts before the state is remade, because the message is written while the
    // controller loads.
    testlog::LogCapture log;
    RecreateState();
    EXPECT_EQ(log.Count("HelpshiftX SDK is available but instance is null"), 1);
    EXPECT_FALSE(Support().IsActive());
    // An inactive controller drops the call and does not fall back to opening a page.
    Support().ShowFaq();
    EXPECT_TRUE(shell->OpenedUrls().empty());
}

TEST_F(HelpshiftTest, OnTheDesktopTheHelpCentresPageOpensWithoutFields) {
    Dozered::Context::Configs::ResetForTests(engine::RuntimeIdentity{engine::RuntimePlatform::Desktop, engine::StoreFlavour::Desktop, engine::BuildType::Production});
    sdk = std::make_shared<SimulatedHelpshiftSdk>();
    platform::support::HelpshiftSdk::SetInstance(sdk);
    RecreateState();
    EXPECT_FALSE(sdk->IsInstalled());
    EXPECT_TRUE(Support().IsActive());
    Support().ShowFaq();
    Support().ShowDefaultConversation();
    Support().ShowReviewConversation();
    // The FAQ and both conversations lead to the same address, so three calls give it three times.
    EXPECT_EQ(shell->OpenedUrls(), std::vector<std::string>(3, HelpshiftController::HelpshiftDesktopUrl));
    EXPECT_TRUE(sdk->Shown().empty());
}

}  // namespace
