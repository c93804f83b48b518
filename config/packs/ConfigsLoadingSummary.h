#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "config/packs/ConfigsPackProcessStatus.h"

namespace QF::Configs {

// How each pack of the last cycle ended; made only when detailed summaries are on.
template <typename T>
class ConfigsLoadingSummary {
public:
    struct Node {
        ConfigsPackProcessStatus Status;
        bool IsEmbedded;  // finished without any file and not from cache
    };

    bool Success = false;
    std::map<T, Node> Statuses;

    // Makes a summary and keeps it as the latest.
    static std::shared_ptr<const ConfigsLoadingSummary> Create(bool success, std::map<T, Node> statuses) {
        auto summary = std::make_shared<ConfigsLoadingSummary>();
        summary->Success = success;
        summary->Statuses = std::move(statuses);
        std::lock_guard lock(LatestLock());
        LatestSlot() = summary;
        return summary;
    }
    // The newest summary; nullptr until one is made.
    static std::shared_ptr<const ConfigsLoadingSummary> Latest() {
        std::lock_guard lock(LatestLock());
        return LatestSlot();
    }

private:
    static std::mutex& LatestLock() {
        static std::mutex lock;
        return lock;
    }
    static std::shared_ptr<const ConfigsLoadingSummary>& LatestSlot() {
        static std::shared_ptr<const ConfigsLoadingSummary> latest;
        return latest;
    }
};

}  // namespace QF::Configs
