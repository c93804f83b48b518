#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/manager/ManagerResolver.h"
#include "core/state/BaseStateController.h"
#include "core/state/GameStateControllersFwd.h"
#include "core/state/OrderedMap.h"
#include "core/state/StateData.h"
#include "core/state/UnsaveGroup.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Dozered::Core::State {

// The process-wide root of the player's state: the 53 state controllers under
// their keys, their lifecycle, the save requests and the scene-manager registry.
//
// Every rebuild (Reload) replaces every controller object and the registry, so
// nothing keeps a controller across one: read it through Instance() at the time
// of use, or keep a ControllerRef, which does that on every access.
class GameState {
public:
    using Clock = std::chrono::system_clock;
    using ControllerMap = OrderedMap<std::shared_ptr<BaseStateController<>>>;

    static constexpr std::chrono::seconds SaveInterval{30};

    // The single game state, or none before TryCreate.
    static GameState* Instance() { return s_instance.get(); }
    // Creates the game state and loads it, once per process.
    static void TryCreate();
    // Replaces the game state by one whose documents live in documentPath.
    static void TryCreateWithDocumentPath(std::string documentPath);
    // Tests only: drops the game state so that the next TryCreate builds a new one.
    static void DestroyInstanceForTests();
    // Ends the game state at program exit, while the services its controllers
    // unsubscribe from still exist (static destruction would come too late).
    static void DestroyInstance();
    // Tests only: the source of the UTC time that the save policy reads.
    static void SetClockForTests(Clock::time_point (*now)());
    // Tests only: controllers added after the table's, in every controller set.
    static void SetExtraControllersForTests(std::function<void(GameState&)> addControllers);

    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // Controller registry. A key that is already registered is an argument error.
    template <class T>
    T* Add(std::string name, std::shared_ptr<T> controller) {
        T* raw = controller.get();
        _controllers.Add(std::move(name), controller);
        _byType[typeid(T)] = raw;
        _passOrder.reset();
        return raw;
    }
    void AddControllers();
    // A snapshot of the key-controller pairs in registration order.
    ControllerMap GetStateControllers() const { return _controllers; }
    // The controller of class T, or none.
    template <class T>
    T* Get() const {
        const auto it = _byType.find(typeid(T));
        return it == _byType.end() ? nullptr : static_cast<T*>(it->second);
    }
    // Counts the rebuilds of the controllers; a ControllerRef-like holder can
    // tell with it that what it looked up belongs to an earlier set.
    uint64_t Generation() const { return _generation; }

    // One accessor per controller, named like its class.
    Core::Controller::TimeController& TimeController() const { return *_time; }
    ::Dozered::Core::Controller::ExternalLeaderboards::ExternalLeaderboardsController& ExternalLeaderboardsController()
        const {
        return *_externalLeaderboards;
    }
    ::Dozered::Core::Controller::Achievements::AchievementsController& AchievementsController() const {
        return *_achievements;
    }
    Core::Controller::SessionController& SessionController() const { return *_sessions; }
    Core::Controller::GeoInformationController& GeoInformationController() const { return *_geo; }
    Core::Controller::VersionController& VersionController() const { return *_version; }
    ::Dozered::Core::Controller::AbTestAlteration::AbTestConfigSelectionController& AbTestConfigSelectionController()
        const {
        return *_afCampaign;
    }
    Core::Controller::ProgressController& ProgressController() const { return *_progress; }
    Core::Controller::AbTestController& AbTestController() const { return *_abtest; }
    Core::Controller::PauseController& PauseController() const { return *_pause; }
    Core::Controller::LocaleController& LocaleController() const { return *_locale; }
    Core::Controller::DefsController& DefsController() const { return *_defs; }
    Core::Controller::SceneController& SceneController() const { return *_scene; }
    Core::Controller::BundleController& BundleController() const { return *_bundle; }
    Core::Controller::CurrencyController& CurrencyController() const { return *_currency; }
    Core::Controller::RewardsController& RewardsController() const { return *_rewards; }
    Core::Controller::TutorialsController& TutorialsController() const { return *_tutorials; }
    Core::Controller::BoostersController& BoostersController() const { return *_boosters; }
    Core::Controller::EnergyController& EnergyController() const { return *_energy; }
    Core::Controller::KitchenController& KitchenController() const { return *_kitchen; }
    Core::Controller::VisitorsController& VisitorsController() const { return *_visitors; }
    Core::Controller::SoundController& SoundController() const { return *_sound; }
    Core::Controller::LevelController& LevelController() const { return *_level; }
    Core::Controller::TemplatesController& TemplatesController() const { return *_prefabs; }
    Core::Controller::UpgradesController& UpgradesController() const { return *_upgrades; }
    Core::Controller::PurchasesController& PurchasesController() const { return *_purchases; }
    Core::Controller::NetworkController& NetworkController() const { return *_network; }
    Core::Controller::AnalyticsController& AnalyticsController() const { return *_analytics; }
    Core::Controller::HelpshiftController& HelpshiftController() const { return *_helpshift; }
    Core::Controller::AdvertisementController& AdvertisementController() const { return *_ads; }
    Core::Controller::RateDialogController& RateDialogController() const { return *_ratedialog; }
    ::Dozered::Core::Controller::State::NotificationsController& NotificationsController() const {
        return *_notifications;
    }
    Core::Controller::VibrationController& VibrationController() const { return *_vibration; }
    Core::Controller::RandomBoosterController& RandomBoosterController() const { return *_randomBooster; }
    Core::Controller::CrossPromoController& CrossPromoController() const { return *_crossPromo; }
    Core::Controller::DifficultyController& DifficultyController() const { return *_difficulty; }
    Core::Controller::PartialConfigRolloutController& PartialConfigRolloutController() const {
        return *_partialConfigRollout;
    }
    Core::Controller::CloudController& CloudController() const { return *_cloud; }
    Core::Controller::PlayerInfoController& PlayerInfoController() const { return *_playerInfo; }
    Core::Controller::AvatarsController& AvatarsController() const { return *_avatars; }
    Core::Controller::CompensationsController& CompensationsController() const { return *_compensations; }
    ::Dozered::Core::Controller::Progress::PrestigeLeaderboardController& PrestigeLeaderboardController() const {
        return *_prestigeLeaderboard;
    }
    Core::Controller::AccuracyGameController& AccuracyGameController() const { return *_accuracyGame; }
    Core::Controller::ArcheologyEventController& ArcheologyEventController() const { return *_archeology; }
    Core::Controller::CascadeEventController& CascadeEventController() const { return *_cascadeEvent; }
    Core::Controller::TournamentController& TournamentController() const { return *_tournament; }
    Core::Controller::WinStreakBalanceController& WinStreakBalanceController() const { return *_winStreakBalance; }
    ::Dozered::Core::Controller::Offerwall::OfferwallController& OfferwallController() const { return *_offerwall; }
    Core::Controller::FreebieController& FreebieController() const { return *_freebie; }
    Core::Controller::ShopController& ShopController() const { return *_shop; }
    Core::Controller::SettingsWindowController& SettingsWindowController() const { return *_settingsWindow; }
    Core::Controller::CakeSeriesController& CakeSeriesController() const { return *_cakeSeries; }
    ::Dozered::Core::Controller::WinStreakEvent::WinStreakEventController& WinStreakEventController() const {
        return *_winStreakEvent;
    }
    Manager::ManagerResolver* ManagerResolver() const { return _managerResolver.get(); }
    // The manager of type T from the registry of Instance(), or none.
    template <class T>
    static std::shared_ptr<T> TryGetManager(bool traceWarningIfNotFound = true) {
        GameState* state = Instance();
        if (!state || !state->_managerResolver) return nullptr;
        return state->_managerResolver->TryGetManager<T>(traceWarningIfNotFound);
    }

    // Lifecycle. Init, PostInit, PostLoad and Reset log a controller's exception
    // and go on with the others; Load, Save, TryRefreshConfigs, Update and the
    // application hooks let it end the pass and reach the caller.
    void Reset();
    void Setup();
    void Init();
    void PostInit();
    void Preload();
    void Reload();
    void Load(bool localSave, const StateData& dataHolder);
    void PostLoad(bool localSave);
    void Save(bool localSave, StateData& dataHolder);
    void TryRefreshConfigs();

    void Update();
    void OnAppPause(bool isPaused);
    void OnAppFocus(bool inFocus);
    void OnAppQuit();

    // Deletes both save documents; the running state stays as it is.
    void ResetProfile();
    // Deletes both save documents (and, when complete, every engine preference
    // and device-storage key), then starts again as a new player and saves.
    void ResetGame(bool complete);

    // The save request of every controller: forced for changes that must reach
    // the disk at once, unforced ones at most once per SaveInterval. True when
    // both documents were written. A write that fails leaves the request
    // pending (retried with the next request, SaveInterval later, or on pause,
    // focus loss and quit).
    bool Save(bool force);
    // A forced save when requests are pending. The loading flow runs it on a
    // worker thread while frames go on: then the documents are made into text
    // on the main thread (in the next frame, while the worker waits) and only
    // the files are written on the worker, so the frames meanwhile can't change
    // what is written; the outcome is booked on the main thread afterwards, and
    // the save-result preference waits for GameStateLogger::ApplyDelayedSaveResult.
    bool SaveIfNeeded();
    // Write one document only, without the save bookkeeping; false (nothing
    // written) while a group is open or the documents come from a newer client.
    bool SaveLocalOnly();
    bool SaveGlobalOnly();
    // Opens a group save: see UnsaveGroup.
    [[nodiscard]] UnsaveGroup BeginGroupSave();
    // A forced save followed by the cloud upload of the global document; only
    // for important changes (false does nothing).
    void SaveAndUpload(bool important = false);
    engine::Task<void> SaveAndUploadAsync(bool important = false,
                                          engine::CancellationToken cancellationToken = engine::CancellationToken::None());
    // The cloud upload of the running state; set by the cloud side. Without it
    // SaveAndUploadAsync saves and then fails.
    using StateUploader = std::function<engine::Task<void>(engine::CancellationToken)>;
    static void SetStateUploader(StateUploader uploader);
    // Makes a document (the cloud copy) the player's state: writes it as the
    // global document (safely, the old one kept as ".bac"), and only then
    // deletes the local document and rebuilds the state from the files inside
    // a group save. False, with the running state saved again, when the write fails.
    bool ReplaceSave(const std::shared_ptr<StateData>& newState);
    // The text of the global document of the running state.
    std::string GetStateString();
    int SaveRequestCount() const { return _saveRequestCount; }
    Clock::time_point LastSaveTime() const { return _lastSaveTime; }

    const std::string& DocumentPath() const { return _documentPath; }
    bool IsFirstSession() const { return _isFirstSession; }
    void SetIsFirstSession(bool value) { _isFirstSession = value; }
    int UnsaveCount() const { return _unsaveCount; }
    bool IsUnsaveMode() const { return _unsaveCount > 0; }
    bool SavedWithoutUpload() const { return _savedWithoutUpload; }
    void SetSavedWithoutUpload(bool value) { _savedWithoutUpload = value; }
    bool IsFromFuture() const { return _isFromFuture; }
    void SetIsFromFuture(bool value) { _isFromFuture = value; }
    bool IsCheatAction() const { return _isCheatAction; }
    void SetIsCheatAction(bool value) { _isCheatAction = value; }

private:
    friend class UnsaveGroup;
    explicit GameState(std::string documentPath);
    static Clock::time_point Now();
    // The engine context's pause, focus, quit and per-frame hooks reach this
    // state for as long as it is the running one.
    void SubscribeToEngineContext();
    static GameState* Running(uint64_t serial);

    // One save of both documents, in its three steps.
    struct SaveBatch;
    SaveBatch PrepareSave();
    static void WriteSave(SaveBatch& batch);
    bool FinishSave(const SaveBatch& batch);
    bool SaveIfNeededOffMainThread();
    bool SaveOnly(bool localSave);
    // How long a worker waits for the main thread to make the texts.
    static constexpr std::chrono::seconds MainThreadWaitLimit{10};
    void EndGroupSave();

    using PassOrder = std::vector<ControllerMap::Entry>;
    // The controllers of one pass. A pass keeps them alive, and stops when a
    // controller rebuilt the state meanwhile: the rest belong to a dropped set.
    std::shared_ptr<const PassOrder> CurrentPassOrder();
    template <class Fn>
    void ForEach(Fn&& fn);
    template <class Fn>
    void ForEachLogged(Fn&& fn);

    static std::unique_ptr<GameState> s_instance;
    static inline uint64_t s_lastSerial = 0;

    const uint64_t _serial = ++s_lastSerial;
    ControllerMap _controllers;
    std::shared_ptr<const PassOrder> _passOrder;
    std::unordered_map<std::type_index, BaseStateController<>*> _byType;
    std::unique_ptr<Manager::ManagerResolver> _managerResolver;
    uint64_t _generation = 0;
    Clock::time_point _lastSaveTime;
    int _saveRequestCount = 0;
    std::string _documentPath;
    bool _isFirstSession = false;
    int _unsaveCount = 0;
    bool _savedWithoutUpload = false;
    bool _isFromFuture = false;
    bool _isCheatAction = false;
    // Counts the bookings of saves, so that a save whose files were written on
    // a worker can tell whether another save was booked meanwhile.
    uint64_t _saveEpoch = 0;

    Core::Controller::TimeController* _time = nullptr;
    ::Dozered::Core::Controller::ExternalLeaderboards::ExternalLeaderboardsController* _externalLeaderboards = nullptr;
    ::Dozered::Core::Controller::Achievements::AchievementsController* _achievements = nullptr;
    Core::Controller::SessionController* _sessions = nullptr;
    Core::Controller::GeoInformationController* _geo = nullptr;
    Core::Controller::VersionController* _version = nullptr;
    ::Dozered::Core::Controller::AbTestAlteration::AbTestConfigSelectionController* _afCampaign = nullptr;
    Core::Controller::ProgressController* _progress = nullptr;
    Core::Controller::AbTestController* _abtest = nullptr;
    Core::Controller::PauseController* _pause = nullptr;
    Core::Controller::LocaleController* _locale = nullptr;
    Core::Controller::DefsController* _defs = nullptr;
    Core::Controller::SceneController* _scene = nullptr;
    Core::Controller::BundleController* _bundle = nullptr;
    Core::Controller::CurrencyController* _currency = nullptr;
    Core::Controller::RewardsController* _rewards = nullptr;
    Core::Controller::TutorialsController* _tutorials = nullptr;
    Core::Controller::BoostersController* _boosters = nullptr;
    Core::Controller::EnergyController* _energy = nullptr;
    Core::Controller::KitchenController* _kitchen = nullptr;
    Core::Controller::VisitorsController* _visitors = nullptr;
    Core::Controller::SoundController* _sound = nullptr;
    Core::Controller::LevelController* _level = nullptr;
    Core::Controller::TemplatesController* _prefabs = nullptr;
    Core::Controller::UpgradesController* _upgrades = nullptr;
    Core::Controller::PurchasesController* _purchases = nullptr;
    Core::Controller::NetworkController* _network = nullptr;
    Core::Controller::AnalyticsController* _analytics = nullptr;
    Core::Controller::HelpshiftController* _helpshift = nullptr;
    Core::Controller::AdvertisementController* _ads = nullptr;
    Core::Controller::RateDialogController* _ratedialog = nullptr;
    ::Dozered::Core::Controller::State::NotificationsController* _notifications = nullptr;
    Core::Controller::VibrationController* _vibration = nullptr;
    Core::Controller::RandomBoosterController* _randomBooster = nullptr;
    Core::Controller::CrossPromoController* _crossPromo = nullptr;
    Core::Controller::DifficultyController* _difficulty = nullptr;
    Core::Controller::PartialConfigRolloutController* _partialConfigRollout = nullptr;
    Core::Controller::CloudController* _cloud = nullptr;
    Core::Controller::PlayerInfoController* _playerInfo = nullptr;
    Core::Controller::AvatarsController* _avatars = nullptr;
    Core::Controller::CompensationsController* _compensations = nullptr;
    ::Dozered::Core::Controller::Progress::PrestigeLeaderboardController* _prestigeLeaderboard = nullptr;
    Core::Controller::AccuracyGameController* _accuracyGame = nullptr;
    Core::Controller::ArcheologyEventController* _archeology = nullptr;
    Core::Controller::CascadeEventController* _cascadeEvent = nullptr;
    Core::Controller::TournamentController* _tournament = nullptr;
    Core::Controller::WinStreakBalanceController* _winStreakBalance = nullptr;
    ::Dozered::Core::Controller::Offerwall::OfferwallController* _offerwall = nullptr;
    Core::Controller::FreebieController* _freebie = nullptr;
    Core::Controller::ShopController* _shop = nullptr;
    Core::Controller::SettingsWindowController* _settingsWindow = nullptr;
    Core::Controller::CakeSeriesController* _cakeSeries = nullptr;
    ::Dozered::Core::Controller::WinStreakEvent::WinStreakEventController* _winStreakEvent = nullptr;
};

// A controller of the running game state, looked up at every access, so that it
// always refers to the controller of the current set (or to none).
template <class T>
class ControllerRef {
public:
    T* Get() const {
        GameState* state = GameState::Instance();
        return state ? state->Get<T>() : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
};

}  // namespace Dozered::Core::State
