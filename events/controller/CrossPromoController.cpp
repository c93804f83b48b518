/*
 * Runs the cross-promo rotation inside the game: it hands the rotation system its promo list,
 * clock, level count, analytics, art and saving, and passes the game's requests on to it. PostLoad
 * feeds the config, rebuilds the system from the saved text and subscribes to the game's events;
 * Reset takes the system and the subscriptions down again. The system reports its state back as
 * text through SaveSystemState, which stores it in the controller's record. Rewards come from the
 * config entry with the promo's id, not from the system.
 */
#include "events/controller/CrossPromoController.h"

#include <nlohmann/json.hpp>

#include "analytics/client/GameAnalytics.h"
#include "analytics/platform/AppDetect.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/DefsController.h"
#include "content/services/CdnBundledResourcesProvider.h"
#include "content/tracks/TrackLoaders.h"
#include "core/common/InternetWatcher.h"
#include "core/controller/StateJson.h"
#include "core/logging/LogInitializer.h"
#include "core/state/GameState.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/io/InputLimits.h"
#include "events/controller/TournamentEventResourcesContainer.h"
#include "foundation/events/EventManager.h"
#include "foundation/json/JsonExceptions.h"
#include "foundation/logging/Log.h"
#include "foundation/util/StoreDetector.h"
#include "progress/controller/ProgressController.h"
#include "platform/device/UrlOpenerPlatform.h"
#include "values/DarividIvuDov.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/SettingsWindowInfo.h"
#include "config/model/WindowsConfig.h"

namespace Dozered::Core::Controller {

namespace SJ = StateJson;
namespace CP = QF::CrossPromoSystem;
using Json = nlohmann::ordered_json;
using QF::Events::EventManager;

// The JSON type keeps insertion order, so the order of the statements is the order of the keys in
// the save, base fields first.
void to_json(Json& json, const CrossPromoControllerState& state) {
    to_json(json, static_cast<const State::BaseState&>(state));
    SJ::WriteText(json, "CrossPromoSystemState", state.CrossPromoSystemState);
    json["LastPromoShownDate"] = SJ::Date(state.LastPromoShownDate);
    SJ::WriteText(json, "LastPromoId", state.LastPromoId);
    json["CacheVer"] = state.CacheVer;
}

void from_json(const Json& json, CrossPromoControllerState& state) {
    // Starts from a fresh record, so a key absent from the save gives the default and not a value
    // left from an earlier load.
    state = CrossPromoControllerState();
    from_json(json, static_cast<State::BaseState&>(state));
    state.CrossPromoSystemState = SJ::ReadText(json, "CrossPromoSystemState");
    // A text over the limit fails the load with an exception instead of being cut; an absent one
    // passes.
    if (state.CrossPromoSystemState && state.CrossPromoSystemState->size() > engine::InputLimits::MaxCrossPromoStateBytes)
        throw QF::Utils::Serializers::JsonSerializationException("CrossPromoControllerState: the rotation's state is too long");
    // With no stored date the earliest time stands in, so any real time counts as later than the
    // last showing.
    state.LastPromoShownDate = SJ::ReadDate(json, "LastPromoShownDate").value_or(CrossPromoControllerState::DateTime::min());
    state.LastPromoId = SJ::ReadText(json, "LastPromoId");
    if (state.LastPromoId && state.LastPromoId->size() > engine::InputLimits::MaxCrossPromoIdBytes)
        throw QF::Utils::Serializers::JsonSerializationException("CrossPromoControllerState: the promo id is too long");
    state.CacheVer = SJ::ReadInt(json, "CacheVer").value_or(0);
}

namespace {

void ReadSprites(CrossPromoResourcesContainer& container, const nlohmann::json& fields,
                 engine::AssetReadContext& context) {
    container.PromoWindow = ReadEventArtSprite(fields, "PromoWindow", context);
    container.PromoButton = ReadEventArtSprite(fields, "PromoButton", context);
}

// A static inside the function is built on first use, so it does not depend on the order in which
// other statics are set up. An empty function means the default resources.
CrossPromoController::ResourcesFactory& Factory() {
    static CrossPromoController::ResourcesFactory factory;
    return factory;
}

std::shared_ptr<CP::ICrossPromoResources> MakeResources() {
    // A factory that was set replaces the content track entirely, and its result is used even when
    // it is null.
    if (Factory()) return Factory()();
    auto loader = ::Dozered::Bundles::TrackLoaders::Get(::Dozered::Bundles::BundleTrack::CrossPromo);
    // Without the content track (tools, bare tests) no promo has art, so none starts.
    if (!loader) return nullptr;
    auto provider = std::make_unique<QF::Scripts::Bundles::CdnBundledResourcesProvider>(
        QF::Scripts::Bundles::CdnBundledResourcesProviderExternalSettings{
            std::move(loader), CrossPromoController::BundleNameFormat,
            ::Dozered::Logging::LogInitializer::LogCallback(DarividIvuDov::CrossPromo),
            ::Dozered::Logging::LogInitializer::LogExceptionCallback()});
    return std::make_shared<CP::CdnCrossPromoResources>(std::move(provider),
                                                       ::Dozered::Logging::LogInitializer::LogExceptionCallback());
}

}  // namespace

void RegisterCrossPromoResourcesTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Has(CrossPromoResourcesContainer::TypeName)) return;
    registry.Register<CrossPromoResourcesContainer>(CrossPromoResourcesContainer::TypeName);
    engine::AssetReaders::Instance().RegisterFields<CrossPromoResourcesContainer>(CrossPromoResourcesContainer::TypeName,
                                                                                   &ReadSprites);
}

// A missing config gives no value at all, which differs from a config whose promo list is empty.
std::optional<CP::PromoConfig> PromoConfigConverter::ConvertToSubmoduleConfig(
    const std::shared_ptr<const Config::ExternalPromoConfig>& config) {
    if (!config) return std::nullopt;
    CP::PromoConfig result;
    for (const auto& info : config->PromoInfos) {
        if (!info) {
            // A null entry keeps its place, so the converted list has the same length and order as
            // the configured one.
            result.Promos.push_back(nullptr);
            continue;
        }
        auto promo = std::make_shared<CP::PromoInfo>();
        promo->PromoId = info->PromoId;
        promo->PromoProject = info->PromoProject;
        promo->AppsFlyerUrl = info->AppsFlyerUrl;
        promo->MinLevel = info->MinLevel;
        promo->PromoType = info->PromoType;
        promo->Duration = CP::FormatSpan(info->Duration.Span());
        promo->TimeoutToNextPromo = CP::FormatSpan(info->TimeoutToNextPromo.Span());
        // Split at every comma, untrimmed: " amazon" is not "amazon".
        if (!info->Platforms.empty()) {
            // "google,,amazon" gives "google", "" and "amazon", and a trailing comma gives a last
            // empty entry. An empty text never gets here and leaves the list empty.
            size_t start = 0;
            while (true) {
                const size_t comma = info->Platforms.find(',', start);
                // At the last piece `comma` is npos, so the count is far larger than the text and
                // substr stops at its end.
                promo->Platforms.push_back(info->Platforms.substr(start, comma - start));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        }
        result.Promos.push_back(std::move(promo));
    }
    return result;
}

// The config source is made once here and handed to each system built later, so a list fed while
// no system exists is kept for the next one. The event handlers are only built here; Subscribe
// connects them.
CrossPromoController::CrossPromoController(Core::State::GameState& owner, TimeController& time)
    : BaseStateController(owner),
      _time(&time),
      _source(std::make_shared<CP::ExternalCrossPromoConfigSource>()),
      _onNeedSoft([this](const ::Dozered::Events::OnNeededSoft& payload) { _isNeedSoft = payload.IsNeededSoft; }),
      _onPurchaseFinished([this](const ::Dozered::Events::PurchaseStateUpdated& payload) {
          _hasPurchaseOnCurrentMeta = payload.IsSuccess;
      }) {}

// The handlers and the system's callbacks capture this controller, so both are let go before its
// members are destroyed.
CrossPromoController::~CrossPromoController() {
    Unsubscribe();
    _system.reset();
}

// Takes effect when the next system is created, since the art is made there; a running system
// keeps what it has. An empty function brings the default back.
void CrossPromoController::SetResourcesFactoryForTests(ResourcesFactory factory) { Factory() = std::move(factory); }

void CrossPromoController::Subscribe() {
    // PostLoad can run more than once, and this guard keeps one subscription per handler.
    if (_subscribed) return;
    _subscribed = true;
    EventManager::Subscribe<::Dozered::Events::OnNeededSoft>(this, _onNeedSoft);
    EventManager::Subscribe<::Dozered::Events::PurchaseStateUpdated>(this, _onPurchaseFinished);
}

void CrossPromoController::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    EventManager::Unsubscribe<::Dozered::Events::OnNeededSoft>(_onNeedSoft);
    EventManager::Unsubscribe<::Dozered::Events::PurchaseStateUpdated>(_onPurchaseFinished);
}

// The promo list is fed before the rotation is rebuilt: its first check runs at
// once, and a running promo without its entry would end there.
void CrossPromoController::PostLoad() {
    BaseStateController::PostLoad();
    FeedConfig();
    // A repeated load must not leave the earlier system running next to the new one, as both would
    // save into the same record.
    DestroySystem();
    CreateCrossPromoSystem();
    Subscribe();
}

// Does nothing when no system exists, so it fits the first load as well as Reset.
void CrossPromoController::DestroySystem() {
    if (_system) _system->Destroy();
    _system.reset();
}

// Most callbacks reach into this controller, so the system must not outlive it. They look up other
// controllers at each call instead of keeping pointers, and so follow whatever the game state
// holds at that moment.
void CrossPromoController::CreateCrossPromoSystem() {
    CP::CrossPromoExternalSettings settings;
    settings.LogCallback = ::Dozered::Logging::LogInitializer::LogCallback(DarividIvuDov::CrossPromo);
    // Read anew at each call, so a refreshed config switches the feature without a rebuild.
    // Missing defs or features count as disabled.
    settings.IsFeatureEnabledCallback = [this] {
        auto* defs = Owner().Get<DefsController>();
        const auto features = defs ? defs->FeaturesInfo() : nullptr;
        return features && features->CrossPromoAvailable;
    };
    settings.SaveCallback = [this](const std::string& json) { SaveSystemState(json); };
    settings.CurrentTimeGetter = [this] { return _time->InterpolatedTime(); };
    // Without a progress controller the player counts as having completed no levels.
    settings.GlobalLevelIndexCallback = [this] {
        auto* progress = Owner().Get<ProgressController>();
        return progress ? progress->TotalCompletedLevelsCount() : 0;
    };
    settings.IsAppInstalledCallback = [](const std::string& project) {
        return QF::AppDetect::AppDetect::IsAppInstalled(project, true);
    };
    settings.AmplitudeLogEventCallback = [](const std::string& name, const CP::AnalyticsProperties& properties) {
        ::Dozered::Analytics::AnalyticsProperties values;
        // The system's values are a variant, and the visitor copies whichever type is held into
        // the game's own property map. The key is captured through an initializer because C++17
        // does not let a lambda capture a structured binding directly.
        for (const auto& [key, value] : properties)
            std::visit([&values, &key = key](const auto& v) { values[key] = v; }, value);
        ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(name, values);
    };
    settings.IsInternetReachableCallback = [] { return ::Dozered::Common::InternetWatcher::IsInternetAvailable(); };
    settings.OpenUrlCallback = [](const std::string& url) { platform::device::UrlOpenerPlatform::Instance().OpenUrl(url); };
    settings.StoreNameGetter = [] { return QF::Utils::StoreDetector::CurrentStore(); };
    settings.Resources = MakeResources();
    settings.ConfigSourceOverride = _source;
    _system = std::make_unique<CP::CrossPromoSystem>(std::move(settings));
    // The saved state goes in before Init, so the rotation starts from it and not from nothing;
    // with no save yet the text is empty.
    _system->LoadGlobalState(_state->CrossPromoSystemState.value_or(""));
    _system->Init();
}

void CrossPromoController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    FeedConfig();
}

void CrossPromoController::FeedConfig() {
    auto* configs = Configs::VevovivOrididOdariv::Current();
    auto config = configs ? configs->GetLatest<Config::ExternalPromoConfig>() : nullptr;
    // Configs are compared by pointer, so the same object is not converted again. When none is
    // available the last one stays in use.
    if (!config || config == _config) return;
    _config = config;
    _source->UpdateConfig(PromoConfigConverter::ConvertToSubmoduleConfig(_config));
}

// The promo list and its source are kept, so the next PostLoad can build a system even if
// FeedConfig finds the config unchanged.
void CrossPromoController::Reset() {
    BaseStateController::Reset();
    DestroySystem();
    Unsubscribe();
}

// The system calls this through its save callback. The text replaces the previous one whole and is
// not parsed here; its length is checked only when a save is read.
void CrossPromoController::SaveSystemState(const std::string& json) {
    _state->CrossPromoSystemState = json;
    Owner().Save(true);
}

void CrossPromoController::TryStartPromo() {
    // Cleared on each attempt, even when there is no system, so the flag covers only purchase
    // updates that arrive after this call.
    _hasPurchaseOnCurrentMeta = false;
    if (!_system) return;
    // Remembered so that the log line appears only when this request took the rotation from no
    // promo to a running one, and not at every call during a promo.
    const bool had = _system->HasCurrentPromo();
    _system->RequestPromoStart();
    if (!had && _system->HasCurrentPromo())
        QF::Utils::Logger::Log::Trace(DarividIvuDov::CrossPromo, QF::Utils::Logger::LogType::Log,
                                      "CrossPromoController.TryStartPromo: promo '" +
                                          _system->State().CurrentPromoId.value_or("") + "' runs until " +
                                          _system->State().CurrentPromoTimeEndStr.value_or(""));
}

void CrossPromoController::ApplyPromo() {
    if (_system) _system->ApplyPromo();
}

CP::PublicPromoInfo CrossPromoController::CurrentPromo() { return _system ? _system->CurrentPromo() : CP::PublicPromoInfo{}; }

CP::PublicPromoInfo CrossPromoController::PendingRewardPromoInfo() {
    return _system ? _system->GetPendingRewardPromoInfo() : CP::PublicPromoInfo{};
}

std::shared_ptr<Config::ExternalPromoInfo> CrossPromoController::GetCurrentPromoConfig() {
    const auto current = CurrentPromo();
    // Null as well when no config has been fed yet, so callers need to check the result even while
    // a promo runs.
    return current.IsPromoValid && _config && current.PromoId ? _config->Find(*current.PromoId) : nullptr;
}

// No value means that the promo is unknown here; a known promo without rewards gives an empty
// list.
std::optional<Config::RewardItemInfoList> CrossPromoController::GetRewards(const std::optional<std::string>& promoId) const {
    const auto entry = promoId && _config ? _config->Find(*promoId) : nullptr;
    if (!entry) return std::nullopt;
    return entry->Rewards;
}

std::optional<Config::RewardItemInfoList> CrossPromoController::GetCurrentPromoReward() {
    return GetRewards(CurrentPromo().PromoId);
}

// Not a plain getter: it tells the system that the reward is applied before returning the list, so
// call it only when the reward is really being handed out. To look without applying, use
// PendingRewardPromoInfo.
std::optional<Config::RewardItemInfoList> CrossPromoController::GetPendingReward() {
    if (!_system) return std::nullopt;
    // A copy, so the id is still at hand for the rewards lookup after ApplyReward has changed the
    // system's state.
    const auto pending = _system->GetPendingRewardPromoInfo();
    if (!pending.IsPromoValid || !pending.PromoId) return std::nullopt;
    _system->ApplyReward(*pending.PromoId);
    return GetRewards(pending.PromoId);
}

std::shared_ptr<CrossPromoResourcesContainer> CrossPromoController::GetCurrentPromoResources() {
    const auto current = CurrentPromo();
    return current.IsPromoValid && current.PromoId ? GetResources(*current.PromoId) : nullptr;
}

std::shared_ptr<CrossPromoResourcesContainer> CrossPromoController::GetResources(const std::string& promoId) {
    return _system ? _system->GetResources<CrossPromoResourcesContainer>(promoId) : nullptr;
}

// Records the showing with the same clock that drives the rotation, so the two times can be
// compared. When the current promo has no id, the stored id is cleared too.
void CrossPromoController::SetAutoOpenedInfo() {
    _state->LastPromoShownDate = _time->InterpolatedTime();
    _state->LastPromoId = CurrentPromo().PromoId;
    Owner().Save(true);
}

}  // namespace Dozered::Core::Controller
