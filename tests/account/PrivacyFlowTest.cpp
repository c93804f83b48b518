/*
 * Checks how the privacy flow turns the player's consent into a stored TCF string and an analytics
 * event. The start-up step reports with the trigger first_launch and the settings step with
 * settings, while the second half of the event comes from the purpose string. Tests that expect a
 * form let the engine run until the form's callback arrives, answer it and run on until the task
 * completes. The rest cover a form error, a platform where both steps end at once, and stored
 * values that do not count as an answer.
 */
#include <optional>
#include <string>
#include <utility>

#include "account/windows/PrivacyWindows.h"
#include "core/state/GameState.h"
#include "tests/account/PrivacyFlowFixture.h"
#include "tests/ui/MetaSceneFixture.h"

namespace {

using namespace accounttest;

TEST_F(PrivacyFlowTest, PurposeConsentsGiveTheirResult) {
    // A leading 0 gives no_consent whatever follows, as 011 shows. After a leading 1, a zero
    // further on makes it custom (101), and ones throughout give consent, with three digits as
    // well as with ten.
    const struct {
        const char* purposes;
        const char* result;
    } cases[] = {{"111", "consent"},  {"011", "no_consent"}, {"000", "no_consent"},
                 {"101", "custom"},   {"", "not_available"}, {"1111111111", "consent"}};
    for (const auto& c : cases) EXPECT_EQ(PrivacyFlow::GetConsentResult(c.purposes), c.result) << c.purposes;
}

// A fresh player: the consent platform's form while the ad SDK comes up (no
// window of the game's own before it); the answer is stored under the TCF key
// and reported.
TEST_F(PrivacyFlowTest, ANewPlayerIsAskedByTheFormAndTheAnswerIsReported) {
    State().SetIsFirstSession(true);
    SetGdprRegion(true);
    auto flow = PrivacyFlow::RunPrivacyFlow();
    // The wait ends at the form request, not at the end of the flow: the flow is held in the
    // adapter start-up until the answer below lets the SDK report.
    ASSERT_TRUE(RunUntilWithin([this] { return static_cast<bool>(answer); }, 30));
    EXPECT_EQ(calls, (std::vector<std::string>{"form"}));
    EXPECT_FALSE(Asked("PrivacyPreviewWindow")) << "the start-up step opens no preview";
    EXPECT_FALSE(PrivacyFlow::IsGdpr()) << "the SDK waits for the answer before it reports";
    // A leading 1 with a 0 behind it is the custom case, hence first_launch/custom below.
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

// Whether the consent platform asks at start-up is its own rule: where the
// GDPR applies and no answer is stored, whether or not the player has a save.
// The stored outcome is reported in every case; the settings reopen the form.
TEST_F(PrivacyFlowTest, TheConsentPlatformAsksOnlyThoseWhoHaveNotAnswered) {
    const struct {
        const char* name;
        bool firstSession;
        bool gdpr;
        const char* stored;  // nullptr: no answer stored
        bool asked;
        const char* event;
    } cases[] = {
        {"a player with a save who answered before", false, true, "11111111111", false, "first_launch/consent"},
        {"a player with a save who never answered", false, true, nullptr, true, "first_launch/consent"},
        {"a new player outside the GDPR region", true, false, nullptr, false, "first_launch/not_available"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A device of its own: a fresh SDK, nothing stored, nothing reported.
        sdk->SetListener(nullptr);
        // The SDK of the previous case has already been through its initialization. The new one
        // goes into both the member and the process-wide instance, so that the fixture's hooks and
        // the rest of the code keep using the same object.
        sdk = std::make_shared<SimulatedMediationSdk>();
        sdk->SetLoadDelay(std::chrono::milliseconds(0));
        platform::ads::MediationSdk::SetInstance(sdk);
        // A new SDK does not have the form handler from SetUp, so each case installs one again.
        sdk->SetConsentForm([this](bool, std::function<void(std::optional<std::string>)> answered) {
            calls.push_back("form");
            answer = std::move(answered);
        });
        calls.clear();
        // With initialized still raised from the case before, the adapter wait would end at once
        // and the region would be read from the old report.
        initialized = gdpr = false;
        // Has to come before the stored answer is written further down, which it would erase.
        Prefs().DeleteAll();
        Dozered::Analytics::GameAnalytics::Instance().Reset();
        State().SetIsFirstSession(c.firstSession);
        SetGdprRegion(c.gdpr);
        if (c.stored) Prefs().SetString("IABTCF_PurposeConsents", c.stored);
        auto flow = PrivacyFlow::RunPrivacyFlow();
        ASSERT_TRUE(RunUntilWithin([&] {
            Step();
            // The predicate is polled repeatedly, so the callback is taken out of the member
            // before it is called; left in place, it would be called again at the next poll. In
            // the second case the form opens, gets eleven ones and the event reads
            // first_launch/consent. In the other two answer stays empty and the flow ends without
            // it.
            if (answer) std::exchange(answer, {})(std::string("11111111111"));
            return flow.IsCompleted();
        }));
        flow.GetResult();
        EXPECT_EQ(calls, c.asked ? std::vector<std::string>{"form"} : std::vector<std::string>{});
        EXPECT_FALSE(Asked("PrivacyPreviewWindow"));
        EXPECT_EQ(ConsentEvents(), (std::vector<std::string>{c.event}));
    }
}

TEST_F(PrivacyFlowTest, TheSettingsReopenTheFormForAPlayerWhoAnswered) {
    State().SetIsFirstSession(false);
    SetGdprRegion(true);
    // A refusal is an answer too: the start-up step opens no form for it and reports no_consent.
    Prefs().SetString("IABTCF_PurposeConsents", "00000000000");
    auto flow = PrivacyFlow::RunPrivacyFlow();
    ASSERT_TRUE(RunUntilWithin([&] {
        Step();
        return flow.IsCompleted();
    }));
    flow.GetResult();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ConsentEvents(), (std::vector<std::string>{"first_launch/no_consent"}));

    // Unlike the start-up step, this one opens the form although an answer is stored, and the
    // request arrives marked as one for an existing user.
    auto form = PrivacyFlow::RequestAdditionalPrivacyForm();
    Step(5);
    EXPECT_FALSE(form.IsCompleted()) << "it waits for the form's answer";
    ASSERT_EQ(calls, (std::vector<std::string>{"form for an existing user"}));
    answer(std::string("11111111111"));
    ASSERT_TRUE(RunUntil([&] { return form.IsCompleted(); }, 5));
    // The log keeps growing across both steps: the start-up event stays first, with the old
    // answer, and the settings event carries the new one.
    EXPECT_EQ(ConsentEvents(), (std::vector<std::string>{"first_launch/no_consent", "settings/consent"}));
}

TEST_F(PrivacyFlowTest, AFormErrorIsLoggedAndTheSettingsStepStillReports) {
    SetGdprRegion(false);  // the consent platform answers that no form is needed
    // The capture has to exist before the request, since the error is logged while the step runs.
    testlog::LogCapture log;
    auto form = PrivacyFlow::RequestAdditionalPrivacyForm();
    ASSERT_TRUE(RunUntil([&] { return form.IsCompleted(); }, 5));
    EXPECT_TRUE(log.Contains("[134] RequestAdditionalPrivacyForm: error: 2 / The consent form is not required for this user"))
        << log.Text();
    // The refused form stores nothing, so the step reports not_available instead of leaving the
    // event out.
    EXPECT_EQ(ConsentEvents(), (std::vector<std::string>{"settings/not_available"}));
}

TEST_F(PrivacyFlowTest, OffThePhonesBothStepsEndAtOnceWithoutAnEvent) {
    Dozered::Context::Configs::ResetForTests(engine::RuntimeIdentity{engine::RuntimePlatform::Desktop, engine::StoreFlavour::Desktop, engine::BuildType::Production});
    // Both flags are raised by hand, as if the SDK had reported a player under the GDPR. The
    // button's false below can then come from the platform alone.
    initialized = true;
    gdpr = true;
    auto start = PrivacyFlow::RunPrivacyFlow();
    auto settings = PrivacyFlow::RequestAdditionalPrivacyForm();
    // No engine step lies between the calls and these checks, so both tasks must have finished
    // before they were returned.
    EXPECT_TRUE(start.IsCompleted());
    EXPECT_TRUE(settings.IsCompleted());
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Asked("PrivacyPreviewWindow"));
    EXPECT_TRUE(ConsentEvents().empty());
    EXPECT_FALSE(PrivacyFlow::NeedAdditionalPrivacyOptionsButton()) << "GDPR or not, off the phones";
}

// Stored consent values are outside input: an oversized or malformed one counts as absent.
TEST_F(PrivacyFlowTest, AStoredValueOutsideItsShapeOrBoundCountsAsAbsent) {
    // One bad character voids the whole value: 01a0 is not cut down to 01. The third case is one
    // byte over the bound. The last holds a zero byte, so its length is given explicitly, and its
    // literal is split because the digit after it would otherwise join the octal escape.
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
    // Overwrites the text under the same key with a number, which must read as absent and not as
    // the text 7.
    Prefs().SetInt("IABTCF_PurposeConsents", 7);
    EXPECT_EQ(CmpUtils::GetPurposeConsents(), "") << "a value of another type";
    Prefs().DeleteKey("IABTCF_PurposeConsents");
    EXPECT_EQ(CmpUtils::GetPurposeConsents(), "");
}

}  // namespace
