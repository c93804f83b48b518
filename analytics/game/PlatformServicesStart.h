#pragma once

#include "analytics/client/AppsflyerWrapper.h"

namespace Dozered::Analytics {

// The entry flow's steps for the platform services of analytics.
struct PlatformServicesStart {
    // The consent platform's provider id of the attribution service.
    static constexpr int AttributionProviderId = 2577;

    // The attribution SDK, initialised on the first entry unless it already runs.
    static void InitAttribution();
    // Started after the consent step, unless it already runs, with the
    // consent data the privacy flow's outcome gives.
    static void StartAttribution();
    static QF::Appsflyer::AppsFlyerExternalStartData ConsentData();
    // The system's notification permission dialog at start-up, when the rule
    // allows it and it never appeared; true when it was asked for.
    static bool TryRequestNotificationPermissionAtStartUp();
};

}  // namespace Dozered::Analytics
