/*
 * Describes the archeology live events: a root list of events, each with its schedule, level
 * bounds and stages, and each stage with a field size, items to place and rewards. Parsing fills
 * the tree through the Describe methods, and an event then completes its own view id in
 * OnAfterParsing. The small x/y record serves both as a place on the field and as the field's
 * size. Stage parts that occur once are shared pointers and may be null; repeated parts are
 * vectors and may be empty.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/codecs/ArcheologyEventRewardVisualType.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "foundation/util/TimeDelta.h"

namespace QF::Archeology::Core::Configs {

// A pair of whole numbers whose meaning comes from its owner: a place in an item's Positions, an
// extent in a stage's FieldSize.
class ArcheologyVector2IntInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t X = 0;
    int32_t Y = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<ArcheologyVector2IntInfo> auto& d) {
        using QF::Core::ConfigSerializer::SerializationMode;
        // 0 is an ordinary coordinate here, not a sign that the value is absent.
        d.Value(&ArcheologyVector2IntInfo::X, "x").Mode(SerializationMode::AlwaysUseDefaultValue);
        d.Value(&ArcheologyVector2IntInfo::Y, "y").Mode(SerializationMode::AlwaysUseDefaultValue);
    }
};

// The part of a stage that does not depend on its field: the main reward, that reward's look and
// the asset setup.
class ArcheologyEventStageCommonInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string RewardId;
    // A stage that names no look keeps Bronze.
    ArcheologyEventRewardVisualType RewardVisualType = ArcheologyEventRewardVisualType::Bronze;
    std::string AssetSetupId;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<ArcheologyEventStageCommonInfo> auto& d) {
        d.Value(&ArcheologyEventStageCommonInfo::RewardId, "reward_id");
        d.Value(&ArcheologyEventStageCommonInfo::RewardVisualType, "reward_visual");
        d.Value(&ArcheologyEventStageCommonInfo::AssetSetupId, "setup_id");
    }
};

// One item id with the places listed for it. The record does not check them against the stage's
// FieldSize.
class ArcheologyEventStageItemInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Id;
    std::vector<ArcheologyVector2IntInfo> Positions;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<ArcheologyEventStageItemInfo> auto& d) {
        d.Value(&ArcheologyEventStageItemInfo::Id, "id");
        // Each position is an element of its own inside positions, so one item can have several.
        d.Value(&ArcheologyEventStageItemInfo::Positions, "position").Parent("positions");
    }
};

// A reward lying at a place on the field, besides the stage's main one. Its x and y are values of
// the reward itself, where a stage item holds a list of ArcheologyVector2IntInfo.
class ArcheologyEventAdditionalRewardInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string RewardId;
    ArcheologyEventRewardVisualType RewardVisualType = ArcheologyEventRewardVisualType::Bronze;
    int32_t X = 0;
    int32_t Y = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<ArcheologyEventAdditionalRewardInfo> auto& d) {
        using QF::Core::ConfigSerializer::SerializationMode;
        d.Item("reward");
        d.Value(&ArcheologyEventAdditionalRewardInfo::RewardId, "reward_id");
        d.Value(&ArcheologyEventAdditionalRewardInfo::RewardVisualType, "reward_visual");
        d.Value(&ArcheologyEventAdditionalRewardInfo::X, "x").Mode(SerializationMode::AlwaysUseDefaultValue);
        d.Value(&ArcheologyEventAdditionalRewardInfo::Y, "y").Mode(SerializationMode::AlwaysUseDefaultValue);
    }
};

class ArcheologyEventStageInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // Null when the stage has no such element, which is not the same as a record holding defaults.
    // Test both pointers before reading the reward or the size.
    std::shared_ptr<ArcheologyEventStageCommonInfo> CommonInfo;
    std::shared_ptr<ArcheologyVector2IntInfo> FieldSize;
    std::vector<ArcheologyEventStageItemInfo> ItemInfos;
    std::vector<ArcheologyEventAdditionalRewardInfo> AdditionalRewardInfos;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<ArcheologyEventStageInfo> auto& d) {
        d.Value(&ArcheologyEventStageInfo::CommonInfo, "common");
        d.Value(&ArcheologyEventStageInfo::FieldSize, "size");
        d.Value(&ArcheologyEventStageInfo::ItemInfos, "item").Parent("items");
        d.Value(&ArcheologyEventStageInfo::AdditionalRewardInfos, "reward").Parent("additional_rewards");
    }
};

// One scheduled event. It stays disabled unless the document enables it.
class ArcheologyEventInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Id;
    std::string ViewId;
    bool IsEnabled = false;
    QF::Core::ConfigSerializer::DateTime StartTime{};
    QF::Core::ConfigSerializer::DateTime EndTime{};
    // Held apart from StartTime and EndTime: this record neither derives it from them nor checks
    // that they agree, whereas CascadeEventInfo computes its duration from the two times.
    QF::Utils::TimeDelta Duration;
    int32_t MinLevel = 0;
    int32_t MaxLevel = 0;
    int32_t InitialPickaxeCount = 0;
    // These two durations have defaults other than zero, so 24 and 5 hours apply when the document
    // leaves the keys out.
    QF::Utils::TimeDelta EndWarningWindowShowStart = QF::Utils::TimeDelta::FromHours(24);
    QF::Utils::TimeDelta EndWarningWindowShowCooldown = QF::Utils::TimeDelta::FromHours(5);
    std::vector<ArcheologyEventStageInfo> StageInfos;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<ArcheologyEventInfo> auto& d) {
        d.Value(&ArcheologyEventInfo::Id, "id");
        d.Value(&ArcheologyEventInfo::ViewId, "view_id");
        d.Value(&ArcheologyEventInfo::IsEnabled, "enabled");
        d.Value(&ArcheologyEventInfo::StartTime, "start_time");
        d.Value(&ArcheologyEventInfo::EndTime, "end_time");
        d.Value(&ArcheologyEventInfo::Duration, "duration")
            .Format("cmplx")
            .Mode(QF::Core::ConfigSerializer::SerializationMode::TrySkipDefaultValue);
        d.Value(&ArcheologyEventInfo::MinLevel, "min_level");
        d.Value(&ArcheologyEventInfo::MaxLevel, "max_level");
        d.Value(&ArcheologyEventInfo::InitialPickaxeCount, "initial_pickaxe_count");
        d.Value(&ArcheologyEventInfo::EndWarningWindowShowStart, "end_warning_show_start").Format("cmplx");
        d.Value(&ArcheologyEventInfo::EndWarningWindowShowCooldown, "end_warning_show_cooldown").Format("cmplx");
        d.Value(&ArcheologyEventInfo::StageInfos, "stage").Parent("stages");
    }

protected:
    // An event without its own view shows its id's view.
    void OnAfterParsing() override {
        // This has to wait until parsing is over, when both ids are known. An event with the id
        // "dig" and no view_id gets the view "dig"; one with view_id "desert" keeps it. The id is
        // copied, so a later change to Id does not reach ViewId.
        if (ViewId.empty()) ViewId = Id;
    }
};

// The top of the archeology tree. It derives from the plain record base, not from BaseConfig as
// WindowsConfig does.
class ArcheologyEventRootInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::vector<ArcheologyEventInfo> EventInfos;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<ArcheologyEventRootInfo> auto& d) {
        d.Value(&ArcheologyEventRootInfo::EventInfos, "event");
    }
};

}  // namespace QF::Archeology::Core::Configs
