/*
 * Starts the attribution SDK in two steps and asks for the notification permission at start-up.
 * InitAttribution hands over keys, platform and debug flag; StartAttribution later starts the SDK
 * with what ConsentData reads from the privacy flow at that moment, so it has to come after the
 * player's answer. Both steps do nothing once the wrapper reports a started SDK. No state is kept
 * here: the inputs are read afresh from the configuration, the stored consents and the game state.
 */
#include "analytics/game/PlatformServicesStart.h"

#include "account/privacy/CmpUtils.h"
#include "account/privacy/PrivacyFlow.h"
#include "analytics/client/AppsflyerWrapper.h"
#include "analytics/game/notifications/NotificationsController.h"
#include "core/context/Configs.h"
#include "core/state/GameState.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Analytics {

using Context::Configs;
using QF::Appsflyer::AppsflyerPlatform;

namespace {

// The first match decides; a build that is neither iOS, Amazon nor Google counts as Other.
AppsflyerPlatform CurrentPlatform() {
    if (Configs::IsIos()) return AppsflyerPlatform::Ios;
    if (Configs::IsAmazon()) return AppsflyerPlatform::AmazonAndroid;
    if (Configs::IsGoogle()) return AppsflyerPlatform::GoogleAndroid;
    return AppsflyerPlatform::Other;
}

}  // namespace

// Outside the GDPR both consents hold. Under it nothing is granted unless the
// additional-consent list grants the attribution service's provider id and
// purpose 1 (storage on the device) is given; then data usage follows purpose 3
// and ad personalisation purposes 2 and 4.
QF::Appsflyer::AppsFlyerExternalStartData PlatformServicesStart::ConsentData() {
    using Manager::Room::CmpUtils;
    if (!Manager::Room::PrivacyFlow::IsGdpr())
        return {.IsGdpr = false, .HasConsentForDataUsage = true, .HasConsentForAdPersonalization = true};
    QF::Appsflyer::AppsFlyerExternalStartData data{.IsGdpr = true, .HasConsentForDataUsage = false,
                                                   .HasConsentForAdPersonalization = false};
    const bool vendor = CmpUtils::HasAdditionalConsent(AttributionProviderId);
    const std::string purposes = CmpUtils::GetPurposeConsents();
    // A purpose is known when the stored answer reaches it.
    const auto text = [&purposes](size_t purpose) -> std::string {
        // Purposes count from 1 and the string from 0: purpose 4 sits at index 3 and needs at
        // least four characters. An unanswered purpose is logged as empty text, which keeps it
        // apart from a refusal.
        if (purposes.size() < purpose) return "";
        return purposes[purpose - 1] == '1' ? "True" : "False";
    };
    // Here an unanswered purpose counts as refused. With the vendor granted, "1011" gives purposes
    // 1, 3 and 4 but not 2, so data usage is allowed and ad personalisation is not.
    const auto given = [&purposes](size_t purpose) { return purposes.size() >= purpose && purposes[purpose - 1] == '1'; };
    QF::Utils::Logger::Log::Trace(
        DarividIvuDov::Analytics,
        "Analytics: AppsFlyer params check. vendor consent: '" + std::string(vendor ? "True" : "False") +
            "', purpose1: '" + text(1) + "', purpose2: '" + text(2) + "', purpose3: '" + text(3) +
            "', purpose4: '" + text(4) + "')");
    // Both consents in data are still false here, so leaving early refuses both.
    if (!vendor || !given(1)) return data;
    data.HasConsentForDataUsage = given(3);
    data.HasConsentForAdPersonalization = given(2) && given(4);
    return data;
}

void PlatformServicesStart::InitAttribution() {
    auto& wrapper = AppsflyerWrapper::Instance();
    if (wrapper.IsSdkStarted()) return;
    const auto& settings = Configs::Current();
    QF::Appsflyer::AppsFlyerExternalInitData data;
    // The empty callback drops the log messages handed to it.
    data.LogCallback = [](QF::Utils::Logger::LogType, std::string_view) {};
    data.IsDebug = !Configs::IsProd();
    data.IosAppId = settings.AppsflyerAppId;
    data.DevKey = settings.AppsflyerDevKey.Reveal();
    data.GooglePublicKey = settings.GoogleApiPublicKey;
    data.Platform = CurrentPlatform();
    wrapper.InitAppsflyer(data);
}

void PlatformServicesStart::StartAttribution() {
    auto& wrapper = AppsflyerWrapper::Instance();
    if (wrapper.IsSdkStarted()) return;
    wrapper.StartAppsFlyerAfterConsent(ConsentData());
}

bool PlatformServicesStart::TryRequestNotificationPermissionAtStartUp() {
    auto* game = Core::State::GameState::Instance();
    // Without a game state or a controller the answer is simply false.
    auto* notifications = game ? game->Get<Core::Controller::State::NotificationsController>() : nullptr;
    return notifications && notifications->TryRequestPermissionAtStartUp();
}

}  // namespace Dozered::Analytics
