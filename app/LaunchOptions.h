#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/RuntimeIdentity.h"
#include "engine/sdl/RendererChoice.h"

namespace app {

// What the command line asks of one run of the program.
struct LaunchOptions {
    bool help = false;
    bool headless = false;
    // A developer's run: the kitchen is played by scripted clicks instead of the mouse.
    bool autoplay = false;
    // ... and the clicks stop once the win window shows.
    bool autoplayStopsAtWin = false;
    // A developer's run: each scene's cheat menu opens unfolded (a non-production build's).
    bool showCheats = false;
    // A developer's run: the button of the scene's cheat menu to press once it has shown (with --build qa).
    std::string pressCheat;
    // The scripted player opens the archeology dig from the meta screen and digs a few cells.
    bool autoplayDig = false;
    // The most cells the dig's scripted player digs.
    int digTaps = 8;
    // The scripted player's profile name: once on the meta screen it sets the profile instead of playing on.
    std::optional<std::string> autoplayProfileName;
    bool autoplayProfileHold = false;
    // The scripted player opens the settings on the meta screen; with a language code it also flips the
    // sound and music switches and applies that language.
    std::optional<std::string> autoplaySettings;
    // The scripted player goes through the settings to the login window and takes this step there.
    std::optional<std::string> autoplaySignIn;
    // Where the simulated back-end keeps its accounts; empty: under the data folder.
    std::string backendFile;
    // The privacy step's answers given by a script (the scripted player gives them too).
    bool acceptPrivacy = false;
    bool acceptPrivacyPreviewOnly = false;
    // The consent platform's region: under the GDPR it asks a new player.
    bool consentRegionGdpr = true;
    // The scripted player opens the shop from the meta screen's coin counter and buys a coin pack (or only holds it open).
    bool autoplayShop = false;
    bool autoplayShopHold = false;
    // "tournament" or "cascade": the live event whose window the scripted player opens.
    std::optional<std::string> autoplayEvent;
    std::optional<std::string> autoplayOfferwall;
    bool autoplayOfferwallHold = false;
    // The scripted player plays on, but leaves the rate window alone once it shows.
    bool autoplayRateHold = false;
    // The scripted player plays on, but leaves the sale window alone once it shows.
    bool autoplaySaleHold = false;
    // The first entry starts this level (restaurant, index from 0) instead of the first level or the meta screen.
    std::optional<std::pair<std::string, int>> startLevel;
    // The mediation stand-in's ads are served as the maker's own video creative in the in-house ad window.
    bool houseAds = false;
    // The mediation's bottom banner is loaded and shown once the ad adapters are up.
    bool banner = false;
    bool offerwallSdk = false;
    // An ad module's test scene drawn over the game ("adsystem" or "adnetwork"; with --build qa).
    std::optional<std::string> adTestScene;
    // The mediation stand-in fills no ad: the in-house ad system serves every ad.
    bool noMediationFill = false;
    std::optional<int64_t> frames;
    // Every frame advances this much game time (seconds), however long it
    // really took, and no frame waits for the clock: a scripted run goes as fast
    // as the machine does.
    std::optional<float> fixedStep;
    // The window's renderer: auto takes SDL's software one where OpenGL draws on the processor.
    engine::sdl::RendererMode renderer = engine::sdl::RendererMode::Auto;
    int windowWidth = 1280;
    int windowHeight = 720;
    std::filesystem::path screenshot;  // written when the run ends
    std::filesystem::path dataDir;
    std::filesystem::path resourcesDir;
    std::filesystem::path logFile;
    std::string cdn;
    // Seconds a web request may stand still, and may take in all (the program's defaults when unset).
    std::optional<double> requestStallTimeout;
    std::optional<double> requestTimeout;
    std::filesystem::path serviceSettings;
    // The device's network as the game sees it: none (the device's own), or
    // forced reachable or unreachable (the hosted back-end follows it).
    std::optional<bool> networkReachable;
    engine::RuntimeIdentity identity;

    static std::string Usage();
    // Throws std::invalid_argument with a message for the user on a bad command line.
    static LaunchOptions Parse(const std::vector<std::string>& args);
};

// $XDG_DATA_HOME/hearthmere, else ~/.local/share/hearthmere.
std::filesystem::path DefaultDataDir();

}  // namespace app
