#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/privacy/CmpUtils.h"
#include "account/privacy/PrivacyFlow.h"
#include "analytics/client/GameAnalytics.h"
#include "analytics/game/PlatformServicesStart.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/io/InputLimits.h"
#include "engine/io/Preferences.h"
#include "platform/ads/MediationSdk.h"
#include "platform/device/AdvertisingIdPlatform.h"
#include "core/context/Configs.h"
#include "tests/account/AccountFixture.h"
#include "tests/foundation/LogCapture.h"

namespace {

using namespace accounttest;
using Dozered::Manager::Room::AttUtils;
using Dozered::Manager::Room::CmpUtils;
using Dozered::Manager::Room::PrivacyFlow;
using Dozered::Manager::Room::PrivacyFlowServices;
using platform::ads::SimulatedMediationSdk;

// The privacy flow over the mediation stand-in's consent platform, whose form
// the test answers, on an Android device.
class PrivacyFlowTest : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        Dozered::Analytics::GameAnalytics::Instance().Reset();
        sdk = std::make_shared<SimulatedMediationSdk>();
        sdk->SetLoadDelay(std::chrono::milliseconds(0));
        platform::ads::MediationSdk::SetInstance(sdk);
        auto& services = PrivacyFlowServices::Current();
        // The ad provider as the game wires it: up once the SDK reported, GDPR as it said.
        services.initializeAdAdapters = [this]() -> engine::Task<void> {
            auto listener = std::make_shared<Listener>(this);
            sdk->SetListener(listener);
            sdk->Initialize();
            auto up = engine::WaitUntil([this] { return initialized.load(); });
            co_await up;
        };
        services.isGdpr = [this] { return initialized && gdpr; };
        services.showPrivacyPreview = [this](std::function<void()> hidden) {
            calls.push_back("preview");
            previewHidden = std::move(hidden);
        };
        sdk->SetConsentForm([this](bool existing, std::function<void(std::optional<std::string>)> answered) {
            calls.push_back(existing ? "form for an existing user" : "form");
            answer = std::move(answered);
        });
    }
    void TearDown() override {
        sdk->SetListener(nullptr);
        PrivacyFlowServices::Current() = {};
        platform::ads::MediationSdk::SetInstance(nullptr);
        Dozered::Analytics::GameAnalytics::Instance().Reset();
        // A test that moved to another platform leaves the fixture's own behind.
        Dozered::Context::Configs::ResetForTests();
        AccountFixture::TearDown();
    }
    void SetGdprRegion(bool value) {
        auto configuration = sdk->Configuration();
        configuration.ConsentFlowGdpr = value;
        sdk->SetConfiguration(configuration);
    }
    // The consent events logged so far, as trigger/result.
    std::vector<std::string> ConsentEvents() {
        std::vector<std::string> events;
        for (const auto& call : Dozered::Analytics::GameAnalytics::Instance().DelayedEvents())
            if (call.Operation == "LogEvent" && call.Name == "consent_update")
                events.push_back(std::get<std::string>(call.Properties.at("trigger")) + "/" +
                                 std::get<std::string>(call.Properties.at("result")));
        return events;
    }
    engine::Preferences& Prefs() { return GetEngine().Prefs(); }

    struct Listener final : platform::ads::IMediationListener {
        explicit Listener(PrivacyFlowTest* owner) : owner(owner) {}
        void OnSdkInitialized(const platform::ads::SdkConfiguration& c) override {
            owner->gdpr = c.ConsentFlowGdpr;
            owner->initialized = true;
        }
        void OnAdLoaded(platform::ads::AdFormat, const platform::ads::AdInfo&) override {}
        void OnAdLoadFailed(platform::ads::AdFormat, const platform::ads::ErrorInfo&) override {}
        void OnAdDisplayed(platform::ads::AdFormat, const platform::ads::AdInfo&) override {}
        void OnAdDisplayFailed(platform::ads::AdFormat, const platform::ads::ErrorInfo&, const platform::ads::AdInfo&) override {}
        void OnAdHidden(platform::ads::AdFormat, const platform::ads::AdInfo&) override {}
        void OnAdRevenuePaid(platform::ads::AdFormat, const platform::ads::AdInfo&) override {}
        void OnRewardReceived(const platform::ads::AdInfo&) override {}
        PrivacyFlowTest* owner;
    };

    std::shared_ptr<SimulatedMediationSdk> sdk;
    std::vector<std::string> calls;
    std::function<void()> previewHidden;
    std::function<void(std::optional<std::string>)> answer;
    std::atomic<bool> initialized{false};
    std::atomic<bool> gdpr{false};
};

TEST_F(PrivacyFlowTest, PurposeConsentsGiveTheirResult) {
    const struct {
        const char* purposes;
        const char* result;
    } cases[] = {{"111", "consent"},  {"011", "no_consent"}, {"000", "no_consent"},
                 {"101", "custom"},   {"", "not_available"}, {"1111111111", "consent"}};
    for (const auto& c : cases) EXPECT_EQ(PrivacyFlow::GetConsentResult(c.purposes), c.result) << c.purposes;
}

// A fresh player: the preview, then the consent platform's form while the ad
// SDK comes up; the answer is stored under the TCF key and reported.
TEST_F(PrivacyFlowTest, ANewPlayerSeesThePreviewThenTheFormAndTheAnswerIsReported) {
    State().SetIsFirstSession(true);
    SetGdprRegion(true);
    auto flow = PrivacyFlow::RunPrivacyFlow();
    Step(3);
    ASSERT_EQ(calls, (std::vector<std::string>{"preview"}));
    ASSERT_TRUE(previewHidden);
    previewHidden();
    ASSERT_TRUE(RunUntil([this] { return static_cast<bool>(answer); }, 30));
    EXPECT_EQ(calls, (std::vector<std::string>{"preview", "form"}));
    EXPECT_FALSE(PrivacyFlow::IsGdpr()) << "the SDK waits for the answer before it reports";
    answer(std::string("10111111111"));
    ASSERT_TRUE(RunUntilWithin([&] {
        Step();
        return flow.IsCompleted();
    }));
    flow.GetResult();
    EXPECT_EQ(Prefs().GetString("IABTCF_PurposeConsents"), "10111111111");
    EXPECT_EQ(ConsentEvents(), (std::vector<std::string>{"first_launch/custom"}));
    EXPECT_TRUE(PrivacyFlow::IsGdpr());
    EXPECT_TRUE(PrivacyFlow::NeedAdditionalPrivacyOptionsButton());
}

// A player with a save is not asked again at start-up (no preview, no form);
// the stored outcome is reported all the same, and the settings reopen the form.
TEST_F(PrivacyFlowTest, AnExistingPlayerIsNotAskedAtStartUpAndTheSettingsReopenTheForm) {
    State().SetIsFirstSession(false);
    SetGdprRegion(true);
    auto flow = PrivacyFlow::RunPrivacyFlow();
    ASSERT_TRUE(RunUntilWithin([&] {
        Step();
        return flow.IsCompleted();
    }));
    flow.GetResult();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ConsentEvents(), (std::vector<std::string>{"first_launch/not_available"}));

    auto form = PrivacyFlow::RequestAdditionalPrivacyForm();
    Step(5);
    EXPECT_FALSE(form.IsCompleted()) << "it waits for the form's answer";
    ASSERT_EQ(calls, (std::vector<std::string>{"form for an existing user"}));
    answer(std::string("11111111111"));
    ASSERT_TRUE(RunUntil([&] { return form.IsCompleted(); }, 5));
    EXPECT_EQ(ConsentEvents(), (std::vector<std::string>{"first_launch/not_available", "settings/consent"}));
}

TEST_F(PrivacyFlowTest, AFormErrorIsLoggedAndTheSettingsStepStillReports) {
    SetGdprRegion(false);  // the consent platform answers that no form is needed
    testlog::LogCapture log;
    auto form = PrivacyFlow::RequestAdditionalPrivacyForm();
    ASSERT_TRUE(RunUntil([&] { return form.IsCompleted(); }, 5));
    EXPECT_TRUE(log.Contains("[134] RequestAdditionalPrivacyForm: error: 2 / The consent form is not required for this user"))
        << log.Text();
    EXPECT_EQ(ConsentEvents(), (std::vector<std::string>{"settings/not_available"}));
}

TEST_F(PrivacyFlowTest, OffThePhonesBothStepsEndAtOnceWithoutAnEvent) {
    Dozered::Context::Configs::ResetForTests(engine::RuntimeIdentity{engine::RuntimePlatform::Desktop, engine::StoreFlavour::Desktop, engine::BuildType::Production});
    initialized = true;
    gdpr = true;
    auto start = PrivacyFlow::RunPrivacyFlow();
    auto settings = PrivacyFlow::RequestAdditionalPrivacyForm();
    EXPECT_TRUE(start.IsCompleted());
    EXPECT_TRUE(settings.IsCompleted());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(ConsentEvents().empty());
    EXPECT_FALSE(PrivacyFlow::NeedAdditionalPrivacyOptionsButton()) << "GDPR or not, off the phones";
}

// Stored consent values are outside input: an oversized or malformed one counts as absent.
TEST_F(PrivacyFlowTest, AStoredValueOutsideItsShapeOrBoundCountsAsAbsent) {
    const struct {
        std::string stored;
        std::string read;
    } cases[] = {{"0110", "0110"},
                 {"01a0", ""},
                 {std::string(engine::InputLimits::MaxTcfValueBytes + 1, '1'), ""},
                 {std::string("1\0" "1", 3), ""}};
    for (const auto& c : cases) {
        Prefs().SetString("IABTCF_PurposeConsents", c.stored);
        EXPECT_EQ(CmpUtils::GetPurposeConsents(), c.read) << c.stored.size();
    }
    Prefs().SetInt("IABTCF_PurposeConsents", 7);
    EXPECT_EQ(CmpUtils::GetPurposeConsents(), "") << "a value of another type";
    Prefs().DeleteKey("IABTCF_PurposeConsents");
    EXPECT_EQ(CmpUtils::GetPurposeConsents(), "");
}

// Tracking and attribution consent follow the consent platform and the
// platform's own answer, not a fixed yes.
TEST_F(PrivacyFlowTest, TrackingAndAttributionConsentFollowTheAnswers) {
    using Auth = platform::device::TrackingAuthorization;
    const struct {
        bool gdpr;
        const char* purposes;  // none: never answered
        const char* additional;
        std::optional<bool> tracking;
        bool dataUsage, personalisation;
    } cases[] = {
        {false, nullptr, nullptr, true, true, true},
        {true, nullptr, nullptr, std::nullopt, false, false},
        {true, "11111111111", nullptr, true, false, false},
        {true, "11111111111", "2~2577.3~dv.", true, true, true},
        {true, "10011111111", "2~12.2577~dv.", false, true, false},
        {true, "00000000000", "2~2577~dv.", false, false, false},
        {true, "11111111111", "2~25770~dv.", true, false, false},
    };
    for (const auto& c : cases) {
        initialized = true;
        gdpr = c.gdpr;
        if (c.purposes) Prefs().SetString("IABTCF_PurposeConsents", c.purposes);
        else Prefs().DeleteKey("IABTCF_PurposeConsents");
        if (c.additional) Prefs().SetString("IABTCF_AddtlConsent", c.additional);
        else Prefs().DeleteKey("IABTCF_AddtlConsent");
        EXPECT_EQ(AttUtils::IsAdTrackingEnabled(), c.tracking) << c.gdpr << (c.purposes ? c.purposes : "-");
        const auto data = Dozered::Analytics::PlatformServicesStart::ConsentData();
        EXPECT_EQ(data.IsGdpr, c.gdpr);
        EXPECT_EQ(data.HasConsentForDataUsage, c.dataUsage) << (c.additional ? c.additional : "-");
        EXPECT_EQ(data.HasConsentForAdPersonalization, c.personalisation) << (c.additional ? c.additional : "-");
    }
    // On iOS the tracking dialog's refusal wins over any consent.
    const engine::RuntimeIdentity iphone{engine::RuntimePlatform::IPhonePlayer, engine::StoreFlavour::AppStore,
                                         engine::BuildType::Production};
    UseIdentity(iphone);
    RecreateEngine();
    Dozered::Context::Configs::ResetForTests(iphone);
    gdpr = false;
    auto device = std::make_shared<platform::device::SimulatedAdvertisingIdPlatform>();
    platform::device::AdvertisingIdPlatform::SetInstance(device);
    device->script.tracking = Auth::Denied;
    EXPECT_EQ(AttUtils::IsAdTrackingEnabled(), false);
    device->script.tracking = Auth::Authorized;
    EXPECT_EQ(AttUtils::IsAdTrackingEnabled(), true);
    platform::device::AdvertisingIdPlatform::SetInstance(nullptr);
}

}  // namespace
