/*
 * Keeps the analytics state and the undelivered events on disk, and bounds how many event files
 * pile up. SaveEvent drives most of it: it makes the folders, trims the oldest files if the queue
 * is full, writes the file and records its place. The first save lists the cache folder; from then
 * on a count and two mirrored maps, from place to id and from id to place, follow the writes and
 * deletes. File times are read only when a trim first needs them. Failures here are mostly logged
 * rather than passed to the caller.
 */
#include "analytics/client/AnalyticsStateManager.h"

#include <algorithm>
#include <system_error>

#include "analytics/client/AnalyticsExceptions.h"
#include "analytics/client/AnalyticsFiles.h"
#include "analytics/client/AnalyticsLimits.h"
#include "analytics/client/IPersistentStateProvider.h"
#include "engine/io/FileSystem.h"

namespace QF::Analytics {

namespace fs = std::filesystem;

namespace {
// Without a data folder (no engine named one) the client keeps its state and
// its events in memory: a relative path would write into the working folder.
bool HasDataFolder(const CustomAnalyticsSettings& settings) { return !settings.DataPath.empty(); }
}  // namespace

// Builds fresh states first, so both exist even when nothing can be loaded; a loaded state then
// replaces the fresh persistent one, its FirstSeen included. Settings are held by reference and
// must outlive this object.
AnalyticsStateManager::AnalyticsStateManager(const CustomAnalyticsSettings& settings)
    : _settings(settings), _log(settings.LogFormatCallback, settings.LogExceptionCallback) {
    _persistentState = std::make_unique<CustomAnalyticsPersistentState>();
    _persistentState->FirstSeen = _settings.UtcNow();
    _runtimeState = std::make_unique<CustomAnalyticsRuntimeState>();
    _runtimeState->LastFlushTime = _settings.UtcNow();
    if (!_settings.PersistentStateProvider || !HasDataFolder(_settings)) return;
    if (auto loaded = _settings.PersistentStateProvider->Load(StateFilePath())) {
        _persistentState = std::move(loaded);
        try {
            PostLoadPersistentStateUnsafe();
        } catch (...) {
            _log.CurrentException();
        }
    }
}

// Brings a loaded state into a usable form. The two checks are independent, and a new user id is
// set in memory only, until the next SavePersistentState.
void AnalyticsStateManager::PostLoadPersistentStateUnsafe() {
    if (_persistentState->IsUserIdDirty) {
        _log.Log("AnalyticsStateManager.PostLoadPersistentStateUnsafe: bump UserIdRevision because UserId dirty marker was loaded");
        _runtimeState->UserIdRevision = 1;
    }
    if (!_persistentState->UserId) {
        _log.Log("AnalyticsStateManager.PostLoadPersistentStateUnsafe: add new user id if not provided before");
        _persistentState->UserId = Guid::NewGuid();
    }
}

fs::path AnalyticsStateManager::RootPath() const { return _settings.DataPath / "Analytics"; }
fs::path AnalyticsStateManager::CachePath() const { return RootPath() / "Cache"; }
fs::path AnalyticsStateManager::StateFilePath() const { return RootPath() / "state.json"; }
fs::path AnalyticsStateManager::GetEventFilePath(const Guid& id) const { return CachePath() / id.ToString(); }

void AnalyticsStateManager::SavePersistentState() {
    if (!HasDataFolder(_settings)) return;
    EnsureRootFolder(false);
    if (!_settings.PersistentStateProvider) return;
    // A removed folder is made again by the next save.
    if (!_settings.PersistentStateProvider->Save(StateFilePath(), *_persistentState)) _rootFolderExists = false;
}

// Remembers success, so repeated saves skip the file system; `force` makes it look again. A failed
// try leaves the flag as it was, and the next call tries once more.
bool AnalyticsStateManager::EnsureRootFolder(bool force) {
    if (_rootFolderExists && !force) return true;
    try {
        if (!engine::FileSystem::MayChange(RootPath(), "made", true)) return false;
        fs::create_directories(RootPath());
        _rootFolderExists = true;
    } catch (...) {
        _log.CurrentException();
    }
    return _rootFolderExists;
}

bool AnalyticsStateManager::EnsureCacheFolder(bool force) {
    if (_cacheFolderExists && !force) return true;
    if (!EnsureRootFolder(force)) return false;
    try {
        if (!engine::FileSystem::MayChange(CachePath(), "made", true)) return false;
        fs::create_directories(CachePath());
        _cacheFolderExists = true;
    } catch (...) {
        _log.CurrentException();
    }
    return _cacheFolderExists;
}

std::vector<Guid> AnalyticsStateManager::ListEventIds(const fs::path& cache) {
    std::vector<Guid> ids;
    // Throws when the folder can't be opened, so callers check for it first or catch. Files whose
    // names are no GUID are skipped, and so are neither counted nor trimmed.
    for (const auto& entry : fs::directory_iterator(cache)) {
        std::error_code error;
        if (!entry.is_regular_file(error)) continue;
        if (auto id = Guid::Parse(entry.path().filename().string())) ids.push_back(*id);
    }
    return ids;
}

std::vector<Guid> AnalyticsStateManager::GetPersistedEvents() {
    try {
        std::error_code error;
        if (!fs::is_directory(CachePath(), error)) return {};
        auto ids = ListEventIds(CachePath());
        _log.Log("AnalyticsStateManager.GetPersistedEvents: found {0} persisted events", ids.size());
        return ids;
    } catch (...) {
        _log.CurrentException();
        return {};
    }
}

std::optional<AnalyticsEventState> AnalyticsStateManager::LoadEvent(const Guid& id) {
    fs::path path = GetEventFilePath(id);
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    // Declared outside the try block so that the handler can log what was read; it is still empty
    // if the reading itself failed.
    std::string content;
    try {
        content = AnalyticsFiles::ReadText(path, AnalyticsLimits::MaxEventFileBytes);
        _log.Log("AnalyticsStateManager.LoadEvent: load event {0} from '{1}': {2}", id, path.string(), content);
        return AnalyticsEventState::FromJson(content);
    } catch (const std::exception& e) {
        _log.Error("AnalyticsStateManager.LoadEvent: failed to load event {0} from '{1}', exception: {2}, file content: {3}",
                   id, path.string(), e.what(), content);
        _log.CurrentException();
        return std::nullopt;
    }
}

void AnalyticsStateManager::SaveEvent(const Guid& id, const AnalyticsEventState& event) {
    if (!HasDataFolder(_settings)) return;
    try {
        EnsureCacheFolder(false);
        // Comes before the write, so that the listing done by the first save doesn't already count
        // the new file.
        EnsureEventQueueCapacity();
        fs::path path = GetEventFilePath(id);
        _log.Log("AnalyticsStateManager.SaveEvent: save event {0} to '{1}'", id, path.string());
        // Asked after the trim, which may have just deleted this event's own file, and before the
        // write, after which the answer would be yes in any case.
        bool existed = fs::exists(path);
        AnalyticsFiles::WriteText(path, event.ToJson());
        if (!existed && _storedEventCount >= 0) {
            // Reached only once the write has succeeded, so a failed one changes neither the count
            // nor the order. Forget clears a place left over from a file that vanished by other
            // means; with it still there, the second emplace would keep the old place and the maps
            // would disagree.
            ++_storedEventCount;
            // A new file is the last first written; a rewrite keeps its place.
            Forget(id);
            _byFirstWrite.emplace(_nextPlace, id);
            _firstWritePlace.emplace(id, _nextPlace++);
        }
    } catch (...) {
        _log.CurrentException();
        // The folders may have been removed during the run; clearing both flags makes the next
        // save create them again.
        _rootFolderExists = false;
        _cacheFolderExists = false;
    }
}

void AnalyticsStateManager::ListStoredEvents() {
    // Names only: the first write of an event is cheap. The files found are
    // ordered by their times at the first trim, if one comes.
    const std::vector<Guid> ids = ListEventIds(CachePath());
    _byFirstWrite.clear();
    _firstWritePlace.clear();
    for (const Guid& id : ids) {
        _byFirstWrite.emplace(_nextPlace, id);
        _firstWritePlace.emplace(id, _nextPlace++);
    }
    // With three files found, they hold places 0 to 2 and this becomes 3, the place of the first
    // event written afterwards.
    _listedPlaces = _nextPlace;
    _listingOrdered = false;
    // Set last: if the listing throws, the count stays negative and the next save lists again.
    _storedEventCount = static_cast<int>(ids.size());
}

void AnalyticsStateManager::OrderListedEvents() {
    if (_listingOrdered) return;
    _listingOrdered = true;
    struct Entry {
        Guid id;
        fs::file_time_type firstWritten;
    };
    std::vector<Entry> entries;
    // The map is sorted by place, so the loop stops at the first event written in this run. The id
    // is copied because erasing destroys the entry it comes from.
    for (auto it = _byFirstWrite.begin(); it != _byFirstWrite.end() && it->first < _listedPlaces;) {
        const Guid id = it->second;
        std::error_code error;
        const auto firstWritten = AnalyticsFiles::FirstWritten(GetEventFilePath(id), error);
        _firstWritePlace.erase(id);
        it = _byFirstWrite.erase(it);
        // A file whose time can't be read stays out of the order (and is never trimmed).
        if (error) {
            _log.Exception(fs::filesystem_error("AnalyticsStateManager: can't read the time of an event file",
                                                GetEventFilePath(id), error));
            continue;
        }
        entries.push_back({id, firstWritten});
    }
    // Equal times keep the listing order; every file written in this run comes after them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.firstWritten < b.firstWritten; });
    // Reuses the places from 0 up. There are no more entries than listed files, so none reaches
    // _listedPlaces and collides with an event of this run: files A, B, C with times 30, 10, 20
    // get the places 2, 0, 1.
    uint64_t place = 0;
    for (const Entry& entry : entries) {
        _byFirstWrite.emplace(place, entry.id);
        _firstWritePlace.emplace(entry.id, place++);
    }
}

// Removes an event from both maps together, which must stay mirrors of each other; an unknown id
// is ignored.
void AnalyticsStateManager::Forget(const Guid& id) {
    const auto place = _firstWritePlace.find(id);
    if (place == _firstWritePlace.end()) return;
    _byFirstWrite.erase(place->second);
    _firstWritePlace.erase(place);
}

void AnalyticsStateManager::EnsureEventQueueCapacity() {
    if (_storedEventCount < 0) ListStoredEvents();
    int count = _storedEventCount;
    if (count < _settings.QueueSizeHardLimit) return;
    // Trims below the limit, to make room for the event about to be written and to avoid a trim on
    // each save. With a limit of 100, a trim size of 10 and 100 files, 11 go, 89 stay, and the new
    // one makes 90. The cap keeps the number within what is stored.
    int remove = std::min(count - _settings.QueueSizeHardLimit + _settings.HardLimitTrimSize + 1, count);
    std::string message = "QueueSizeHardLimit reached (" + std::to_string(count) + " events stored), should remove " +
                          std::to_string(remove) + " outdated events";
    _log.Warning("AnalyticsStateManager.EnsureEventQueueCapacity: {0}", message);
    // Reported, not thrown, so the save goes on.
    _log.Exception(QueueOverflowException(message));
    RemoveOldestFileEntries(remove);
}

void AnalyticsStateManager::RemoveOldestFileEntries(int remove) {
    _log.Warning("AnalyticsStateManager.RemoveOldestFileEntries: found {0} outdated events", remove);
    OrderListedEvents();
    // May end early, since files with unreadable times are in the count but not in the order.
    for (int i = 0; i < remove && !_byFirstWrite.empty(); ++i) {
        const Guid id = _byFirstWrite.begin()->second;
        _log.Log("AnalyticsStateManager.RemoveOldestFileEntries: remove outdated event '{0}'", id);
        // Forgotten before the delete, so a file that can't be deleted isn't picked again by later
        // trims; it stays in the count.
        Forget(id);
        std::error_code error;
        if (engine::FileSystem::Delete(GetEventFilePath(id), error) && _storedEventCount > 0) --_storedEventCount;
        if (error) _log.Exception(fs::filesystem_error("AnalyticsStateManager: can't remove an event file",
                                                       GetEventFilePath(id), error));
    }
    _log.Warning("AnalyticsStateManager.RemoveOldestFileEntries: {0} outdated events removed", remove);
}

void AnalyticsStateManager::DeleteEvent(const Guid& id) {
    fs::path path = GetEventFilePath(id);
    _log.Log("AnalyticsStateManager.DeleteEvent: delete event {0} from '{1}'", id, path.string());
    try {
        if (!engine::FileSystem::MayChange(path, "removed")) return;
        // The count is left alone while it is still negative, before the first listing, which will
        // then see the folder without this file.
        if (fs::remove(path) && _storedEventCount > 0) --_storedEventCount;
        // Also runs when the file was already gone, so that no stale place remains.
        Forget(id);
    } catch (...) {
        _log.CurrentException();
    }
}

}  // namespace QF::Analytics
