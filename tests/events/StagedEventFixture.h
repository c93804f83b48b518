#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/model/liveevents/CascadeEventRecords.h"
#include "events/staged/CascadeEventSystemExternalDependencies.h"
#include "foundation/logging/LogType.h"
#include "tests/support/EngineFixture.h"

namespace QF::CascadeEvent {
class CascadeEventActiveEventManager;
class CascadeEventSystem;
}  // namespace QF::CascadeEvent

namespace stagedtest {

namespace CE = QF::CascadeEvent;
using CE::CascadeEventFinishReason;
using CE::CascadeEventProgress;
using CE::StartFailReason;
using DateTime = std::chrono::system_clock::time_point;
using namespace std::chrono_literals;

inline const DateTime T0 = DateTime(std::chrono::hours(24 * 365 * 56));

// Art that the test says is loaded (in memory) or only downloaded.
class FakeResources final : public CE::ICascadeEventResources {
public:
    std::set<std::string> loaded;
    std::set<std::string> cached;
    bool HasResource(const std::string& viewId, const std::string& name) const override {
        return loaded.contains(viewId) && viewId == name;
    }
    bool HasLoadedResources(const std::string& viewId) const override { return loaded.contains(viewId); }
    bool HasValidResourcesInCache(const std::string& viewId) const override { return cached.contains(viewId); }
    std::optional<QF::Scripts::Bundles::CdnBundleRequest> TriggerDownload(const std::string&) override {
        return std::nullopt;
    }
    void Reset() override {}
    // The bundles' provider the views take the art from; none by default.
    QF::Scripts::Bundles::CdnBundledResourcesProvider* provider = nullptr;
    QF::Scripts::Bundles::CdnBundledResourcesProvider* Provider() override { return provider; }
};

inline CE::Configs::CascadeEventStageInfo Stage(int32_t required, std::string rewardId,
                                                std::vector<std::pair<int32_t, std::string>> subs = {}) {
    CE::Configs::CascadeEventStageInfo stage;
    stage.RequiredItems = required;
    stage.RewardId = std::move(rewardId);
    for (auto& [items, id] : subs) {
        CE::Configs::CascadeEventSubStageInfo sub;
        sub.RequiredItems = items;
        sub.RewardId = id;
        stage.SubStageInfos.push_back(sub);
    }
    return stage;
}

inline CE::Configs::CascadeEventInfo Event(std::string id, std::string viewId, DateTime start, DateTime end,
                                           std::vector<CE::Configs::CascadeEventStageInfo> stages, int32_t minLevel = 0) {
    CE::Configs::CascadeEventInfo info;
    info.Id = std::move(id);
    info.ViewId = std::move(viewId);
    info.StartTime = start;
    info.EndTime = end;
    info.MinLevel = minLevel;
    info.StageInfos = std::move(stages);
    return info;
}

// One engine over a clock, a level, a network switch and art the test sets,
// recording its saves, faults, logs and analytics (StagedEventFixture.cpp).
// Public, so that the cases of a table can reach it.
class StagedEventFixture : public testkit::EngineFixture {
public:
    struct Sent {
        std::string name;
        std::map<std::string, std::string> properties;
    };

    StagedEventFixture();
    ~StagedEventFixture() override;

    void SetUp() override;
    void TearDown() override;

    void Build(std::function<bool(CascadeEventFinishReason)> allowReset = {});

    // Events "spring" (stages of 10, 20 and 30 items) and "summer", both running now.
    void ConfigureTwoEvents();
    void Configure(std::shared_ptr<CE::Configs::CascadeEventRootInfo> root);
    // Loads an empty document and runs one tick: the first eligible event starts.
    void StartSpring();

    CE::CascadeEventActiveEventManager& Manager();
    // The "progress" property of each analytics event of that name, in order.
    std::vector<std::string> Sends(const std::string& name) const;
    bool Logged(const std::string& text) const;

    DateTime now = T0;
    int32_t level = 50;
    bool online = true;
    int saves = 0;
    std::string saved;
    std::shared_ptr<FakeResources> resources;
    std::shared_ptr<CE::Configs::CascadeEventRootInfo> config;
    std::unique_ptr<CE::CascadeEventSystem> system;
    std::vector<std::pair<QF::Utils::Logger::LogType, std::string>> logs;
    std::vector<std::string> faults;
    std::vector<Sent> events;
    std::map<std::string, std::string> userProperties;
};

}  // namespace stagedtest
