/*
 * Describes the cascade events: a root list of events, each with a time range, a minimum level and
 * stages that may be split into sub-stages. A stage drops sub-stages that ask for more than it
 * does once it has been parsed. The minimum level read from the document is provisional, because
 * SetupCommonMinLevel replaces it in all events of the root.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "foundation/util/TimeDelta.h"

namespace QF::CascadeEvent::Configs {

// A step within a stage, with a reward of its own at a count no higher than the stage's.
class CascadeEventSubStageInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string RewardId;
    int32_t RequiredItems = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<CascadeEventSubStageInfo> auto& d) {
        d.Item("sub_stage");
        d.Value(&CascadeEventSubStageInfo::RewardId, "reward_id");
        d.Value(&CascadeEventSubStageInfo::RequiredItems, "required_items");
    }
};

class CascadeEventStageInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string RewardId;
    // Also the upper bound for the sub-stages: with 0 here, a sub-stage that needs even one item
    // is dropped.
    int32_t RequiredItems = 0;
    std::vector<CascadeEventSubStageInfo> SubStageInfos;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<CascadeEventStageInfo> auto& d) {
        d.Item("stage");
        d.Value(&CascadeEventStageInfo::RewardId, "reward_id");
        d.Value(&CascadeEventStageInfo::RequiredItems, "required_items");
        d.Value(&CascadeEventStageInfo::SubStageInfos, "sub_stage");
    }

protected:
    // A sub-stage cannot need more items than its stage: such sub-stages are dropped.
    void OnAfterParsing() override;
};

class CascadeEventInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Id;
    std::string ViewId;
    QF::Core::ConfigSerializer::DateTime StartTime{};
    QF::Core::ConfigSerializer::DateTime EndTime{};
    int32_t MinLevel = 0;
    std::vector<CascadeEventStageInfo> StageInfos;

    // Zero for an event that would end before it starts.
    QF::Utils::TimeDelta GetDuration() const {
        // Keeps the result from going negative. Equal times pass this test and give zero by
        // subtraction; 10:00 to 12:30 on one day gives two and a half hours.
        if (StartTime > EndTime) return QF::Utils::TimeDelta::Zero;
        return QF::Utils::TimeDelta::FromSpan(std::chrono::duration_cast<QF::Utils::TimeSpan>(EndTime - StartTime));
    }

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<CascadeEventInfo> auto& d) {
        d.Item("event");
        d.Value(&CascadeEventInfo::Id, "id");
        d.Value(&CascadeEventInfo::ViewId, "view_id");
        d.Value(&CascadeEventInfo::StartTime, "start_time");
        d.Value(&CascadeEventInfo::EndTime, "end_time");
        d.Value(&CascadeEventInfo::MinLevel, "min_level");
        d.Value(&CascadeEventInfo::StageInfos, "stage").Parent("stages");
    }
};

class CascadeEventRootInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::vector<CascadeEventInfo> EventInfos;

    // The minimum level of every event; the controllers take it from the defs, not from the file.
    void SetupCommonMinLevel(int32_t minLevel) {
        // Call this after parsing, or the values from the document overwrite it. It reaches only
        // the events now in the list; one added later keeps its own level.
        for (CascadeEventInfo& info : EventInfos) info.MinLevel = minLevel;
    }

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<CascadeEventRootInfo> auto& d) {
        d.Item("main");
        d.Value(&CascadeEventRootInfo::EventInfos, "event");
    }
};

}  // namespace QF::CascadeEvent::Configs
