/*
 * Grants made on the server as "Compensation" entities must reach the player exactly once. An
 * update fetches the entities, turns their rewards into pending ones on a track of their own, adds
 * to the money spent for a fake purchase, records the entity ids and has the entities deleted.
 * Deletion may finish after the update returns, so tests step the loop before they count what is
 * left. The recorded ids prevent a second grant when a deletion fails, and a successful fetch
 * starts a pause that a reset of the controller ends.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/controller/CompensationsController.h"
#include "config/model/FeaturesConfig.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "engine/io/InputLimits.h"
#include "platform/backend/BackendWire.h"
#include "shop/controller/PurchasesController.h"
#include "tests/account/AccountFixture.h"
#include "tests/foundation/LogCapture.h"

namespace {

using namespace accounttest;
using Dozered::Core::Rewards::RewardsTrack;
using Json = nlohmann::ordered_json;
using Ops = platform::backend::BackendOperations;

class CompensationsTest : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        // Logging in comes first for every test, because granting and counting entities both
        // dereference the profile id.
        LoginAnonymously();
    }
    C::CompensationsController& Compensations() {
        return State().Require<::Dozered::Core::Controller::CompensationsController>();
    }
    // Returns the new entity's id, which the tests look for among the received ids and in the log.
    std::string Grant(const Json& data) {
        return Server().CreateEntity(authtest::AppId, *Service::ProfileId(), "Compensation", data);
    }
    void Update() { Run(Compensations().UpdateCompensationsAsync()); }
    // What the service still keeps for the profile.
    size_t EntitiesLeft() {
        auto* profile = Server().Store().FindProfile(authtest::AppId, *Service::ProfileId());
        // A profile the store doesn't know counts as having no entities.
        return profile ? profile->entities.size() : 0;
    }
    static Json Coins(int value) { return Json{{"Name", "Soft"}, {"Type", "Currency"}, {"Value", value}}; }
    float MoneySpent() { return State().Require<::Dozered::Core::Controller::PurchasesController>().TotalMoneySpent(); }
};

TEST_F(CompensationsTest, EachCompensationReachesThePlayerOnceAsPendingRewards) {
    const std::string both = Grant(Json{{"RewardItemInfos", Json::array({Coins(250)})}, {"FakePurchase", true}});
    const std::string purchaseOnly = Grant(Json{{"FakePurchase", true}});
    // An empty reward list without a fake purchase counts as no compensation at all: it is logged,
    // its id is not recorded and it is not deleted.
    const std::string nothing = Grant(Json{{"RewardItemInfos", Json::array()}});
    testlog::LogCapture log;
    Update();
    auto& rewards = State().Require<::Dozered::Core::Controller::RewardsController>();
    const auto pending = rewards.GetAllPendingRewardInfos(RewardsTrack::BrainCloudCompensations);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0]->Name, "Soft");
    EXPECT_EQ(pending[0]->Value, 250);
    // Two of the three entities carry the fake purchase, and together they add 0.02. The tolerance
    // allows for float rounding.
    EXPECT_NEAR(MoneySpent(), 0.02f, 1e-6);
    EXPECT_EQ(Compensations().ReceivedCompensationEntityIds(), (std::vector<std::string>{both, purchaseOnly}));
    EXPECT_EQ(log.Count("Invalid compensation entity: " + nothing + ". No rewards and not a fake purchase."), 1);
    ASSERT_TRUE(RunUntil([&] { return EntitiesLeft() == 1; }));  // the invalid one stays on the back-end
    // The saved ids survive a restart: nothing is granted twice.
    State().Save(true);
    GameState::DestroyInstanceForTests();
    GameState::TryCreate();
    EXPECT_EQ(Compensations().ReceivedCompensationEntityIds().size(), 2u);
    const auto after = State().Require<::Dozered::Core::Controller::RewardsController>().GetAllPendingRewardInfos(
        RewardsTrack::BrainCloudCompensations);
    EXPECT_EQ(after.size(), 1u);
}

TEST_F(CompensationsTest, AnEntityWhoseDeletionFailedIsOnlyDeletedAgain) {
    const std::string id = Grant(Json{{"RewardItemInfos", Json::array({Coins(10)})}});
    // Only the deletion fails. The reward has been granted by then, which leaves an entity on the
    // server that must not pay out again.
    Server().FailNext(Ops::DeleteEntity, 40001, 500);
    Update();
    // Gives the failing deletion time to run before the entity is counted.
    Step(5);
    ASSERT_EQ(EntitiesLeft(), 1u);
    Compensations().Reset();  // the pause between fetches ends with it; the saved ids do not
    auto record = std::dynamic_pointer_cast<C::State::CompensationsControllerState>(Compensations().Save());
    // Marks the entity as received, so the next fetch meets a known id and goes straight to
    // deleting it.
    record->ReceivedCompensationEntityIds = {id};
    Update();
    ASSERT_TRUE(RunUntil([&] { return EntitiesLeft() == 0; }));
    EXPECT_EQ(State()
                  .Require<::Dozered::Core::Controller::RewardsController>()
                  .GetAllPendingRewardInfos(RewardsTrack::BrainCloudCompensations)
                  .size(),
              1u);
}

TEST_F(CompensationsTest, OnlyASuccessfulFetchStartsTheTenMinutePause) {
    Server().FailNext(Ops::GetEntitiesByType, 40001, 500);
    Update();
    Update();
    // The failed fetch counts as a request as well. Had it started the pause, the second update
    // would have sent nothing and the count would be 1.
    EXPECT_EQ(Server().CountRequests(Ops::GetEntitiesByType), 2);
    Update();  // within ten minutes of the successful one
    EXPECT_EQ(Server().CountRequests(Ops::GetEntitiesByType), 2);
    features->BraincloudCompensations = false;
    // Ends the pause, so that only the disabled feature can explain why the next update sends no
    // request.
    Compensations().Reset();
    Update();
    EXPECT_EQ(Server().CountRequests(Ops::GetEntitiesByType), 2);
}

TEST_F(CompensationsTest, AnOversizedCompensationIsNotGranted) {
    Json many = Json::array();
    // The inclusive bound makes one reward more than the limit.
    for (size_t i = 0; i <= engine::InputLimits::MaxCompensationRewards; ++i) many.push_back(Coins(1));
    const std::string id = Grant(Json{{"RewardItemInfos", many}});
    testlog::LogCapture log;
    Update();
    EXPECT_TRUE(log.Contains("compensation " + id + " holds more than")) << log.Text();
    // The whole compensation is turned down, not cut to the permitted number, and its id stays
    // unrecorded.
    EXPECT_FALSE(State().Require<::Dozered::Core::Controller::RewardsController>().HasPendingRewards(
        RewardsTrack::BrainCloudCompensations));
    EXPECT_TRUE(Compensations().ReceivedCompensationEntityIds().empty());
    // Without these steps the entity could still be there merely because a deletion had not run
    // yet.
    Step(5);
    EXPECT_EQ(EntitiesLeft(), 1u);
}

}  // namespace
