// The controller table: every controller of the game, in registration order.
// A controller is given only controllers registered before it.
#include "account/controller/AvatarsController.h"
#include "account/controller/CloudController.h"
#include "account/controller/CompensationsController.h"
#include "account/controller/HelpshiftController.h"
#include "account/controller/NetworkController.h"
#include "account/controller/PlayerInfoController.h"
#include "ads/controller/AdvertisementController.h"
#include "ads/controller/OfferwallController.h"
#include "analytics/client/GameAnalytics.h"
#include "analytics/controller/AchievementsController.h"
#include "analytics/controller/AnalyticsController.h"
#include "analytics/controller/ExternalLeaderboardsController.h"
#include "analytics/game/notifications/NotificationsController.h"
#include "analytics/game/AnalyticsSubControllers.h"
#include "config/controller/AbTestConfigSelectionController.h"
#include "config/controller/AbTestController.h"
#include "config/controller/DefsController.h"
#include "config/controller/GeoInformationController.h"
#include "config/controller/PartialConfigRolloutController.h"
#include "content/controller/BundleController.h"
#include "content/controller/SceneController.h"
#include "content/controller/TemplatesController.h"
#include "core/controller/SessionController.h"
#include "meta/controller/SettingsWindowController.h"
#include "core/controller/TimeController.h"
#include "core/controller/VersionController.h"
#include "core/state/GameState.h"
#include "economy/controller/BoostersController.h"
#include "economy/controller/CurrencyController.h"
#include "economy/controller/EnergyController.h"
#include "economy/controller/RandomBoosterController.h"
#include "economy/controller/RewardsController.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/controller/CakeSeriesController.h"
#include "events/controller/CascadeEventController.h"
#include "events/controller/CrossPromoController.h"
#include "events/controller/PrestigeLeaderboardController.h"
#include "events/controller/TournamentController.h"
#include "events/controller/WinStreakEventController.h"
#include "kitchen/level/controller/DifficultyController.h"
#include "kitchen/level/controller/KitchenController.h"
#include "kitchen/level/controller/LevelController.h"
#include "kitchen/level/controller/PauseController.h"
#include "kitchen/level/controller/ProgressController.h"
#include "kitchen/level/controller/VisitorsController.h"
#include "kitchen/level/controller/WinStreakBalanceController.h"
#include "kitchen/windows/controller/AccuracyGameController.h"
#include "meta/controller/RateDialogController.h"
#include "meta/controller/UpgradesController.h"
#include "shop/controller/FreebieController.h"
#include "shop/controller/PurchasesController.h"
#include "shop/controller/ShopController.h"
#include "tutorial/controller/TutorialsController.h"
#include "util/controller/LocaleController.h"
#include "util/controller/SoundController.h"
#include "util/controller/VibrationController.h"

namespace Dozered::Core::State {

// Each controller is built with this state as its owner, handed to Add under its key, and what Add
// returns is kept in a member. The members already matter inside this method, because later
// constructors take earlier controllers by dereferencing them: a line moved above one it depends
// on would dereference a member not yet assigned. make_shared finishes before Add is called, so
// when a constructor throws, its key isn't added and its member isn't assigned. The keys follow
// the same sequence as ControllerOrder(), so a key inserted here belongs at the same place there.
void GameState::AddControllers() {
    namespace C = ::Dozered::Core::Controller;
    // Boosters, energy, cross promo, prestige leaderboard, archeology, tournament, offerwall and
    // freebie are all built from this controller, so it has to stay above "boosters", the first of
    // them.
    _time = Add("time", std::make_shared<C::TimeController>(*this));
    _externalLeaderboards =
        Add("external_leaderboards", std::make_shared<C::ExternalLeaderboards::ExternalLeaderboardsController>(*this));
    _achievements = Add("achievements", std::make_shared<C::Achievements::AchievementsController>(*this));
    _sessions = Add("sessions", std::make_shared<C::SessionController>(*this));
    _geo = Add("geo", std::make_shared<C::GeoInformationController>(*this));
    _version = Add("version", std::make_shared<C::VersionController>(*this));
    // Heads a chain of three: "abtest" is built from this controller and "locale" from "abtest",
    // so their relative order is fixed. The key shares no word with the class name, so search for
    // both.
    _afCampaign = Add("af_campaign", std::make_shared<C::AbTestAlteration::AbTestConfigSelectionController>(*this));
    // The most shared dependency after time: random booster, prestige leaderboard, archeology,
    // tournament, offerwall, freebie and shop each take it.
    _progress = Add("progress", std::make_shared<C::ProgressController>(*this));
    _abtest = Add("abtest", std::make_shared<C::AbTestController>(*this, *_afCampaign));
    _pause = Add("pause", std::make_shared<C::PauseController>(*this));
    _locale = Add("locale", std::make_shared<C::LocaleController>(*this, *_abtest));
    // Has to precede "energy", its first user. The kitchen controller keeps only the address of
    // this one, so the defs controller must live at least as long as it does.
    _defs = Add("defs", std::make_shared<C::DefsController>(*this));
    _scene = Add("scene", std::make_shared<C::SceneController>(*this));
    _bundle = Add("bundle", std::make_shared<C::BundleController>(*this));
    _currency = Add("currency", std::make_shared<C::CurrencyController>(*this));
    _rewards = Add("rewards", std::make_shared<C::RewardsController>(*this));
    _tutorials = Add("tutorials", std::make_shared<C::TutorialsController>(*this));
    _boosters = Add("boosters", std::make_shared<C::BoostersController>(*this, *_time));
    _energy = Add("energy", std::make_shared<C::EnergyController>(*this, *_defs, *_time));
    _kitchen = Add("kitchen", std::make_shared<C::KitchenController>(*this, *_defs));
    _visitors = Add("visitors", std::make_shared<C::VisitorsController>(*this));
    _sound = Add("sound", std::make_shared<C::SoundController>(*this));
    _level = Add("level", std::make_shared<C::LevelController>(*this));
    // Key and member say prefabs while the class is TemplatesController. The key names the entry
    // in the save documents, so it can't simply be changed to match the class.
    _prefabs = Add("prefabs", std::make_shared<C::TemplatesController>(*this));
    _upgrades = Add("upgrades", std::make_shared<C::UpgradesController>(*this));
    // Needed later by the offerwall, and also found by type from the window ports, which ask it
    // about sales and about whether the player has paid.
    _purchases = Add("purchases", std::make_shared<C::PurchasesController>(*this, *_defs));
    _network = Add("network", std::make_shared<C::NetworkController>(*this, *_defs));
    // The application context's analytics, started by the controller after each load.
    _analytics = Add("analytics", std::make_shared<C::AnalyticsController>(*this, ::Dozered::Analytics::GameAnalytics::Instance(),
                                                                       &C::Analytics::AddAnalyticsSubControllers));
    _helpshift = Add("helpshift", std::make_shared<C::HelpshiftController>(*this));
    _ads = Add("ads", std::make_shared<C::AdvertisementController>(*this));
    _ratedialog = Add("ratedialog", std::make_shared<C::RateDialogController>(*this));
    // C::State means Core::Controller::State here, not the Core::State namespace this method
    // belongs to.
    _notifications = Add("notifications", std::make_shared<C::State::NotificationsController>(*this));
    _vibration = Add("vibration", std::make_shared<C::VibrationController>(*this));
    // Of its two dependencies "boosters" is the later one, so this line may move up no further
    // than just below it.
    _randomBooster = Add("random_booster", std::make_shared<C::RandomBoosterController>(*this, *_progress, *_boosters));
    _crossPromo = Add("cross_promo", std::make_shared<C::CrossPromoController>(*this, *_time));
    _difficulty = Add("difficulty", std::make_shared<C::DifficultyController>(*this));
    _partialConfigRollout = Add("partial_config_rollout", std::make_shared<C::PartialConfigRolloutController>(*this));
    _cloud = Add("cloud", std::make_shared<C::CloudController>(*this));
    // Nothing directly below uses it, but the prestige leaderboard and the tournament do, so it
    // can't drift towards the end of the list.
    _playerInfo = Add("player_info", std::make_shared<C::PlayerInfoController>(*this));
    _avatars = Add("avatars", std::make_shared<C::AvatarsController>(*this));
    _compensations = Add("compensations", std::make_shared<C::CompensationsController>(*this));
    // Depends on four controllers, of which "player_info" is registered last. It is the one
    // constructor in this method that is given the currency controller.
    _prestigeLeaderboard = Add("prestige_leaderboard", std::make_shared<C::Progress::PrestigeLeaderboardController>(
                                                           *this, *_time, *_progress, *_currency, *_playerInfo));
    _accuracyGame = Add("accuracy_game", std::make_shared<C::AccuracyGameController>(*this));
    // Cascade event, tournament and freebie are built from this controller, so all three have to
    // follow it.
    _archeology = Add("archeology", std::make_shared<C::ArcheologyEventController>(*this, *_defs, *_time, *_progress));
    // The key is in camel case, unlike its neighbours, and ControllerOrder() spells it the same
    // way. Turning it into snake case would change the key used in the save documents.
    _cascadeEvent = Add("cascadeEvent", std::make_shared<C::CascadeEventController>(*this, *_defs, *_archeology));
    // Takes five controllers, the latest being "archeology", registered two keys earlier.
    _tournament = Add("tournament", std::make_shared<C::TournamentController>(*this, *_time, *_progress, *_playerInfo,
                                                                              *_defs, *_archeology));
    _winStreakBalance = Add("win_streak_balance", std::make_shared<C::WinStreakBalanceController>(*this));
    // Also takes five, with "ads" the latest of them. The offerwall wiring later finds this
    // controller by its type, not through the member.
    _offerwall = Add("offerwall", std::make_shared<C::Offerwall::OfferwallController>(*this, *_rewards, *_time,
                                                                                      *_progress, *_ads, *_purchases));
    _freebie =
        Add("freebie", std::make_shared<C::FreebieController>(*this, *_time, *_rewards, *_progress, *_archeology));
    _shop = Add("shop", std::make_shared<C::ShopController>(*this, *_progress));
    _settingsWindow = Add("settings_window", std::make_shared<C::SettingsWindowController>(*this));
    _cakeSeries = Add("cake_series", std::make_shared<C::CakeSeriesController>(*this));
    // Ends both this sequence and ControllerOrder(). A controller appended after it can use any of
    // those above and leaves the order of the existing save keys as it was.
    _winStreakEvent = Add("win_streak_event", std::make_shared<C::WinStreakEvent::WinStreakEventController>(*this));
}

}  // namespace Dozered::Core::State
