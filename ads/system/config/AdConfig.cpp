/*
 * Turns the text of the ad configuration into an AdConfig by laying the members it finds over the
 * defaults of the structs. Parse fills a local object through the small readers, so an exception
 * at any depth leaves the caller without a half-read configuration.
 */
#include "ads/system/config/AdConfig.h"

#include <nlohmann/json.hpp>

#include "ads/system/json/JsonFields.h"
#include "engine/io/InputLimits.h"

namespace Quillfern::AdSystem::Config {

using engine::InputLimits;
using nlohmann::json;

namespace {

// A null object leaves the defaults. "Paying" does not inherit from "Normal": with a Normal
// DailyLimit of 9 and no "Paying", paying players get the default 5.
void ReadShowSettings(const json* object, AdRulesShowSettings& settings) {
    if (!object) return;
    Json::Read(*object, "NextShowCount", settings.NextShowCount);
    Json::Read(*object, "DailyLimit", settings.DailyLimit);
    Json::Read(*object, "WeeklyLimit", settings.WeeklyLimit);
}

void ReadCommonRules(const json& object, AdCommonRules& rules) {
    Json::Read(object, "FirstShowCount", rules.FirstShowCount);
    ReadShowSettings(Json::Object(object, "Normal"), rules.Normal);
    ReadShowSettings(Json::Object(object, "Paying"), rules.Paying);
}

void ReadCommonConfig(const json& object, AdCommonConfig& config) {
    Json::Read(object, "Id", config.Id);
    Json::Read(object, "AppId", config.AppId);
    Json::Read(object, "AppIcon", config.AppIcon);
    Json::Read(object, "AppTitle", config.AppTitle);
    Json::Read(object, "AppDescription", config.AppDescription);
    Json::Read(object, "Video", config.Video);
    Json::Read(object, "Url", config.Url);
}

// Reads the members common to all creatives, then lets readOne take those of the one kind.
template <typename Creative, typename ReadOne>
void ReadCreatives(const json& root, const char* name, std::vector<Creative>& target, ReadOne readOne) {
    const json* list = Json::Array(root, name, InputLimits::MaxAdConfigCreatives);
    if (!list) return;
    for (const json& entry : *list) {
        Creative creative;
        // A null entry still adds a creative with empty fields, so [null, {...}] gives two
        // elements and positions match the document.
        if (!entry.is_null()) {
            // One bad entry rejects the whole document, not just that creative.
            if (!entry.is_object()) throw std::runtime_error(std::string("an entry of \"") + name + "\" is not an object");
            ReadCommonConfig(entry, creative);
            readOne(entry, creative);
        }
        target.push_back(std::move(creative));
    }
}

}  // namespace

AdConfig AdConfig::Parse(const std::string& text) {
    const json root = Json::ParseObject(text, InputLimits::MaxAdConfigBytes);
    AdConfig config;
    Json::Read(root, "Version", config.Version);
    Json::Read(root, "WhaleRevenue", config.WhaleRevenue);
    if (const json* rules = Json::Object(root, "InterstitialRules")) {
        ReadCommonRules(*rules, config.InterstitialRules);
        Json::Read(*rules, "CloseButtonShowDelay", config.InterstitialRules.CloseButtonShowDelay);
    }
    if (const json* rules = Json::Object(root, "RewardedRules")) {
        ReadCommonRules(*rules, config.RewardedRules);
        Json::Read(*rules, "FallbackShowDelay", config.RewardedRules.FallbackShowDelay);
    }
    ReadCreatives(root, "Interstitials", config.Interstitials,
                  [](const json& entry, InterstitialConfig& creative) { Json::Read(entry, "Image", creative.Image); });
    // Rewarded creatives have no member beyond the common ones, hence the empty reader.
    ReadCreatives(root, "RewardedVideos", config.RewardedVideos, [](const json&, RewardedConfig&) {});
    return config;
}

}  // namespace Quillfern::AdSystem::Config
