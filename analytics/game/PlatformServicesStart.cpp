#include "analytics/game/PlatformServicesStart.h"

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
    wrapper.StartAppsFlyerAfterConsent({.IsGdpr = true, .HasConsentForDataUsage = false, .HasConsentForAdPersonalization = false});
}

bool PlatformServicesStart::TryRequestNotificationPermissionAtStartUp() {
    auto* game = Core::State::GameState::Instance();
    auto* notifications = game ? game->Get<Core::Controller::State::NotificationsController>() : nullptr;
    return notifications && notifications->TryRequestPermissionAtStartUp();
}

}  // namespace Dozered::Analytics
