#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/codecs/RewardItemType.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Core::Config {

// One reward: what is given (a booster or currency name, otherwise a label),
// of which kind and how much. Records are shared by the lists that hold them
// (std::shared_ptr), so granted reward items see the very record.
class RewardItemInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Name;
    RewardItemType Type = RewardItemType::Unknown;
    int32_t Value = 0;
    QF::Utils::TimeDelta Duration;

    RewardItemInfo() = default;
    RewardItemInfo(std::string name, RewardItemType type, int32_t value,
                   QF::Utils::TimeDelta duration = QF::Utils::TimeDelta::Zero)
        : Name(std::move(name)), Type(type), Value(value), Duration(duration) {}

    std::shared_ptr<RewardItemInfo> Clone() const;
    // The same name (exactly) and the same kind.
    bool IsEqualType(const RewardItemInfo* other) const;
    // Adds the other's value and duration when it is of the same kind;
    // otherwise logs the error and changes nothing.
    void Append(const RewardItemInfo& otherInfo);
    void Multiply(int32_t multiplier);

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<RewardItemInfo> auto& d) {
        d.Item("reward");
        d.Value(&RewardItemInfo::Name, "name").CustomValue("RewardName");
        d.Value(&RewardItemInfo::Type, "type");
        d.Value(&RewardItemInfo::Value, "value");
        d.Value(&RewardItemInfo::Duration, "duration").Format("cmplx");
    }

protected:
    // A timed reward's amount is its duration in whole minutes.
    void OnAfterParsing() override;
};

using RewardItemInfoList = std::vector<std::shared_ptr<RewardItemInfo>>;

}  // namespace Dozered::Core::Config
