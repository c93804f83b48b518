/*
 * Declares the boot starter and the table of hooks through which other subsystems join its flow.
 * The hooks and the first-load flag are static and so shared across entry scenes, while the
 * running boot task belongs to one starter. Hooks that return a task are awaited in turn, so each
 * holds up the steps after it; the others run inline.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "values/LevelId.h"
#include "game/starter/CommonStarter.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Dozered::Core::Starter {

// What the boot flow calls of subsystems that fill these in themselves
// (privacy, login, attribution, ads, offerwall, notifications, progress,
// boosters, level start, scene loading). An empty hook is skipped.
struct BootServices {
    std::function<engine::Task<void>()> downloadCommonWindows;  // throws what the download failed with
    std::function<void()> releaseConfigDownloadHold;
    std::function<engine::Task<void>()> runPrivacyFlow;
    std::function<void()> startAdvertisingIdDetection;
    std::function<void()> prepareAttribution;
    std::function<void()> startAttribution;
    // The cloud controller's switches: Facebook, Google, Apple, Game Center.
    std::function<bool()> isFacebookLoginEnabled, isGoogleLoginEnabled, isAppleLoginEnabled,
        isGameCenterLoginEnabled;
    // Gets a token bounded by LoginTimeoutSeconds. The boot waits until the returned task ends, so
    // the flow has to watch the token itself.
    std::function<engine::Task<void>(engine::CancellationToken)> runLoginFlow;
    std::function<engine::Task<void>()> initializeAdAdapters;
    std::function<engine::Task<void>()> initializeOfferwall;
    // True adds a wait of 200 ms of game time before the internet check.
    std::function<bool()> shouldPauseForNotificationPermission;
    std::function<engine::Task<void>()> playOnlyWithInternetCheck;
    // Leaving the entry scene.
    std::function<Dozered::Common::LevelId()> firstLevel;
    // Compared with firstLevel; equal ids mean a player who has not got beyond the first level.
    std::function<Dozered::Common::LevelId()> maxProgressLevel;
    // True leads to goToStart even for a player still on the first level.
    std::function<bool()> isPrestigeRunning;
    std::function<void(const Dozered::Common::LevelId&)> startLevel;
    std::function<void()> goToStart;

    // The hooks differ in type, so visit needs a generic call operator. A new hook has to be added
    // here by hand, or visitors miss it.
    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("downloadCommonWindows", downloadCommonWindows);
        visit("releaseConfigDownloadHold", releaseConfigDownloadHold);
        visit("runPrivacyFlow", runPrivacyFlow);
        visit("startAdvertisingIdDetection", startAdvertisingIdDetection);
        visit("prepareAttribution", prepareAttribution);
        visit("startAttribution", startAttribution);
        visit("isFacebookLoginEnabled", isFacebookLoginEnabled);
        visit("isGoogleLoginEnabled", isGoogleLoginEnabled);
        visit("isAppleLoginEnabled", isAppleLoginEnabled);
        visit("isGameCenterLoginEnabled", isGameCenterLoginEnabled);
        visit("runLoginFlow", runLoginFlow);
        visit("initializeAdAdapters", initializeAdAdapters);
        visit("initializeOfferwall", initializeOfferwall);
        visit("shouldPauseForNotificationPermission", shouldPauseForNotificationPermission);
        visit("playOnlyWithInternetCheck", playOnlyWithInternetCheck);
        visit("firstLevel", firstLevel);
        visit("maxProgressLevel", maxProgressLevel);
        visit("isPrestigeRunning", isPrestigeRunning);
        visit("startLevel", startLevel);
        visit("goToStart", goToStart);
    }
};

// The starter of "EntryPoint": the boot flow of the application.
class EntryPointStarter : public CommonStarter<EntryPointStarter> {
public:
    static constexpr double LoginTimeoutSeconds = 5.0;

    static BootServices& Services();
    static bool IsFirstLoad() { return FirstLoad(); }
    static void ResetForTests();

    engine::Task<void> AsyncInit();

protected:
    void Init() override;

private:
    static bool& FirstLoad();
    void OnLoadFailed(std::exception_ptr error);
    static void PreloadWindowBackground();
    static engine::Task<void> SignIn();
    static void InitializeSignInServices();
    static void LoadGameScene();

    // Empty until Init; holds the coroutine's task so that it is not dropped when Init returns.
    std::optional<engine::Task<void>> _boot;
};

}  // namespace Dozered::Core::Starter
