#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <nlohmann/json_fwd.hpp>

#include "config/codecs/LevelLimitType.h"
#include "core/controller/BaseState.h"
#include "values/LevelId.h"

namespace QF::Utils::Serializers {
class JsonTextWriter;
}

namespace Dozered::Core::Controller::State {

// One opened restaurant (an "episode") of the linear or the prestige progress.
struct EpisodeState {
    // The level played next; stays on the last level once finished.
    int32_t LevelIndex = 0;
    bool IsCompleted = false;
    // The restaurant's meta screen was entered once.
    bool IsStarted = false;
    // Episodes of the same kind that existed when this one was opened.
    int32_t OpenOrder = 0;
    // The level count when opened or last migrated.
    int32_t TotalLevelCount = 0;
    // Levels won here; -1 in records from before it was kept (repaired on load).
    int32_t CompletedLevelsCount = -1;

    int32_t CompletedLevelsCountByLevelIndex() const { return IsCompleted ? LevelIndex + 1 : LevelIndex; }
    // A negative count is rebuilt from the index; a finished record without
    // count takes the restaurant's level count.
    void Repair();
};

// Episode records by restaurant name, in the order they were opened (and read).
class EpisodeMap {
public:
    EpisodeState* Find(std::string_view name);
    const EpisodeState* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    EpisodeState& Set(const std::string& name, EpisodeState state);
    void Remove(std::string_view name);
    void Clear() { _entries.clear(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<std::pair<std::string, EpisodeState>> _entries;
};

// The prestige half of the progress record.
struct PrestigeState {
    std::string CurrentEpisode;
    EpisodeMap Episodes;
    bool IsPrestigeRunning = false;
    // 0 before the first round, 1 in the first.
    int32_t PrestigeRound = 0;
    // The restaurant order of the prestige rounds.
    std::vector<std::string> Restaurants;
};

// The record of a per-restaurant prestige level choice: the level each
// restaurant's round stands on ("PrestigeLevels") and the restaurants whose
// prestige episode was shown ("ShownEpisodes"). No controller keeps it and it
// is written to no save document.
class PrestigeLevelControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.PrestigeLevelControllerState";
    std::string_view TypeFullName() const override { return FullName; }

    std::map<std::string, ::Dozered::Common::LevelId> PrestigeLevels;
    std::set<std::string> ShownEpisodes;
};

class ProgressControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.ProgressControllerState";
    // The text of a minimum date, as the record has always carried it.
    static constexpr std::string_view MinDate = "0001-01-01T00:00:00Z";

    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 3; }
    std::string_view TypeFullName() const override { return FullName; }
    // Rebuilds the finished list and repairs the episode counts.
    void PostLoad() override;

    PrestigeState Prestige;
    std::string CurrentEpisode;
    EpisodeMap Episodes;
    // Set by nothing in the game; an opening that checks it consumes it.
    bool HasNewEpisodeToken = false;
    int32_t LevelTryAttempts = 0;
    int32_t LastLevelTryAttempts = 0;
    // Carried in the record for older and newer game versions; the progress
    // logic does not use them.
    ::Dozered::Common::LevelLimitType LastLoseReason = ::Dozered::Common::LevelLimitType::Unknown;
    std::string LinearContentLockEndTime{MinDate};
    bool CanSkipNextLock = false;
    std::string UnlockingEpisodeName;
    // Starts of each level not won yet, by the level id's text form.
    std::vector<std::pair<std::string, int32_t>> UnfinishedLevels;

    // Not written: the restaurants whose active record is finished.
    std::vector<std::string> FinishedEpisodes;

    EpisodeMap& ActiveEpisodesState() { return Prestige.IsPrestigeRunning ? Prestige.Episodes : Episodes; }
    const EpisodeMap& ActiveEpisodesState() const {
        return Prestige.IsPrestigeRunning ? Prestige.Episodes : Episodes;
    }
    std::string& CurrentTypeCurrentEpisode() {
        return Prestige.IsPrestigeRunning ? Prestige.CurrentEpisode : CurrentEpisode;
    }
    const std::string& CurrentTypeCurrentEpisode() const {
        return Prestige.IsPrestigeRunning ? Prestige.CurrentEpisode : CurrentEpisode;
    }
    int32_t FinishedLinearLevelsCount() const;
    int32_t FinishedPrestigeLevelsCount() const;

    // Opens a restaurant in the active half and makes it current; false when
    // the name is empty, the token is asked for and missing, or it is open already.
    bool TryOpenNewEpisode(const std::string& episodeName, int32_t levelCount, bool checkToken);
};

void to_json(nlohmann::ordered_json& json, const ProgressControllerState& state);
void from_json(const nlohmann::ordered_json& json, ProgressControllerState& state);
// The record's text as its to_json tree gives it, written with no tree.
void WriteJsonText(QF::Utils::Serializers::JsonTextWriter& out, const ProgressControllerState& state);

}  // namespace Dozered::Core::Controller::State

class LocalProgressControllerState : public ::Dozered::Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName = "LocalProgressControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    // Carried; nothing in the game reads it.
    std::vector<std::string> ShownEpisodesAttentions;
};

void to_json(nlohmann::ordered_json& json, const LocalProgressControllerState& state);
void from_json(const nlohmann::ordered_json& json, LocalProgressControllerState& state);
