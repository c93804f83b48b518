#include "analytics/game/PlatformServicesStart.h"

#include "account/privacy/CmpUtils.h"
#include "account/privacy/PrivacyFlow.h"
#include "analytics/client/AppsflyerWrapper.h"
#include "analytics/game/notifications/NotificationsController.h"
#include "core/context/Configs.h"
#include "core/state/GameState.h"

namespace Dozered::Analytics {

using Context::Configs;
using QF::Appsflyer::AppsflyerPlatform;

namespace {

AppsflyerPlatform CurrentPlatform() {
    if (Configs::IsIos()) return AppsflyerPlatform::Ios;
    if (Configs::IsAmazon()) return AppsflyerPlatform::AmazonAndroid;
    if (Configs::IsGoogle()) return AppsflyerPlatform::GoogleAndroid;
    return AppsflyerPlatform::Other;
}

}  // namespace

// Outside the GDPR both consents hold; under it they follow the stored
// purpose consents, and only when the additional-consent list grants the
// attribution service's provider id.
QF::Appsflyer::AppsFlyerExternalStartData PlatformServicesStart::ConsentData() {
    using Manager::Room::CmpUtils;
    if (!Manager::Room::PrivacyFlow::IsGdpr())
        return {.IsGdpr = false, .HasConsentForDataUsage = true, .HasConsentForAdPersonalization = true};
    QF::Appsflyer::AppsFlyerExternalStartData data{.IsGdpr = true, .HasConsentForDataUsage = false,
                                                   .HasConsentForAdPersonalization = false};
    if (!CmpUtils::HasAdditionalConsent(AttributionProviderId)) return data;
    const std::string purposes = CmpUtils::GetPurposeConsents();
    const auto given = [&purposes](size_t purpose) { return purposes.size() >= purpose && purposes[purpose - 1] == '1'; };
    data.HasConsentForDataUsage = given(1);
    data.HasConsentForAdPersonalization = given(1) && given(3) && given(4);
    return data;
}

void PlatformServicesStart::InitAttribution() {
    auto& wrapper = AppsflyerWrapper::Instance();
    if (wrapper.IsSdkStarted()) return;
    const auto& settings = Configs::Current();
    QF::Appsflyer::AppsFlyerExternalInitData data;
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
    auto* notifications = game ? game->Get<Core::Controller::State::NotificationsController>() : nullptr;
    return notifications && notifications->TryRequestPermissionAtStartUp();
}

}  // namespace Dozered::Analytics
