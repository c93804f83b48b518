#pragma once

#include "config/model/RewardItemInfo.h"

namespace Dozered::Utils {

class RewardItemInfoUtils {
public:
    // A currency reward of the soft currency.
    static bool IsSoftCurrencyInfo(const Dozered::Core::Config::RewardItemInfo& info);
};

}  // namespace Dozered::Utils
