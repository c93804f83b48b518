/*
 * Keeps the sound and music switches in the device's local state and holds the latest sound and
 * music configurations. When a scene loads, it picks the music theme for that scene and starts the
 * download of its first bundle, handing back a promise that settles with the download. The
 * switches are not consulted for this, so music is fetched even while it is turned off.
 */
#include "util/controller/SoundController.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "content/tracks/TrackLoaders.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/model/MusicConfig.h"
#include "config/model/SoundConfig.h"
#include "content/tracks/BundlesLoaderInitializer.h"
#include "core/common/SceneTypeExtensions.h"
#include "core/context/HearthmereContext.h"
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
    // A missing switch reads as on, whatever the state held before.
    state.SoundsEnabled = StateJson::ReadBool(json, "SoundsEnabled").value_or(true);
    state.MusicEnabled = StateJson::ReadBool(json, "MusicEnabled").value_or(true);
}

}  // namespace State

SoundController::SoundController(Core::State::GameState& owner) : BaseStateController(owner) {
    if (auto* context = Context::HearthmereContext::TryInstance()) _bundlesLoader = ::Dozered::Bundles::TrackLoaders::Get(context->Get<::Dozered::Bundles::TrackBundlesLoaders>().get(), ::Dozered::Bundles::BundleTrack::Default);
    TryRefreshConfig();
}

// A loader found through the context here is not stored, so each call looks it up again while the
// member is empty. The result is null without a context.
std::shared_ptr<SoundController::BundlesLoader> SoundController::BundlesLoaderOrContext() const {
    if (_bundlesLoader) return _bundlesLoader;
    auto* context = Context::HearthmereContext::TryInstance();
    return context ? ::Dozered::Bundles::TrackLoaders::Get(context->Get<::Dozered::Bundles::TrackBundlesLoaders>().get(), ::Dozered::Bundles::BundleTrack::Default) : nullptr;
}

// Having nothing to download resolves the promise; it is rejected only when there is no loader or
// the download fails.
engine::Promise<void> SoundController::OnSceneLoad(const Common::SceneName& scene) {
    TryRefreshConfig();
    const auto musicScene = Common::SceneTypeExtensions::ToMusicSceneType(scene.Type);
    if (musicScene == Common::MusicSceneType::NotSupported || !_musicConfig) return engine::Promise<void>::Resolved();
    const Config::RestaurantMusicInfo* theme = nullptr;
    if (musicScene == Common::MusicSceneType::ArcheologyEvent) {
        theme = &_musicConfig->ArcheologyEvent;
    } else {
        const std::string restaurant = scene.GetRestaurantName();
        // A scene without a restaurant name looks up the key "Common". A name or key with no entry
        // falls back to CommonMusic, and without that there is no theme.
        const auto found = _musicConfig->Restaurants.find(restaurant.empty() ? "Common" : restaurant);
        if (found != _musicConfig->Restaurants.end()) theme = &found->second;
        else if (_musicConfig->CommonMusic) theme = &*_musicConfig->CommonMusic;
    }
    if (!theme) return engine::Promise<void>::Resolved();
    // The theme and this iterator point into _musicConfig, so the configurations must not be
    // refreshed before the bundle name has been used. Only the first track counts: if its bundle
    // name is empty, later ones are not tried.
    const auto list = theme->TracksBySceneType.find(musicScene);
    if (list == theme->TracksBySceneType.end() || list->second.empty() || list->second.front().BundleName.empty())
        return engine::Promise<void>::Resolved();
    const auto loader = BundlesLoaderOrContext();
    if (!loader) return engine::Promise<void>::Rejected(std::make_exception_ptr(
        std::runtime_error("SoundController.OnSceneLoad: no bundle loader for the default track")));
    // Turns the loader's promise of a bundle into one without a value; the callbacks settle it
    // through their own copies.
    engine::Promise<void> downloaded;
    loader->DownloadBundle(list->second.front().BundleName)
        .Then([downloaded](const std::shared_ptr<QF::Bundles::IBundleWrapper>&) mutable { downloaded.Resolve(); })
        .Catch([downloaded](std::exception_ptr error) mutable { downloaded.Reject(std::move(error)); });
    return downloaded;
}

void SoundController::PostLoad() {
    BaseStateController::PostLoad();
    TryRefreshConfig();
}

void SoundController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    Configs::VevovivOrididOdariv* configs = Configs::VevovivOrididOdariv::Current();
    // Without configurations both pointers become null, even if they were set before, so users of
    // the getters must check them.
    _soundConfig = configs ? configs->GetLatest<Config::Common::SoundConfig>() : nullptr;
    _musicConfig = configs ? configs->GetLatest<Config::MusicConfig>() : nullptr;
}

void SoundController::SetSoundsEnabled(bool enabled) {
    // The state is written before the event, so a listener that asks SoundsEnabled sees the new
    // value.
    _localState->SoundsEnabled = enabled;
    EventManager::Fire(Events::SettingsSoundChanged{enabled});
    Owner().SaveLocalOnly();
}

void SoundController::SetMusicEnabled(bool enabled) {
    _localState->MusicEnabled = enabled;
    EventManager::Fire(Events::SettingsMusicChanged{enabled});
    Owner().SaveLocalOnly();
}

// Unlike OnSceneLoad, this does not fall back to the common theme: a restaurant without its own
// entry gives an empty name, as does a null configuration.
std::string SoundController::GetRestaurantMusicBundleName(const std::string& restaurant) const {
    if (!_musicConfig) return {};
    const auto theme = _musicConfig->Restaurants.find(restaurant);
    if (theme == _musicConfig->Restaurants.end()) return {};
    const auto kitchen = theme->second.TracksBySceneType.find(Core::Common::MusicSceneType::Kitchen);
    if (kitchen == theme->second.TracksBySceneType.end() || kitchen->second.empty()) return {};
    return kitchen->second.front().BundleName;
}

}  // namespace Dozered::Core::Controller
