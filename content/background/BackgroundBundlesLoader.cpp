/*
 * Loads bundles for coming events and for the next restaurants ahead of need, by download or from
 * the cache. DownloadEventBundles takes the sources one after another; for each, PreloadBundles
 * picks the ids and LoadBundles loads them in batches, waiting for one batch to finish before it
 * starts the next. DownloadAdditionalBundles handles the restaurants first and the events after
 * them. Coroutines that use members again after a wait hold their own copy of the shared _alive
 * flag and stop once it is false.
 */
#include "content/background/BackgroundBundlesLoader.h"

#include <algorithm>

#include "config/access/VevovivOrididOdariv.h"
#include "config/model/DefsConfig.h"
#include "content/bundles/exceptions/BundleExceptions.h"
#include "content/tracks/TrackLoaders.h"
#include "content/utils/ContentNames.h"
#include "core/context/Configs.h"
#include "values/DarividIvuDov.h"
#include "engine/async/Waits.h"
#include "foundation/logging/Log.h"
#include "foundation/util/WrapperException.h"
#include "foundation/util/AsyncTaskUtils.h"

namespace Dozered::Manager {

using QF::Utils::TimeDelta;
using Result = QF::Utils::Result<bool>;

// Null while there are no configs, no DefsConfig or no background section in it; Info() then
// supplies default values.
std::shared_ptr<Core::Config::BackgroundLoadingInfo> GameStateBackgroundLoadingGame::BackgroundLoadingInfo() {
    auto* configs = Core::Configs::VevovivOrididOdariv::Current();
    const auto defs = configs ? configs->GetLatest<Core::Config::DefsConfig>() : nullptr;
    return defs ? defs->BackgroundLoading : nullptr;
}

bool GameStateBackgroundLoadingGame::EnableRemoteBundles() { return Context::Configs::Current().EnableBundles; }

namespace {

constexpr const char* AbortMessage =
    "BundlesInfoXmlException occurred during background bundles loading. Aborting further loading";

bool Contains(const BackgroundBundlesLoader::IdSet& set, const std::string& id) {
    return std::find(set.begin(), set.end(), id) != set.end();
}

// The type of a stored exception can be tested only by rethrowing it. Null is handled first
// because rethrowing a null pointer is undefined.
bool IsBundlesInfoError(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const QF::Bundles::Exceptions::BundlesInfoXmlException&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The results of one batch as its loads finish; the loads run on by
// themselves, so a cancelled wait leaves them to end on their own.
struct BatchState {
    // Every slot exists from the start, so each load can write to its own index in whatever order
    // the loads finish.
    explicit BatchState(size_t count) : results(count, Result(false)) {}
    std::vector<Result> results;
    size_t done = 0;
};

// Turns a thrown error into a stored result, so one failed load does not disturb the others and
// the count still reaches the batch size. Progress therefore moves on for failed loads too.
engine::Task<> TrackLoad(engine::Task<Result> load, std::shared_ptr<BatchState> batch, size_t index,
                         std::shared_ptr<IncrementalProgress> progress) {
    Result result(false);
    try {
        result = co_await load;
    } catch (...) {
        result = Result(std::current_exception());
    }
    if (progress) progress->IncrementProgress();
    batch->results[index] = result;
    // Raised only after the result is stored, because LoadBundles reads the results as soon as the
    // count is full.
    ++batch->done;
}

// Waits for a loader's promise with the token; its outcome is of no interest.
engine::Task<> AwaitIgnoringOutcome(engine::Promise<void> promise, engine::CancellationToken token) {
    // The empty handler swallows a failure. The wait below asks only whether the promise is still
    // pending, so success and failure end it alike.
    promise.Catch([](std::exception_ptr) {});
    if (!promise.IsPending()) co_return;
    auto settled = [promise] { return !promise.IsPending(); };
    co_await engine::WaitUntil(settled, token);
}

// The name is lowercased first: "Paris" gives the tag "kitchen_paris".
Bundles::BundleTag KitchenTag(const std::string& restaurant) {
    return Bundles::BundleTag("kitchen_" + Bundles::ContentNames::ToLowerInvariant(restaurant));
}

}  // namespace

// Missing arguments fall back to the game-state implementation and to the current track loaders.
// The lookup function is stored rather than its result, and it is called again at each use.
BackgroundBundlesLoader::BackgroundBundlesLoader(std::shared_ptr<IBackgroundLoadingGame> game, LoadersLookup loaders)
    : _game(game ? std::move(game) : std::make_shared<GameStateBackgroundLoadingGame>()),
      _loaders(loaders ? std::move(loaders) : LoadersLookup(&Bundles::TrackLoaders::Current)) {}

// Asks the game anew on each call, so two reads around a wait can give different settings. The
// copy means that callers hold no pointer into the configuration.
Core::Config::BackgroundLoadingInfo BackgroundBundlesLoader::Info() const {
    auto info = _game->BackgroundLoadingInfo();
    return info ? *info : Core::Config::BackgroundLoadingInfo();
}

// Fixes the order in which event bundles are loaded. An element may be null, and both users skip
// it.
std::vector<std::shared_ptr<IBundlesSource>> BackgroundBundlesLoader::Sources() const {
    return {_game->SalesSource(), _game->CascadeEventSource(), _game->TournamentSource()};
}

// Reaching the level is enough: with a StartLevel of 10, 10 completed levels pass and 9 do not.
bool BackgroundBundlesLoader::CanStartBundlesPreload() const {
    return _game->TotalCompletedLevelsCount() >= Info().StartLevel;
}

void BackgroundBundlesLoader::IgnoreBundlesInfoUpdate(bool ignore) {
    if (const auto* loaders = _loaders())
        for (const auto& [track, loader] : *loaders)
            if (loader) loader->SetCanIgnoreBundlesInfoUpdate(ignore);
}

engine::Task<> BackgroundBundlesLoader::DownloadFutureBundles(engine::CancellationToken cancellationToken) {
    const TimeDelta period = Info().PossiblyBlockingEventsDownloadPeriod;
    // The total is counted before the first load, with the same period and operation as the call
    // below. Each load then adds one step when it ends.
    _progressHolder = std::make_shared<IncrementalProgress>(GetNeededBundlesAmount(period, LoadingOperation::Download));
    co_await DownloadEventBundles(period, LoadingOperation::Download, std::move(cancellationToken), _progressHolder);
}

// Takes no token, so the caller cannot cancel this load, and it reports no progress.
engine::Task<> BackgroundBundlesLoader::PreloadCachedEventBundlesToMemory() {
    co_await DownloadEventBundles(Info().MaxLoadFromCachePeriod, LoadingOperation::LoadFromCache, {}, nullptr);
}

engine::Task<> BackgroundBundlesLoader::DownloadAdditionalBundles(engine::CancellationToken cancellationToken) {
    // Copied before the wait, because reading the member afterwards would itself touch a loader
    // that may be gone.
    const std::shared_ptr<bool> alive = _alive;
    co_await DownloadRestaurants(cancellationToken);
    if (!*alive) co_return;
    co_await DownloadEventBundles(Info().MaxRemoteEventsDownloadPeriod, LoadingOperation::Download,
                                  std::move(cancellationToken), nullptr);
}

engine::Task<> BackgroundBundlesLoader::DownloadEventBundles(TimeDelta futurePeriod, LoadingOperation operation,
                                                             engine::CancellationToken cancellationToken,
                                                             std::shared_ptr<IncrementalProgress> progressCatcher) {
    const std::shared_ptr<bool> alive = _alive;
    // The list is taken once, and its shared pointers keep the sources alive across the waits.
    const std::vector<std::shared_ptr<IBundlesSource>> sources = Sources();
    for (const std::shared_ptr<IBundlesSource>& source : sources) {
        if (!*alive) co_return;
        if (!source) continue;
        co_await PreloadBundles(source, futurePeriod, operation, cancellationToken, progressCatcher);
    }
}

// An id named by two sources counts twice, which matches the loading, where each source requests
// its own ids.
int32_t BackgroundBundlesLoader::GetNeededBundlesAmount(TimeDelta futurePeriod, LoadingOperation operation) {
    int32_t amount = 0;
    for (const auto& source : Sources())
        if (source) amount += static_cast<int32_t>(GetSuitableForOperationIds(*source, futurePeriod, operation).size());
    return amount;
}

BackgroundBundlesLoader::IdSet BackgroundBundlesLoader::GetSuitableForOperationIds(IBundlesSource& bundlesSource,
                                                                                  TimeDelta futurePeriod,
                                                                                  LoadingOperation operation) {
    IdSet notLoaded = bundlesSource.GetNeededToLoadEventViewIds(futurePeriod, false);
    IdSet cachedNotLoaded = bundlesSource.GetNeededToLoadEventViewIds(futurePeriod, true);
    switch (operation) {
        // Keeps the ids of the first answer that the second one lacks, in their order. With a, b
        // and c in the first and b in the second, the result is a and c.
        case LoadingOperation::Download: {
            IdSet missing;
            for (auto& id : notLoaded)
                if (!Contains(cachedNotLoaded, id)) missing.push_back(std::move(id));
            return missing;
        }
        case LoadingOperation::LoadFromCache:
            // Without remote bundles every bundle is on the device.
            return _game->EnableRemoteBundles() ? cachedNotLoaded : notLoaded;
    }
    return {};
}

engine::Task<> BackgroundBundlesLoader::PreloadBundles(std::shared_ptr<IBundlesSource> bundlesSource, TimeDelta futurePeriod,
                                                       LoadingOperation operation,
                                                       engine::CancellationToken cancellationToken,
                                                       std::shared_ptr<IncrementalProgress> progressCatcher) {
    IdSet idsToLoad = GetSuitableForOperationIds(*bundlesSource, futurePeriod, operation);
    // Decides what stays in memory after loading, and is worked out before any load can change the
    // sources' answers. A cache load keeps everything it loads. A download keeps only the ids that
    // also fall within MaxLoadFromCachePeriod: if it fetches a and b and that period covers only
    // a, b is unloaded again.
    IdSet idsToKeepLoaded = operation == LoadingOperation::Download
                                ? GetSuitableForOperationIds(*bundlesSource, Info().MaxLoadFromCachePeriod,
                                                             LoadingOperation::Download)
                                : idsToLoad;
    co_await Utils::AsyncTaskUtils::SafeFail(
        LoadBundles(std::move(idsToLoad), std::move(idsToKeepLoaded), std::move(bundlesSource), std::move(cancellationToken),
                    std::move(progressCatcher)),
        true);
}

// The parameters are taken by value because the coroutine needs them after its waits, when the
// caller's objects may no longer exist.
engine::Task<> BackgroundBundlesLoader::LoadBundles(IdSet idsToLoad, IdSet idsToKeepLoaded,
                                                    std::shared_ptr<IBundlesSource> bundlesSource,
                                                    engine::CancellationToken cancellationToken,
                                                    std::shared_ptr<IncrementalProgress> progressCatcher) {
    const std::shared_ptr<bool> alive = _alive;
    for (const IdSet& batchIds : Split(idsToLoad, Info().MaxSimultaneousDownloads)) {
        auto& provider = bundlesSource->ResourcesProvider();
        auto batch = std::make_shared<BatchState>(batchIds.size());
        for (size_t i = 0; i < batchIds.size(); ++i) {
            auto request = provider.LoadAssetSetupResourcesExtendedAsync(batchIds[i]);
            // Not awaited here, so the loads of one batch run side by side; the wait below covers
            // them all.
            TrackLoad(std::move(request.ExtendedLoadTask), batch, i, progressCatcher).Forget();
        }
        auto allDone = [batch] { return batch->done == batch->results.size(); };
        if (!allDone()) co_await engine::WaitUntil(allDone, cancellationToken);
        if (!*alive) co_return;

        // The failure is only noted inside the loop, so successful loads that come later in the
        // batch are still unloaded where needed. Other errors are passed over, and the next batch
        // goes ahead.
        bool bundlesInfoFailed = false;
        for (size_t i = 0; i < batchIds.size(); ++i) {
            const Result& result = batch->results[i];
            if (result.Success()) {
                // Needed only later: it stays on disk and leaves memory.
                if (!Contains(idsToKeepLoaded, batchIds[i])) provider.UnloadAssetSetupResources(batchIds[i]);
            } else if (IsBundlesInfoError(result.Exception())) {
                bundlesInfoFailed = true;
            }
        }
        // Leaves the remaining batches of this source unstarted.
        if (bundlesInfoFailed) throw QF::Utils::Exceptions::WrapperException(AbortMessage);
    }
}

// Seven ids with a size of 3 give batches of 3, 3 and 1. A size of 0 gives seven batches of one,
// and an empty source gives no batch.
std::vector<BackgroundBundlesLoader::IdSet> BackgroundBundlesLoader::Split(const IdSet& source, int32_t size) {
    // A batch size below 1 would never advance.
    const size_t step = static_cast<size_t>(std::max<int32_t>(size, 1));
    std::vector<IdSet> batches;
    for (size_t offset = 0; offset < source.size(); offset += step)
        batches.emplace_back(source.begin() + static_cast<std::ptrdiff_t>(offset),
                             source.begin() + static_cast<std::ptrdiff_t>(std::min(offset + step, source.size())));
    return batches;
}

// Works through the restaurants that follow the current one in the list, one at a time, with the
// kitchen before the music.
engine::Task<> BackgroundBundlesLoader::DownloadRestaurants(engine::CancellationToken cancellationToken) {
    const std::vector<std::string> restaurants = _game->RestaurantsList();
    const std::string current = _game->CurrentEpisode();
    // This iterator points into the local copy of the list, which must stay unchanged while the
    // range below is built.
    const auto at = std::find(restaurants.begin(), restaurants.end(), current);
    if (at == restaurants.end()) {
        QF::Utils::Logger::Log::TraceError(
            DarividIvuDov::LoadingService,
            "Current restaurant not found in the list. Can't detect what restaurants will be next");
        co_return;
    }
    std::shared_ptr<Bundles::TrackBundlesLoader> loader;
    if (const auto* loaders = _loaders()) {
        const auto found = loaders->find(Bundles::BundleTrack::Default);
        if (found != loaders->end()) loader = found->second;
    }
    if (!loader) co_return;

    // A negative setting counts as 0, which leaves nothing to download.
    const auto count = static_cast<std::ptrdiff_t>(std::max<int32_t>(Info().RestaurantsCount, 0));
    // The distance is compared first because moving an iterator past the end is undefined. With
    // ten restaurants, the eighth current and a count of 3, only two follow, so the range stops at
    // the end of the list.
    const auto end = std::distance(std::next(at), restaurants.end()) > count ? std::next(at) + count : restaurants.end();
    std::vector<std::string> next;
    // A restaurant whose kitchen is already downloaded still uses up one of the counted places; no
    // later one takes its place.
    for (auto it = std::next(at); it != end; ++it)
        if (!loader->IsTagDownloaded(KitchenTag(*it))) next.push_back(*it);

    const std::shared_ptr<bool> alive = _alive;
    for (const std::string& restaurant : next) {
        // The outcome is ignored, so the music is requested even when the kitchen download failed.
        co_await AwaitIgnoringOutcome(loader->DownloadTag(KitchenTag(restaurant)), cancellationToken);
        if (!*alive) co_return;
        const std::optional<std::string> music = _game->GetRestaurantMusicBundleName(restaurant);
        if (!music) {
            QF::Utils::Logger::Log::TraceError(
                DarividIvuDov::LoadingService,
                "Something went wrong. Music bundle name for restaurant " + restaurant + " is null");
            // A missing music name costs only this restaurant its music; the following ones are
            // still handled.
            continue;
        }
        // The empty handler drops the downloaded value, since the waiting helper takes a promise
        // without one.
        engine::Promise<void> musicDownload = loader->DownloadBundle(*music).Then([](const auto&) {});
        co_await AwaitIgnoringOutcome(musicDownload, cancellationToken);
        if (!*alive) co_return;
    }
}

}  // namespace Dozered::Manager
