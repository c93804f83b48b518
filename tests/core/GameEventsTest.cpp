/*
 * Checks the logic that event payloads and SceneName carry themselves: the reason worked out from
 * two version strings, yes-or-no properties derived from fields, the order of constructor
 * arguments, and the text forms of a scene. The objects are built directly and read back, so no
 * event is sent and no engine is needed.
 */
#include <gtest/gtest.h>

#include "core/common/SceneName.h"
#include "core/events/GameEvents.h"
#include "kitchen/play/KitchenEvents.h"

namespace Dozered::Core::Controller {
// Defined in the named namespace, not the unnamed one below, so that it is the same type the
// purchase event takes. The underlying type has to agree with any other declaration of the enum.
enum class PurchaseFailReason : int32_t { Unknown = 0, PurchaseDeferred = 7 };
}

namespace {

using namespace Dozered::Events;
using Dozered::Core::Common::SceneName;
using Dozered::Core::Common::SceneType;

TEST(GameVersionChanged, ReasonFollowsTheFirstDifferingPart) {
    struct Case {
        std::string last;
        std::string current;
        VersionChangeReason reason;
    };
    const std::vector<Case> cases{
        {"1.19.1.37", "1.20.0.1", VersionChangeReason::NewRelease},
        {"1.19.1.37", "1.19.1.38", VersionChangeReason::NewBuild},
        {"1.19.1.37", "1.18.9.9", VersionChangeReason::Downgrade},
        {"1.19.1.37", "2.0.0.0", VersionChangeReason::NewVersion},
        {"1.19.1.37", "1.19.2.0", VersionChangeReason::NewHotfix},
        {"1.19.1.37", "1.19.1.37", VersionChangeReason::Unknown},
        {"", "1.19.1.37", VersionChangeReason::FirstSession},
        {"1.19.1", "1.19.1.5", VersionChangeReason::Unknown},
        {"1.19.1.37", "1.19", VersionChangeReason::Unknown},
        {"1.x.1", "1.2.1", VersionChangeReason::Unknown},
    };
    for (const auto& c : cases) {
        const GameVersionChanged changed(c.last, c.current);
        EXPECT_EQ(changed.ChangeReason, c.reason) << c.last << " -> " << c.current;
        EXPECT_EQ(changed.LastVersion, c.last);
        EXPECT_EQ(changed.CurrentVersion, c.current);
    }
}

TEST(GamePayloads, DerivedPropertiesAndConstructorOrders) {
    using Dozered::Core::Controller::PurchaseFailReason;
    // Both purchases carry the same false flag; the reason alone makes the first one delayed.
    EXPECT_TRUE((PurchaseStateUpdated{nullptr, false, PurchaseFailReason::PurchaseDeferred}.IsDelayed()));
    EXPECT_FALSE((PurchaseStateUpdated{nullptr, false, PurchaseFailReason::Unknown}.IsDelayed()));

    EXPECT_FALSE(NetworkReachabilityChanged{engine::NetworkReachability::NotReachable}.IsAvailable());
    EXPECT_TRUE(NetworkReachabilityChanged{engine::NetworkReachability::ReachableViaLocalAreaNetwork}.IsAvailable());

    EXPECT_FALSE(EndlessEnergyChanged{}.Enabled());
    EXPECT_TRUE((EndlessEnergyChanged{QF::Utils::TimeDelta::FromSec(5), QF::Utils::TimeDelta::FromSec(5)}.Enabled()));

    // Three different values, so swapped constructor arguments would show.
    const LoadingProgressChanged progress(0.25f, 0.5f, 1024);
    EXPECT_EQ(progress.BundleDownloadProgress, 0.25f);
    EXPECT_EQ(progress.NormalizedProgress, 0.5f);
    EXPECT_EQ(progress.DownloadSize, 1024u);

    auto foods = std::make_shared<const FoodModelList>();
    const PlaceBasePlaceFreed freed(nullptr, foods);
    // Compares pointers: the event shares the list and does not copy it.
    EXPECT_EQ(freed.FoodModels, foods);
}

TEST(SceneName, ValidityTextAndRestaurant) {
    EXPECT_FALSE(SceneName::Empty.IsValid());
    EXPECT_EQ(SceneName::Empty.ToString(), "none");
    // An Unknown type hides the given name.
    EXPECT_EQ(SceneName(SceneType::Unknown, "Start").ToString(), "none");
    const SceneName kitchen(SceneType::Kitchen, "Kitchen_Diner");
    EXPECT_EQ(kitchen.ToString(), "Kitchen_Diner");
    EXPECT_EQ(kitchen.GetRestaurantName(), "Diner");
    EXPECT_EQ(SceneName(SceneType::Start, "Start").GetRestaurantName(), "");
    // 42 matches no scene type, and this throws instead of returning an empty name as the Start
    // scene does.
    EXPECT_THROW(SceneName(static_cast<SceneType>(42), "x").GetRestaurantName(), std::out_of_range);
}

}  // namespace
