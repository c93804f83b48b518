#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/background/IBackgroundLoadingGame.h"
#include "content/background/IncrementalProgress.h"
#include "content/loading/IBackgroundBundlesLoader.h"
#include "content/tracks/BundlesLoaderInitializer.h"

namespace Dozered::Manager {

// Gets event art and the next restaurants' kitchen content onto the device
// before the player needs it: event art needed within a future period is
// downloaded in small parallel batches (what is needed soon stays in memory),
// event art already on disk and needed soon is loaded into memory, and the
// kitchen bundles and music of the next restaurants are downloaded. Everything
// is recomputed from the sources on every call. Main thread.
class BackgroundBundlesLoader final : public IBackgroundBundlesLoader {
public:
    using LoadersLookup = std::function<const Bundles::TrackBundlesLoaders*()>;
    using IdSet = std::vector<std::string>;

    // By default the game as the game state holds it and the application's track loaders.
    explicit BackgroundBundlesLoader(std::shared_ptr<IBackgroundLoadingGame> game = nullptr,
                                     LoadersLookup loaders = nullptr);
    ~BackgroundBundlesLoader() override { *_alive = false; }
    BackgroundBundlesLoader(const BackgroundBundlesLoader&) = delete;
    BackgroundBundlesLoader& operator=(const BackgroundBundlesLoader&) = delete;

    const std::shared_ptr<IncrementalProgress>& ProgressHolder() const { return _progressHolder; }
    void SetProgressHolder(std::shared_ptr<IncrementalProgress> progress) { _progressHolder = std::move(progress); }

    bool CanStartBundlesPreload() const override;
    void IgnoreBundlesInfoUpdate(bool ignore) override;
    engine::Task<> DownloadFutureBundles(engine::CancellationToken cancellationToken) override;
    engine::Task<> PreloadCachedEventBundlesToMemory() override;
    engine::Task<> DownloadAdditionalBundles(engine::CancellationToken cancellationToken) override;
    bool IsProgressCompleted() const override { return _progressHolder->IsCompleted(); }
    float Progress() const override { return _progressHolder->Progress(); }

    engine::Task<> DownloadRestaurants(engine::CancellationToken cancellationToken);
    engine::Task<> DownloadEventBundles(QF::Utils::TimeDelta futurePeriod, LoadingOperation operation,
                                        engine::CancellationToken cancellationToken,
                                        std::shared_ptr<IncrementalProgress> progressCatcher);
    int32_t GetNeededBundlesAmount(QF::Utils::TimeDelta futurePeriod, LoadingOperation operation);
    IdSet GetSuitableForOperationIds(IBundlesSource& bundlesSource, QF::Utils::TimeDelta futurePeriod,
                                     LoadingOperation operation);
    engine::Task<> PreloadBundles(std::shared_ptr<IBundlesSource> bundlesSource, QF::Utils::TimeDelta futurePeriod,
                                  LoadingOperation operation, engine::CancellationToken cancellationToken,
                                  std::shared_ptr<IncrementalProgress> progressCatcher);
    engine::Task<> LoadBundles(IdSet idsToLoad, IdSet idsToKeepLoaded, std::shared_ptr<IBundlesSource> bundlesSource,
                               engine::CancellationToken cancellationToken,
                               std::shared_ptr<IncrementalProgress> progressCatcher);
    // Batches of `size` ids in order; a size below 1 counts as 1.
    static std::vector<IdSet> Split(const IdSet& source, int32_t size);

private:
    Core::Config::BackgroundLoadingInfo Info() const;
    std::vector<std::shared_ptr<IBundlesSource>> Sources() const;

    std::shared_ptr<IBackgroundLoadingGame> _game;
    LoadersLookup _loaders;
    std::shared_ptr<IncrementalProgress> _progressHolder = std::make_shared<IncrementalProgress>(1);
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Dozered::Manager
