/*
 * Keeps achievement progress in the saved game state and passes it on to an achievement service.
 * PostLoad builds the goal list and the service, then replays the saved progress to it; until
 * then, and again after Reset, there is no service and most progress is not recorded. Updates go
 * through SetProgress, which caps what is stored and asks the owner for a save when the value
 * differs from the earlier one. Finished restaurants advance the whole series of restaurant goals
 * together.
 */
#include "analytics/controller/AchievementsController.h"

#include "core/controller/StateJson.h"
#include "core/state/GameState.h"
#include "foundation/json/JsonExceptions.h"

namespace Dozered::Core::Controller::Achievements {

namespace {

// One factory shared by all controllers, created empty on first use; while it is empty the
// simulated service is made.
AchievementsController::ServiceFactory& Factory() {
    static AchievementsController::ServiceFactory factory;
    return factory;
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const AchievementsControllerState& state) {
    to_json(json, static_cast<const State::BaseState&>(state));
    auto list = nlohmann::ordered_json::array();
    for (const auto& entry : state.AchievementStates)
        list.push_back(nlohmann::ordered_json{{"Id", entry.Id}, {"CurrentProgress", entry.CurrentProgress}});
    json["AchievementStates"] = std::move(list);
}

void from_json(const nlohmann::ordered_json& json, AchievementsControllerState& state) {
    from_json(json, static_cast<State::BaseState&>(state));
    // Cleared before the lookup, so a document without the list leaves no progress from an earlier
    // load behind.
    state.AchievementStates.clear();
    const auto* list = StateJson::Find(json, "AchievementStates");
    if (!list) return;
    if (!list->is_array()) StateJson::WrongType("AchievementStates", *list, "array");
    // Exactly 256 entries still load; 257 throw before any entry is read.
    if (list->size() > AchievementsControllerState::MaxAchievementStates)
        throw QF::Utils::Serializers::JsonSerializationException("\"AchievementStates\" holds too many entries");
    for (const auto& item : *list) {
        if (!item.is_object()) StateJson::WrongType("AchievementStates", item, "object");
        AchievementState entry;
        entry.Id = StateJson::ReadText(item, "Id").value_or(std::string());
        entry.CurrentProgress = StateJson::ReadInt(item, "CurrentProgress").value_or(0);
        state.AchievementStates.push_back(std::move(entry));
    }
}

std::string AchievementsNames::RestaurantCompleted(int32_t restaurants) {
    return std::string(RestaurantCompletedPrefix) + std::to_string(restaurants);
}

AchievementsController::AchievementsController(Core::State::GameState& owner) : BaseStateController(owner) {}

// Takes effect at the next PostLoad; a service already made stays in use.
void AchievementsController::SetServiceFactoryForTests(ServiceFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<AchievementsController::IAchievementService> AchievementsController::CreateAchievementService() const {
    if (Factory()) return Factory()();
    return std::make_unique<Platform::GameServices::SimulatedAchievementService>();
}

void AchievementsController::PostLoad() {
    BaseStateController::PostLoad();
    // Without this a second load would list each goal twice.
    _infos.clear();
    for (const int32_t goal : RestaurantGoals) _infos.push_back({AchievementsNames::RestaurantCompleted(goal), goal});
    // Destroys the old service before the new one is made, so the two never exist side by side.
    _service.reset();
    _service = CreateAchievementService();
    // The platform catches up with the saved progress.
    for (const auto& entry : _state->AchievementStates)
        if (_service) _service->SetProgress(entry.Id, entry.CurrentProgress);
}

void AchievementsController::Reset() {
    BaseStateController::Reset();
    _service.reset();
}

bool AchievementsController::IsNeedToRecordProgress(const std::string& achievementId) const {
    // This id is recorded even with no service or one that is not ready; updates for other ids are
    // dropped then, not queued.
    if (achievementId == AchievementsNames::PrestigeUnlock) return true;
    return _service && _service->IsReady();
}

const AchievementState* AchievementsController::Find(const std::string& achievementId) const {
    for (const auto& entry : _state->AchievementStates)
        if (entry.Id == achievementId) return &entry;
    return nullptr;
}

AchievementState& AchievementsController::FindOrCreate(const std::string& achievementId) {
    for (auto& entry : _state->AchievementStates)
        if (entry.Id == achievementId) return entry;
    // The returned reference points into the vector and is valid until the next entry is added.
    return _state->AchievementStates.emplace_back(AchievementState{achievementId, 0});
}

int32_t AchievementsController::Goal(const std::string& achievementId) const {
    for (const auto& info : _infos)
        if (info.Id == achievementId) return info.Goal;
    // Ids without a listed goal are one-step: SetAsAchieved("get_megacombo") stores 1.
    return 1;
}

int32_t AchievementsController::CurrentProgress(const std::string& achievementId) const {
    const auto* entry = Find(achievementId);
    return entry ? entry->CurrentProgress : 0;
}

void AchievementsController::SetAsAchieved(const std::string& achievementId) {
    SetProgress(achievementId, Goal(achievementId));
}

void AchievementsController::SetProgress(const std::string& achievementId, int32_t progress) {
    if (achievementId.empty() || !IsNeedToRecordProgress(achievementId)) return;
    const int32_t goal = Goal(achievementId);
    AchievementState& entry = FindOrCreate(achievementId);
    // Must be read before the next line, since entry refers to the stored record itself.
    const int32_t previous = entry.CurrentProgress;
    // With goal 5 and a progress of 7, 5 is stored while the service receives 7. The cap works
    // upwards only; a lower or negative value is stored as given.
    entry.CurrentProgress = std::min(progress, goal);
    if (_service) _service->SetProgress(achievementId, progress);
    if (progress != previous) Owner().Save(false);
}

// The stored value already is the requested one, so no save is asked here:
// the change is written with the next save of the game.
void AchievementsController::ReportRestaurantFinished() {
    for (const auto& info : _infos) {
        if (!info.Id.starts_with(AchievementsNames::RestaurantCompletedPrefix) || !IsNeedToRecordProgress(info.Id)) continue;
        // Counting goes on past the goal: "complete_rest_3" at 3 becomes 4 here, SetProgress sends
        // 4 and brings the stored value back to 3.
        const int32_t advanced = ++FindOrCreate(info.Id).CurrentProgress;
        SetProgress(info.Id, advanced);
    }
}

void AchievementsController::ShowNativeAchievementsWindow() {
    if (_service) _service->ShowNativeAchievementsWindow();
}

}  // namespace Dozered::Core::Controller::Achievements
