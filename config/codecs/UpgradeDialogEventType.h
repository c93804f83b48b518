/*
 * Numbers and names the events in the upgrades window that a dialog may answer, and lets config
 * text refer to them by name. The enum is in Dozered::Common::Enum, while the factory and codec
 * classes are one level up in Dozered::Common. ConfigCodec leads from the enum to the parser and
 * serializer, which both rely on UpgradeDialogEventTypeFactory. A new event needs an enumerator, a
 * row and a higher row count.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Common::Enum {

// What happened in the upgrades window that a dialog may answer.
enum class UpgradeDialogEventType : int32_t {
    // A failed parse gives 0, RecommendedTabClick, and not this value, so a misspelled event name
    // looks like a real click on that tab.
    Unknown = -1,
    RecommendedTabClick = 0,
    // One less than the matching UpgradesGroup number: Money is 2 there and 1 here, Time is 3
    // there and 2 here. The puzzle tab has no value in UpgradesGroup, so map between them by case.
    MoneyTabClick = 1,
    TimeTabClick = 2,
    PuzzleTabClick = 3,
    LockUpgradeItemClick = 4,
    DeliveredUpgradeItemClick = 5,
    NotMaxMoneyUpgradeItemClick = 6,
    NotMaxTimeUpgradeItemClick = 7,
    MaxUpgradeItemClick = 8,
    // The events from here to 17 and the last one, 19, are named for progress and not for clicks;
    // a click event, 18, stands between them, so a range check from 9 up would take it in.
    CompleteUpgrade = 9,
    CompleteUpgradeMachine = 10,
    MaxUpgradeMachine = 11,
    MaxUpgradeFood = 12,
    OpenFirstPuzzleChunk = 13,
    OpenPenultimatePuzzleChunk = 14,
    UpgradeAllFoods = 15,
    UpgradeAllMachines = 16,
    // Its name is also the start of UpgradeAllFoods and UpgradeAllMachines, so compare whole
    // names, not prefixes.
    UpgradeAll = 17,
    ConcreteUpgradeItemClick = 18,
    PuzzleComplete = 19
};

constexpr auto DescribeEnum(UpgradeDialogEventType) {
    // Unknown plus 0 to 19 makes 21 rows. The row of a value stands at its number plus one:
    // PuzzleComplete, 19, is at index 20.
    return QF::Utils::Enums::EnumDescription<UpgradeDialogEventType, 21>{
        "UpgradeDialogEventType",
        {{{UpgradeDialogEventType::Unknown, "Unknown"},
          {UpgradeDialogEventType::RecommendedTabClick, "RecommendedTabClick"},
          {UpgradeDialogEventType::MoneyTabClick, "MoneyTabClick"},
          {UpgradeDialogEventType::TimeTabClick, "TimeTabClick"},
          {UpgradeDialogEventType::PuzzleTabClick, "PuzzleTabClick"},
          {UpgradeDialogEventType::LockUpgradeItemClick, "LockUpgradeItemClick"},
          {UpgradeDialogEventType::DeliveredUpgradeItemClick, "DeliveredUpgradeItemClick"},
          {UpgradeDialogEventType::NotMaxMoneyUpgradeItemClick, "NotMaxMoneyUpgradeItemClick"},
          {UpgradeDialogEventType::NotMaxTimeUpgradeItemClick, "NotMaxTimeUpgradeItemClick"},
          {UpgradeDialogEventType::MaxUpgradeItemClick, "MaxUpgradeItemClick"},
          {UpgradeDialogEventType::CompleteUpgrade, "CompleteUpgrade"},
          {UpgradeDialogEventType::CompleteUpgradeMachine, "CompleteUpgradeMachine"},
          {UpgradeDialogEventType::MaxUpgradeMachine, "MaxUpgradeMachine"},
          {UpgradeDialogEventType::MaxUpgradeFood, "MaxUpgradeFood"},
          {UpgradeDialogEventType::OpenFirstPuzzleChunk, "OpenFirstPuzzleChunk"},
          {UpgradeDialogEventType::OpenPenultimatePuzzleChunk, "OpenPenultimatePuzzleChunk"},
          {UpgradeDialogEventType::UpgradeAllFoods, "UpgradeAllFoods"},
          {UpgradeDialogEventType::UpgradeAllMachines, "UpgradeAllMachines"},
          {UpgradeDialogEventType::UpgradeAll, "UpgradeAll"},
          {UpgradeDialogEventType::ConcreteUpgradeItemClick, "ConcreteUpgradeItemClick"},
          {UpgradeDialogEventType::PuzzleComplete, "PuzzleComplete"}}}};
}

}  // namespace Dozered::Common::Enum

namespace Dozered::Common {

// Text names of UpgradeDialogEventType; a failed parse gives RecommendedTabClick.
class UpgradeDialogEventTypeFactory
    : public Dozered::Common::GameEnumFactory<Dozered::Common::Enum::UpgradeDialogEventType,
                                              UpgradeDialogEventTypeFactory,
                                              static_cast<Dozered::Common::Enum::UpgradeDialogEventType>(0)> {};

class UpgradeDialogEventTypeFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Common::Enum::UpgradeDialogEventType value) {
        return UpgradeDialogEventTypeFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Common

namespace Dozered::Common {

class UpgradeDialogEventTypeTypeParser final
    : public Dozered::Common::FactoryEnumTypeParser<Dozered::Common::Enum::UpgradeDialogEventType,
                                                    Dozered::Common::UpgradeDialogEventTypeFactory> {};
class UpgradeDialogEventTypeTypeSerializer final
    : public Dozered::Common::FactoryEnumTypeSerializer<Dozered::Common::Enum::UpgradeDialogEventType,
                                                        Dozered::Common::UpgradeDialogEventTypeFactory> {};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

template <>
struct ConfigCodec<Dozered::Common::Enum::UpgradeDialogEventType> {
    using Parser = Dozered::Common::UpgradeDialogEventTypeTypeParser;
    using Serializer = Dozered::Common::UpgradeDialogEventTypeTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
