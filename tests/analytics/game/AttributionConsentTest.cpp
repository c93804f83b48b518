/*
 * Checks how stored consent strings turn into the tracking answer and the attribution consent
 * data, and how the iOS tracking dialog overrides them. A table of cases is written to the
 * preferences row by row and both results are read back; the test then switches to an iPhone
 * identity with a simulated device.
 */
#include <optional>

#include "analytics/game/PlatformServicesStart.h"
#include "tests/account/PrivacyFlowFixture.h"

// The attribution's consent data, over the account's privacy flow fixture.
namespace {

using namespace accounttest;

// Tracking and attribution consent follow the consent platform and the
// platform's own answer, not a fixed yes.
TEST_F(PrivacyFlowTest, TrackingAndAttributionConsentFollowTheAnswers) {
    using Auth = platform::device::TrackingAuthorization;
    const struct {
        bool gdpr;
        const char* purposes;  // none: never answered
        const char* additional;
        // Empty means the question is still open, which differs from a refusal: under GDPR with no
        // stored purposes the answer is neither yes nor no.
        std::optional<bool> tracking;
        // Both also need 2577 as a whole entry in the additional list: "12.2577" contains it,
        // "25770" does not. Tracking ignores that list. In these rows it is refused when purpose
        // 1, 3 or 4 is missing, yet allowed when only 2 is. A string that ends early counts as
        // refusal for the rest, so "111" grants purposes 1 to 3 and personalisation fails for want
        // of 4.
        bool dataUsage, personalisation;
    } cases[] = {
        {false, nullptr, nullptr, true, true, true},
        {true, nullptr, nullptr, std::nullopt, false, false},
        {true, "11111111111", nullptr, true, false, false},
        {true, "11111111111", "2~2577.3~dv.", true, true, true},
        // Data usage follows purpose 3, personalisation purposes 2 and 4, both only with purpose 1.
        {true, "10011111111", "2~12.2577~dv.", false, false, false},
        {true, "10111111111", "2~2577~dv.", true, true, false},
        {true, "11011111111", "2~2577~dv.", false, false, true},
        {true, "11101111111", "2~2577~dv.", false, true, false},
        {true, "01111111111", "2~2577~dv.", false, false, false},
        {true, "111", "2~2577~dv.", false, true, false},
        {true, "00000000000", "2~2577~dv.", false, false, false},
        {true, "11111111111", "2~25770~dv.", true, false, false},
    };
    for (const auto& c : cases) {
        initialized = true;
        gdpr = c.gdpr;
        // Preferences carry over from row to row, so a null has to delete the key or the row would
        // see an earlier answer.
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
    RecreateEngineWithWindows();
    Dozered::Context::Configs::ResetForTests(iphone);
    // Without GDPR the first row of the table allows tracking, so a refusal below can come only
    // from the device's answer.
    gdpr = false;
    auto device = std::make_shared<platform::device::SimulatedAdvertisingIdPlatform>();
    platform::device::AdvertisingIdPlatform::SetInstance(device);
    device->script.tracking = Auth::Denied;
    EXPECT_EQ(AttUtils::IsAdTrackingEnabled(), false);
    device->script.tracking = Auth::Authorized;
    EXPECT_EQ(AttUtils::IsAdTrackingEnabled(), true);
    // The instance is process-wide, so the simulated device is removed before other tests run. The
    // checks above are EXPECTs, so a failed one still reaches this line.
    platform::device::AdvertisingIdPlatform::SetInstance(nullptr);
}

}  // namespace
