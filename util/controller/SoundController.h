#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Config {
class MusicConfig;
namespace Common {
class SoundConfig;
}
}  // namespace Dozered::Core::Config

namespace Dozered::Core::Controller::State {

// The two sound switches, kept on this device only.
class SoundControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.SoundControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    bool SoundsEnabled = true;
    bool MusicEnabled = true;
};

void to_json(nlohmann::ordered_json& json, const SoundControllerState& state);
void from_json(const nlohmann::ordered_json& json, SoundControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "sound". The sound and music switches and the newest sound and music
// configurations.
class SoundController : public Core::State::BaseStateController<Core::Controller::State::BaseState,
                                                                Core::Controller::State::SoundControllerState> {
public:
    explicit SoundController(Core::State::GameState& owner);

    void PostLoad() override;
    void TryRefreshConfig() override;

    const std::shared_ptr<Config::Common::SoundConfig>& SoundConfig() const { return _soundConfig; }
    const std::shared_ptr<Config::MusicConfig>& MusicConfig() const { return _musicConfig; }

    bool SoundsEnabled() const { return _localState->SoundsEnabled; }
    bool MusicEnabled() const { return _localState->MusicEnabled; }
    // Each write announces the switch and saves the device's document, even
    // when the value is unchanged (the settings screen relies on the echo).
    void SetSoundsEnabled(bool enabled);
    void SetMusicEnabled(bool enabled);

    // The bundle of the first kitchen track of a restaurant's theme; empty
    // when it has none.
    std::string GetRestaurantMusicBundleName(const std::string& restaurant) const;

private:
    std::shared_ptr<Config::Common::SoundConfig> _soundConfig;
    std::shared_ptr<Config::MusicConfig> _musicConfig;
};

}  // namespace Dozered::Core::Controller
