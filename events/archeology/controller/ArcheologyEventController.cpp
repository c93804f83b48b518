/*
 * Ties the archeology event core to the game: it keeps the core's state in the save, feeds it
 * configuration, loads its art and files events that have ended. The core's state travels as one
 * text in ArcheologySystemStateRaw, which PostLoad hands to the core and UpdateStateAndSave takes
 * back from it. OnSceneLoad starts an event on the start scene; for the event scene it downloads
 * the art, validates it and retries once. A concluded event is filed at once, or, while the event
 * scene is the target, after that scene is left. Coroutines that use the controller after a
 * suspension hold a copy of _alive and test it first, because the destructor can run while they
 * wait.
 */
#include "events/archeology/controller/ArcheologyEventController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/DefsController.h"
#include "config/model/LiveEventConfigs.h"
#include "content/loading/LoadingService.h"
#include "content/tracks/BundlesLoaderInitializer.h"
#include "content/tracks/TrackLoaders.h"
#include "core/common/InternetWatcher.h"
#include "core/context/HearthmereContext.h"
#include "core/controller/StateJson.h"
#include "core/controller/TimeController.h"
#include "core/logging/LogInitializer.h"
#include "core/state/GameState.h"
#include "engine/async/PromiseConversions.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/async/WhenAny.h"
#include "engine/io/InputLimits.h"
#include "foundation/engine/EngineContext.h"
#include "events/archeology/controller/ArcheologyStageArt.h"
#include "events/archeology/core/ArcheologySystem.h"
#include "foundation/json/JsonExceptions.h"
#include "foundation/logging/Log.h"
#include "progress/controller/ProgressController.h"
#include "util/localization/TimeDeltaExtensions.h"
#include "values/DarividIvuDov.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/SettingsWindowInfo.h"
#include "config/model/WindowsConfig.h"

namespace Dozered::Core::Controller::State {

namespace {
using Limits = engine::InputLimits;
// The refusals in from_json leave through here, so they share one exception type and one message
// prefix. It does not return, which lets the checks go on without an else.
[[noreturn]] void Refused(const std::string& why) {
    throw QF::Utils::Serializers::JsonSerializationException("ArcheologyEventControllerState: " + why);
}
}  // namespace

// The two key names must stay the same as those from_json reads, or existing saves lose these
// fields.
void to_json(nlohmann::ordered_json& json, const ArcheologyEventControllerState& state) {
    to_json(json, static_cast<const BaseState&>(state));
    StateJson::WriteText(json, "ArcheologySystemStateRaw", state.ArcheologySystemStateRaw);
    json["EventEndWindowShownEventIds"] = state.EventEndWindowShownEventIds;
}

// Starts from a fresh state so that nothing of an earlier load survives. The target is filled
// before the checks run, so after an exception its content is partial and must not be used.
void from_json(const nlohmann::ordered_json& json, ArcheologyEventControllerState& state) {
    state = ArcheologyEventControllerState();
    from_json(json, static_cast<BaseState&>(state));
    state.ArcheologySystemStateRaw = StateJson::ReadText(json, "ArcheologySystemStateRaw");
    // The text is parsed here on trial and the result dropped: what stays in the state is the text
    // itself, which PostLoad later gives to the system. A save without the text skips the trial
    // and is accepted.
    if (state.ArcheologySystemStateRaw) {
        std::exception_ptr error;
        if (!QF::Archeology::Core::ArcheologyState::TryLoadStateFromString(*state.ArcheologySystemStateRaw, error)) {
            // Logged here because the exception thrown next carries only a fixed message, not the
            // parse error.
            QF::Utils::Logger::Log::TraceException(error, true);
            Refused("the archeology state text can't be read");
        }
    }
    state.EventEndWindowShownEventIds = StateJson::ReadTextList(json, "EventEndWindowShownEventIds");
    // A list exactly at the limit passes; one more entry refuses the whole state instead of
    // cutting the list.
    if (state.EventEndWindowShownEventIds.size() > Limits::MaxArcheologyFinishedEvents)
        Refused("too many events whose end window was shown");
    for (const auto& id : state.EventEndWindowShownEventIds)
        if (id.size() > Limits::MaxArcheologyIdBytes) Refused("an event id is too long");
}

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

namespace {

namespace AC = QF::Archeology::Core;
using AC::ArcheologyEventFinishReason;
using Common::SceneType;
using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogType;

// One getter shared by all controllers, created on first use. It starts empty, which makes
// LastTargetSceneType ask the loading service.
ArcheologyEventController::TargetSceneTypeGetter& TargetGetter() {
    static ArcheologyEventController::TargetSceneTypeGetter getter;
    return getter;
}

// Fails the step with the exception, logged as important first.
[[noreturn]] void Fail(const ArcheologyLoadingException& exception) {
    Log::TraceException(exception, true);
    throw exception;
}

// Awaits a load whose outcome does not matter here.
engine::Task<> Quietly(engine::Task<> task) {
    try {
        co_await task;
    } catch (...) {
    }
}

// A result that reports failure is dropped just like an exception. Turning the load into a plain
// Task<> also lets it sit in the same list as the common download in OnSceneLoad.
engine::Task<> Quietly(engine::Task<QF::Utils::Result<bool>> task) {
    try {
        auto result = co_await task;
        (void)result;
    } catch (...) {
    }
}

}  // namespace

// Setting an empty function brings back the lookup through the loading service.
void ArcheologyEventController::SetLastTargetSceneTypeGetterForTests(TargetSceneTypeGetter getter) {
    TargetGetter() = std::move(getter);
}

// Asks the test getter first, then the context's loading service. Without either the answer is
// Unknown, which differs from ArcheologyEvent, so a concluded event is then filed immediately.
SceneType ArcheologyEventController::LastTargetSceneType() {
    if (TargetGetter()) return TargetGetter()();
    auto* context = Context::HearthmereContext::TryInstance();
    const auto* loading = context ? context->Get<::Dozered::Manager::LoadingService>().get() : nullptr;
    return loading ? loading->LastTargetScene().Type : SceneType::Unknown;
}

// The grace period after losing the connection counts as online, so a short drop does not block
// starting an event or ending it by time.
bool ArcheologyEventController::IsInternetAvailable() {
    return ::Dozered::Common::InternetWatcher::IsInternetAvailable() ||
           ::Dozered::Common::InternetWatcher::InNoInternetGracePeriod();
}

// Builds the callbacks first, then the system that takes them, then subscribes to its conclusions.
// The callbacks capture this, so the system must not call them once the controller is gone.
ArcheologyEventController::ArcheologyEventController(Core::State::GameState& owner, DefsController& defs,
                                                     TimeController& time, ProgressController& progress)
    : BaseStateController(owner),
      _defs(&defs),
      _time(&time),
      _progress(&progress),
      _commonBundlesLoader(::Dozered::Bundles::TrackLoaders::Get(::Dozered::Bundles::BundleTrack::Default)),
      _setupsBundlesLoader(::Dozered::Bundles::TrackLoaders::Get(::Dozered::Bundles::BundleTrack::ArcheologyEvent)),
      _onConcluded(QF::Events::Action<ArcheologyEventFinishReason>::Bind(
          this, &ArcheologyEventController::OnActiveEventConcluded)) {
    const auto log = ::Dozered::Logging::LogInitializer::LogCallback(DarividIvuDov::ArcheologyEvent);
    const auto& exceptions = ::Dozered::Logging::LogInitializer::LogExceptionCallback();
    AC::ArcheologySystemExternalDependencies dependencies;
    dependencies.LogCallback = log;
    dependencies.LogFormatCallback = ::Dozered::Logging::LogInitializer::LogFormatCallback(DarividIvuDov::ArcheologyEvent);
    dependencies.LogExceptionCallback = exceptions;
    dependencies.EngineContext = QF::Utils::EngineContext::SafeInstance();
    dependencies.TimeProvider = [this] { return _time->InterpolatedTime(); };
    dependencies.LevelProvider = [this] { return _progress->FinishedLevelsCount(); };
    // UpdateStateAndSave reads the state back through _system, so this callback needs the
    // assignment of _system further down to be complete.
    dependencies.SaveCallback = [this] { UpdateStateAndSave(); };
    // Without the event's content track (tools, bare tests) there is no art to load.
    if (_setupsBundlesLoader)
        dependencies.CdnBundledResourcesProvider = std::make_shared<QF::Scripts::Bundles::CdnBundledResourcesProvider>(
            QF::Scripts::Bundles::CdnBundledResourcesProviderExternalSettings{
                _setupsBundlesLoader, AC::ArcheologyDefaults::ArcheologyEventAssetSetupBundleNameTemplate, log,
                exceptions});
    dependencies.TimeFormatter = [](QF::Utils::TimeSpan span) {
        return QF::Localization::Utils::TimeDeltaExtensions::GetOfferTimeString(span);
    };
    // Evaluated anew on each call, so a refreshed minimum level takes effect without rebuilding
    // the system. With a minimum of 20, 19 finished levels refuse and 20 allow; without events
    // info the minimum is 0 and the connection alone decides.
    dependencies.CanStartAnyEvent = [this] {
        const auto events = _defs->EventsInfo();
        return IsInternetAvailable() && _progress->FinishedLevelsCount() >= (events ? events->ArcheologyMinLevel : 0);
    };
    dependencies.CanFinishEventByTime = [] { return IsInternetAvailable(); };
    _system = std::make_unique<Archeology::ArcheologySystem>(std::move(dependencies));
    // The same _onConcluded object is used to unsubscribe in the destructor, so it has to be kept
    // as a member.
    _system->ActiveEventManager().OnEventConcluded.Subscribe(this, _onConcluded);
}

Archeology::ArcheologyActiveEventManager& ArcheologyEventController::ArcheologyActiveEventManager() {
    return _system->ActiveEventManager();
}

Archeology::ArcheologyResourcesManager& ArcheologyEventController::ArcheologyResourcesManager() {
    return _system->ResourcesManager();
}

// Clearing the flag tells suspended coroutines, which share it through their own copies, not to
// touch the controller when they resume.
ArcheologyEventController::~ArcheologyEventController() {
    *_alive = false;
    // Done in the body, while _system still exists: members are destroyed after it.
    _system->ActiveEventManager().OnEventConcluded.Unsubscribe(_onConcluded);
}

// The state has to be loaded before the conclusion check below, since the active event comes from
// that text.
void ArcheologyEventController::PostLoad() {
    BaseStateController::PostLoad();
    _system->LoadState(_state->ArcheologySystemStateRaw.value_or(""));
    // A concluded event in the save (the game ended before it was filed) would
    // hold the active slot for good: it is filed now, as on its conclusion.
    auto& active = _system->ActiveEventManager();
    if (active.IsActiveEventConcluded()) {
        Log::TraceError(DarividIvuDov::ArcheologyEvent,
                        "ArcheologyEventController.PostLoad: the saved event '" + active.ActiveEventId().value_or("") +
                            "' was concluded but not filed; filing it");
        OnActiveEventConcluded(active.ActiveEventFinishReason());
    }
}

// Without a configuration the method returns early and the previous one stays in use.
void ArcheologyEventController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    auto* configs = Configs::VevovivOrididOdariv::Current();
    auto config = configs ? configs->GetLatest<Config::Archeology::ArcheologyEventConfig>() : nullptr;
    if (!config) return;
    // A newly read configuration is checked once: a stage reward missing from the
    // table would leave the player on a completed stage.
    if (config != _config)
        for (const auto& missing : MissingRewardIds(*config))
            Log::TraceError(DarividIvuDov::ArcheologyEvent,
                            "ArcheologyEventController.ValidateRewardIds: reward with id " + missing + " not found");
    // Stored after the comparison above: that test is by pointer, and assigning earlier would make
    // each configuration look already checked.
    _config = config;
    // The loader's object is shared and may be replaced: the core holds its own reference.
    auto root = config->ArcheologyEventRootInfo
                    ? std::shared_ptr<const AC::Configs::ArcheologyEventRootInfo>(config, config->ArcheologyEventRootInfo.get())
                    : std::make_shared<const AC::Configs::ArcheologyEventRootInfo>();
    // The root shares ownership with the whole configuration, so the parent object stays alive as
    // long as the core holds the root. A configuration without a root passes an empty one rather
    // than null. This runs on each refresh, even if the object is unchanged.
    _system->UpdateConfig(std::move(root));
}

// Clearing _isDownloading lets a new download begin after the reset. The configuration in _config
// is left as it is.
void ArcheologyEventController::Reset() {
    BaseStateController::Reset();
    _isDownloading = false;
    _system->Reset();
}

// Null until a configuration with a root has been read. The pointer leads into _config, so don't
// keep it across a refresh, which may replace that object.
const std::vector<QF::Archeology::Core::Configs::ArcheologyEventInfo>* ArcheologyEventController::EventInfos() const {
    return _config && _config->ArcheologyEventRootInfo ? &_config->ArcheologyEventRootInfo->EventInfos : nullptr;
}

// The text is taken from the system before saving; saving first would write the previous state.
void ArcheologyEventController::UpdateStateAndSave() {
    _state->ArcheologySystemStateRaw = _system->GetState();
    Owner().Save(false);
}

// ---- filing

void ArcheologyEventController::OnActiveEventConcluded(const ArcheologyEventFinishReason&) {
    // Filing during the event scene would take away the concluded state that the scene is still
    // showing, so the target scene decides between filing now and filing later.
    if (LastTargetSceneType() != SceneType::ArcheologyEvent) {
        _system->FinishActiveEvent();
        return;
    }
    // The event scene plays its end on the concluded state; the event is filed once the player leaves.
    FileWhenTheEventSceneIsLeft().Forget();
}

engine::Task<> ArcheologyEventController::FileWhenTheEventSceneIsLeft() {
    // Copied before the first suspension: afterwards the controller may be gone, and the copy in
    // the coroutine's frame is all that can still be read.
    const auto alive = _alive;
    // The condition captures nothing and calls a static method, so polling does not depend on the
    // controller being alive.
    auto leave = engine::WaitWhile([] { return LastTargetSceneType() == SceneType::ArcheologyEvent; });
    co_await leave;
    if (!*alive) co_return;
    auto& active = _system->ActiveEventManager();
    // Tested again because things may have changed during the wait: the event may already be
    // filed, or a new one may be running, which is not concluded and must stay.
    if (active.HasActiveEvent() && active.IsActiveEventConcluded()) _system->FinishActiveEvent();
}

// ---- bundles

std::vector<std::string> ArcheologyEventController::ActiveEventSetupIds() const {
    // Collects the setups of the active event, each id once and in stage order: stages using "a",
    // "b", "a" give {"a", "b"}. The result is empty without an active event or a configuration,
    // and also when the configuration does not list the event.
    std::vector<std::string> ids;
    const auto& active = _system->ActiveEventManager();
    if (!active.HasActiveEvent() || !active.Config()) return ids;
    for (const auto& info : active.Config()->EventInfos) {
        if (info.Id != *active.ActiveEventId()) continue;
        for (const auto& stage : info.StageInfos) {
            // A stage without common info is not skipped; it contributes an empty id.
            const std::string id = stage.CommonInfo ? stage.CommonInfo->AssetSetupId : std::string();
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        }
        break;
    }
    return ids;
}

// A missing loader throws inside the coroutine, so the error reaches whoever awaits the task:
// DownloadNecessaryResourcesForGameplay wraps it, Quietly swallows it.
engine::Task<> ArcheologyEventController::DownloadCommonResources() {
    if (!_commonBundlesLoader) throw std::runtime_error("no bundles loader for the common archeology art");
    auto download = engine::ToTask(_commonBundlesLoader->DownloadTag(CommonResourcesBundleTag));
    co_await download;
}

// Without a loader this answers false, as does IsLoadingCommonResources, so neither needs a check
// by the caller.
bool ArcheologyEventController::HasCommonResources() const {
    return _commonBundlesLoader && _commonBundlesLoader->IsTagDownloaded(CommonResourcesBundleTag);
}

bool ArcheologyEventController::IsLoadingCommonResources() const {
    return _commonBundlesLoader && _commonBundlesLoader->IsTagCurrentDownloading(CommonResourcesBundleTag);
}

engine::Task<> ArcheologyEventController::DownloadNecessaryResourcesForGameplay() {
    // A call made while a download is running completes at once, without waiting for it.
    // Completion therefore does not prove that the art is there; OnSceneLoad validates it
    // separately.
    if (_isDownloading) co_return;
    _isDownloading = true;
    const auto alive = _alive;
    // The destructor resets the flag on each way out, including exceptions and early returns.
    // Without that reset the retry in OnSceneLoad would return at once. It tests alive because the
    // controller may have been destroyed during a wait.
    struct Clear {
        ArcheologyEventController* self;
        std::shared_ptr<bool> alive;
        ~Clear() {
            if (*alive) self->_isDownloading = false;
        }
    } clear{this, alive};

    // The error is carried out of the handler and wrapped, so callers get an
    // ArcheologyLoadingException that still holds the cause.
    std::exception_ptr commonError;
    try {
        auto common = DownloadCommonResources();
        co_await common;
    } catch (...) {
        commonError = std::current_exception();
    }
    if (commonError)
        Fail(ArcheologyLoadingException(
            "ArcheologyEventController.DownloadActiveEventResources: failed to load common resources", commonError));
    if (!*alive) co_return;

    // Read after the common download, so the list reflects the event active now. It is kept as a
    // local because the results below are matched to it by position.
    const std::vector<std::string> ids = ActiveEventSetupIds();
    std::vector<engine::Task<QF::Utils::Result<bool>>> loads;
    for (const auto& id : ids) loads.push_back(_system->ResourcesManager().LoadAssetSetupResourcesAsync(id));
    auto all = engine::WhenAll(std::move(loads));
    // Nothing after this await touches the controller, which is why _alive is not tested again; a
    // member used below would need that test first.
    const auto results = co_await all;
    for (size_t i = 0; i < results.size(); ++i) {
        const std::string message =
            "ArcheologyEventController.DownloadActiveEventResources: failed to load resources for asset setup id '" +
            ids[i] + "'";
        // Two kinds of failure: a failed result brings its own exception, a successful one holding
        // false has no cause to pass on. The first failure in order ends the loop, so if "b" and
        // "c" of "a", "b", "c" failed, the message names "b".
        if (!results[i].Success()) Fail(ArcheologyLoadingException(message, results[i].Exception()));
        if (!results[i].ValueOrDefault(false)) Fail(ArcheologyLoadingException(message));
    }
}

// Returns true when each stage's art is complete. On false the list tells why: no value means the
// event or its info was not found, otherwise it holds the setups that failed.
bool ArcheologyEventController::ValidateActiveEventResources(
    std::optional<std::vector<std::string>>& invalidAssetSetupIds) {
    invalidAssetSetupIds.reset();
    auto& active = _system->ActiveEventManager();
    if (!active.HasActiveEvent()) {
        Log::TraceError(DarividIvuDov::ArcheologyEvent,
                        "ArcheologyEventController.ValidateActiveEventResources: no active event");
        return false;
    }
    // Yields a pointer into the system's configuration, or null when the active event is not
    // listed there.
    const auto* info = active.Config() ? [&]() -> const AC::Configs::ArcheologyEventInfo* {
        for (const auto& e : active.Config()->EventInfos)
            if (e.Id == *active.ActiveEventId()) return &e;
        return nullptr;
    }()
                                       : nullptr;
    if (!info) {
        Log::TraceError(DarividIvuDov::ArcheologyEvent,
                        "ArcheologyEventController.ValidateActiveEventResources: active event info is null");
        return false;
    }
    auto& resources = _system->ResourcesManager();
    // From here on the list has a value, even if empty, which marks that the stages were really
    // examined.
    invalidAssetSetupIds.emplace();
    for (const auto& stage : info->StageInfos) {
        const std::string id = stage.CommonInfo ? stage.CommonInfo->AssetSetupId : std::string();
        // Both setups are required. The second lookup is skipped when the first finds nothing, as
        // the stage has failed already.
        const auto field = resources.GetResource<ArcheologyFieldItemsSetup>(id, ArcheologyFieldItemsSetup::ResourceName);
        const auto items = field ? resources.GetResource<ArcheologyItemsSetup>(id, ArcheologyItemsSetup::ResourceName)
                                 : nullptr;
        if (!field || !items) {
            invalidAssetSetupIds->push_back(id);
            continue;
        }
        // Each item of the stage must be listed by id in both setups. The first missing one
        // condemns the setup, and the break keeps a stage from adding it twice; two failing stages
        // that share a setup still add it once each.
        for (const auto& item : stage.ItemInfos) {
            const auto listed = [&](const auto& entries) {
                return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.ItemId == item.Id; });
            };
            if (!listed(field->Items) || !listed(items->Items)) {
                invalidAssetSetupIds->push_back(id);
                break;
            }
        }
    }
    return invalidAssetSetupIds->empty();
}

// Acts on two scene types and lets the others pass. On the start scene load errors are swallowed;
// on the event scene they fail the load, because the event can't be played without its art.
engine::Task<> ArcheologyEventController::OnSceneLoad(Core::Common::SceneName scene) {
    auto& active = _system->ActiveEventManager();
    if (scene.Type == SceneType::Start) {
        // Starting may be refused, for example by CanStartAnyEvent, hence the second look before
        // anything is loaded.
        if (!active.HasActiveEvent()) active.TryStartNewEvent();
        if (!active.HasActiveEvent()) co_return;
        // The meta screen warms the event's bundles without holding up its load for more than a second.
        std::vector<engine::Task<>> loads;
        // These loads bypass DownloadNecessaryResourcesForGameplay, so they do not set
        // _isDownloading and don't turn away a later call to it.
        loads.push_back(Quietly(DownloadCommonResources()));
        for (const auto& id : ActiveEventSetupIds())
            loads.push_back(Quietly(_system->ResourcesManager().LoadAssetSetupResourcesAsync(id)));
        // Whichever finishes first releases the scene: loads done in 0.3 seconds hold it for 0.3,
        // loads that need 5 hold it for 1.
        std::vector<engine::Task<>> race;
        race.push_back(engine::WhenAll(std::move(loads)));
        // The lambda must stay without captures: it is a temporary, gone before the coroutine it
        // started has finished waiting.
        race.push_back(Quietly([]() -> engine::Task<> {
            auto wait = engine::Delay(std::chrono::seconds(1), engine::DelayType::GameTime);
            co_await wait;
        }()));
        auto first = engine::WhenAny(std::move(race));
        co_await first;
        co_return;
    }
    if (scene.Type != SceneType::ArcheologyEvent) co_return;

    if (!active.HasActiveEvent())
        Fail(ArcheologyLoadingException("ArcheologyEventController.OnSceneLoad('" + scene.Value + "'): no active event"));
    // Copied now for the final message, since the event may no longer be active after the
    // downloads.
    const std::string eventId = *active.ActiveEventId();
    const auto alive = _alive;
    auto download = DownloadNecessaryResourcesForGameplay();
    co_await download;
    if (!*alive) co_return;
    std::optional<std::vector<std::string>> invalid;
    if (ValidateActiveEventResources(invalid)) co_return;

    // Bad art: drop it, fetch the bundle list again and try once more.
    auto& resources = _system->ResourcesManager();
    // Only the setups found bad are dropped. If validation could not name them, those of the
    // active event are dropped, which is an empty list when no event is active.
    for (const auto& id : invalid ? *invalid : ActiveEventSetupIds()) resources.UnloadAssetSetupResources(id);
    if (_setupsBundlesLoader) _setupsBundlesLoader->MarkBundlesInfoExpired();
    auto retry = DownloadNecessaryResourcesForGameplay();
    co_await retry;
    if (!*alive) co_return;
    // The second verdict is final: there is no further retry, and a failure here fails the scene
    // load.
    if (ValidateActiveEventResources(invalid)) co_return;
    Fail(ArcheologyLoadingException("ArcheologyEventController.OnSceneLoad('" + scene.Value +
                                    "'): failed to validate resources for event '" + eventId + "'"));
}

// ---- reward table and end windows

std::vector<std::string> ArcheologyEventController::MissingRewardIds(const Config::Archeology::ArcheologyEventConfig& config) {
    // Gathers reward ids used by the stages but absent from the table, each once, in order of
    // first use. With "r1" and "r2" in the table, stages using "r1", "r3", "r3" give {"r3"}. A
    // stage without common info is checked with an empty id.
    std::vector<std::string> missing;
    const auto check = [&](const std::string& id) {
        const bool known = std::any_of(config.ArcheologyEventRewardInfos.begin(), config.ArcheologyEventRewardInfos.end(),
                                       [&](const auto& entry) { return entry.RewardId == id; });
        if (!known && std::find(missing.begin(), missing.end(), id) == missing.end()) missing.push_back(id);
    };
    if (!config.ArcheologyEventRootInfo) return missing;
    for (const auto& event : config.ArcheologyEventRootInfo->EventInfos)
        for (const auto& stage : event.StageInfos) {
            check(stage.CommonInfo ? stage.CommonInfo->RewardId : std::string());
            for (const auto& reward : stage.AdditionalRewardInfos) check(reward.RewardId);
        }
    return missing;
}

// Null for an empty or unknown id, both logged rather than thrown. The pointer leads into _config
// and must not be kept across a refresh. If an id is listed twice, the first entry is used.
const Config::RewardItemInfoList* ArcheologyEventController::GetReward(const std::string& rewardId) const {
    if (rewardId.empty()) {
        Log::TraceException(std::invalid_argument("ArchaeologyEventController.GetReward: rewardId is null or empty"),
                            true);
        return nullptr;
    }
    if (_config)
        for (const auto& entry : _config->ArcheologyEventRewardInfos)
            if (entry.RewardId == rewardId) return &entry.RewardItemInfos;
    Log::TraceError(DarividIvuDov::ArcheologyEvent, "Reward with id " + rewardId + " not found");
    return nullptr;
}

bool ArcheologyEventController::IsEventEndWindowShown(const std::string& eventId) const {
    const auto& ids = _state->EventEndWindowShownEventIds;
    return std::find(ids.begin(), ids.end(), eventId) != ids.end();
}

// Meant to be called once per event: the id is appended without looking for it, and from_json
// refuses a list over its limit. The save follows at once, so the mark is part of it.
void ArcheologyEventController::AddEventEndWindowShownEventState(const std::string& eventId) {
    _state->EventEndWindowShownEventIds.push_back(eventId);
    Owner().Save(false);
}

// The guard keeps an event that has already concluded from being concluded a second time. The
// connection is not asked about here, unlike in CanFinishEventByTime.
void ArcheologyEventController::CheatFinishEventByTime() {
    auto& active = _system->ActiveEventManager();
    if (active.HasActiveEvent() && !active.IsActiveEventConcluded())
        active.CheatConcludeActiveEvent(ArcheologyEventFinishReason::Time);
}

}  // namespace Dozered::Core::Controller
