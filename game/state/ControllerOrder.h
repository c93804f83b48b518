#pragma once

#include <string>
#include <vector>

namespace Dozered::Game {

// The one controller order: the controllers are made, passed over and saved in
// it, so the keys of the save documents stay in this order. A controller is
// given only controllers before it. Keys nobody registered are skipped, so a
// program that registers only some features (a feature's tests) makes and
// saves them in the same order as the game. Only names, so that such a program
// reads it without linking the game.
inline const std::vector<std::string>& ControllerOrder() {
    static const std::vector<std::string> order{
        "time",
        "external_leaderboards",
        "achievements",
        "sessions",
        "geo",
        "version",
        "af_campaign",
        "progress",
        "abtest",
        "pause",
        "locale",
        "defs",
        "scene",
        "bundle",
        "currency",
        "rewards",
        "tutorials",
        "boosters",
        "energy",
        "kitchen",
        "visitors",
        "sound",
        "level",
        "prefabs",
        "upgrades",
        "purchases",
        "network",
        "analytics",
        "helpshift",
        "ads",
        "ratedialog",
        "notifications",
        "vibration",
        "random_booster",
        "cross_promo",
        "difficulty",
        "partial_config_rollout",
        "cloud",
        "player_info",
        "avatars",
        "compensations",
        "prestige_leaderboard",
        "accuracy_game",
        "archeology",
        "cascadeEvent",
        "tournament",
        "win_streak_balance",
        "offerwall",
        "freebie",
        "shop",
        "settings_window",
        "cake_series",
        "win_streak_event",
    };
    return order;
}

}  // namespace Dozered::Game
