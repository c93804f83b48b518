/*
 * Finds the reward row for a win's coins and level, reads multipliers and looks from it, and keeps
 * a saved rotation through the row's looks. A row is identified by its index in the configuration
 * list, and that index is what the state stores. GetVisualType ties the rotation to the current
 * row, and UpdateCurrentVisualTypeState then moves it on, so the first must run before the second
 * for a new win.
 */
#include "kitchen/windows/controller/AccuracyGameController.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "config/access/VevovivOrididOdariv.h"
#include "config/model/AdsConfig.h"
#include "core/controller/StateJson.h"
#include "core/state/GameState.h"

namespace Dozered::Core::Controller::State {

void to_json(nlohmann::ordered_json& json, const AccuracyGameState& state) {
    to_json(json, static_cast<const BaseState&>(state));
    json["LastAccuracyGameVisualInfoId"] = state.LastAccuracyGameVisualInfoId;
    json["CurrentAccuracyGameRewardVisual"] = state.CurrentAccuracyGameRewardVisual;
}

void from_json(const nlohmann::ordered_json& json, AccuracyGameState& state) {
    from_json(json, static_cast<BaseState&>(state));
    // A missing value reads as 0, which means the first row and its first look.
    state.LastAccuracyGameVisualInfoId = StateJson::ReadInt(json, "LastAccuracyGameVisualInfoId").value_or(0);
    state.CurrentAccuracyGameRewardVisual = StateJson::ReadInt(json, "CurrentAccuracyGameRewardVisual").value_or(0);
}

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

AccuracyGameController::AccuracyGameController(Core::State::GameState& owner) : BaseStateController(owner) {}

void AccuracyGameController::Init() {
    BaseStateController::Init();
    TryRefreshConfig();
}

void AccuracyGameController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    // With no current configuration set, the row list loaded earlier stays in use.
    if (auto* configs = Configs::VevovivOrididOdariv::Current())
        _config = configs->GetLatest<Config::AccuracyADGameConfig>();
}

std::optional<int32_t> AccuracyGameController::FindRowId(int32_t coins, int32_t level) const {
    if (!_config) return std::nullopt;
    const Config::MultiplicationInfo* row = _config->FindEntry(level, coins);
    if (!row) return std::nullopt;
    // FindEntry must return a pointer into Multiplications; the distance from its start is the id,
    // so the fourth row gives 3.
    return static_cast<int32_t>(row - _config->Multiplications.data());
}

const Config::MultiplicationInfo* AccuracyGameController::Row(int32_t id) const {
    // The id may come from a save made with a longer list, so it is checked against the present
    // size.
    if (!_config || id < 0 || id >= static_cast<int32_t>(_config->Multiplications.size())) return nullptr;
    return &_config->Multiplications[static_cast<size_t>(id)];
}

bool AccuracyGameController::DoesMultipliersInfoExists(int32_t coins, int32_t level) const {
    return FindRowId(coins, level).has_value();
}

float AccuracyGameController::GetRewardsMultiplier(Position position, int32_t coins, int32_t level) const {
    const auto id = FindRowId(coins, level);
    return id ? Row(*id)->GetMultiplier(position) : 1.0f;
}

AccuracyGameController::VisualType AccuracyGameController::GetVisualType(float curCoins, int32_t curLevel) {
    // The coins arrive as a float; the rows compare whole coins.
    const int32_t coins = std::isfinite(curCoins) ? static_cast<int32_t>(std::fmax(std::fmin(curCoins, 2.0e9f), -2.0e9f)) : 0;
    const auto id = FindRowId(coins, curLevel);
    if (!id || Row(*id)->Visuals.empty()) return VisualType::Mult;
    const auto& visuals = Row(*id)->Visuals;
    size_t index = 0;
    if (_state->LastAccuracyGameVisualInfoId == *id) {
        const int32_t saved = _state->CurrentAccuracyGameRewardVisual;
        // A saved index beyond the row's looks falls back to the first look without changing the
        // state.
        index = saved >= 0 && saved < static_cast<int32_t>(visuals.size()) ? static_cast<size_t>(saved) : 0;
    } else {
        _state->LastAccuracyGameVisualInfoId = *id;
        _state->CurrentAccuracyGameRewardVisual = 0;
        RequestSave();
    }
    return visuals[index].Type;
}

void AccuracyGameController::UpdateCurrentVisualTypeState() {
    const Config::MultiplicationInfo* row = Row(_state->LastAccuracyGameVisualInfoId);
    if (!row) return;
    const auto count = static_cast<int32_t>(row->Visuals.size());
    if (count <= 0) return;
    const int32_t next = _state->CurrentAccuracyGameRewardVisual + 1;
    // Wraps after the last look: with three looks the index goes 0, 1, 2, 0.
    _state->CurrentAccuracyGameRewardVisual = next >= count ? 0 : next;
    RequestSave();
}

int32_t AccuracyGameController::CalculateAccuracyGameReward(int32_t baseIncome, float multiplier) {
    // This is the gain on top of the income, not the total: 100 at 2.5 gives 150, and a multiplier
    // below 1 gives a negative result.
    const float extra = (multiplier - 1.0f) * static_cast<float>(baseIncome);
    if (!std::isfinite(extra)) return 0;
    // In the default rounding mode 2.5 becomes 2 and 7.5 becomes 8.
    const float rounded = std::nearbyint(extra);
    // 2147483520 is the largest float below 2^31, so anything from there up is capped before the
    // cast could overflow.
    if (rounded >= 2147483520.0f) return INT32_MAX;
    if (rounded <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(rounded);
}

void AccuracyGameController::RequestSave() { Owner().Save(false); }

}  // namespace Dozered::Core::Controller
