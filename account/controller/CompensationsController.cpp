/*
 * Fetches compensation entities from the back-end, turns their JSON into reward records and queues
 * these as pending rewards. An update first passes its gates (no other update running, the feature
 * switch, the minimum interval, a signed-in profile), then awaits the fetch and handles the
 * entities one by one. The saved id list ties the steps together: an entity whose id is in it has
 * been granted and is just deleted again. Code after an await may run when the controller is gone,
 * so both coroutines test a weak pointer to _lifetime before they touch members.
 */
#include "account/controller/CompensationsController.h"

#include <algorithm>

#include "account/cloud/AccountGameServices.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "config/controller/DefsController.h"
#include "config/mapper/BaseParser.h"
#include "config/model/FeaturesConfig.h"
#include "core/controller/StateJson.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "engine/core/Engine.h"
#include "engine/io/InputLimits.h"
#include "foundation/json/JsonExceptions.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Core::Controller::State {

void to_json(nlohmann::ordered_json& json, const CompensationsControllerState& state) {
    to_json(json, static_cast<const BaseState&>(state));
    json["ReceivedCompensationEntityIds"] = state.ReceivedCompensationEntityIds;
}

// The ids must survive a reload: an entity still present on the back-end whose id was lost would
// be granted a second time.
void from_json(const nlohmann::ordered_json& json, CompensationsControllerState& state) {
    from_json(json, static_cast<BaseState&>(state));
    state.ReceivedCompensationEntityIds = StateJson::ReadTextList(json, "ReceivedCompensationEntityIds");
}

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Account::Cloud {

namespace J = Core::Controller::StateJson;
using QF::Utils::Serializers::JsonSerializationException;

namespace {

// The reward records of a compensation, in the form the save gives pending rewards.
std::shared_ptr<Core::Config::RewardItemInfo> ReadReward(const nlohmann::ordered_json& json) {
    // Missing fields fall back to defaults: {"Value": 5} gives an empty Name and Value 5, and
    // leaves Type and Duration as the record's constructor set them.
    if (!json.is_object()) J::WrongType("RewardItemInfos", json, "an object");
    auto info = std::make_shared<Core::Config::RewardItemInfo>();
    info->Name = J::ReadText(json, "Name").value_or("");
    // A type that TryEnum cannot map becomes Unknown, so one unfamiliar reward does not make the
    // whole entity unreadable.
    if (const auto* type = J::Find(json, "Type"))
        info->Type = J::TryEnum<Core::Config::RewardItemType>("Type", *type).value_or(Core::Config::RewardItemType::Unknown);
    info->Value = J::ReadInt(json, "Value").value_or(0);
    if (const auto* duration = J::Find(json, "Duration")) {
        try {
            // The conversion error is rethrown with the field name in front, so that the log shows
            // which part of the record was malformed.
            info->Duration = duration->get<QF::Utils::TimeDelta>();
        } catch (const std::exception& e) {
            throw JsonSerializationException(std::string("\"Duration\": ") + e.what());
        }
    }
    return info;
}

}  // namespace

void from_json(const nlohmann::ordered_json& json, CompensationData& data) {
    if (!json.is_object()) J::WrongType("data", json, "an object");
    data.FakePurchase = J::ReadBool(json, "FakePurchase").value_or(false);
    // Clearing first keeps rewards of an earlier read out of a reused object.
    data.RewardItemInfos.clear();
    const auto* rewards = J::Find(json, "RewardItemInfos");
    // An entity without a reward list is still valid if FakePurchase is true, which is why that
    // flag is read before this return.
    if (!rewards) return;
    if (!rewards->is_array()) J::WrongType("RewardItemInfos", *rewards, "an array");
    // The size is tested before any record is built. An oversized list is marked instead of cut,
    // so the player never gets just a part of it.
    if (rewards->size() > engine::InputLimits::MaxCompensationRewards) {
        data.TooManyRewards = true;
        return;
    }
    for (const auto& reward : *rewards) data.RewardItemInfos.push_back(ReadReward(reward));
}

}  // namespace Dozered::Account::Cloud

namespace Dozered::Core::Controller {

using Account::Cloud::CompensationData;
using QF::Auth::BrainCloud::BrainCloudAuthService;
using QF::Utils::Logger::Log;

namespace {

// The configuration reader's post-parse step, run on records read elsewhere.
struct PostParse : QF::Core::ConfigSerializer::BaseParser {
    using BaseParser::RunAfterParsing;
};

// Read from the configuration at every update; while no features configuration is present,
// compensations count as switched off.
bool CompensationsEnabled(const Core::State::GameState& owner) {
    const auto features = owner.Require<Core::Controller::DefsController>().FeaturesInfo();
    return features && features->BraincloudCompensations;
}

}  // namespace

CompensationsController::CompensationsController(Core::State::GameState& owner) : BaseStateController(owner) {}

// Forgetting the last fetch time lets the next update go to the back-end without waiting out the
// interval.
void CompensationsController::Reset() {
    BaseStateController::Reset();
    _lastFinishedBraincloudCommunicationTime.reset();
}

// Without a running engine the clock reads 0.
float CompensationsController::RealtimeSinceStartup() {
    auto* running = engine::Engine::TryCurrent();
    return running ? static_cast<float>(running->Time().realtimeSinceStartup) : 0.0f;
}

bool CompensationsController::IsReceived(const std::string& entityId) const {
    const auto& ids = _state->ReceivedCompensationEntityIds;
    return std::find(ids.begin(), ids.end(), entityId) != ids.end();
}

// A call made while an update runs returns at once; it does not wait for that update to finish.
engine::Task<void> CompensationsController::UpdateCompensationsAsync(engine::CancellationToken cancellationToken) {
    if (_braincloudRequestInProgress) co_return;
    _braincloudRequestInProgress = true;
    // Taken before the await, because afterwards the controller may be destroyed and its members
    // can no longer be asked.
    const std::weak_ptr<int> alive = _lifetime;
    auto update = UpdateCompensationsAsyncInternal(cancellationToken);
    co_await update;
    // A reload meanwhile replaced this controller; the new one never started an update.
    if (!alive.expired()) _braincloudRequestInProgress = false;
}

engine::Task<void> CompensationsController::UpdateCompensationsAsyncInternal(engine::CancellationToken cancellationToken) {
    const std::weak_ptr<int> alive = _lifetime;
    // Whatever fails, the update ends here, so that the in-progress mark is always cleared.
    try {
        if (!CompensationsEnabled(Owner())) co_return;
        // With the interval of 600 seconds, a fetch that finished at second 100 makes a call at
        // second 650 return here (550 < 600), while one at second 700 goes on. Before the first
        // successful fetch there is no time stored and no wait.
        if (_lastFinishedBraincloudCommunicationTime &&
            RealtimeSinceStartup() - *_lastFinishedBraincloudCommunicationTime < MinIntervalBetweenBraincloudCommunications)
            co_return;
        if (!BrainCloudAuthService::IsAuthenticated()) co_return;
        // Remembered because the player may switch accounts while the fetch is awaited; the list
        // that comes back belongs to this profile.
        const std::optional<std::string> profileAtStart = BrainCloudAuthService::ProfileId();
        auto fetch = BrainCloudAuthService::GetEntitiesByType<CompensationData>(EntityType, cancellationToken);
        const auto [result, data] = co_await fetch;
        // Has to stay the first step after the await: everything below uses members or the owner.
        if (alive.expired()) co_return;
        if (!result.IsSuccess()) co_return;
        // Stored after a success only, so a failed fetch can be retried at once. An empty list
        // counts as a success and starts the interval too.
        _lastFinishedBraincloudCommunicationTime = RealtimeSinceStartup();
        if (!data || !data->entities || data->entities->empty()) co_return;
        // Nothing of another profile's list is granted.
        if (BrainCloudAuthService::ProfileId() != profileAtStart) co_return;

        const auto& entities = *data->entities;
        if (entities.size() > engine::InputLimits::MaxCompensationEntities)
            Log::TraceError(DarividIvuDov::State,
                            "CompensationsController.UpdateCompensationsAsyncInternal: " + std::to_string(entities.size()) +
                                " compensations, the first " + std::to_string(engine::InputLimits::MaxCompensationEntities) +
                                " are handled now");
        // Entities past the limit are neither remembered nor deleted here, so they stay on the
        // back-end for a later fetch.
        const size_t count = std::min(entities.size(), engine::InputLimits::MaxCompensationEntities);
        // One forced save for the whole list, with the rewards and the ids together.
        Core::State::UnsaveGroup group = Owner().BeginGroupSave();
        for (size_t i = 0; i < count; ++i) {
            const auto& entity = entities[i];
            // This also catches an id that occurs twice in one list: the first pass adds it below,
            // and the second lands here.
            if (IsReceived(entity.entityId)) {
                // An earlier deletion failed: delete again, grant nothing.
                StartRemoteEntityDeletion(entity.entityId);
                continue;
            }
            // Must come before IsValid: the oversized list was left empty, so with FakePurchase
            // set the entity would pass as valid and be recorded without its rewards. It is
            // neither remembered nor deleted, and a later fetch can meet it again.
            if (entity.data && entity.data->TooManyRewards) {
                Log::TraceError(DarividIvuDov::State, "CompensationsController.UpdateCompensationsAsyncInternal: compensation " +
                                                          entity.entityId + " holds more than " +
                                                          std::to_string(engine::InputLimits::MaxCompensationRewards) +
                                                          " rewards and is not granted");
                continue;
            }
            // Valid means at least one reward or a fake purchase. Null data and data with neither
            // are logged below, and their ids are not remembered.
            if (entity.data && entity.data->IsValid()) {
                ProcessCompensationRewards(entity.data.get());
                if (entity.data->FakePurchase) {
                    // The hook is supplied from outside and may be unset, hence the test before
                    // the call.
                    const auto& addFakePurchase = Account::AccountGameServices::Current().addFakePurchase;
                    if (addFakePurchase) addFakePurchase(FakePurchaseProduct, FakePurchaseProduct, FakePurchasePrice);
                }
                // Added after the granting steps, so an exception in them leaves the id unmarked.
                _state->ReceivedCompensationEntityIds.push_back(entity.entityId);
                StartRemoteEntityDeletion(entity.entityId);
            } else {
                Log::TraceException(Account::Cloud::InvalidBrainCloudCompensationException(entity.entityId), true);
            }
        }
    } catch (...) {
        // An exception inside the loop leaves the remaining entities untouched, while the ids
        // added before it stay in the list.
        Log::TraceException(std::current_exception(), true);
    }
}

void CompensationsController::ProcessCompensationRewards(const CompensationData* data) {
    // A fake purchase may carry no rewards; it passes IsValid and ends here with nothing to queue.
    if (!data || data->RewardItemInfos.empty()) return;
    // These records came from the back-end and not through the configuration reader, so its
    // post-parse step is run on each before they are queued.
    for (const auto& info : data->RewardItemInfos)
        if (info) PostParse::RunAfterParsing(*info);
    if (auto* state = Core::State::GameState::Instance())
        state->Require<RewardsController>().AddPendingRewards(data->RewardItemInfos, RewardSource,
                                                              Core::Rewards::RewardsTrack::BrainCloudCompensations);
}

void CompensationsController::StartRemoteEntityDeletion(const std::string& entityId) {
    // Nobody awaits the deletion, so its outcome is not seen here. If it fails, the entity turns
    // up in a later fetch and the IsReceived branch deletes it again.
    BrainCloudAuthService::DeleteEntity(entityId, {}).Forget();
}

}  // namespace Dozered::Core::Controller
