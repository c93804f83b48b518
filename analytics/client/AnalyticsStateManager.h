#pragma once

#include <filesystem>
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
    void RemoveOldestFileEntries(int remove);
    // Ids of the GUID-named files of the cache folder, in listing order.
    std::vector<Guid> ListEventIds() const;

    const CustomAnalyticsSettings& _settings;
    AnalyticsLog _log;
    std::unique_ptr<CustomAnalyticsPersistentState> _persistentState;
    std::unique_ptr<CustomAnalyticsRuntimeState> _runtimeState;
    bool _rootFolderExists = false;
    bool _cacheFolderExists = false;
    int _storedEventCount = -1;
};

}  // namespace QF::Analytics
