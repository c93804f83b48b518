#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "config/packs/ConcurrentMap.h"
#include "config/packs/ConfigInfo.h"
#include "config/packs/SavedEntry.h"

namespace QF::Configs {

// What the loader shares between the main thread and the processing worker.
template <typename T>
class ConfigsLoaderState {
public:
    // Objects built from built-in resources, by file name.
    ConcurrentMap<std::string, Impl::ConfigInfo> EmbeddedConfigs;
    // Objects built from saved files or loaded by the last successful cycle, by file name.
    ConcurrentMap<std::string, Impl::ConfigInfo> ConfigsFromSave;

    // The index of saved files and the packs whose newest archive was processed:
    // every access holds Lock.
    std::mutex Lock;
    std::map<std::string, Impl::SavedEntry> SavedEntries;
    std::set<T> DownloadedConfigsPacks;

    std::map<T, int> DownloadedConfigPackVersions;
    // The last finished cycle succeeded.
    std::atomic<bool> LatestSuccess{false};
};

}  // namespace QF::Configs
