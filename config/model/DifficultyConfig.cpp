#include "config/model/DifficultyConfig.h"

namespace Dozered::Core::Config {

std::shared_ptr<DifficultyModifierInfo> DifficultyModifierInfo::Clone() const {
    auto copy = std::make_shared<DifficultyModifierInfo>();
    copy->Difficulty = Difficulty;
    copy->TimeCoefficient = TimeCoefficient;
    copy->MoneyCoefficient = MoneyCoefficient;
    copy->WaitCoefficient = WaitCoefficient;
    copy->BurnCoefficient = BurnCoefficient;
    return copy;
}

DifficultyModifierInfo& DifficultyModifierInfo::Multiply(const DifficultyModifierInfo& other) {
    TimeCoefficient *= other.TimeCoefficient;
    MoneyCoefficient *= other.MoneyCoefficient;
    WaitCoefficient *= other.WaitCoefficient;
    BurnCoefficient *= other.BurnCoefficient;
    return *this;
}

}  // namespace Dozered::Core::Config
