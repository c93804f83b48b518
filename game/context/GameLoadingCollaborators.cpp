/*
 * Forwards what a scene change and the background loader ask for to the windows, controllers and
 * bundle loaders that do the work. The two adapter classes keep no state: they look up the context
 * or the game state at the call, and a missing part gives a neutral answer such as false, zero,
 * null or a task that ends at once. Failures of awaited work reach the caller unless the method
 * catches them, as the template, background and visitor loads do. The visitor load is the most
 * involved: it requests its downloads together, sorts the outcomes into two maps and lets the
 * visitors controller draw on them.
 */
#include "game/context/GameLoadingCollaborators.h"

#include "account/controller/AvatarsController.h"
#include "account/controller/CloudController.h"
#include "account/controller/CompensationsController.h"
#include "account/login/LoginFlow.h"
#include "ads/controller/AdvertisementController.h"
#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/GameAnalytics.h"
#include "config/controller/GeoInformationController.h"
#include "config/model/DefsConfig.h"
#include "core/controller/VersionController.h"

#include "config/access/VevovivOrididOdariv.h"
#include "config/codecs/SaleShowTrigger.h"
#include "config/controller/DefsController.h"
#include "content/controller/TemplatesController.h"
#include "content/loading/LoadingService.h"
#include "content/tracks/TrackLoaders.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/controller/CascadeEventController.h"
#include "events/controller/TournamentController.h"
#include "progress/controller/VisitorsController.h"
#include "kitchen/play/visitors/VisitorView.h"
#include "core/context/CrashReportKeys.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "core/state/GameStateLogger.h"
#include "progress/controller/LevelController.h"
#include "progress/controller/ProgressController.h"
#include "shop/controller/PurchasesController.h"
#include "tutorial/controller/TutorialsController.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "foundation/util/AsyncTaskUtils.h"
#include "util/controller/SoundController.h"
#include "util/sound/SoundManager.h"
#include "ui/windows/WindowManager.h"
#include "meta/upgrades/MetaArtBundles.h"

namespace Dozered::Context {
namespace {
// A borrowed pointer for immediate use: the handle returned by Get ends with this expression, so
// nothing here keeps the manager alive. Null means that there is no context yet or any more, or
// that it holds no window manager.
Common::UI::WindowManager* Windows() {
    auto* context = HearthmereContext::TryInstance();
    return context ? context->Get<::Dozered::Common::UI::WindowManager>().get() : nullptr;
}
}  // namespace

void GameLoadingCollaborators::PrepareForSceneLoading() {
    if (auto* windows = Windows()) windows->PrepareForSceneLoading();
}

void GameLoadingCollaborators::SetScreenBlock(bool on) {
    if (auto* windows = Windows()) windows->SetScreenBlock(on);
}

void GameLoadingCollaborators::ShowNoDiskSpaceErrorWindow(Action onHide) {
    Common::UI::CommonWindowsHelper::ShowNoDiskSpaceErrorWindow(std::move(onHide));
}

void GameLoadingCollaborators::ShowNoInternetConnectionErrorWindow(Action onHide) {
    Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindow(std::move(onHide));
}

void GameLoadingCollaborators::TryShowLoadingErrorWindow(const std::string& text) {
    // Hiding it takes the player back to the start scene.
    Common::UI::CommonWindowsHelper::ShowErrorWindow(Common::UI::ErrorWindowType::LoadingError, text, false, [] {
        // The context and the loading service are looked up when the window hides, not when it is
        // shown, because either may have gone in between. Hiding then does nothing further.
        if (auto* context = HearthmereContext::TryInstance(); context && context->Get<::Dozered::Manager::LoadingService>())
            context->Get<::Dozered::Manager::LoadingService>()->GoToStart();
    });
}

void GameLoadingCollaborators::GiveBackLife() {
    if (auto* state = Core::State::GameState::Instance()) {
        if (auto* level = state->Get<Core::Controller::LevelController>()) level->GiveBackSpentLife();
    }
}

void GameLoadingCollaborators::SaveIfNeeded() {
    if (auto* state = Core::State::GameState::Instance()) state->SaveIfNeeded();
}

void GameLoadingCollaborators::ApplyDelayedSaveResult() { Core::State::GameStateLogger::ApplyDelayedSaveResult(); }

// False also covers the case of no game state, so it does not prove that a save was uploaded.
bool GameLoadingCollaborators::SavedWithoutUpload() {
    auto* state = Core::State::GameState::Instance();
    return state && state->SavedWithoutUpload();
}

void GameLoadingCollaborators::TryRefreshControllerConfigs() {
    if (auto* state = Core::State::GameState::Instance()) state->TryRefreshConfigs();
}

// Without a context or a configuration loader the task ends at once and counts as done. An error
// from the download itself is not caught here and reaches whoever awaits the task.
engine::Task<> GameLoadingCollaborators::DownloadNewestConfigs() {
    auto* context = HearthmereContext::TryInstance();
    auto configs = context ? context->ConfigsLoader() : nullptr;
    if (!configs) co_return;
    co_await configs->DownloadNewestConfigs();
}

// The kitchen's templates (foods, rule books, its layout) from the restaurant's
// bundle and the common one. A bundle that fails to load leaves its types
// uncached and the kitchen without them; the error is logged and the load goes on.
engine::Task<> GameLoadingCollaborators::CacheTemplatesForKitchen(const std::string& restaurant) {
    auto* state = Core::State::GameState::Instance();
    if (!state) co_return;
    // The controller appends its loads to this list, and the list stays in the coroutine's frame
    // until the last of them has been awaited.
    std::vector<engine::Task<>> tasks;
    state->Require<Core::Controller::TemplatesController>().CacheTemplatesForKitchen(restaurant, tasks);
    // Each task has its own try, so one failure does not keep the rest from being awaited. With
    // three tasks of which the second throws, the first and third still complete and one error is
    // logged.
    for (auto& task : tasks) {
        try {
            co_await std::move(task);
        } catch (const std::exception& e) {
            QF::Utils::Logger::Log::TraceError(DarividIvuDov::Kitchen, std::string("CacheTemplatesForKitchen: ") + e.what());
        }
    }
}

// The restaurant's visitor figures: every bundle not cached yet is downloaded
// at once, the downloads are awaited together, then each template is taken
// from its bundle. A failed download fails that template's load.
// Every scene starts with fresh meta art records.
void GameLoadingCollaborators::ResetUpgradeSpriteSetup() {
    Meta::Upgrades::UpgradeSpritesBundlesDownloader::Instance().ResetUpgradeSpriteSetup();
}

void GameLoadingCollaborators::ResetBackgroundSprite() {
    Meta::Upgrades::RoomBackgroundBundlesDownloader::Instance().ResetBackgroundSprite();
}

// A preload: a bundle that fails to come is logged, and the scene loads on without it.
engine::Task<> GameLoadingCollaborators::LoadBackground(const std::string& episode) {
    // The handler only stores the error, whatever its type, and the logging waits until the
    // handler has ended. A null pointer after the try means that the background came without an
    // error.
    std::exception_ptr error;
    try {
        co_await Meta::Upgrades::RoomBackgroundBundlesDownloader::Instance().GetBackgroundSpriteSetupAsync(episode);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) QF::Utils::Logger::Log::TraceException(error, true);
}

// Works in three steps: ask which visitors are uncached, download their bundles, then let the
// controller pull each template out through a callback. The restaurant name is a reference that is
// read again after the awaits, so the caller's string must live until the task ends.
engine::Task<> GameLoadingCollaborators::CacheVisitors(const std::string& restaurant) {
    using Core::Controller::VisitorsController;
    auto* state = Core::State::GameState::Instance();
    auto loader = Bundles::TrackLoaders::Get(Bundles::BundleTrack::Default);
    // Both parts are needed. If either is missing the task ends before the controller is touched,
    // and no visitor is cached.
    if (!state || !loader) co_return;
    auto& visitors = state->Require<Core::Controller::VisitorsController>();
    // An object counts as a visitor template when it carries a VisitorViewPoolItem component. The
    // check is set ahead of the caching below so that it is in place when templates arrive, and it
    // captures nothing, so it may stay with the controller after this coroutine ends.
    visitors.SetTemplateCheck([](engine::GameObject* object) {
        return object->GetComponent<Kitchen::Visitor::VisitorViewPoolItem>() != nullptr;
    });
    // The index ties the lists together: downloads[i] belongs to names[i]. Neither list may be
    // reordered or filtered between the request and the await.
    const std::vector<std::string> names = visitors.GetUncachedVisitorNames(restaurant);
    using Wrapper = std::shared_ptr<QF::Bundles::IBundleWrapper>;
    std::vector<engine::Promise<Wrapper>> downloads;
    // Every download is requested before the first one is awaited, so they can overlap instead of
    // queueing behind each other. The lower-cased name is the bundle's name here and the key of
    // both maps below, and the two uses must match or the callback will not find its bundle.
    for (const auto& name : names) downloads.push_back(loader->DownloadBundle(VisitorsController::ToLower(name)));
    std::map<std::string, Wrapper> bundles;
    // Failures are kept apart from the wrappers so that the callback can hand the original error
    // to the controller. With names Anna and Ben, where only Ben's download throws, bundles holds
    // anna and failures holds ben.
    std::map<std::string, std::exception_ptr> failures;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string bundle = VisitorsController::ToLower(names[i]);
        // The error is stored and not rethrown, so the remaining downloads are still awaited
        // before any template is loaded.
        try {
            // The right side of the assignment is evaluated first, so an await that throws adds no
            // empty entry to bundles.
            bundles[bundle] = co_await downloads[i];
        } catch (...) {
            failures[bundle] = std::current_exception();
        }
    }
    // The callback reads the two local maps by reference. It is valid only during this call and
    // must not be kept by the controller, since the maps go away with the coroutine.
    visitors.CacheVisitors(restaurant, false, [&](const std::string& bundle, const std::string& asset) {
        VisitorsController::LoadResult result;
        // Failures are looked up first: if a name was listed twice and one of its downloads
        // failed, the failure decides. DownloadFailed marks an error that came before there was a
        // bundle to open.
        if (const auto failed = failures.find(bundle); failed != failures.end()) {
            result.Error = failed->second;
            result.DownloadFailed = true;
            return result;
        }
        const auto found = bundles.find(bundle);
        // A bundle that was not among the downloads, or that arrived as a null wrapper, gives back
        // the result as it was constructed, with neither an object nor an error put into it.
        if (found == bundles.end() || !found->second) return result;
        try {
            result.Owner = found->second->LoadAsset<engine::GameObject>(asset);
            // Object is only the raw pointer out of Owner, so the two have to be kept together for
            // as long as the object is in use.
            result.Object = result.Owner.get();
        } catch (...) {
            // The bundle came but its asset did not load. The error is passed on without setting
            // DownloadFailed, which lets the controller tell this case from a failed download.
            result.Error = std::current_exception();
        }
        return result;
    });
}

// Each cache answers with its first entry of a type or name: left from another
// restaurant's kitchen, it would build that kitchen's layout, foods and visitors again.
void GameLoadingCollaborators::ClearVisitorCache() {
    if (auto* visitors = Core::State::GameState::TryGet<Core::Controller::VisitorsController>()) visitors->ClearVisitorCache();
}

void GameLoadingCollaborators::ClearTemplatesCache() {
    auto* templates = Core::State::GameState::TryGet<Core::Controller::TemplatesController>();
    if (!templates) return;
    // The clear has to come before the request below; in the other order the shared pictures would
    // be asked of a cache that is about to be emptied.
    templates->ClearCache();
    // The pictures every scene's windows share are asked for again at once, not
    // only when a window next misses one.
    templates->RequestSharedPictures();
}

engine::Task<> GameLoadingCollaborators::SoundOnSceneLoad(const Core::Common::SceneName& target) {
    auto* state = Core::State::GameState::Instance();
    if (!state) co_return;
    // The outcome does not matter to the load: the music loads its clip itself.
    auto prepared =
        Utils::AsyncTaskUtils::ConvertToTask(state->Require<Core::Controller::SoundController>().OnSceneLoad(target));
    // The named local keeps the converted task alive while the coroutine is suspended on it.
    co_await prepared;
}

engine::Task<> GameLoadingCollaborators::LoadAndPlaySceneMusic(const Core::Common::SceneName& target,
                                                               engine::CancellationToken token) {
    // With no sound manager the scene simply loads without music. The load's token is passed on,
    // so cancelling the load reaches the music as well.
    auto* sound = Manager::SoundManager::Instance();
    if (!sound) co_return;
    auto music = sound->LoadAndPlaySceneMusicAsync(target, token);
    co_await music;
}

// The longer the set on the device has gone without a successful download,
// the longer the first load waits for a fresh one.
std::chrono::duration<double> GameLoadingCollaborators::GetConfigLoadingWaitTimeout() {
    auto* context = HearthmereContext::TryInstance();
    auto configs = context ? context->ConfigsLoader() : nullptr;
    auto* state = Core::State::GameState::Instance();
    // Both the loader, which knows the time of the last download, and the state, whose controller
    // turns that time into a wait, are needed. If either is missing the wait is zero.
    if (!configs || !state) return std::chrono::seconds(0);
    const auto wait = state->Require<Core::Controller::DefsController>().GetConfigLoadingWaitTimeout(
        configs->LastDownloadTimeStamp());
    // Milliseconds convert implicitly to the double seconds of the return type without losing the
    // fraction: 1500 ms comes back as 1.5.
    return std::chrono::milliseconds(wait.MsLong());
}

}  // namespace Dozered::Context

namespace Dozered::Context {

void GameLoadingCollaborators::ProcessAllActivePreLevelBoosters() {
    auto* state = Core::State::GameState::Instance();
    if (auto* level = state ? state->Get<Core::Controller::LevelController>() : nullptr) level->ProcessAllActivePreLevelBoosters();
}

void GameLoadingCollaborators::SetCrashReportScene(const std::string& scene) {
    // The keys may be absent, and then the scene name is dropped without an error.
    if (auto keys = HearthmereContext::CrashReportKeys()) keys->SetCurrentScene(scene);
}

// On the way to the meta screen the sales waiting for it become visible.
std::shared_ptr<Manager::IBundlesSource> GameBackgroundLoading::SalesSource() {
    auto* state = Core::State::GameState::Instance();
    auto* purchases = state ? state->Get<Core::Controller::PurchasesController>() : nullptr;
    // A null source means that there is no controller to ask, so the caller has to test for it.
    // The same holds for the cascade event and tournament sources below.
    return purchases ? purchases->SalesBundlesSource() : nullptr;
}

std::shared_ptr<Manager::IBundlesSource> GameBackgroundLoading::CascadeEventSource() {
    auto* cascade = Core::State::GameState::TryGet<Core::Controller::CascadeEventController>();
    return cascade ? cascade->BundlesSource() : nullptr;
}

std::shared_ptr<Manager::IBundlesSource> GameBackgroundLoading::TournamentSource() {
    auto* tournament = Core::State::GameState::TryGet<Core::Controller::TournamentController>();
    return tournament ? tournament->BundlesSource() : nullptr;
}

std::optional<std::string> GameBackgroundLoading::GetRestaurantMusicBundleName(const std::string& restaurant) {
    auto* sound = Core::State::GameState::TryGet<Core::Controller::SoundController>();
    std::string bundle = sound ? sound->GetRestaurantMusicBundleName(restaurant) : std::string();
    // A missing controller and an empty name from it both become nullopt, so a value returned here
    // is never an empty string and can be used as a bundle name directly.
    if (bundle.empty()) return std::nullopt;
    return bundle;
}

namespace {
// Null both when there is no game state and when the state has no progress controller. The three
// readers below then answer 0, an empty list and an empty string, which look the same as a player
// without progress.
Core::Controller::ProgressController* Progress() {
    auto* state = Core::State::GameState::Instance();
    return state ? state->Get<Core::Controller::ProgressController>() : nullptr;
}
}  // namespace

int32_t GameBackgroundLoading::TotalCompletedLevelsCount() {
    auto* progress = Progress();
    return progress ? progress->TotalCompletedLevelsCount() : 0;
}

std::vector<std::string> GameBackgroundLoading::RestaurantsList() {
    auto* progress = Progress();
    return progress ? progress->RestaurantsList() : std::vector<std::string>{};
}

std::string GameBackgroundLoading::CurrentEpisode() {
    auto* progress = Progress();
    return progress ? progress->CurrentEpisode() : std::string();
}

void GameLoadingCollaborators::TryShowNewRegularSalesOnMeta() {
    auto* state = Core::State::GameState::Instance();
    auto* purchases = state ? state->Get<Core::Controller::PurchasesController>() : nullptr;
    // The Meta trigger tells the controller which occasion this is.
    if (purchases) purchases->TryShowNewRegularSales(Core::Config::SaleShowTrigger::Meta);
}

bool GameLoadingCollaborators::IsStateUploadAllowed() {
    auto* state = Core::State::GameState::Instance();
    // Require returns a reference, so there is no null to test after it. The state has to be
    // checked first, and without one the upload is not allowed.
    return state && state->Require<Core::Controller::CloudController>().IsStateUploadAllowed();
}

// Hands back no task, so a scene change cannot wait here for the upload to end. The uploader set
// in InstallAccountServices awaits UploadStateAsync instead.
void GameLoadingCollaborators::UploadState() {
    if (auto* state = Core::State::GameState::Instance())
        state->Require<Core::Controller::CloudController>().UploadState();
}

// The token goes to the login flow, and an error from the flow surfaces at the await and so
// reaches the caller.
engine::Task<> GameLoadingCollaborators::RunSilentLoginFlow(engine::CancellationToken token) {
    auto flow = Account::LoginFlow::RunSilentLoginFlow(token);
    co_await flow;
}

// Forget lets the update run on its own: the method returns without waiting for it, and its
// outcome does not reach the scene load.
void GameLoadingCollaborators::UpdateCompensations() {
    if (auto* state = Core::State::GameState::Instance())
        state->Require<Core::Controller::CompensationsController>().UpdateCompensationsAsync({}).Forget();
}

// A failure fails the scene load.
engine::Task<> GameLoadingCollaborators::AvatarsOnSceneLoad(const Core::Common::SceneName& target) {
    auto* state = Core::State::GameState::Instance();
    auto* avatars = state ? state->Get<Core::Controller::AvatarsController>() : nullptr;
    // A missing controller is not a failure: the task completes and the load goes on without
    // avatars.
    if (!avatars) co_return;
    auto preparation = avatars->OnSceneLoad(target);
    co_await preparation;
}

engine::Task<> GameLoadingCollaborators::LoadTutorials(const Core::Common::SceneName& target) {
    auto* state = Core::State::GameState::Instance();
    // Without a tutorials controller the await is skipped and the task completes with nothing
    // loaded, while an error from the loading itself goes on to the caller.
    if (auto* tutorials = state ? state->Get<Core::Controller::TutorialsController>() : nullptr)
        co_await tutorials->LoadTutorials(target);
}

// A failure fails the scene load.
engine::Task<> GameLoadingCollaborators::ArcheologyOnSceneLoad(const Core::Common::SceneName& target) {
    auto* state = Core::State::GameState::Instance();
    auto* archeology = state ? state->Get<Core::Controller::ArcheologyEventController>() : nullptr;
    if (!archeology) co_return;
    auto preparation = archeology->OnSceneLoad(target);
    co_await preparation;
}

bool GameLoadingCollaborators::NeedShowForceUpdateWindow() {
    const auto* version = Core::State::GameState::TryGet<Core::Controller::VersionController>();
    // Without a version controller the answer is false, so its absence does not bring up the
    // window.
    return version && version->NeedShowForceUpdateWindow();
}

// onClose is handed over only when there is a version controller; without one it is neither run
// nor kept. Ask NeedShowForceUpdateWindow first, which answers false in that case, before letting
// the load depend on the callback.
void GameLoadingCollaborators::ShowForceUpdateWindow(Action onClose) {
    if (auto* version = Core::State::GameState::TryGet<Core::Controller::VersionController>())
        version->ShowForceUpdateWindow(std::move(onClose));
}

bool GameLoadingCollaborators::IsOnLastLevelOfEpisode() {
    auto* progress = Core::State::GameState::TryGet<Core::Controller::ProgressController>();
    return progress && progress->IsOnLastLevelOfEpisode();
}

std::optional<std::string> GameLoadingCollaborators::GetNextEpisodeName(const std::string& episode) {
    auto* progress = Core::State::GameState::TryGet<Core::Controller::ProgressController>();
    return progress ? progress->GetNextEpisodeName(episode) : std::nullopt;
}

bool GameLoadingCollaborators::HasUserCode() {
    const auto* geo = Core::State::GameState::TryGet<Core::Controller::GeoInformationController>();
    return geo && geo->HasUserCode();
}

void GameLoadingCollaborators::TryCreateAdvertisementProvider() {
    if (auto* ads = Core::State::GameState::TryGet<Core::Controller::AdvertisementController>())
        ads->TryCreateAdvertisementProvider();
}

void GameLoadingCollaborators::DownloadEvent(bool finished, const std::string& episode, bool isMeta) {
    Analytics::GameAnalytics::Instance().LogEvent(Analytics::DownloadEvent(finished, episode, isMeta));
}

Manager::BackgroundLoadingInfo GameLoadingCollaborators::GetBackgroundLoadingInfo() {
    const auto* defs = Core::State::GameState::TryGet<Core::Controller::DefsController>();
    const auto info = defs ? defs->BackgroundLoadingInfo() : nullptr;
    // With no defaults loaded the caller gets a value-initialised set of waits.
    if (!info) return {};
    // The values are matched by position, so their order must follow BackgroundLoadingInfo: start,
    // second, final. All three are passed in seconds.
    return {info->StartDownloadTimeout.Sec(), info->SecondTimeout.Sec(), info->FinalTimeout.Sec()};
}

}  // namespace Dozered::Context
