// The world's configuration types, declared in PurchaseWorld.h: this source
// includes only what their codecs need, not the world itself.
#include "config/mapper/ConfigTypes.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/PurchasesConfig.h"

namespace shoptest {

QF::Core::ConfigSerializer::ConfigTypes PurchaseWorldTypes() {
    return QF::Core::ConfigSerializer::ConfigTypes::Of<Dozered::Core::Config::PurchasesConfig,
                                                       Dozered::Core::Config::CountryPurchaseConversionConfig,
                                                       Dozered::Core::Config::FeaturesConfig>();
}

}  // namespace shoptest
