#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quillfern::AdSystem::Config {

// One rule set of a kind of ad: how often the in-house turn comes back and the caps.
struct AdRulesShowSettings {
    // After an in-house ad today, the in-house turn comes again once this many
    // minus one mediated ads were watched after it.
    int32_t NextShowCount = 5;
    // Most in-house ads of the kind a day / a week (from Monday); negative: no cap.
    int32_t DailyLimit = 5;
    int32_t WeeklyLimit = 20;
};

struct AdCommonRules {
    // The first in-house turn of a day comes once this many minus one mediated ads were watched.
    int32_t FirstShowCount = 3;
    AdRulesShowSettings Normal;
    AdRulesShowSettings Paying;
};

struct InterstitialRules : AdCommonRules {
    // Seconds before the close button of an own interstitial shows.
    float CloseButtonShowDelay = 5;
};

struct RewardRules : AdCommonRules {
    // Seconds before the close button shows when an interstitial stands in for a rewarded video.
    float FallbackShowDelay = 30;
};

// What every creative names; file names are plain names, never paths.
struct AdCommonConfig {
    std::string Id;
    std::string AppId;
    std::string AppIcon;
    std::string AppTitle;
    std::string AppDescription;
    std::string Video;
    std::string Url;
};

struct InterstitialConfig : AdCommonConfig {
    std::string Image;
};

struct RewardedConfig : AdCommonConfig {};

// The ad configuration ("adconfig.json"): the own creatives and the rules.
struct AdConfig {
    std::string Version;
    // A player who spent strictly more is a whale; below 0 nobody is.
    float WhaleRevenue = -1;
    Config::InterstitialRules InterstitialRules;
    Config::RewardRules RewardedRules;
    std::vector<InterstitialConfig> Interstitials;
    std::vector<RewardedConfig> RewardedVideos;

    // Reads a whole document: members it lacks keep their defaults, members
    // it does not know are passed over. Throws std::runtime_error for a text
    // that is no JSON object, nests too deep, is over the size bound, lists
    // too many creatives or holds a member of the wrong type, so the
    // configuration in use stays.
    static AdConfig Parse(const std::string& text);
};

}  // namespace Quillfern::AdSystem::Config
