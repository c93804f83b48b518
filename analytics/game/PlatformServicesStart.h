#pragma once

namespace Dozered::Analytics {

// The entry flow's steps for the platform services of analytics.
struct PlatformServicesStart {
    // The attribution SDK, initialised on the first entry unless it already runs.
    static void InitAttribution();
    // Started after the consent step, unless it already runs. Until the
    // game has its consent step the player counts as one under the GDPR who
    // gave no consent, so nothing personal is shared on a guess.
    static void StartAttribution();
    // The system's notification permission dialog at start-up, when the rule
    // allows it and it never appeared; true when it was asked for.
    static bool TryRequestNotificationPermissionAtStartUp();
};

}  // namespace Dozered::Analytics
