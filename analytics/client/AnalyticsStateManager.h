#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "analytics/client/AnalyticsEventState.h"
#include "analytics/client/AnalyticsLog.h"
#include "analytics/client/CustomAnalyticsPersistentState.h"
#include "analytics/client/CustomAnalyticsSettings.h"

namespace QF::Analytics {

// The analytics library's files: the stored state "Analytics/state.json" and
// one file per undelivered event under "Analytics/Cache", named by its id.
class AnalyticsStateManager {
public:
    // Loads the stored state.
    explicit AnalyticsStateManager(const CustomAnalyticsSettings& settings);
    ~AnalyticsStateManager();
    AnalyticsStateManager(const AnalyticsStateManager&) = delete;
    AnalyticsStateManager& operator=(const AnalyticsStateManager&) = delete;
    // Waits for a removal of old event files under way (tests; the destructor does too).
    void WaitForRemoval() { CollectRemoval(true); }

    CustomAnalyticsPersistentState* PersistentState() { return _persistentState.get(); }
    CustomAnalyticsRuntimeState* RuntimeState() { return _runtimeState.get(); }

    void SavePersistentState();
    std::vector<Guid> GetPersistedEvents();
    std::optional<AnalyticsEventState> LoadEvent(const Guid& id);
    void SaveEvent(const Guid& id, const AnalyticsEventState& event);
    void DeleteEvent(const Guid& id);
    std::filesystem::path GetEventFilePath(const Guid& id) const;

    std::filesystem::path RootPath() const;
    std::filesystem::path CachePath() const;
    std::filesystem::path StateFilePath() const;

private:
    void PostLoadPersistentStateUnsafe();
    bool EnsureRootFolder(bool force);
    bool EnsureCacheFolder(bool force);
    void EnsureEventQueueCapacity();
    // Starts removing the `remove` oldest event files on a worker thread: a
    // cache of many files takes long to list, order and delete, and the first
    // event of a start would wait for it.
    void RemoveOldestFileEntries(int remove);
    // Takes the count of a finished removal into the stored count.
    void CollectRemoval(bool wait);
    // Ids of the GUID-named files of a cache folder, in listing order.
    static std::vector<Guid> ListEventIds(const std::filesystem::path& cache);
    static int RemoveOldestFiles(const std::filesystem::path& cache, int remove);

    const CustomAnalyticsSettings& _settings;
    AnalyticsLog _log;
    std::unique_ptr<CustomAnalyticsPersistentState> _persistentState;
    std::unique_ptr<CustomAnalyticsRuntimeState> _runtimeState;
    bool _rootFolderExists = false;
    bool _cacheFolderExists = false;
    int _storedEventCount = -1;
    // The removal running on a worker (its count of files removed); the last
    // member, so that it is waited for first.
    std::future<int> _removal;
};

}  // namespace QF::Analytics
