/*
 * Supplies the fakes a load runs against and the fixture that joins them to a real LoadingService.
 * The two loader fakes settle download promises as their fields tell them, and the game fake
 * answers questions from its fields and logs requests in lists and counters. SetUp hands the
 * fixture's shared pointers to the service, so a test steers a load by changing fields on the
 * existing fakes; pointing the fixture at a new fake after SetUp would not reach the service.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/loading/IBatchBundlesLoader.h"
#include "content/bundles/IBundlesLoader.h"
#include "content/controller/SceneController.h"
#include "content/loading/ILoadingCollaborators.h"
#include "content/loading/LoadingService.h"
#include "core/state/GameState.h"
#include "engine/async/Waits.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IdleBundlesLoader.h"

namespace loadingtest {

// Downloads that succeed at once, except the bundles told to fail.
class FakeBundlesLoader : public testkit::IdleBundlesLoader {
public:
    using Wrapper = std::shared_ptr<QF::Bundles::IBundleWrapper>;

    // The name is recorded before the failure lookup, so requested also lists downloads that were
    // rejected. A success resolves with a null wrapper and does not add the name to downloaded;
    // the test fills that set itself.
    engine::Promise<Wrapper> DownloadBundle(const std::string& name) override {
        requested.push_back(name);
        if (auto it = failures.find(name); it != failures.end()) return engine::Promise<Wrapper>::Rejected(it->second);
        return engine::Promise<Wrapper>::Resolved(nullptr);
    }
    engine::Promise<Wrapper> DownloadBundle(const std::string& name, QF::Bundles::DownloadingBundleOpts) override {
        return DownloadBundle(name);
    }
    bool IsBundleDownloaded(const std::string& name) override { return downloaded.contains(name); }
    uint64_t GetBundleSize(const std::string&, bool) override { return 1000; }
    // Agrees with GetBundleSize at 1000 bytes for each name, so three names give 3000 and an empty
    // list gives 0.
    uint64_t GetBundlesSize(const std::vector<std::string>& names, bool) override { return 1000 * names.size(); }

    std::vector<std::string> requested;
    std::set<std::string> downloaded;
    std::map<std::string, std::exception_ptr> failures;
};

// A batch the test settles by hand, or at once when autoResolve.
class FakeBatchLoader : public QF::Bundles::IBatchBundlesLoader {
public:
    // The promise is replaced and running is set before anything settles, because Finish acts on
    // both. A set failure wins over autoResolve. With neither, the batch stays open until the test
    // calls Finish or settles pending itself.
    engine::Promise<void> DownloadBundles(const std::vector<std::string>& names) override {
        batches.push_back(names);
        running = true;
        pending = engine::Promise<void>();
        if (failure) pending.Reject(failure);
        else if (autoResolve) Finish();
        return pending;
    }
    // Stays 0 until the first batch is requested, then gives totalSize even after that batch has
    // finished.
    uint64_t CurrentTotalSize() const override { return batches.empty() ? 0 : totalSize; }
    // Passes the reported progress through while a batch runs and gives 1.0 otherwise. A rejected
    // batch leaves running true, so only Finish switches this to 1.0.
    float UpdateProgress(const QF::Bundles::Loading_BundleProgressChange& change) override {
        return running ? change.Progress : 1.0f;
    }
    // Clears running before resolving, so code that continues from the promise already sees the
    // batch as finished.
    void Finish() {
        running = false;
        pending.Resolve();
    }

    bool autoResolve = true;
    std::exception_ptr failure;
    uint64_t totalSize = 45'000'000;
    bool running = false;
    engine::Promise<void> pending;
    std::vector<std::vector<std::string>> batches;
};

// The rest of the game, recording what the load asked of it.
class FakeGame : public Dozered::Manager::ILoadingCollaborators {
public:
    // Both error windows keep their callback in hide, where the later one replaces the earlier;
    // the test calls it to play the player closing the window.
    void ShowNoDiskSpaceErrorWindow(Action onHide) override { windows.push_back("no disk"), hide = onHide; }
    void ShowNoInternetConnectionErrorWindow(Action onHide) override {
        windows.push_back("no internet"), hide = onHide;
    }
    void TryShowLoadingErrorWindow(const std::string& text) override { windows.push_back("loading error: " + text); }
    std::string CurrentEpisode() override { return episode; }
    bool IsPrestigeRunning() override { return prestige; }
    bool IsAllEpisodesCompleted() override { return allCompleted; }
    bool IsOnLastLevelOfEpisode() override { return lastLevel; }
    std::optional<std::string> GetNextEpisodeName(const std::string&) override { return nextEpisode; }
    // Capped at maxEnergy: from 4 of 5 it goes to 5, but at the default 5 of 5 nothing changes, so
    // a test must lower energy first to see a life come back.
    void GiveBackLife() override {
        if (energy < maxEnergy) ++energy;
    }
    void ProcessAllActivePreLevelBoosters() override { ++boostersApplied; }
    std::vector<std::string> GetEmbeddedBundles() override { return embedded; }
    // The co_return makes this a coroutine that finishes without waiting for a frame.
    engine::Task<> LoadBackground(const std::string& episodeName) override {
        backgrounds.push_back(episodeName);
        co_return;
    }
    std::chrono::duration<double> GetConfigLoadingWaitTimeout() override { return configWait; }
    // Counts the request, then waits frame by frame until configsArrived is true. A test that
    // clears the flag beforehand holds the download open and can set it later to let the load go
    // on.
    engine::Task<> DownloadNewestConfigs() override {
        ++configDownloads;
        while (!configsArrived) co_await engine::NextFrame();
    }
    bool HasUserCode() override { return userCode; }
    void TrySafeClearMemory() override { ++memoryClears; }
    // Entries read like "started Paris" or "finished Italy meta".
    void DownloadEvent(bool finished, const std::string& episodeName, bool isMeta) override {
        downloadEvents.push_back(std::string(finished ? "finished " : "started ") + episodeName +
                                 (isMeta ? " meta" : ""));
    }

    std::string episode = "Italy";
    std::optional<std::string> nextEpisode = "Paris";
    bool prestige = false;
    bool allCompleted = false;
    bool lastLevel = false;
    int energy = 5;
    int maxEnergy = 5;
    int boostersApplied = 0;
    int memoryClears = 0;
    int configDownloads = 0;
    bool configsArrived = true;
    bool userCode = true;
    std::chrono::duration<double> configWait{0};
    std::vector<std::string> embedded;
    std::vector<std::string> windows;
    std::vector<std::string> backgrounds;
    std::vector<std::string> downloadEvents;
    Action hide;
};

// A stepped engine with the game's scenes registered and listed in bundles,
// and a loading service over fakes.
class LoadingFixture : public testkit::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Looked up in the current GameState on each call, so it is usable only between SetUp and
    // TearDown, while an instance exists.
    Dozered::Core::Controller::SceneController& Scenes() {
        return Dozered::Core::State::GameState::Instance()->Require<::Dozered::Core::Controller::SceneController>();
    }
    // Steps until no load runs; false when it did not end in time.
    bool RunUntilIdle(int maxFrames = 2000);
    // Steps until the predicate holds, giving worker threads time between frames.
    bool Run(const std::function<bool()>& predicate, int maxFrames = 2000);
    // Frees the disk space check of the service (bytes free).
    void SetFreeSpace(uint64_t bytes) { _freeSpace = bytes; }

    std::shared_ptr<FakeBundlesLoader> loader = std::make_shared<FakeBundlesLoader>();
    std::shared_ptr<FakeBatchLoader> batch = std::make_shared<FakeBatchLoader>();
    std::shared_ptr<FakeGame> game = std::make_shared<FakeGame>();
    std::unique_ptr<Dozered::Manager::LoadingService> service;
    std::vector<std::string> events;
    std::vector<float> progress;

private:
    // One tebibyte, so disk space is plentiful unless a test lowers it.
    uint64_t _freeSpace = 1ull << 40;
};

}  // namespace loadingtest
