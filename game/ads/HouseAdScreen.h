#pragma once

#include <functional>
#include <memory>

#include "ads/window/AdCommonSettings.h"
#include "ads/window/AdWindowManager.h"
#include "ads/window/LocalizationManager.h"
#include "platform/ads/MediationSdk.h"

namespace Dozered::Game::Ads {

// The program's in-house ad window: one AdWindowManager for the process, made
// with the ad modules' shared settings and the window template laid out by
// the ad window module. With ServeMediation the mediation stand-in's ads are
// served as the maker's own creative: its video (drawn at build time) plays in
// the ad window with the countdown, the sound buttons, the call-to-action
// popup and the end card.
class HouseAdScreen {
public:
    // Set from the command line (--house-ads): serve the mediation's ads as the
    // in-house creative.
    static inline bool ServeMediation = false;
    // Closes each ad itself once its close button shows (the scripted player's runs).
    static inline bool CloseWhenWatched = false;

    // The ad modules' shared settings: the game's log with the Ads tag, and
    // muting the game's sound while an ad plays.
    static std::shared_ptr<const Quillfern::AdCommon::AdCommonSettings> CommonSettings();
    // Registers the ad window's template, laid out by the ad window module.
    static void RegisterTemplate();
    // The program's one window manager, shared with the in-house ad system and network.
    static void UseManager(std::shared_ptr<Quillfern::AdCommon::AdWindowManager> manager);
    // Registers the template and, unless one is in use, makes the manager (which preloads the window).
    static void Install();
    static Quillfern::AdCommon::AdWindowManager* Manager();
    // Shows one ad in the window; `closed(watchedToEnd)` runs once when it closes.
    static void Present(platform::ads::AdFormat format, const platform::ads::AdInfo& info,
                        std::function<void(bool watchedToEnd)> closed);
    // Forgets the manager and the ad on screen (a new engine, tests).
    static void Reset();
};

}  // namespace Dozered::Game::Ads
