/*
 * Keeps two parallel forms of the bots: the saved BotState records and the Bot objects built over
 * them. Generation picks a group by name, freezes the behaviour settings, fills the records,
 * builds the objects and then writes the names into the records. After a restart the objects are
 * rebuilt from the loaded records without new draws. Settings and state have to be supplied before
 * bots are generated.
 */
#include "events/tournament/BotsSystem.h"

#include <algorithm>

namespace QF::TournamentBots {

// _log is declared before _names, so it takes its copy before log is moved from.
BotsSystem::BotsSystem(Init::LogCallback log) : _log(log), _names(std::move(log)) {}

void BotsSystem::Error(const std::string& message) const {
    if (_log) _log(Utils::Logger::LogType::Error, message);
}

// names is kept in _botNames as well as handed on, since SetNamesSeedForTests needs it to
// configure a replacement generator. Bot objects that are already built are not rebuilt.
void BotsSystem::UpdateConfig(std::shared_ptr<const Configs::BotsSettingsInfo> settings,
                              std::shared_ptr<const Configs::BotNamesInfo> names) {
    _settings = std::move(settings);
    _botNames = names;
    _names.UpdateConfig(_settings ? _settings->BotsNamingInfo : nullptr, std::move(names));
}

void BotsSystem::SetNamesSeedForTests(int32_t seed) {
    _names = BotNamesGenerator(_log, seed);
    _names.UpdateConfig(_settings ? _settings->BotsNamingInfo : nullptr, _botNames);
}

// The state is shared with the caller, so generated bots appear directly in the object that gets
// saved.
void BotsSystem::LoadState(std::shared_ptr<BotsState> state) { _state = std::move(state); }

// Builds only while _bots is empty and records exist, so firstStageMinimum counts on the building
// call and is ignored afterwards. Null records are skipped, which means positions in _bots need
// not match those in the saved list.
const BotsSystem::BotList& BotsSystem::GetOrCreateBots(int32_t firstStageMinimum) {
    if (!_state) {
        Error("BotsSystem.GetOrCreateBots: botsState is null");
        return _bots;
    }
    if (!_bots.empty() || _state->Bots.empty()) return _bots;
    if (!_state->BotsBehaviourState) {
        Error("BotsSystem.GetOrCreateBots: botsBehaviourState is null");
        return _bots;
    }
    static const std::vector<Configs::BotScheduleSet> NoSets;
    const auto* behavior = _settings ? _settings->BehaviorInfo.get() : nullptr;
    if (!behavior) Error("BotsSystem.GetOrCreateBots: settingsInfo is null, the bots make no plays");
    const auto& sets = behavior ? behavior->ScheduleSets : NoSets;
    for (const auto& state : _state->Bots)
        if (state) _bots.push_back(std::make_shared<Bot>(state, _state->BotsBehaviourState, sets, firstStageMinimum));
    return _bots;
}

// Both lists go together: with records left behind, the next GetOrCreateBots would bring the bots
// back. The frozen behaviour stays.
void BotsSystem::ClearBots() {
    if (_state) _state->Bots.clear();
    _bots.clear();
}

// The order of the two draws matters: swapping them would give a different bot for the same seed.
// Score, play time and name keep their defaults here.
std::shared_ptr<BotState> BotsSystem::NewBotState(const Configs::BotInfo& info, int32_t maxInitLevelProgress) const {
    Utils::SubtractiveRandom random = _seedSource ? Utils::SubtractiveRandom(_seedSource()) : Utils::SubtractiveRandom();
    auto state = std::make_shared<BotState>();
    state->InitLevelIndex = random.Next(std::max(0, maxInitLevelProgress));
    state->RandomSeed = random.Next();
    state->MinSkill = info.MinSkill;
    state->MaxSkill = info.MaxSkill;
    state->DailyMinLevels = info.DailyMinLevels;
    state->DailyMaxLevels = info.DailyMaxLevels;
    state->ScheduleId = info.ScheduleId;
    return state;
}

// The checks all come before the first write, so a call that fails leaves the earlier bots as they
// were.
void BotsSystem::GenerateBots(const std::string& groupName, int32_t maxBotsCount, DateTime eventStart,
                              DateTime eventEnd, int32_t playerPrestigeLevel, int32_t firstStageMinimum) {
    if (!_settings) return Error("BotsSystem.GenerateBots: settingsInfo is null");
    if (!_state) return Error("BotsSystem.GenerateBots: botsState is null");
    const auto group = std::find_if(_settings->GroupsInfo.begin(), _settings->GroupsInfo.end(),
                                    [&](const Configs::BotGroupInfo& g) { return g.Name == groupName; });
    if (group == _settings->GroupsInfo.end())
        return Error("BotsSystem.GenerateBots: Group '" + groupName + "' not found");
    static const Configs::BotBehaviorInfo NoBehavior;
    const Configs::BotBehaviorInfo& behavior = _settings->BehaviorInfo ? *_settings->BehaviorInfo : NoBehavior;

    // These values are copied so that later settings do not alter a running event. Schedule sets
    // are not among them; GetOrCreateBots takes those from the current settings.
    auto frozen = std::make_shared<BotsBehaviourState>();
    frozen->BotLevelTimeMin = static_cast<float>(behavior.MinBotLevelTime);
    frozen->BotLevelTimeMax = static_cast<float>(behavior.MaxBotLevelTime);
    frozen->EventStartTime = eventStart;
    frozen->EventEndTime = eventEnd;
    frozen->InitPlayerPrestigeLevel = playerPrestigeLevel;
    for (const auto& level : behavior.Levels) frozen->MaxPointsPerLevel.push_back(level.MaxPointsPerLevel);
    frozen->EventClosingRulesThreshold = behavior.EventEndRulesThreshold;
    _state->BotsBehaviourState = std::move(frozen);
    _state->Bots.clear();
    // Without this, GetOrCreateBots would return the old objects and never build the new ones.
    _bots.clear();

    const auto wanted = static_cast<size_t>(std::max(0, maxBotsCount));
    for (const Configs::BotInfo& info : group->Bots) {
        // Entries fill up in config order: with 30 wanted and two entries of 20, the first gives
        // 20 bots and the second 10. A group with too few bots simply yields fewer.
        for (int32_t i = 0; i < info.GroupSize && _state->Bots.size() < wanted; ++i)
            _state->Bots.push_back(NewBotState(info, behavior.BotMaxInitLevelProgress));
        if (_state->Bots.size() >= wanted) break;
    }
    // Building here passes the real first-stage minimum before ActiveBots can build the bots with
    // 0.
    GetOrCreateBots(firstStageMinimum);
    SetupBotsNames();
}

void BotsSystem::SetupBotsNames() {
    if (!_state) return Error("BotsSystem.SetupBotsNames: botsState is null");
    const auto names = _names.GetNames(static_cast<int32_t>(_state->Bots.size()));
    for (size_t i = 0; i < _state->Bots.size(); ++i) {
        if (i >= names.size()) {
            Error("BotsSystem.SetupBotsNames: LeaderboardEntityName for bot index '" + std::to_string(i) + "' is null");
            continue;
        }
        if (_state->Bots[i]) _state->Bots[i]->Name = names[i];
    }
}

}  // namespace QF::TournamentBots
