#include "config/mapper/ConfigTypes.h"
#include "config/model/FreebieConfig.h"
#include "config/model/PurchasesConfig.h"
#include "config/model/ShopConfig.h"

namespace shoptest {

// Declared in PurchaseWorld.h; its codecs are made here, beside only the
// configuration headers they need.
QF::Core::ConfigSerializer::ConfigTypes FreebieChestTypes() {
    return QF::Core::ConfigSerializer::ConfigTypes::Of<Dozered::Core::Config::PurchasesConfig,
                                                       Dozered::Core::Config::FreebieConfig,
                                                       Dozered::Core::Config::ShopConfig>();
}

}  // namespace shoptest
