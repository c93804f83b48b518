#include "economy/controller/EconomyControllers.h"
#include "events/archeology/controller/ArcheologyControllers.h"
#include "progress/controller/KitchenControllers.h"
#include "tests/shop/TestStore.h"
#include "tests/support/FeatureControllers.h"
#include "tutorial/controller/TutorialControllers.h"

// The shop's tests make the game state with the shop's controllers and those
// they read (the progress, the rewards, the free offers' archeology event).
namespace {

namespace C = Dozered::Core::Controller;

[[maybe_unused]] const bool g_features =
    testkit::UseFeatures({C::RegisterTutorialControllers, C::RegisterKitchenControllers, C::RegisterEconomyControllers,
                          C::RegisterArcheologyControllers, shoptest::RegisterShopControllers});

}  // namespace
