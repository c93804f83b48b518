/*
 * Adds the largest group of typed reads and assembles the complete map from the three groups.
 * Callers go through Reads(), which runs the three Add functions once and afterwards hands out the
 * same constant map.
 */
#include "config/abtests/AbTestConfig.h"
#include "config/abtests/AbTestConfigSelectorConfig.h"
#include "config/model/AdsConfig.h"
#include "config/model/BoostersRecommendationsConfig.h"
#include "config/model/BundleConfig.h"
#include "config/model/DefsConfig.h"
#include "config/model/ExternalPromoConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/FreebieConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/MusicConfig.h"
#include "config/model/OfferwallConfig.h"
#include "config/model/PurchasesConfig.h"
#include "config/model/RandomBoosterConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/RewardsConfig.h"
#include "config/model/ShopConfig.h"
#include "config/model/SoundConfig.h"
#include "config/model/WindowsConfig.h"
#include "tests/config/BuiltInConfigReads.h"

namespace builtin {

void AddMainReads(EmbeddedReads& reads) {
    using namespace Dozered::Core::Config;
    namespace Main = Dozered::BrindlecourtConfigs::Config::Main;
    reads.insert({
        Read<BundleConfig>(), Read<DefsConfig>(), Read<FeaturesConfig>(), Read<WindowsConfig>(),
        Read<GameplayConfig>(), Read<RestaurantsOrderConfig>(), Read<BoostersRecommendationsConfig>(),
        Read<RandomBooster::RandomBoosterConfig>(), Read<Main::AbTestConfig>(), Read<Common::SoundConfig>(),
        Read<MusicConfig>(), Read<PurchasesConfig>(), Read<CountryPurchaseConversionConfig>(), Read<AdsConfig>(),
        Read<Main::AbTestConfigSelectorConfig>(), Read<RewardsConfig>(), Read<AccuracyADGameConfig>(),
        Read<FreebieConfig>(), Read<ShopConfig>(), Read<OfferwallConfig>(), Read<ExternalPromoConfig>(),
    });
}

const EmbeddedReads& Reads() {
    // The static is initialised on the first call and lives until the program ends, so references
    // and iterators taken from separate calls belong to one map and can be compared, as a find()
    // result with end().
    static const EmbeddedReads reads = [] {
        EmbeddedReads all;
        // The groups go in one after another and insert never overwrites, so a name added by two
        // groups would keep the read of the earlier one.
        AddMainReads(all);
        AddEventReads(all);
        AddBalanceReads(all);
        return all;
    }();
    return reads;
}

}  // namespace builtin
