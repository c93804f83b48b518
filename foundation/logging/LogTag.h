/*
 * Defines the framework's tag numbers and lists them again as name and value pairs, so that a tag
 * registry can look names up at run time. Code uses the constants directly; the registry sees only
 * what Table() hands over.
 */
#pragma once

#include <array>

#include "foundation/logging/LogTagTable.h"

namespace QF::Utils::Logger {

// The framework's log tags. The game's own tags (100 and up) live in the
// application's table, which the project context names.
struct LogTag {
    static constexpr int Common = 1;
    static constexpr int System = 2;
    static constexpr int Utils = 3;
    static constexpr int Event = 4;
    static constexpr int Bundles = 5;
    static constexpr int Cdn = 6;
    static constexpr int Configs = 7;
    static constexpr int Xml = 8;
    static constexpr int Crashlytics = 9;
    static constexpr int Web = 10;
    static constexpr int BrainCloud = 11;
    static constexpr int Json = 12;
    static constexpr int IAP = 13;
    static constexpr int DeepLink = 14;
    static constexpr int Analytics = 15;
    static constexpr int Steam = 16;
    static constexpr int Facebook = 17;
    static constexpr int GooglePlayGames = 18;
    static constexpr int SignInWithApple = 19;
    static constexpr int GameCenter = 20;

    // A new constant needs a row here and a larger array size; without the row its number has no
    // name in the registry and is left out of the "all tags" set.
    static constexpr std::array<LogTagEntry, 20> Entries{{
        {"Common", Common},
        {"System", System},
        {"Utils", Utils},
        {"Event", Event},
        {"Bundles", Bundles},
        {"Cdn", Cdn},
        {"Configs", Configs},
        {"Xml", Xml},
        {"Crashlytics", Crashlytics},
        {"Web", Web},
        {"BrainCloud", BrainCloud},
        {"Json", Json},
        {"IAP", IAP},
        {"DeepLink", DeepLink},
        {"Analytics", Analytics},
        {"Steam", Steam},
        {"Facebook", Facebook},
        {"GooglePlayGames", GooglePlayGames},
        {"SignInWithApple", SignInWithApple},
        {"GameCenter", GameCenter},
    }};
    // The table only views Entries, which has static storage, so copies of it stay valid.
    static constexpr LogTagTable Table() { return {"LogTag", Entries}; }
};

}  // namespace QF::Utils::Logger
