/*
 * Runs the rotation of promotions: at most one is current, it ends by time, install, click or
 * failed art, and a pause follows before the next may start. The config source announces a new
 * list, OnConfigChanged copies it into _config, and the ticker's Update checks whether the current
 * promo is over. Starting one is left to the host through RequestPromoStart. Progress lives in
 * _state, which SaveState hands to the host as text. The saved state should be loaded before Init,
 * because the JSON source looks there for the last accepted list.
 */
#include "events/crosspromo/CrossPromoSystem.h"

#include <algorithm>
#include <cctype>

#include "content/services/CdnBundledResourcesProvider.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/InputLimits.h"
#include "engine/io/Resources.h"
#include "foundation/json/JsonExceptions.h"

namespace QF::CrossPromoSystem {

using Utils::Logger::LogType;

// ---- art --------------------------------------------------------------------------

CdnCrossPromoResources::CdnCrossPromoResources(std::unique_ptr<Scripts::Bundles::CdnBundledResourcesProvider> provider,
                                               Init::LogExceptionCallback logException)
    : _provider(std::move(provider)), _logException(std::move(logException)) {}

// Defined here, where the provider's header is included, because unique_ptr needs the complete
// type to delete it.
CdnCrossPromoResources::~CdnCrossPromoResources() = default;

// Moves a completed load out of _loads and notes its outcome in _failed. No callback does this, so
// the queries below call it first; without that a finished load would go on counting as running.
void CdnCrossPromoResources::Settle(const std::string& promoId) {
    const auto found = _loads.find(promoId);
    if (found == _loads.end() || !found->second.IsCompleted()) return;
    bool loaded = false;
    try {
        const auto result = found->second.GetResult();
        // A result without a value counts as a failure, and so does a load that throws, since
        // `loaded` is then still false.
        loaded = result.ValueOrDefault(false);
    } catch (...) {
        if (_logException) _logException(std::current_exception());
    }
    _failed[promoId] = !loaded;
    _loads.erase(found);
}

// The id names both the bundle and the asset in it, and both must be there. False does not mean
// failed: the load may be running or never started.
bool CdnCrossPromoResources::HasAsset(const std::string& promoId) {
    Settle(promoId);
    return !promoId.empty() && _provider->HasAssetSetupResources(promoId) && _provider->HasResource(promoId, promoId);
}

bool CdnCrossPromoResources::IsLoading(const std::string& promoId) {
    Settle(promoId);
    // The provider's own loads count too, even when this class holds no entry for them.
    return _loads.contains(promoId) || _provider->IsLoadingAssetSetupResources(promoId);
}

// An id that was never loaded has no entry and has not failed; TryEndCurrentPromo relies on this
// to try a load before it gives a promo up.
bool CdnCrossPromoResources::HasFailed(const std::string& promoId) {
    Settle(promoId);
    const auto found = _failed.find(promoId);
    return found != _failed.end() && found->second;
}

void CdnCrossPromoResources::StartLoad(const std::string& promoId) {
    if (promoId.empty() || IsLoading(promoId) || _provider->HasAssetSetupResources(promoId)) return;
    // The earlier failure is forgotten, so the new load is judged by its own outcome.
    _failed.erase(promoId);
    _loads.emplace(promoId, _provider->LoadAssetSetupResourcesAsync(promoId));
    Settle(promoId);
}

std::shared_ptr<engine::Component> CdnCrossPromoResources::GetAsset(const std::string& promoId) {
    if (!HasAsset(promoId)) return nullptr;
    return _provider->GetResource<engine::Component>(promoId, promoId);
}

// Failures are forgotten along with the loads, so after a new Init each promo's art gets another
// try.
void CdnCrossPromoResources::Reset() {
    _loads.clear();
    _failed.clear();
    _provider->Reset();
}

// ---- the system -------------------------------------------------------------------

// ---- the default JSON source ------------------------------------------------------

std::optional<PromoConfig> ConfigJsonParser::ParseConfig(const std::string& text) const {
    if (_log) _log(LogType::Log, std::string(LogPrefix) + ".ParseConfig: parse config (content: '" + text + "')");
    try {
        // FromJson throws on a refused text. The exception ends here, so callers see only none and
        // can keep the list they have.
        return PromoConfig::FromJson(text);
    } catch (const std::exception& e) {
        if (_log)
            _log(LogType::Log, std::string(LogPrefix) + ".ParseConfig: failed to parse config (exception: " + e.what() +
                                   ", content: '" + text + "')");
        return std::nullopt;
    }
}

CrossPromoJsonConfigSource::CrossPromoJsonConfigSource() = default;

// The downloader's callback holds `this`, so the downloader has to be shut down before the object
// goes.
CrossPromoJsonConfigSource::~CrossPromoJsonConfigSource() { Deinit(); }

void CrossPromoJsonConfigSource::Log(LogType type, const std::string& message) const {
    if (_log) _log(type, std::string(LogPrefix) + message);
}

// Keeps a pointer to `state`, not a copy, so the state must outlive this source. LoadGlobalState
// assigns into the same object, which keeps the pointer good.
void CrossPromoJsonConfigSource::Init(const CrossPromoExternalSettings& settings, CrossPromoSystemState& state) {
    _log = settings.LogCallback;
    _state = &state;
    // Must come before the first TryLoadConfigFromText, which refuses any text while there is no
    // parser.
    _parser.emplace(settings.LogCallback);
    _downloader = std::make_unique<Utils::CdnResourcesDownloadSystem::CdnResourcesIntervalDownloader>(
        settings.LogCallback, settings.MaxActiveWebRequestsCount, MaxProcessingQueueSize,
        [this](const Utils::CdnResourcesDownloadSystem::DownloadResult& result) { return TryParseResponse(result); },
        settings.IsInternetReachableCallback);
    const std::string base = settings.UrlCallback ? settings.UrlCallback() : std::string();
    _address = std::string(CrossPromoConstants::RemoteConfigPathFormat);
    // The path format must contain "{0}": with no match, replace would throw on the position.
    _address.replace(_address.find("{0}"), 3, base);
    // The list kept from the last accepted download, else the built-in one.
    const bool cached = state.LastConfigJsonText && TryLoadConfigFromText(*state.LastConfigJsonText);
    // The built-in list also steps in when a kept text exists but can no longer be read.
    if (!cached)
        if (const auto embedded = engine::Resources::LoadText(CrossPromoConstants::EmbeddedConfigPath))
            TryLoadConfigFromText(*embedded);
    // Tested only after the local lists were tried, so promos work without an address; just the
    // download is left out.
    if (base.empty()) {
        Log(LogType::Error, ".Init: no base address for the promo list; it is not downloaded");
        return;
    }
    // The size bound is handed to the downloader as well, besides the test in TryParseResponse.
    _downloader->AddRepeatingDownloadRequest(_address, settings.ConfigDownloadInterval, "", nullptr,
                                             engine::InputLimits::MaxCrossPromoConfigBytes);
}

bool CrossPromoJsonConfigSource::TryLoadConfigFromText(const std::string& text) {
    auto config = _parser ? _parser->ParseConfig(text) : std::nullopt;
    if (!config) return false;
    // Stored before the event fires, because listeners take the list from LatestConfig. On a
    // refused text neither step happens.
    LatestConfig = std::move(config);
    OnConfigUpdated.Fire();
    return true;
}

bool CrossPromoJsonConfigSource::TryParseResponse(const Utils::CdnResourcesDownloadSystem::DownloadResult& result) {
    // Copied first: telling the downloader the result is processed drops it.
    const std::string text = result.Text;
    bool accepted = false;
    if (text.size() > engine::InputLimits::MaxCrossPromoConfigBytes) {
        Log(LogType::Error, ".TryParseResponse: remote config from '" + _address + "' refused: " +
                                std::to_string(text.size()) + " bytes is beyond the limit; the list in use stays");
    } else {
        Log(LogType::Log, ".TryParseResponse: remote config text downloaded from '" + _address + "': '" + text + "'");
        accepted = TryLoadConfigFromText(text);
        if (!accepted) Log(LogType::Error, ".TryParseResponse: remote config from '" + _address + "' is no promo list; the list in use stays");
    }
    // Done for accepted and refused texts alike, so a bad answer does not stay with the
    // downloader.
    if (_downloader) _downloader->RemoveProcessedResult(result);
    // Only an accepted text replaces the kept one; after a bad download the next Init still finds
    // the last good list.
    if (accepted && _state) _state->LastConfigJsonText = text;
    return accepted;
}

// Sets a list directly, past the parser. None is allowed and makes OnConfigChanged empty its list.
// LastConfigJsonText is not touched, so a later Init does not bring this list back.
void CrossPromoJsonConfigSource::UpdateConfig(std::optional<PromoConfig> config) {
    LatestConfig = std::move(config);
    OnConfigUpdated.Fire();
}

// May be called repeatedly, as the destructor does after an earlier call: the second time there is
// no downloader left. LatestConfig stays.
void CrossPromoJsonConfigSource::Deinit() {
    if (_downloader) _downloader->Deinit();
    _downloader.reset();
}

// ---- the system -------------------------------------------------------------------

CrossPromoSystem::CrossPromoSystem(CrossPromoExternalSettings settings)
    : _onConfigUpdated([this] { OnConfigChanged(); }),
      _ticker(Events::Action<>::Bind(this, &CrossPromoSystem::Update), 1.0f, -1.0f) {
    // With the feature off at this point the settings are not kept, so turning it on later does
    // not wake this object; a new one is needed.
    if (!settings.IsFeatureEnabledCallback || !settings.IsFeatureEnabledCallback()) return;
    _enabled = true;
    _settings = std::move(settings);
    TryEndCurrentPromo(false);
}

// Throws on a text that is too long or is not JSON. The size is tested first, so an oversized text
// is not parsed.
nlohmann::json CrossPromoSystem::ParseRewardJson(const std::string& text) {
    if (text.size() > engine::InputLimits::MaxCrossPromoTextBytes)
        throw Utils::Serializers::JsonSerializationException("the reward text is too long");
    std::string error;
    auto json = engine::BoundedJson<nlohmann::json>::TryParse(text, error);
    if (!json) throw Utils::Serializers::JsonSerializationException(error);
    return std::move(*json);
}

// The ticker stops first so that no Update reaches a half-destroyed object. The source may be one
// the host shares and keeps, so the handler, which holds `this`, must be unsubscribed. Nothing is
// saved here.
CrossPromoSystem::~CrossPromoSystem() {
    _ticker.Stop();
    if (_subscribed && _source) _source->OnConfigUpdated.Unsubscribe(_onConfigUpdated);
    if (_source) _source->Deinit();
}

// The host's switch is asked on each call, so turning the feature off takes effect at once,
// without a restart.
bool CrossPromoSystem::IsFeatureAvailable() const {
    return _enabled && _settings.IsFeatureEnabledCallback && _settings.IsFeatureEnabledCallback();
}

void CrossPromoSystem::Log(LogType type, const std::string& message) const {
    if (_settings.LogCallback) _settings.LogCallback(type, LogPrefix + message);
}

// Without a time getter the time stands still at the clock's epoch.
DateTime CrossPromoSystem::Now() const { return _settings.CurrentTimeGetter ? _settings.CurrentTimeGetter() : DateTime{}; }

// May be called again: the old source is unsubscribed and shut down before a new one takes its
// place. With the feature off it tears everything down instead.
void CrossPromoSystem::Init() {
    if (!IsFeatureAvailable()) {
        Destroy();
        return;
    }
    if (_subscribed && _source) _source->OnConfigUpdated.Unsubscribe(_onConfigUpdated);
    _subscribed = false;
    if (_source) _source->Deinit();
    // A source supplied by the host wins and is used as it is; only the JSON source made here is
    // initialised here.
    _source = _settings.ConfigSourceOverride;
    if (!_source) {
        auto json = std::make_shared<CrossPromoJsonConfigSource>();
        json->Init(_settings, _state);
        _source = std::move(json);
    }
    // The JSON source has already loaded a list by now and fired its event with no listener here,
    // so the list is read from LatestConfig below instead of being waited for.
    _source->OnConfigUpdated.Subscribe(this, _onConfigUpdated);
    _subscribed = true;
    // Taking the list at the start changes no state, so nothing is saved here.
    _config = _source && _source->LatestConfig ? *_source->LatestConfig : PromoConfig{};
    RefreshBundlesDownloads();
    _ticker.Start();
    RefreshBundlesDownloads();
}

void CrossPromoSystem::Destroy() {
    // Tests _enabled and not IsFeatureAvailable, because Init calls this just when the host's
    // switch is off and the clean-up must still run. The state and the list are kept.
    if (!_enabled) return;
    if (_subscribed && _source) _source->OnConfigUpdated.Unsubscribe(_onConfigUpdated);
    _subscribed = false;
    if (_source) _source->Deinit();
    _source.reset();
    if (_settings.Resources) _settings.Resources->Reset();
    _ticker.Stop();
}

void CrossPromoSystem::OnConfigChanged() {
    // A source without a list empties ours. If the running promo is no longer listed, the next
    // check ends it, without a reward.
    if (_source && _source->LatestConfig) _config = *_source->LatestConfig;
    else if (_source) _config = PromoConfig{};
    RefreshBundlesDownloads();
    SaveState();
}

void CrossPromoSystem::SaveState() {
    if (!IsFeatureAvailable()) return;
    // A failure to build or store the text is logged and goes no further; the change stays in
    // memory and goes out with the next save.
    try {
        const std::string json = _state.ToJson();
        if (_settings.SaveCallback) _settings.SaveCallback(json);
        Log(LogType::Log, "StateManager.SaveState: global state successfully saved: " + json);
    } catch (const std::exception& e) {
        Log(LogType::Error, std::string("StateManager.SaveState: failed to save global state: ") + e.what());
    }
}

void CrossPromoSystem::LoadGlobalState(const std::string& json) {
    if (!IsFeatureAvailable() || json.empty()) return;
    try {
        // FromJson returns a complete state or throws, so a bad text leaves the present state as
        // it was.
        _state = CrossPromoSystemState::FromJson(json);
        Log(LogType::Log, "StateManager.LoadState: global state successfully loaded from '" + json + "'");
    } catch (const std::exception& e) {
        Log(LogType::Error, "StateManager.LoadState: failed to load global state from '" + json + "': " + e.what());
    }
}

// With duplicate ids the first entry wins. Null comes back for an id that has left the list, which
// callers must expect since saved ids can outlive it.
std::shared_ptr<PromoInfo> CrossPromoSystem::FindPromo(const std::optional<std::string>& promoId) const {
    if (!promoId || promoId->empty()) return nullptr;
    for (const auto& promo : _config.Promos)
        if (promo && promo->PromoId == *promoId) return promo;
    return nullptr;
}

// Looks at the id only; a promo past its end still counts as current until TryEndCurrentPromo has
// run.
bool CrossPromoSystem::HasCurrentPromo() const {
    return IsFeatureAvailable() && _state.CurrentPromoId && !_state.CurrentPromoId->empty();
}

PublicPromoInfo CrossPromoSystem::CurrentPromo() {
    if (!IsFeatureAvailable()) return {};
    // Checked here as well, so a promo that ran out between two ticks is not reported as running.
    TryEndCurrentPromo(false);
    return HasCurrentPromo() ? GetPublicPromoInfo(_state.CurrentPromoId) : PublicPromoInfo{};
}

PublicPromoInfo CrossPromoSystem::GetPublicPromoInfo(const std::optional<std::string>& promoId) const {
    const auto promo = IsFeatureAvailable() ? FindPromo(promoId) : nullptr;
    if (!promo) return {};
    // The end date comes from the state, not from the promo: asked about a pending reward while
    // nothing runs, it is the minimum date.
    return {true, promo->PromoId, promo->PromoProject, promo->Reward, _state.CurrentPromoTimeEnd()};
}

void CrossPromoSystem::Update() {
    if (IsFeatureAvailable()) TryEndCurrentPromo(false);
}

// The install and click checks and the time come first: a promo whose app was
// installed or clicked pays even when its art is gone. Missing art ends a promo
// only once a load of it has failed, since after a restart the art of the
// running promo is not loaded yet; until then its load is started.
void CrossPromoSystem::TryEndCurrentPromo(bool clicked) {
    if (!_state.CurrentPromoId || _state.CurrentPromoId->empty()) return;
    // A copy, because EndCurrentPromo resets the id in the state.
    const std::string id = *_state.CurrentPromoId;
    const auto promo = FindPromo(id);
    // A missing or unreadable end text reads as the minimum date, so such a promo counts as over.
    const bool endedByTime = Now() >= _state.CurrentPromoTimeEnd();
    // An install ends only an Install promo and a click only a Click promo.
    const bool installed = promo && promo->PromoType == Config::PromoType::Install && IsAppInstalled(promo->PromoProject);
    const bool clickedOnPromo = promo && clicked && promo->PromoType == Config::PromoType::Click;
    if (promo && !endedByTime && !installed && !clickedOnPromo) {
        auto* art = _settings.Resources.get();
        // Without a resources object art is not demanded, and the promo runs on.
        if (!art || art->HasAsset(id)) return;
        if (!art->HasFailed(id)) {
            if (!art->IsLoading(id)) art->StartLoad(id);
            // Asked again because the load just started may have failed at once. Otherwise the
            // promo goes on, and later ticks see it loading, ready or failed.
            if (!art->HasFailed(id)) return;
        }
        Log(LogType::Log, "CrossPromoSystem.TryEndCurrentPromo: Resources not ready for current promo. Ending promo.");
        EndCurrentPromo(false);
        return;
    }
    const auto flag = [](bool value) { return std::string(value ? "True" : "False"); };
    Log(LogType::Log, "CrossPromoSystem.TryEndCurrentPromo: Trying to end current promo. Is ended by time? " +
                          flag(endedByTime) + ". Is ended by app installed? " + flag(installed) +
                          ". Is ended no info about promo? " + flag(!promo) + ". Is ended by click " +
                          flag(clickedOnPromo));
    // Time does not cancel a reward: if one check finds the promo both run out and its app
    // installed, it still pays. A promo gone from the list ends unpaid.
    EndCurrentPromo(clickedOnPromo || installed);
}

void CrossPromoSystem::EndCurrentPromo(bool addReward) {
    if (!_state.CurrentPromoId || _state.CurrentPromoId->empty()) return;
    const std::string id = *_state.CurrentPromoId;
    // Comes first and saves while the promo is still current, so a stop in between does not lose
    // the reward. Ending it again after a restart adds no second entry, as AddToPendingRewards
    // skips known ids.
    if (addReward) AddToPendingRewards(id);
    const auto promo = FindPromo(id);
    // GetNextPromo continues the rotation from this id.
    _state.LastPromoId = id;
    _state.CurrentPromoId.reset();
    _state.SetCurrentPromoTimeEnd(DateTime::min());
    // An unreadable pause, or a promo no longer listed, counts as zero, so the next may start at
    // once. With "01:00:00", a promo ended at 10:00 holds the next back until 11:00.
    const auto timeout = promo ? ParseSpan(promo->TimeoutToNextPromo).value_or(Utils::TimeSpan::zero())
                               : Utils::TimeSpan::zero();
    _state.SetNextPromoTimeStart(Now() + std::chrono::duration_cast<DateTime::duration>(timeout));
    SaveState();
}

void CrossPromoSystem::RequestPromoStart() {
    if (!IsFeatureAvailable() || HasCurrentPromo() || Now() < _state.NextPromoTimeStart()) return;
    if (const auto next = GetNextPromo()) TryStartPromo(*next);
}

// Walks the list once as a ring, starting after the last promo shown, and takes the first that may
// be shown and has its art. Null entries are passed over.
std::shared_ptr<PromoInfo> CrossPromoSystem::GetNextPromo() {
    const int64_t n = static_cast<int64_t>(_config.Promos.size());
    // -1 makes the walk begin at index 0 when there is no last promo or it has left the list.
    int64_t k = -1;
    for (int64_t i = 0; i < n; ++i)
        if (_config.Promos[static_cast<size_t>(i)] && _state.LastPromoId &&
            _config.Promos[static_cast<size_t>(i)]->PromoId == *_state.LastPromoId)
            k = i;
    for (int64_t i = 0; i < n; ++i) {
        // With three promos and k = 1 the order is 2, 0, 1, so the last one shown comes up again
        // only after the others. An empty list never gets here, so n is not zero.
        const auto& promo = _config.Promos[static_cast<size_t>((k + i + 1) % n)];
        if (!promo) continue;
        if (CanShowPromo(*promo) && _settings.Resources && _settings.Resources->HasAsset(promo->PromoId)) return promo;
        // Also reached when only the art is missing; ReportSkipped itself filters for installed
        // apps.
        ReportSkipped(*promo);
    }
    return nullptr;
}

// Makes no checks of its own: RequestPromoStart has tested the time and GetNextPromo the promo.
void CrossPromoSystem::TryStartPromo(const PromoInfo& promo) {
    _state.CurrentPromoId = promo.PromoId;
    // An unreadable duration counts as zero, so the promo is over at the next check.
    const auto duration = ParseSpan(promo.Duration).value_or(Utils::TimeSpan::zero());
    _state.SetCurrentPromoTimeEnd(Now() + std::chrono::duration_cast<DateTime::duration>(duration));
    _state.SetNextPromoTimeStart(DateTime::min());
    SaveState();
    if (_settings.AmplitudeLogEventCallback)
        _settings.AmplitudeLogEventCallback("promo_button_enabled", {{"promo_project", promo.PromoProject},
                                                                     {"promo_id", promo.PromoId},
                                                                     {"reward_enabled", !promo.Reward.empty()}});
}

bool CrossPromoSystem::CanShowPromo(const PromoInfo& promo) {
    const std::string store = _settings.StoreNameGetter ? _settings.StoreNameGetter() : std::string();
    const auto contains = [](const std::vector<std::string>& list, const std::string& id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    const char* failed = nullptr;
    // The first failing check decides, and only it is logged. Store names must match exactly, and
    // an empty Platforms list fits no store. A level equal to MinLevel is enough, and without a
    // level callback the level is 0.
    if (!contains(promo.Platforms, store)) failed = "IsValidByStore";
    else if ((_settings.GlobalLevelIndexCallback ? _settings.GlobalLevelIndexCallback() : 0) < promo.MinLevel)
        failed = "IsEnoughProgress";
    else if (IsAppInstalled(promo.PromoProject)) failed = "IsAppNotInstalled";
    else if (contains(_state.PendingRewardPromoIds, promo.PromoId)) failed = "IsPromoRewardNotPending";
    else if (contains(_state.RewardedPromoHistory, promo.PromoId)) failed = "IsPromoRewardsNotCollected";
    if (failed) {
        Log(LogType::Log, "PromoChecker.CanShowPromo: Promo " + promo.PromoId + " can't be shown. Checker " + failed +
                              " failed");
        return false;
    }
    Log(LogType::Log, "PromoChecker.CanShowPromo: Promo " + promo.PromoId + " can be shown");
    return true;
}

bool CrossPromoSystem::IsAppInstalled(const std::string& project) const {
    // The developer list comes first and can only add installs, not hide a real one.
    if (IsFakeAppInstalled(project)) return true;
    return _settings.IsAppInstalledCallback && _settings.IsAppInstalledCallback(project);
}

void CrossPromoSystem::ReportSkipped(const PromoInfo& promo) {
    auto& history = _state.SkippedPromoHistory;
    // Each promo is reported once, also across restarts, since the history is part of the saved
    // state.
    if (std::find(history.begin(), history.end(), promo.PromoId) != history.end()) return;
    // Returns without a history entry, so the promo can still be reported once its app is
    // installed.
    if (!IsAppInstalled(promo.PromoProject)) return;
    if (_settings.AmplitudeLogEventCallback)
        _settings.AmplitudeLogEventCallback("promo_skipped",
                                            {{"game", promo.PromoProject}, {"reason", std::string("AppAlreadyInstalled")}});
    history.push_back(promo.PromoId);
    SaveState();
}

// Only http and https links leave the game, and only through the opener.
void CrossPromoSystem::ApplyPromo() {
    if (!IsFeatureAvailable() || !HasCurrentPromo()) return;
    const auto promo = FindPromo(_state.CurrentPromoId);
    if (!promo) return;
    // Offline, or without the callback to tell, the click has no effect: no link opens and the
    // promo does not end.
    if (!_settings.IsInternetReachableCallback || !_settings.IsInternetReachableCallback()) return;
    // A reference into the promo, which the shared pointer above keeps alive even if the list is
    // replaced meanwhile.
    const std::string& url = promo->AppsFlyerUrl;
    const auto startsWith = [&url](std::string_view prefix) {
        return url.size() > prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), url.begin(),
                          [](char a, char b) { return a == static_cast<char>(std::tolower(static_cast<unsigned char>(b))); });
    };
    if (startsWith("https://") || startsWith("http://")) {
        if (_settings.OpenUrlCallback) _settings.OpenUrlCallback(url);
    } else {
        Log(LogType::Error, "CrossPromoSystem.ApplyPromo: the link of promo " + promo->PromoId +
                                " is not an http or https address; it is not opened");
    }
    // Ends a Click promo with its reward. An Install promo goes on until the app is found
    // installed or the time is up.
    TryEndCurrentPromo(true);
}

// ---- rewards ----------------------------------------------------------------------

const std::vector<std::string>& CrossPromoSystem::PendingIds() {
    auto& ids = _state.PendingRewardPromoIds;
    const size_t before = ids.size();
    // A reward whose promo has left the list is dropped for good, as the shortened list is saved.
    // Callers can thus rely on each id being found.
    std::erase_if(ids, [this](const std::string& id) { return !FindPromo(id); });
    if (ids.size() != before) SaveState();
    return ids;
}

void CrossPromoSystem::AddToPendingRewards(const std::string& promoId) {
    Log(LogType::Log, "CrossPromoRewardManager.AddToPendingRewards: promo " + promoId + " reward added to pending rewards");
    auto& ids = _state.PendingRewardPromoIds;
    // An id waits at most once, however often its promo ends.
    if (std::find(ids.begin(), ids.end(), promoId) != ids.end()) return;
    ids.push_back(promoId);
    SaveState();
}

// Not a pure question: PendingIds may drop ids and save the state.
bool CrossPromoSystem::HasPendingRewards() { return IsFeatureAvailable() && !PendingIds().empty(); }

PublicPromoInfo CrossPromoSystem::GetPendingRewardPromoInfo() {
    if (!IsFeatureAvailable()) return {};
    const auto& ids = PendingIds();
    Log(LogType::Log, "CrossPromoRewardManager.GetPendingRewardPromoId: Trying to get rewards. Total pending rewards: " +
                          std::to_string(ids.size()));
    // The longest waiting reward comes first, and the same one is returned until ApplyReward
    // removes it.
    return ids.empty() ? PublicPromoInfo{} : GetPublicPromoInfo(ids.front());
}

// Only does the bookkeeping; handing out the reward is up to the host. The id in
// RewardedPromoHistory makes CanShowPromo turn the promo down from then on.
void CrossPromoSystem::ApplyReward(const std::string& promoId) {
    if (!IsFeatureAvailable()) return;
    std::erase(_state.PendingRewardPromoIds, promoId);
    _state.RewardedPromoHistory.push_back(promoId);
    SaveState();
}

// ---- developer tools --------------------------------------------------------------

bool CrossPromoSystem::IsFakeAppInstalled(const std::string& appId) const {
    return _enabled && std::find(_state.InstalledApps.begin(), _state.InstalledApps.end(), appId) != _state.InstalledApps.end();
}

// Not saved here; the entry goes out with the next SaveState. The next check ends a running
// Install promo of this project and pays its reward.
void CrossPromoSystem::ForceCountAppAsInstalled(const std::string& appId) {
    if (_enabled && !IsFakeAppInstalled(appId)) _state.InstalledApps.push_back(appId);
}

void CrossPromoSystem::RemoveForceInstallationStatus(const std::string& appId) {
    if (_enabled) std::erase(_state.InstalledApps, appId);
}

// ---- art --------------------------------------------------------------------------

void CrossPromoSystem::RefreshBundlesDownloads() {
    if (!_settings.Resources) return;
    for (const auto& promo : _config.Promos) {
        if (!promo) {
            Log(LogType::Error, "CrossPromoInfoProvider.GetPromoInfoId: Can't get promo info id. Promo info is null");
            continue;
        }
        // Promos whose load failed are tried again at each list change, since StartLoad clears the
        // failure.
        if (!_settings.Resources->HasAsset(promo->PromoId) && !_settings.Resources->IsLoading(promo->PromoId))
            _settings.Resources->StartLoad(promo->PromoId);
    }
}

}  // namespace QF::CrossPromoSystem
