/*
 * Turns the command line's words into one LaunchOptions value, which RunGame then reads to set up
 * the engine, the window and the scripted players. Parse starts from the defaults and walks the
 * words once, left to right, so an option can overwrite what an earlier one set. The first word it
 * can't accept ends the parse with std::invalid_argument, and the caller gets no half-filled
 * options. Nothing is carried out here: even the help option only sets a flag, and the help text
 * comes from a separate call.
 */
#include "app/LaunchOptions.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace app {

// Tries three places in turn and only builds the path; no folder is made here. With
// XDG_DATA_HOME=/tmp/x the result is /tmp/x/hearthmere; without it, HOME=/home/u gives
// /home/u/.local/share/hearthmere. With neither, the folder depends on where the program was
// started from.
std::filesystem::path DefaultDataDir() {
    // A variable that is set but empty counts as unset. Without the *xdg test an empty one would
    // give the relative path "hearthmere", which moves with the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "hearthmere";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "hearthmere";
    return std::filesystem::current_path() / "hearthmere-data";
}

// One string literal, joined from the adjacent pieces, so each line needs its own \n. The
// defaults, ranges and accepted words are typed in by hand and nothing ties them to Parse: a
// change to an option has to be made in both.
std::string LaunchOptions::Usage() {
    return "Usage: hearthmere [options]\n"
           "  --help                     show this text\n"
           "  --headless                 run without a window\n"
           "  --autoplay                 play the kitchen with scripted clicks (the mouse is not read)\n"
           "  --autoplay-to-win          the same, leaving the win window on the screen\n"
           "  --show-cheats              open each scene's cheat menu unfolded (with --build qa)\n"
           "  --press-cheat TEXT         press the cheat-menu button with that text once its menu has shown\n"
           "                             (with --build qa; e.g. \"Win Level\" in a kitchen level)\n"
           "  --autoplay-dig             on the meta screen, open the archeology dig and dig a few cells\n"
           "  --dig-taps N               with --autoplay-dig, the most cells it digs (default 8)\n"
           "  --autoplay-profile NAME    on the meta screen, give the player the name and the next avatar\n"
           "  --autoplay-profile-hold NAME  the same, leaving the profile window open before its save\n"
           "  --autoplay-settings open|help|CODE  on the meta screen, open the settings; help: tap its help\n"
           "                             button; a language code: flip the sound and music switches and apply\n"
           "                             that language (de, en, ...)\n"
           "  --autoplay-signin STEP     on the meta screen, open the settings, their save-progress button and:\n"
           "                             facebook|google: log in with that provider; logout-facebook: log out\n"
           "                             and confirm; logout-google: show Play Games' sign-out instructions;\n"
           "                             delete: delete the account and confirm; open: only open the login\n"
           "                             window; ask-logout-facebook, ask-delete: stop at the question\n"
           "  --accept-privacy           accept the consent form (as --autoplay does)\n"
           "  --accept-privacy-preview   go on from the privacy preview only, leaving the consent form open\n"
           "  --consent-region gdpr|other  where the simulated device stands for the consent platform (default gdpr)\n"
           "  --autoplay-shop            on the meta screen, open the shop from the coin counter and buy a coin pack\n"
           "  --autoplay-shop-hold       the same, leaving the shop open without buying\n"
           "  --autoplay-offerwall S     on the meta screen, collect a reward window, else open the shop's offerwall\n"
           "                             and complete its offer with a delivery in S seconds (none: just open it),\n"
           "                             then close it\n"
           "  --autoplay-offerwall-hold S  the same, leaving the offerwall open with its note\n"
           "  --offerwall-sdk            serve the offerwall through its SDK wrapper over the simulated SDK in\n"
           "                             place of the simulated offerwall (on iOS; on Google Play with a\n"
           "                             TapjoySdkKey in the service settings)\n"
           "  --autoplay-event tournament|cascade|promo|cake|watch|upgrades|prestige  on the meta screen, open that event's window from its button\n"
           "                             (watch: play one level and open none, leaving the events' widgets to move;\n"
           "                              cake: open the cake series' window, then play one level;\n"
           "                              upgrades: open the bottom bar's upgrades page)\n"
           "  --autoplay-rate            play on level after level, leaving the rate window on the screen once it shows\n"
           "  --autoplay-sale            play on level after level, leaving the sale window on the screen once it shows\n"
           "  --house-ads                show every ad as the in-house video ad in the ad window (its countdown,\n"
           "                             sound buttons, call-to-action popup and end card)\n"
           "  --level RESTAURANT,N       start at level N (from 1) of that restaurant (BurgerPicnicParty, Bellissimo,\n"
           "                             Sushi, Pancakes) instead of the first level or the meta screen; the player's\n"
           "                             progress in that restaurant moves to it\n"
           "  --ad-test-scene adsystem|adnetwork  draw an ad module's test scene over the game (with --build qa):\n"
           "                             the in-house ad system's configuration, counts and show buttons, or the\n"
           "                             ad network's platform keys and, for the one tapped, its operations\n"
           "  --banner                   load the mediation's bottom banner once the ad adapters are up and show it\n"
           "                             (no flow of the game loads one)\n"
           "  --no-mediation-fill        the mediation has no ads, so every ad comes from the in-house ad system\n"
           "                             (its own creatives, or the ad network's with an ad server)\n"
           "  --frames N                 run N frames, then quit (at a fixed step, frames stepped while\n"
           "                             the worker threads load do not count)\n"
           "  --fixed-step SECONDS       each frame advances this much game time (0.001 to 0.1), and none waits\n"
           "  --window WxH               the window's size in pixels (default 1280x720)\n"
           "  --renderer auto|software|accelerated  the window's renderer (default auto: the accelerated one,\n"
           "                             but SDL's software renderer where OpenGL draws on the processor, as under\n"
           "                             a virtual display or without a graphics card; the log says which and why)\n"
           "  --screenshot FILE          write the last frame as PNG when the run ends\n"
           "  --data-dir DIR             the persistent data folder (default: $XDG_DATA_HOME/hearthmere)\n"
           "  --resources DIR            the built-in resources (default: ../share/hearthmere/resources from the program)\n"
           "  --log-file FILE            also write the log to FILE\n"
           "  --cdn URL                  base address of the content server\n"
           "  --request-stall-timeout SECONDS  a web request that receives under 64 bytes a second this long fails (default 25)\n"
           "  --request-timeout SECONDS  a web request that takes longer in all fails (default 120)\n"
           "  --backend-file FILE        the simulated back-end's accounts (default: under the data folder);\n"
           "                             two data folders with one file are two devices of one service\n"
           "  --service-settings FILE    the service keys and endpoints (default: $HM_SERVICE_SETTINGS)\n"
           "  --network online|offline   the network the game sees (default: the device's)\n"
           "  --platform android|ios|desktop          the simulated platform (default android)\n"
           "  --store googleplay|amazon|appstore|desktop  the store flavour (default amazon)\n"
           "  --build qa|production      the build type (default production)\n";
}

// Expects the options alone: the loop starts at index 0, so a program name in front would be
// refused as an unknown option. Each option is checked by itself. Combinations are not compared
// here; which option wins when several are given is settled by the order of the branches in
// RunGame.
LaunchOptions LaunchOptions::Parse(const std::vector<std::string>& args) {
    LaunchOptions options;
    // Set before the loop so that --data-dir can replace it. The environment is therefore read
    // even when that option is given.
    options.dataDir = DefaultDataDir();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the word after the option and moves i onto it, so the loop doesn't read it again
        // as an option. Call it once per value, since a second call would take the next word too.
        // The word is taken as it is, even if it starts with dashes. The reference returned points
        // into args, and arg still names the option, being bound before i moved.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad word later in the line still throws, help or
            // not.
            options.help = true;
        } else if (arg == "--show-cheats") {
            options.showCheats = true;
        } else if (arg == "--press-cheat") {
            options.pressCheat = value();
        } else if (arg == "--autoplay-dig") {
            // Each scripted run also sets autoplay, because RunGame looks at the particular
            // scripts only inside its autoplay branch. When several are given it picks one: the
            // dig first, then sign-in, settings, profile, event, offerwall and shop.
            options.autoplay = true;
            options.autoplayDig = true;
        } else if (arg == "--dig-taps") {
            const std::string& text = value();
            char* end = nullptr;
            const long n = std::strtol(text.c_str(), &end, 10);
            // strtol leaves end at the first character it didn't use, so "12x" stops at the x and
            // is refused. Empty text leaves end at the terminator just as a good number does,
            // hence its own test. A number too big for long comes back clamped to the largest
            // long, which the upper limit then refuses.
            if (text.empty() || *end != '\0' || n < 0 || n > 10000)
                throw std::invalid_argument("--dig-taps needs a whole number from 0 to 10000, not " + text);
            options.digTaps = static_cast<int>(n);
        } else if (arg == "--autoplay" || arg == "--autoplay-to-win") {
            options.autoplay = true;
            // Once set, the flag stays: "--autoplay-to-win --autoplay" still stops at the win
            // window. The hold flags of the shop, offerwall and profile options differ, as there
            // the last form given decides.
            options.autoplayStopsAtWin = options.autoplayStopsAtWin || arg == "--autoplay-to-win";
        } else if (arg == "--fixed-step") {
            const std::string& text = value();
            char* end = nullptr;
            const float seconds = std::strtof(text.c_str(), &end);
            // The range is written as a negated "inside" test so that "nan", which strtof accepts,
            // is refused too: both comparisons are false for it. Testing for "below or above"
            // would let it through.
            if (text.empty() || *end != '\0' || !(seconds >= 0.001f && seconds <= 0.1f))
                throw std::invalid_argument("--fixed-step needs seconds from 0.001 to 0.1, not " + text);
            options.fixedStep = seconds;
        } else if (arg == "--autoplay-rate") {
            options.autoplay = true;
            options.autoplayRateHold = true;
        } else if (arg == "--autoplay-sale") {
            options.autoplay = true;
            // If --autoplay-rate is given as well, RunGame assigns the sale window's list after
            // the rate window's, so only the sale window is left alone. Both holds count only when
            // no other script and no stop at the win is chosen.
            options.autoplaySaleHold = true;
        } else if (arg == "--autoplay-shop" || arg == "--autoplay-shop-hold") {
            options.autoplay = true;
            options.autoplayShop = true;
            options.autoplayShopHold = arg == "--autoplay-shop-hold";
        } else if (arg == "--autoplay-offerwall" || arg == "--autoplay-offerwall-hold") {
            options.autoplay = true;
            // Kept as text and not checked here, since the word "none" is allowed beside a number
            // of seconds.
            options.autoplayOfferwall = value();
            options.autoplayOfferwallHold = arg == "--autoplay-offerwall-hold";
        } else if (arg == "--autoplay-event") {
            options.autoplay = true;
            options.autoplayEvent = value();
        } else if (arg == "--autoplay-profile" || arg == "--autoplay-profile-hold") {
            options.autoplay = true;
            options.autoplayProfileName = value();
            options.autoplayProfileHold = arg == "--autoplay-profile-hold";
        } else if (arg == "--autoplay-settings") {
            options.autoplay = true;
            const std::string& what = value();
            // "open" is stored as an empty string, which is still a present value. RunGame tests
            // for presence to choose the settings script, so leaving the field unset here would
            // drop the script altogether.
            options.autoplaySettings = what == "open" ? std::string() : what;
        } else if (arg == "--autoplay-signin") {
            options.autoplay = true;
            options.autoplaySignIn = value();
        } else if (arg == "--accept-privacy" || arg == "--accept-privacy-preview") {
            options.acceptPrivacy = true;
            // The last of the two forms decides. RunGame ignores the preview-only flag when
            // autoplay is on, and then the whole consent form is accepted.
            options.acceptPrivacyPreviewOnly = arg == "--accept-privacy-preview";
        } else if (arg == "--consent-region") {
            const std::string& region = value();
            if (region != "gdpr" && region != "other")
                throw std::invalid_argument("--consent-region needs gdpr or other, not " + region);
            options.consentRegionGdpr = region == "gdpr";
        } else if (arg == "--ad-test-scene") {
            options.adTestScene = value();
        } else if (arg == "--house-ads") {
            options.houseAds = true;
        } else if (arg == "--banner") {
            options.banner = true;
        } else if (arg == "--offerwall-sdk") {
            options.offerwallSdk = true;
        } else if (arg == "--level") {
            const std::string text = value();
            // Splits at the first comma. "Sushi,3" gives "Sushi" and "3"; without a comma both
            // parts are empty and the value is refused; "Sushi,3,4" leaves "3,4", where strtol
            // stops at the second comma, and is refused too.
            const auto comma = text.find(',');
            const std::string restaurant = text.substr(0, comma == std::string::npos ? 0 : comma);
            const std::string number = comma == std::string::npos ? std::string() : text.substr(comma + 1);
            char* end = nullptr;
            // For an empty number strtol isn't called and end stays null, so the check below has
            // to test number.empty() before it reads *end.
            const long n = number.empty() ? 0 : std::strtol(number.c_str(), &end, 10);
            const bool named = !restaurant.empty() && restaurant.size() <= 64 &&
                               std::all_of(restaurant.begin(), restaurant.end(), [](unsigned char c) { return std::isalnum(c); });
            if (!named || number.empty() || *end != '\0' || n < 1 || n > 10000)
                throw std::invalid_argument("--level needs RESTAURANT,N (a name of letters and digits, N from 1 to 10000), not " + text);
            // Players count levels from 1, while the stored number counts from 0: "Sushi,3" is
            // kept as ("Sushi", 2). Whether the restaurant exists or has that many levels isn't
            // checked here.
            options.startLevel = std::make_pair(restaurant, static_cast<int>(n - 1));
        } else if (arg == "--no-mediation-fill") {
            options.noMediationFill = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            const std::string& text = value();
            char* end = nullptr;
            const long long n = std::strtoll(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || n < 0) throw std::invalid_argument("--frames needs a whole number, not " + text);
            options.frames = n;
        } else if (arg == "--window") {
            const std::string& text = value();
            int w = 0, h = 0;
            char rest = 0;
            // The trailing %c catches leftovers. "1280x720" fills two fields and passes,
            // "1280x720p" fills three and "1280" only one, so both of those are refused. Width and
            // height are stored only after the check.
            if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &rest) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384)
                throw std::invalid_argument("--window needs WIDTHxHEIGHT (64 to 16384 pixels each), not " + text);
            options.windowWidth = w;
            options.windowHeight = h;
        } else if (arg == "--renderer") {
            const std::string& text = value();
            const auto mode = engine::sdl::ParseRendererMode(text);
            if (!mode) throw std::invalid_argument("--renderer needs auto, software or accelerated, not " + text);
            options.renderer = *mode;
        } else if (arg == "--screenshot") {
            options.screenshot = value();
        } else if (arg == "--data-dir") {
            options.dataDir = value();
        } else if (arg == "--resources") {
            // Moves the resources alone; RunGame still takes the streaming bundles from the
            // program's own data folder.
            options.resourcesDir = value();
        } else if (arg == "--log-file") {
            options.logFile = value();
        } else if (arg == "--cdn") {
            // A non-empty address is also what makes RunGame declare that there is a content
            // server.
            options.cdn = value();
        } else if (arg == "--request-stall-timeout" || arg == "--request-timeout") {
            const std::string& text = value();
            char* end = nullptr;
            // Shared by both timeouts, with arg choosing the field at the end. RunGame turns the
            // seconds into whole milliseconds, 2.5 into 2500, and uses its default for a timeout
            // left unset.
            const double seconds = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0' || !(seconds >= 0.1 && seconds <= 3600))
                throw std::invalid_argument(arg + " needs seconds from 0.1 to 3600, not " + text);
            (arg == "--request-timeout" ? options.requestTimeout : options.requestStallTimeout) = seconds;
        } else if (arg == "--backend-file") {
            options.backendFile = value();
        } else if (arg == "--service-settings") {
            options.serviceSettings = value();
        } else if (arg == "--network") {
            const std::string& text = value();
            if (text != "online" && text != "offline") throw std::invalid_argument("--network needs online or offline, not " + text);
            // Three states: unset leaves the device's own network, while true and false both
            // override it. "offline" is thus a present false, and RunGame must test for presence
            // before it reads the value.
            options.networkReachable = text == "online";
        } else if (arg == "--platform") {
            auto parsed = engine::ParseRuntimePlatform(value());
            // By now value() has moved i, so args[i] is the refused word and not the option:
            // "--platform foo" reports "unknown platform foo". The store and build options rely on
            // the same.
            if (!parsed) throw std::invalid_argument("unknown platform " + args[i]);
            options.identity.platform = *parsed;
        } else if (arg == "--store") {
            auto parsed = engine::ParseStoreFlavour(value());
            if (!parsed) throw std::invalid_argument("unknown store " + args[i]);
            options.identity.store = *parsed;
        } else if (arg == "--build") {
            auto parsed = engine::ParseBuildType(value());
            if (!parsed) throw std::invalid_argument("unknown build type " + args[i]);
            options.identity.build = *parsed;
        } else {
            // Stray values end up here as well: in "--frames 10 20" the 20 is read as an option.
            // Words are compared whole, so "--frames=10" is unknown too.
            throw std::invalid_argument("unknown option " + arg);
        }
    }
    return options;
}

}  // namespace app
