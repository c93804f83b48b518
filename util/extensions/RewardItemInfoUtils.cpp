/*
 * Tells soft currency rewards from others by type and then by name, compared with the text form of
 * the Soft enum value.
 */
#include "util/extensions/RewardItemInfoUtils.h"

#include "config/codecs/CurrencyType.h"

namespace Dozered::Utils {

bool RewardItemInfoUtils::IsSoftCurrencyInfo(const Dozered::Core::Config::RewardItemInfo& info) {
    return info.Type == Dozered::Core::Config::RewardItemType::Currency &&
           info.Name == Dozered::Common::CurrencyTypeFactoryExtensions::ConvertToString(
                            Dozered::Common::Enum::CurrencyType::Soft);
}

}  // namespace Dozered::Utils
