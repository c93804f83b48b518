#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/codecs/MusicSceneType.h"
#include "config/model/SoundInfo.h"

namespace Dozered::Core::Config {
class MusicConfig;
class RestaurantMusicInfo;
}  // namespace Dozered::Core::Config

namespace Dozered::Manager {

// A scene's playlist dealt in shuffled passes: every track once before any
// plays again.
class MusicQueue {
public:
    using Config = std::function<std::shared_ptr<Core::Config::MusicConfig>()>;
    explicit MusicQueue(Config config = {});
    void SetConfig(Config config) { _config = std::move(config); }

    // Rebuilds the playlist for a scene with music (start, kitchen of
    // `restaurant`, archeology event); any other scene keeps the old one.
    void OnSceneLoad(Core::Common::MusicSceneType scene, const std::string& restaurant);
    // The next track, a new pass composed when one ends; nullptr (logged)
    // for an empty playlist.
    const ::Dozered::Common::SoundInfo* GetNextTrack();
    void Remove(const ::Dozered::Common::SoundInfo* track);
    void ComposeQueue();
    const std::vector<const ::Dozered::Common::SoundInfo*>& TracksList() const { return _tracksList; }
    const Core::Config::RestaurantMusicInfo* GetRestMusicTheme(const std::string& restaurant) const;

private:
    Config _config;
    std::shared_ptr<Core::Config::MusicConfig> _held;  // keeps the tracks alive
    std::vector<const ::Dozered::Common::SoundInfo*> _tracksList;
    std::vector<const ::Dozered::Common::SoundInfo*> _tracksQueue;
};

}  // namespace Dozered::Manager
