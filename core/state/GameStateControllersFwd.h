/*
 * Lets headers name controllers in pointers, references and ControllerRef members without
 * including the controllers' own headers, so a change in one controller need not recompile all
 * that mentions it. The types are incomplete here: GameState::Get, and with it Require, TryGet and
 * ControllerRef's accessors, applies typeid to the class, which needs the full definition, so code
 * that looks a controller up includes its real header. A declaration has to sit in the same
 * namespace as the definition, or it silently introduces a second, unrelated class.
 */
#pragma once

// Forward declarations of the game state's controllers.

namespace Dozered::Core::Controller {
class TimeController;
class SessionController;
class GeoInformationController;
class VersionController;
class ProgressController;
class AbTestController;
class PauseController;
class LocaleController;
class DefsController;
class SceneController;
class BundleController;
class CurrencyController;
class RewardsController;
class TutorialsController;
class BoostersController;
class EnergyController;
class KitchenController;
class VisitorsController;
class SoundController;
class LevelController;
class TemplatesController;
class UpgradesController;
class PurchasesController;
class NetworkController;
class AnalyticsController;
class HelpshiftController;
class AdvertisementController;
class RateDialogController;
class VibrationController;
class RandomBoosterController;
class CrossPromoController;
class DifficultyController;
class PartialConfigRolloutController;
class CloudController;
class PlayerInfoController;
class AvatarsController;
class CompensationsController;
class AccuracyGameController;
class ArcheologyEventController;
class CascadeEventController;
class TournamentController;
class WinStreakBalanceController;
class FreebieController;
class ShopController;
class SettingsWindowController;
class CakeSeriesController;
}  // namespace Dozered::Core::Controller
namespace Dozered::Core::Controller::ExternalLeaderboards {
class ExternalLeaderboardsController;
}  // namespace Dozered::Core::Controller::ExternalLeaderboards
namespace Dozered::Core::Controller::Achievements {
class AchievementsController;
}  // namespace Dozered::Core::Controller::Achievements
namespace Dozered::Core::Controller::AbTestAlteration {
class AbTestConfigSelectionController;
}  // namespace Dozered::Core::Controller::AbTestAlteration
namespace Dozered::Core::Controller::State {
// With this namespace declared, an unqualified State:: inside Dozered::Core::Controller finds
// Controller::State before Core::State, so code there has to write Core::State::GameState.
class NotificationsController;
}  // namespace Dozered::Core::Controller::State
namespace Dozered::Core::Controller::Progress {
class PrestigeLeaderboardController;
}  // namespace Dozered::Core::Controller::Progress
namespace Dozered::Core::Controller::Offerwall {
class OfferwallController;
}  // namespace Dozered::Core::Controller::Offerwall
namespace Dozered::Core::Controller::WinStreakEvent {
class WinStreakEventController;
}  // namespace Dozered::Core::Controller::WinStreakEvent
