/*
 * Groups music tracks by scene type after parsing, picks out the entry stored under CommonKey, and
 * routes the loading of the music and sound configurations through the shared parser.
 */
#include "config/model/MusicConfig.h"

#include <cctype>

#include "config/access/ConfigRegistrationImpl.h"
#include "config/mapper/BaseConfig.h"
#include "config/model/SoundConfig.h"

namespace Dozered::Core::Config {

void RestaurantMusicInfo::OnAfterParsing() {
    TracksBySceneType.clear();
    for (const MusicTrackInfo& track : Tracks) {
        std::string bundle = "sound_music_";
        // std::tolower requires a value that fits unsigned char, hence the cast for negative
        // chars. Asset "Main_Theme" gives bundle "sound_music_main_theme", while the asset name
        // passed on keeps its case.
        for (char c : track.AssetName) bundle += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        TracksBySceneType[track.SceneType].emplace_back("", "Music", std::move(bundle), track.AssetName, track.Volume);
    }
}

void MusicConfig::OnAfterParsing() {
    // The common entry is optional; without it the pointer is reset, so one from an earlier parse
    // does not linger.
    auto it = Restaurants.find(CommonKey);
    if (it != Restaurants.end())
        CommonMusic = it->second;
    else
        CommonMusic.reset();
}

bool MusicConfig::Load(const QF::Xml::XmlNode& root) {
    return Dozered::BrindlecourtConfigs::Config::Main::BaseConfig::LoadThroughParser(*this, root);
}

bool Common::SoundConfig::Load(const QF::Xml::XmlNode& root) {
    return Dozered::BrindlecourtConfigs::Config::Main::BaseConfig::LoadThroughParser(*this, root);
}

}  // namespace Dozered::Core::Config

// The registration of this source's root configuration (see ConfigRegistration.h).
namespace Dozered::Core::Configs {
template void RegisterConfig<::Dozered::Core::Config::MusicConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
}  // namespace Dozered::Core::Configs
