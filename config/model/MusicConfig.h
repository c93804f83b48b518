/*
 * Holds the music settings as three nested levels: a track names a sound with its scene type and
 * volume, a theme groups tracks, and the root maps restaurants to themes beside one for the
 * archeology event. The Describe functions tie members to names in the file. TracksBySceneType and
 * CommonMusic are missing from them, so they are not mapped directly from the file and should be
 * used after loading.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/codecs/MusicSceneType.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/IParseableConfig.h"
#include "config/mapper/ValueCodecs.h"
#include "config/model/SoundInfo.h"
#include "config/packs/IConfig.h"

namespace Dozered::Core::Config {

class MusicTrackInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string AssetName;
    Dozered::Core::Common::MusicSceneType SceneType = Dozered::Core::Common::MusicSceneType::NotSupported;
    float Volume = 1;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<MusicTrackInfo> auto& d) {
        d.Item("track");
        d.Value(&MusicTrackInfo::AssetName, "asset_name");
        d.Value(&MusicTrackInfo::SceneType, "scene_type");
        d.Value(&MusicTrackInfo::Volume, "volume");
    }
};

// A music theme: its tracks, and after reading the sounds of each scene kind.
class RestaurantMusicInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::vector<MusicTrackInfo> Tracks;
    // Look up with find: operator[] would add an empty list for a missing scene type, and a const
    // theme does not allow it.
    std::map<Dozered::Core::Common::MusicSceneType, std::vector<Dozered::Common::SoundInfo>> TracksBySceneType;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<RestaurantMusicInfo> auto& d) {
        d.Item("theme");
        d.Value(&RestaurantMusicInfo::Tracks, "track");
    }

protected:
    void OnAfterParsing() override;
};

// Music themes per restaurant ("Common" is the shared one) and of the archeology event.
class MusicConfig : public QF::Core::ConfigSerializer::IParseableConfig, public QF::Configs::IConfig {
public:
    static constexpr const char* CommonKey = "Common";

    std::map<std::string, RestaurantMusicInfo> Restaurants;
    // Held by value, so there is no null to test; a theme that was never filled shows as an empty
    // Tracks list.
    RestaurantMusicInfo ArcheologyEvent;
    // Empty until set, so test it before dereferencing.
    std::optional<RestaurantMusicInfo> CommonMusic;

    bool Load(const QF::Xml::XmlNode& root) override;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<MusicConfig> auto& d) {
        d.Item("root");
        d.Value(&MusicConfig::Restaurants, "restaurant");
        d.Value(&MusicConfig::ArcheologyEvent, "archeology_event");
    }

protected:
    void OnAfterParsing() override;
};

}  // namespace Dozered::Core::Config
