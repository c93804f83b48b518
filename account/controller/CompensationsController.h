#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "config/model/RewardItemInfo.h"
#include "core/state/BaseStateController.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "foundation/util/WrapperException.h"

namespace Dozered::Core::Controller::State {

class CompensationsControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.CompensationsControllerState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 0; }
    std::string_view TypeFullName() const override { return FullName; }

    // The compensation entities already granted; only grows.
    std::vector<std::string> ReceivedCompensationEntityIds;
};

void to_json(nlohmann::ordered_json& json, const CompensationsControllerState& state);
void from_json(const nlohmann::ordered_json& json, CompensationsControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Account::Cloud {

// The data of one "Compensation" entity of the player's back-end profile.
struct CompensationData {
    Core::Config::RewardItemInfoList RewardItemInfos;
    bool FakePurchase = false;
    // More rewards than engine::InputLimits allows: the entity is not granted.
    bool TooManyRewards = false;

    bool IsValid() const { return !RewardItemInfos.empty() || FakePurchase; }
};

void from_json(const nlohmann::ordered_json& json, CompensationData& data);

// Made only to be logged.
class InvalidBrainCloudCompensationException : public QF::Utils::Exceptions::WrapperException {
public:
    explicit InvalidBrainCloudCompensationException(const std::string& entityId)
        : WrapperException("Invalid compensation entity: " + entityId + ". No rewards and not a fake purchase.") {}
};

}  // namespace Dozered::Account::Cloud

namespace Dozered::Core::Controller {

// Key "compensations". Fetches the "Compensation" entities of the player's
// back-end profile, grants each exactly once (its rewards queued on the
// compensations track, a fake purchase recorded), remembers its id and deletes
// it on the back-end.
class CompensationsController
    : public Core::State::BaseStateController<Core::Controller::State::CompensationsControllerState,
                                              Core::Controller::State::BaseState> {
public:
    static constexpr const char* EntityType = "Compensation";
    static constexpr const char* RewardSource = "bc_compensation";
    static constexpr const char* FakePurchaseProduct = "compensation";
    static constexpr float FakePurchasePrice = 0.01f;
    static constexpr float MinIntervalBetweenBraincloudCommunications = 600.0f;

    explicit CompensationsController(Core::State::GameState& owner);

    void Reset() override;

    engine::Task<void> UpdateCompensationsAsync(engine::CancellationToken cancellationToken = {});
    const std::vector<std::string>& ReceivedCompensationEntityIds() const { return _state->ReceivedCompensationEntityIds; }

private:
    engine::Task<void> UpdateCompensationsAsyncInternal(engine::CancellationToken cancellationToken);
    static void ProcessCompensationRewards(const Account::Cloud::CompensationData* data);
    static void StartRemoteEntityDeletion(const std::string& entityId);
    bool IsReceived(const std::string& entityId) const;
    static float RealtimeSinceStartup();

    // Expires with the controller: a flow that outlived it (a reload replaced it) touches nothing.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
    bool _braincloudRequestInProgress = false;
    std::optional<float> _lastFinishedBraincloudCommunicationTime;
};

}  // namespace Dozered::Core::Controller
