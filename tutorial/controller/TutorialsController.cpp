/*
 * Picks the tutorials that suit a scene and the player's level, loads their settings, keeps one
 * overlay view for them and records which were shown. Definitions come from the config, while
 * completions sit in the saved state, by restaurant, as a name list and a list of the level each
 * was shown at. LoadTutorials drives the loading: it trims the settings cache, then awaits the
 * missing settings and the view together. Its helper coroutines copy the assets pointer and the
 * alive flag before waiting, because the controller may be destroyed while they are suspended.
 */
#include "tutorial/controller/TutorialsController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "config/access/VevovivOrididOdariv.h"
#include "config/model/TutorialsConfig.h"
#include "content/controller/BundleController.h"
#include "content/services/BundleDownloadManager.h"
#include "content/tracks/TrackLoaders.h"
#include "core/controller/LevelProgress.h"
#include "core/controller/StateJson.h"
#include "core/events/SettingsEvents.h"
#include "core/state/GameState.h"
#include "core/state/RecordText.h"
#include "engine/async/WhenAll.h"
#include "engine/bundles/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "tutorial/settings/TutorialSettings.h"
#include "tutorial/view/TutorialView.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Core::Controller {

namespace State {

namespace Json = StateJson;

void to_json(nlohmann::ordered_json& json, const TutorialsControllerState& state) {
    // The cast selects the BaseState overload; passing the state as it is would call this same
    // function without end.
    to_json(json, static_cast<const BaseState&>(state));
    json["Enabled"] = state.Enabled;
    nlohmann::ordered_json restaurants = nlohmann::ordered_json::object();
    for (const auto& [name, record] : state.RestaurantStatesByName) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["ShownTutorials"] = record.ShownTutorials;
        nlohmann::ordered_json levels = nlohmann::ordered_json::object();
        for (const auto& [tutorial, level] : record.TutorialsShownLevel) levels[tutorial] = level;
        entry["TutorialsShownLevel"] = std::move(levels);
        restaurants[name] = std::move(entry);
    }
    json["RestaurantStatesByName"] = std::move(restaurants);
}

// Writes the members of to_json under the same keys and in the same order, but straight to text. A
// key changed in one must change in the other and in from_json, or saved completions won't be read
// back.
void WriteJsonText(QF::Utils::Serializers::JsonTextWriter& out, const TutorialsControllerState& state) {
    Core::State::RecordText::BaseMembers(out, state);
    out.Member("Enabled", state.Enabled);
    out.BeginObject("RestaurantStatesByName");
    for (const auto& [name, record] : state.RestaurantStatesByName) {
        out.BeginObject(name);
        out.Member("ShownTutorials", record.ShownTutorials);
        Core::State::RecordText::PairsObject(out, "TutorialsShownLevel", record.TutorialsShownLevel);
        out.EndObject();
    }
    out.EndObject();
}

// Starts from a fresh state, so nothing held before the read survives it. A missing "Enabled"
// counts as true, and a missing or malformed restaurant table leaves no completions.
void from_json(const nlohmann::ordered_json& json, TutorialsControllerState& state) {
    state = TutorialsControllerState{};
    from_json(json, static_cast<BaseState&>(state));
    state.Enabled = Json::ReadBool(json, "Enabled").value_or(true);
    const Json::Json* restaurants = Json::Find(json, "RestaurantStatesByName");
    if (!restaurants || !restaurants->is_object()) return;
    for (const auto& [name, value] : restaurants->items()) {
        if (name.empty() || !value.is_object()) continue;
        TutorialsRestaurantState record;
        // Keeps the first of repeated names: "A", "B", "A" is read as "A", "B".
        for (const std::string& tutorial : Json::ReadTextList(value, "ShownTutorials"))
            if (std::find(record.ShownTutorials.begin(), record.ShownTutorials.end(), tutorial) ==
                record.ShownTutorials.end())
                record.ShownTutorials.push_back(tutorial);
        // Read independently of the name list, so a level may be present for a tutorial that isn't
        // listed as shown.
        if (const Json::Json* levels = Json::Find(value, "TutorialsShownLevel"); levels && levels->is_object())
            for (const auto& [tutorial, level] : levels->items())
                record.TutorialsShownLevel.emplace_back(tutorial, Json::Int32("TutorialsShownLevel", level));
        state.RestaurantStatesByName[name] = std::move(record);
    }
}

}  // namespace State

namespace {

using QF::Utils::Logger::Log;
using Restaurant = State::TutorialsRestaurantState;

// Made on first use and returned by reference, so that SetAssets can replace the pointer itself.
std::shared_ptr<TutorialAssets>& SharedAssets() {
    static std::shared_ptr<TutorialAssets> assets = std::make_shared<BundleTutorialAssets>();
    return assets;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Room tutorials belong to the Start scene and Kitchen ones to the Kitchen scene; All fits
// whatever scene is given.
bool FitsScene(Core::Common::TutorialSceneType type, Core::Common::SceneType scene) {
    using Core::Common::TutorialSceneType;
    return type == TutorialSceneType::All || (type == TutorialSceneType::Kitchen && scene == Core::Common::SceneType::Kitchen) ||
           (type == TutorialSceneType::Room && scene == Core::Common::SceneType::Start);
}

}  // namespace

BundleTutorialAssets::BundleTutorialAssets() = default;
BundleTutorialAssets::~BundleTutorialAssets() = default;

// False too when there is no game state or no bundle controller yet; the controller's LoadSettings
// then ends without logging an error.
bool BundleTutorialAssets::HasBundle() const {
    auto* state = Core::State::GameState::Instance();
    auto* bundles = state ? state->Get<BundleController>() : nullptr;
    return bundles && bundles->HasBundle(std::string(TutorialsController::BundleName));
}

// The name is taken by value because the coroutine uses it again after the wait, when a caller's
// string could be gone. The result is null when there is no manager or no text asset.
engine::Task<std::shared_ptr<Tutorial::TutorialSettings>> BundleTutorialAssets::LoadSettings(std::string name) {
    auto* manager = Manager();
    if (!manager) co_return nullptr;
    auto load = manager->LoadAssetFromBundleAsync<engine::TextAsset>(std::string(TutorialsController::BundleName), name);
    const auto text = co_await load;
    if (!text) co_return nullptr;
    co_return Tutorial::TutorialSettingsReader::Read(name, text->Text());
}

engine::Task<std::shared_ptr<engine::GameObject>> BundleTutorialAssets::LoadViewTemplate() {
    co_return Tutorial::View::TutorialViewTemplate::Create();
}

::Dozered::Utils::BundleDownloadManager* BundleTutorialAssets::Manager() {
    // The application's loaders may be registered after the controller is made.
    if (!_manager)
        if (auto loader = ::Dozered::Bundles::TrackLoaders::Get(::Dozered::Bundles::BundleTrack::Default))
            _manager = std::make_unique<::Dozered::Utils::BundleDownloadManager>(std::move(loader));
    // Null while no loader is registered; the next call looks again, and a manager once made is
    // kept.
    return _manager.get();
}

// Null brings back the bundle assets. A controller that already exists keeps its own pointer until
// Reset takes the shared one again.
void TutorialsController::SetAssets(std::shared_ptr<TutorialAssets> assets) {
    SharedAssets() = assets ? std::move(assets) : std::make_shared<BundleTutorialAssets>();
}
std::shared_ptr<TutorialAssets> TutorialsController::Assets() { return SharedAssets(); }

TutorialsController::TutorialsController(Core::State::GameState& owner) : BaseStateController(owner) {
    Core::State::RecordText::Register<State::TutorialsControllerState>();
    _assets = SharedAssets();
}

// Suspended loads hold their own copy of the flag's pointer, so they can still read it after this
// object is gone and stop before touching its members.
TutorialsController::~TutorialsController() {
    *_alive = false;
    DestroyView();
}

void TutorialsController::Init() {
    BaseStateController::Init();
    TryRefreshConfig();
}

// Keeps the previous config when no newer one can be had, so a failed refresh doesn't take the
// definitions away.
void TutorialsController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    auto* configs = Configs::VevovivOrididOdariv::Current();
    if (auto latest = configs ? configs->GetLatest<Config::TutorialsConfig>() : nullptr) _config = latest;
}

// The cache and the view come back with the next LoadTutorials.
void TutorialsController::Reset() {
    BaseStateController::Reset();
    _settings.clear();
    _assets = SharedAssets();
    DestroyView();
}

void TutorialsController::DestroyView() {
    // The engine may already be gone when the controller is destroyed, hence TryCurrent. The
    // handle is cleared in either case.
    if (auto* view = _view.Get(); view && view->Object() && engine::Engine::TryCurrent())
        engine::Engine::TryCurrent()->GetWorld().Destroy(*view->Object());
    _view.Reset();
}

// ---- switch

bool TutorialsController::Enabled() const { return (!_config || _config->Enabled) && _state->Enabled; }

// Stores the player's switch, which works only together with the config's. With the player's on
// and the config's off, the view is hidden and the event still carries true, the stored value.
// Switching on doesn't show the view.
void TutorialsController::SetEnabled(bool enabled) {
    _state->Enabled = enabled;
    Owner().Save(true);
    if (!Enabled())
        if (auto* view = TutorialView()) view->Hide();
    QF::Events::EventManager::Fire(Events::TutorialsStateChanged{_state->Enabled});
}

// ---- definitions

std::vector<Config::TutorialInfo> TutorialsController::GetAllTutorials(const std::string& restaurantName) const {
    // The restaurant's own tutorials go before the common ones, and an empty name gives the common
    // ones alone. GetTutorialInfoByName relies on this order: it takes the first match, so a
    // restaurant's tutorial wins over a common one of the same name.
    std::vector<Config::TutorialInfo> result;
    if (!_config) return result;
    if (!restaurantName.empty())
        for (const auto& info : _config->Tutorials)
            if (info.Restaurant == restaurantName) result.push_back(info);
    for (const auto& info : _config->Tutorials)
        if (info.Restaurant == CommonRestaurant) result.push_back(info);
    return result;
}

std::optional<Config::TutorialInfo> TutorialsController::GetTutorialInfoByName(const std::string& tutorialName,
                                                                              const std::string& restaurantName) const {
    for (auto& info : GetAllTutorials(restaurantName))
        if (info.Name == tutorialName) return info;
    return std::nullopt;
}

int32_t TutorialsController::GetBoostersToAddAfterTutorial(::Dozered::Common::Enum::BoosterType boosterType) const {
    return _config ? _config->BoosterAmount(boosterType) : 0;
}

// Searches only what LoadTutorials has cached, under the restaurant of the definition itself, so a
// common tutorial is found under the common key whichever restaurant is current. Null means not
// loaded or dropped since.
std::shared_ptr<const Tutorial::TutorialSettings> TutorialsController::GetTutorialSettings(
    const Config::TutorialInfo& tutorialInfo) const {
    const auto it = _settings.find(tutorialInfo.Restaurant);
    if (it == _settings.end()) return nullptr;
    for (const auto& settings : it->second)
        if (settings->TutorialName() == tutorialInfo.Name) return settings;
    return nullptr;
}

// The progress source and its callback may both be absent; the count is then 0, as for a new
// player.
int32_t TutorialsController::FinishedLevels() const {
    const auto* progress = LevelProgress::Of(Owner());
    return progress && progress->FinishedLevelsCount ? progress->FinishedLevelsCount() : 0;
}

// Common tutorials are measured by all finished levels, a restaurant's by the level index within
// that restaurant.
int32_t TutorialsController::LevelCountFor(const std::string& restaurant) const {
    if (restaurant == CommonRestaurant) return FinishedLevels();
    const auto* progress = LevelProgress::Of(Owner());
    return progress && progress->CurrentEpisodeLevelIndex ? progress->CurrentEpisodeLevelIndex(restaurant) : 0;
}

// Both ends are inclusive and a negative one is open. From 3 to 5 accepts counts 3, 4 and 5 and
// refuses 6; from 3 to -1 accepts 3 and everything above.
bool TutorialsController::IsRequiredLevelReached(const Config::TutorialInfo& tutorialInfo) const {
    const int32_t count = LevelCountFor(tutorialInfo.Restaurant);
    if (tutorialInfo.ToLevel >= 0 && count > tutorialInfo.ToLevel) return false;
    return tutorialInfo.FromLevel < 0 || count >= tutorialInfo.FromLevel;
}

// ---- completion

bool TutorialsController::IsShownTutorial(const std::string& tutorialName, const std::string& restaurantName) {
    // The definition is looked up first, so a common tutorial asked for under a restaurant's name
    // is checked in the common record. A name without a definition counts as not shown.
    const auto info = GetTutorialInfoByName(tutorialName, restaurantName);
    return info && IsShownTutorial(*info);
}

bool TutorialsController::IsShownTutorial(const Config::TutorialInfo& tutorialInfo) {
    const Restaurant* record = _state->GetOrCreateState(tutorialInfo.Restaurant);
    return record && Contains(record->ShownTutorials, tutorialInfo.Name);
}

void TutorialsController::CompleteTutorial(const std::string& tutorialName, const std::string& restaurantName) {
    // Completing again changes nothing, so the level of the first completion stays.
    if (IsShownTutorial(tutorialName, restaurantName)) return;
    if (Restaurant* record = _state->GetOrCreateState(restaurantName);
        record && !Contains(record->ShownTutorials, tutorialName)) {
        record->ShownTutorials.push_back(tutorialName);
        auto& levels = record->TutorialsShownLevel;
        // A level can be left from saved data without its name in the shown list; it is
        // overwritten here so that the tutorial doesn't get two entries. The value is the total of
        // finished levels, for restaurant tutorials too, because GetTutorialsShownOnCurrentLevel
        // compares with that total.
        const auto it = std::find_if(levels.begin(), levels.end(), [&](const auto& e) { return e.first == tutorialName; });
        if (it == levels.end()) levels.emplace_back(tutorialName, FinishedLevels());
        else it->second = FinishedLevels();
    }
    Owner().Save(true);
}

bool TutorialsController::IsCommonTutorialShownOrPassedByLevel(std::string_view tutorialName) {
    // "SweetDreams" has no check of its own here: it is answered by the definition and completion
    // of "PositiveFreeze".
    const std::string name = tutorialName == "SweetDreams" ? "PositiveFreeze" : std::string(tutorialName);
    const std::string common(CommonRestaurant);
    const bool shown = IsShownTutorial(name, common);
    if (!_config) return false;
    const auto it = std::find_if(_config->Tutorials.begin(), _config->Tutorials.end(), [&](const auto& info) {
        return info.Restaurant == CommonRestaurant && info.Name == name;
    });
    if (it == _config->Tutorials.end()) return false;
    // Passed means beyond the last level: with ToLevel 5, a count of 6 is enough, while at 5 the
    // tutorial must have been shown.
    return it->ToLevel < FinishedLevels() || shown;
}

// Matches the recorded total against the present one: a tutorial completed at 7 finished levels is
// listed while the count is 7 and no longer at 8.
std::vector<TutorialId> TutorialsController::GetTutorialsShownOnCurrentLevel() {
    std::vector<TutorialId> result;
    const int32_t level = FinishedLevels();
    const auto* progress = LevelProgress::Of(Owner());
    const std::string current = progress && progress->CurrentEpisode ? progress->CurrentEpisode() : std::string();
    for (const std::string& restaurant : {std::string(CommonRestaurant), current}) {
        // A player without a current restaurant yet has no completions of one.
        if (restaurant.empty()) continue;
        const Restaurant* record = _state->GetOrCreateState(restaurant);
        if (!record) continue;
        for (const auto& [name, at] : record->TutorialsShownLevel)
            if (at == level) result.push_back({name, restaurant});
    }
    return result;
}

// Clears both lists together. A name left in the first would still count as shown, and a level
// left in the second would be listed again for the current level. Nothing is saved here.
void TutorialsController::RemoveTutorialsCompletion(const std::vector<TutorialId>& tutorialIds) {
    for (const TutorialId& id : tutorialIds) {
        Restaurant* record = _state->GetOrCreateState(id.Restaurant);
        if (!record) continue;
        std::erase(record->ShownTutorials, id.Name);
        std::erase_if(record->TutorialsShownLevel, [&](const auto& e) { return e.first == id.Name; });
    }
}

// ---- loading

bool TutorialsController::CanLoadTutorialSettings(const Core::Common::SceneName& sceneName) {
    // These are the two scene types FitsScene has tutorials for; for others LoadTutorials empties
    // the cache.
    return sceneName.IsValid() &&
           (sceneName.Type == Core::Common::SceneType::Start || sceneName.Type == Core::Common::SceneType::Kitchen);
}

// Null until CreateView has finished, and again after DestroyView.
Tutorial::View::TutorialView* TutorialsController::TutorialView() const { return _view.Get(); }

bool TutorialsController::HasSettings(const Config::TutorialInfo& tutorialInfo) const {
    return GetTutorialSettings(tutorialInfo) != nullptr;
}

void TutorialsController::RemoveSettings(const Config::TutorialInfo& tutorialInfo) {
    const auto it = _settings.find(tutorialInfo.Restaurant);
    if (it == _settings.end()) return;
    std::erase_if(it->second, [&](const auto& s) { return s->TutorialName() == tutorialInfo.Name; });
    // An emptied list is removed with its key, so no restaurant stays in the cache without
    // settings.
    if (it->second.empty()) _settings.erase(it);
}

engine::Task<> TutorialsController::LoadTutorials(Core::Common::SceneName sceneName) {
    if (!CanLoadTutorialSettings(sceneName)) {
        _settings.clear();
        co_return;
    }
    const std::string restaurant = sceneName.GetRestaurantName();
    // Common settings stay through a change of restaurant, so they needn't be loaded again.
    std::erase_if(_settings, [&](const auto& entry) { return entry.first != restaurant && entry.first != CommonRestaurant; });
    std::vector<engine::Task<>> loads;
    for (const Config::TutorialInfo& info : GetAllTutorials(restaurant)) {
        // Settings cached earlier are dropped once the scene or level no longer suits them, so
        // GetTutorialSettings stops returning them.
        if (!FitsScene(info.TutorialSceneType, sceneName.Type) || !IsRequiredLevelReached(info)) {
            RemoveSettings(info);
            continue;
        }
        if (!HasSettings(info)) loads.push_back(LoadSettings(info));
    }
    if (!_view) loads.push_back(CreateView());
    // The loads are started as a group and the caller resumes after the whole group, with the
    // settings that could be loaded in the cache.
    co_await engine::WhenAll(std::move(loads));
}

// The definition is taken by value, since the loop variable it comes from may be gone before the
// load ends.
engine::Task<> TutorialsController::LoadSettings(Config::TutorialInfo tutorialInfo) {
    const auto assets = _assets;
    const auto alive = _alive;
    if (!assets || !assets->HasBundle()) co_return;
    auto settings = co_await assets->LoadSettings(tutorialInfo.Name);
    // No member may be used after the wait until this check has passed.
    if (!*alive) co_return;
    if (!settings) {
        Log::TraceError(DarividIvuDov::Tutorial,
                        "Tutorial settings for " + tutorialInfo.Name + "[" + tutorialInfo.Restaurant + "] is not load");
        co_return;
    }
    // Looked up after the wait, because the cache may have been trimmed or cleared meanwhile.
    // Overlapping calls can load the same tutorial twice, and the name check keeps one copy.
    auto& list = _settings[tutorialInfo.Restaurant];
    if (std::none_of(list.begin(), list.end(), [&](const auto& s) { return s->TutorialName() == settings->TutorialName(); }))
        list.push_back(std::move(settings));
}

engine::Task<> TutorialsController::CreateView() {
    const auto assets = _assets;
    const auto alive = _alive;
    if (_view) co_return;
    std::shared_ptr<engine::GameObject> prefab;
    try {
        if (assets) prefab = co_await assets->LoadViewTemplate();
    } catch (const std::exception& e) {
        // A failed load is logged here with its cause, then ends in the same exception as a
        // missing template.
        Log::TraceError(DarividIvuDov::Tutorial, std::string("TutorialsController.CreateView: ") + e.what());
        prefab = nullptr;
    }
    // Another call may have made the view during the wait; going on would leave two overlays in
    // the world.
    if (!*alive || _view) co_return;
    // The view is used without a null check below, so a template lacking the component must be
    // refused here.
    if (!prefab || !prefab->GetComponent<Tutorial::View::TutorialView>())
        throw std::runtime_error("The tutorial overlay template \"TutorialView\" could not be loaded");
    auto& world = engine::Engine::Current().GetWorld();
    engine::GameObject& made = world.Instantiate(*prefab);
    // Keeps the overlay through scene changes, which is why DestroyView has to remove it
    // explicitly.
    world.DontDestroyOnLoad(made);
    auto* view = made.GetComponent<Tutorial::View::TutorialView>();
    // The world owns the object; the controller keeps only a handle, which DestroyView tests
    // before use.
    _view = view->HandleAs<Tutorial::View::TutorialView>();
    view->Hide();
}

}  // namespace Dozered::Core::Controller
