#pragma once

#include <memory>

#include "config/packs/ConfigsLoaderState.h"
#include "engine/async/Promise.h"

namespace QF::Configs {

// The processing of one pack's archive through a download cycle.
template <typename T>
class ConfigsPackProcessTask;

// Fetches the archive of one configuration pack for a download cycle.
template <typename T>
class IConfigPackLoader {
public:
    virtual ~IConfigPackLoader() = default;
    // Resolves once the task has left the downloading state.
    virtual engine::Promise<void> DownloadConfigPacks(ConfigsLoaderState<T>& state,
                                                      std::shared_ptr<ConfigsPackProcessTask<T>> task, T pack) = 0;
};

}  // namespace QF::Configs
