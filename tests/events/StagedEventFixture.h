#pragma once

#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "events/staged/CascadeEventSystem.h"
#include "foundation/util/ExceptionText.h"
#include "tests/support/EngineFixture.h"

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
// recording its saves, faults, logs and analytics.
// Public, so that the cases of a table can reach it.
class StagedEventFixture : public testkit::EngineFixture {
public:
    struct Sent {
        std::string name;
        std::map<std::string, std::string> properties;
    };

    void SetUp() override {
        EngineFixture::SetUp();
        resources = std::make_shared<FakeResources>();
        Build();
    }
    void TearDown() override {
        system.reset();
        EngineFixture::TearDown();
    }

    void Build(std::function<bool(CascadeEventFinishReason)> allowReset = {}) {
        CE::CascadeEventSystemExternalDependencies d;
        d.LogCallback = [this](QF::Utils::Logger::LogType type, std::string_view message) {
            logs.push_back({type, std::string(message)});
        };
        d.LogExceptionCallback = [this](std::exception_ptr e) { faults.push_back(QF::Utils::ExceptionText::Message(e)); };
        d.CurrentTimeGetter = [this] { return now; };
        d.SaveCallback = [this] {
            ++saves;
            saved = system->GetState();
        };
        d.AmplitudeLogEventCallback = [this](const std::string& name, const QF::Analytics::AnalyticsProperties& p) {
            Sent sent{name, {}};
            for (const auto& [key, value] : p) {
                if (const auto* text = std::get_if<std::string>(&value)) sent.properties[key] = *text;
                else if (const auto* number = std::get_if<int64_t>(&value)) sent.properties[key] = std::to_string(*number);
                else sent.properties[key] = "<null>";
            }
            events.push_back(std::move(sent));
        };
        d.AmplitudeUpdatePropertyCallback = [this](const std::string& name, const std::string& value) {
            userProperties[name] = value;
        };
        d.CurrentLevelGetter = [this] { return level; };
        d.ResourcesProvider = resources;
        d.AllowResetState = std::move(allowReset);
        d.EventType = "CascadeEvent";
        d.NetworkReachableGetter = [this] { return online; };
        system = std::make_unique<CE::CascadeEventSystem>(std::move(d));
    }

    // Events "spring" (stages of 10, 20 and 30 items) and "summer", both running now.
    void ConfigureTwoEvents() {
        auto root = std::make_shared<CE::Configs::CascadeEventRootInfo>();
        root->EventInfos.push_back(Event("spring", "spring_view", T0 - 1h, T0 + 24h,
                                         {Stage(10, "s0", {{4, "s0a"}, {8, "s0b"}}), Stage(20, "s1", {{5, "s1a"}}),
                                          Stage(30, "s2")}));
        root->EventInfos.push_back(Event("summer", "summer_view", T0 - 1h, T0 + 48h, {Stage(5, "u0")}));
        Configure(root);
    }
    void Configure(std::shared_ptr<CE::Configs::CascadeEventRootInfo> root) {
        config = root;
        system->UpdateConfig(root);
    }
    // Loads an empty document and runs one tick: the first eligible event starts.
    void StartSpring() {
        ConfigureTwoEvents();
        resources->loaded = {"spring_view", "summer_view"};
        system->LoadState("");
        Manager().IntervalUpdate();
        ASSERT_EQ(Manager().ActiveEventId().value_or(""), "spring");
    }

    CE::CascadeEventActiveEventManager& Manager() { return system->ActiveEventManager(); }
    std::vector<std::string> Sends(const std::string& name) const {
        std::vector<std::string> progress;
        for (const auto& e : events)
            if (e.name == name) progress.push_back(e.properties.count("progress") ? e.properties.at("progress") : "");
        return progress;
    }
    bool Logged(const std::string& text) const {
        for (const auto& [type, message] : logs)
            if (message.find(text) != std::string::npos) return true;
        return false;
    }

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
