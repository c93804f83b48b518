#include "tests/shop/PurchaseWorld.h"

namespace shoptest {

QF::Core::ConfigSerializer::ConfigTypes PurchaseWorldTypes() {
    return QF::Core::ConfigSerializer::ConfigTypes::Of<Dozered::Core::Config::PurchasesConfig,
                                                       Dozered::Core::Config::CountryPurchaseConversionConfig,
                                                       Dozered::Core::Config::FeaturesConfig>();
}

}  // namespace shoptest
