/*
 * Turns the music configuration into a scene's playlist and deals it out track by track.
 * OnSceneLoad fills the track list with pointers into the configuration it holds, ComposeQueue
 * appends a shuffled copy of that list to the queue, and GetNextTrack takes from the queue's
 * front. List, queue and held configuration belong together: replacing one without the others
 * would leave pointers into a configuration that may be gone.
 */
#include "util/sound/MusicQueue.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>

#include "config/model/MusicConfig.h"
#include "values/DarividIvuDov.h"
#include "core/state/GameState.h"
#include "foundation/logging/Log.h"
#include "util/controller/SoundController.h"

namespace Dozered::Manager {

using Core::Common::MusicSceneType;

MusicQueue::MusicQueue(Config config) : _config(std::move(config)) {
    if (!_config)
        _config = [] {
            auto* state = Core::State::GameState::Instance();
            return state ? state->Require<Core::Controller::SoundController>().MusicConfig() : nullptr;
        };
}

const Core::Config::RestaurantMusicInfo* MusicQueue::GetRestMusicTheme(const std::string& restaurant) const {
    const auto config = _config();
    if (!config) return nullptr;
    auto it = config->Restaurants.find(restaurant);
    return it == config->Restaurants.end() ? nullptr : &it->second;
}

void MusicQueue::OnSceneLoad(MusicSceneType scene, const std::string& restaurant) {
    if (scene == MusicSceneType::NotSupported) return;
    // Both lists are emptied before the held configuration is replaced, since they point into it.
    // Whichever exit is taken below, a throw or an early return, the old scene's tracks are gone.
    _tracksList.clear();
    _tracksQueue.clear();
    _held = _config();
    if (!_held) throw std::out_of_range("MusicQueue: no music configuration");
    const Core::Config::RestaurantMusicInfo* theme = nullptr;
    if (scene == MusicSceneType::ArcheologyEvent) theme = &_held->ArcheologyEvent;
    else if (scene == MusicSceneType::Start) {
        if (!_held->CommonMusic) throw std::out_of_range("MusicQueue: no common music theme");
        theme = &*_held->CommonMusic;
    } else {
        auto it = _held->Restaurants.find(restaurant);
        // A restaurant without a theme is no error; its playlist stays empty.
        if (it == _held->Restaurants.end()) return;
        theme = &it->second;
    }
    auto list = theme->TracksBySceneType.find(scene);
    if (list == theme->TracksBySceneType.end()) {
        if (scene != MusicSceneType::Kitchen) throw std::out_of_range("MusicQueue: the theme has no tracks for the scene");
        return;
    }
    for (const auto& track : list->second) _tracksList.push_back(&track);
    ComposeQueue();
}

// Adds a pass behind whatever is still queued, it does not replace the queue. Sorting by random
// keys does the shuffling.
void MusicQueue::ComposeQueue() {
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int32_t> key(std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max() - 1);
    std::vector<std::pair<int32_t, const ::Dozered::Common::SoundInfo*>> keyed;
    for (const auto* track : _tracksList) keyed.emplace_back(key(random), track);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [k, track] : keyed) _tracksQueue.push_back(track);
}

const ::Dozered::Common::SoundInfo* MusicQueue::GetNextTrack() {
    if (_tracksQueue.empty()) ComposeQueue();
    if (_tracksQueue.empty()) {
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::Audio, "MusicQueue.NextTrack(): attempt to get track from empty queue!");
        return nullptr;
    }
    const auto* next = _tracksQueue.front();
    _tracksQueue.erase(_tracksQueue.begin());
    return next;
}

// Takes a track out of the current pass only: with A, B, C queued and B started separately, A and
// C remain, and B returns in the next pass.
void MusicQueue::Remove(const ::Dozered::Common::SoundInfo* track) {
    auto it = std::find(_tracksQueue.begin(), _tracksQueue.end(), track);
    if (it != _tracksQueue.end()) _tracksQueue.erase(it);
}

}  // namespace Dozered::Manager
