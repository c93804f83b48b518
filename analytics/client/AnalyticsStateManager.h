#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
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
    AnalyticsStateManager(const AnalyticsStateManager&) = delete;
    AnalyticsStateManager& operator=(const AnalyticsStateManager&) = delete;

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
    // Lists the cache folder once: the count of stored events and the files,
    // which the writes and deletes of the run then keep up to date.
    void ListStoredEvents();
    // Orders the listed files by their first write (once, at the first trim).
    void OrderListedEvents();
    // Deletes the `remove` first written event files (on the calling thread,
    // the main one): the order is at hand, so this costs one delete a file.
    void RemoveOldestFileEntries(int remove);
    void Forget(const Guid& id);
    // Ids of the GUID-named files of a cache folder, in listing order.
    static std::vector<Guid> ListEventIds(const std::filesystem::path& cache);

    const CustomAnalyticsSettings& _settings;
    AnalyticsLog _log;
    std::unique_ptr<CustomAnalyticsPersistentState> _persistentState;
    std::unique_ptr<CustomAnalyticsRuntimeState> _runtimeState;
    bool _rootFolderExists = false;
    bool _cacheFolderExists = false;
    int _storedEventCount = -1;
    // The stored event files by their first write, oldest first (files whose
    // time can't be read are counted but left out), and each one's place.
    std::map<uint64_t, Guid> _byFirstWrite;
    std::unordered_map<Guid, uint64_t> _firstWritePlace;
    uint64_t _nextPlace = 0;
    // The places below this one are the files the listing found; they are
    // in listing order until ordered by their times.
    uint64_t _listedPlaces = 0;
    bool _listingOrdered = false;
};

}  // namespace QF::Analytics
