#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/model/liveevents/BotRecords.h"
#include "events/tournament/Bot.h"
#include "events/tournament/BotNamesGenerator.h"
#include "events/tournament/TournamentRecords.h"
#include "foundation/logging/LogCallbacks.h"

namespace QF::TournamentBots {

// Generates a group's bots for an event into the saved bots state, builds the
// bot objects from it (once per process, or at each generation) and names them.
class BotsSystem {
public:
    using BotList = std::vector<std::shared_ptr<Bot>>;
    // The seed of each new bot's generator; by default a clock-seeded draw.
    using SeedSource = std::function<int32_t()>;

    explicit BotsSystem(Init::LogCallback log);

    void UpdateConfig(std::shared_ptr<const Configs::BotsSettingsInfo> settings,
                      std::shared_ptr<const Configs::BotNamesInfo> names);
    void LoadState(std::shared_ptr<BotsState> state);
    const std::shared_ptr<BotsState>& State() const { return _state; }
    const std::shared_ptr<const Configs::BotsSettingsInfo>& Settings() const { return _settings; }

    // The built bots (a first-stage minimum of 0).
    const BotList& ActiveBots() { return GetOrCreateBots(0); }
    const BotList& GetOrCreateBots(int32_t firstStageMinimum);
    void ClearBots();
    void GenerateBots(const std::string& groupName, int32_t maxBotsCount, DateTime eventStart, DateTime eventEnd,
                      int32_t playerPrestigeLevel, int32_t firstStageMinimum);
    void SetupBotsNames();

    BotNamesGenerator& NamesGenerator() { return _names; }
    // Tests fix the new bots' seeds and the names' sequence.
    void SetSeedSourceForTests(SeedSource source) { _seedSource = std::move(source); }
    void SetNamesSeedForTests(int32_t seed);

private:
    std::shared_ptr<BotState> NewBotState(const Configs::BotInfo& info, int32_t maxInitLevelProgress) const;
    void Error(const std::string& message) const;

    Init::LogCallback _log;
    BotList _bots;
    BotNamesGenerator _names;
    std::shared_ptr<BotsState> _state;
    std::shared_ptr<const Configs::BotsSettingsInfo> _settings;
    std::shared_ptr<const Configs::BotNamesInfo> _botNames;
    SeedSource _seedSource;
};

}  // namespace QF::TournamentBots
