#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/async/Task.h"

// The game's privacy and consent steps: the consent platform of the ad
// mediation SDK asks, the game reports what it stored.
namespace Dozered::Manager::Room {

// What the privacy flow asks of the ads, which stand above it; the composition
// fills them in. An empty hook answers neutrally (no GDPR, nothing to wait for).
struct PrivacyFlowServices {
    // The ad provider's GDPR flag: false until the SDK reported its initialisation.
    std::function<bool()> isGdpr;
    // Creates the ad provider when missing and completes once it initialised.
    std::function<engine::Task<void>()> initializeAdAdapters;

    static PrivacyFlowServices& Current();

    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("isGdpr", isGdpr);
        visit("initializeAdAdapters", initializeAdAdapters);
    }
};

class PrivacyFlow {
public:
    static constexpr const char* FirstLaunchTrigger = "first_launch";
    static constexpr const char* SettingsTrigger = "settings";
    // The tracking pre-prompt is not shown before the platform's dialog.
    static constexpr bool ShouldShowAttPreviewWindow = false;

    static bool IsGdpr();
    static bool NeedAdditionalPrivacyOptionsButton();
    // The start-up step: the consent platform asks while the ad SDK comes up;
    // the outcome is logged.
    static engine::Task<void> RunPrivacyFlow();
    // The settings step: the consent platform's form for a player who answered before.
    static engine::Task<void> RequestAdditionalPrivacyForm();
    static engine::Task<void> ShowAttPreviewWindow();
    // The privacy preview; completes once it has hidden.
    static engine::Task<void> ShowPrivacyPreviewWindow();
    // Opens one of the privacy step's windows by `open` and watches it: one that
    // could not be shown (no window manager, or its bundle failed to load) counts
    // as closed and runs `failed`, so the step goes on and the boot reaches its
    // own no-connection window.
    static void ShowStepWindow(const char* type, const std::function<void()>& open, std::function<void()> failed);
    static void SendConsentEvent(const std::string& trigger);
    static std::string GetConsentResult(const std::string& purposeConsents);
};

// Whether ad tracking is allowed: the platform's answer (the tracking dialog,
// the device's flag) and, under the GDPR, the player's consent to the
// personalised-ads purposes; none while a GDPR player has not answered.
class AttUtils {
public:
    static std::optional<bool> IsAdTrackingEnabled();
};

}  // namespace Dozered::Manager::Room
