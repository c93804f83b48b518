#include "util/controller/SoundController.h"

#include <nlohmann/json.hpp>

#include "config/access/VevovivOrididOdariv.h"
#include "config/model/MusicConfig.h"
#include "config/model/SoundConfig.h"
#include "core/controller/StateJson.h"
#include "core/events/SettingsEvents.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"

using QF::Events::EventManager;

namespace Dozered::Core::Controller {

namespace State {

void to_json(nlohmann::ordered_json& json, const SoundControllerState& state) {
    to_json(json, static_cast<const BaseState&>(state));
    json["SoundsEnabled"] = state.SoundsEnabled;
    json["MusicEnabled"] = state.MusicEnabled;
}

void from_json(const nlohmann::ordered_json& json, SoundControllerState& state) {
    from_json(json, static_cast<BaseState&>(state));
    state.SoundsEnabled = StateJson::ReadBool(json, "SoundsEnabled").value_or(true);
    state.MusicEnabled = StateJson::ReadBool(json, "MusicEnabled").value_or(true);
}

}  // namespace State

SoundController::SoundController(Core::State::GameState& owner) : BaseStateController(owner) { TryRefreshConfig(); }

void SoundController::PostLoad() {
    BaseStateController::PostLoad();
    TryRefreshConfig();
}

void SoundController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    Configs::VevovivOrididOdariv* configs = Configs::VevovivOrididOdariv::Current();
    _soundConfig = configs ? configs->GetLatest<Config::Common::SoundConfig>() : nullptr;
    _musicConfig = configs ? configs->GetLatest<Config::MusicConfig>() : nullptr;
}

void SoundController::SetSoundsEnabled(bool enabled) {
    _localState->SoundsEnabled = enabled;
    EventManager::Fire(Events::SettingsSoundChanged{enabled});
    Owner().SaveLocalOnly();
}

void SoundController::SetMusicEnabled(bool enabled) {
    _localState->MusicEnabled = enabled;
    EventManager::Fire(Events::SettingsMusicChanged{enabled});
    Owner().SaveLocalOnly();
}

std::string SoundController::GetRestaurantMusicBundleName(const std::string& restaurant) const {
    if (!_musicConfig) return {};
    const auto theme = _musicConfig->Restaurants.find(restaurant);
    if (theme == _musicConfig->Restaurants.end()) return {};
    const auto kitchen = theme->second.TracksBySceneType.find(Core::Common::MusicSceneType::Kitchen);
    if (kitchen == theme->second.TracksBySceneType.end() || kitchen->second.empty()) return {};
    return kitchen->second.front().BundleName;
}

}  // namespace Dozered::Core::Controller
