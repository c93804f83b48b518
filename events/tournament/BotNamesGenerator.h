#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "config/model/liveevents/BotRecords.h"
#include "events/tournament/TournamentRecords.h"
#include "foundation/logging/LogCallbacks.h"
#include "foundation/util/SubtractiveRandom.h"

namespace QF::TournamentBots {

// Makes the bots' display names: pairs of translated name parts, a share of
// realistic names and nicknames from the shared list, and a numbered generic
// name once the pairs run out. Names are drawn from the generator's own clock
// seeded sequence, so they differ between runs; they are saved with the bots.
class BotNamesGenerator {
public:
    static constexpr float MaleNamesPercent = 0.25f;
    static constexpr int32_t MaxTries = 1000;
    static constexpr int32_t NumberBound = 1000;

    explicit BotNamesGenerator(Init::LogCallback log);
    // A generator seeded for repeatable names (tests).
    BotNamesGenerator(Init::LogCallback log, int32_t seed);

    void UpdateConfig(std::shared_ptr<const Configs::BotsNamingInfo> naming,
                      std::shared_ptr<const Configs::BotNamesInfo> names);

    // count names; fewer only without naming settings.
    std::vector<LeaderboardEntityName> GetNames(int32_t count);
    std::vector<LeaderboardEntityName> GetDefaultNames(int32_t count);
    // Up to count entries of the list: a quarter (rounded up) male, the rest female.
    std::vector<Configs::BotNameInfo> GetRandomNames(int32_t count, const std::vector<Configs::BotNameInfo>& list);

    template <class T>
    void Shuffle(std::vector<T>& list) {
        for (size_t i = list.size(); i-- > 1;) {
            const auto j = static_cast<size_t>(_random.Next(0, static_cast<int32_t>(i + 1)));
            std::swap(list[i], list[j]);
        }
    }

private:
    using Pair = std::pair<int32_t, int32_t>;
    std::optional<Pair> TryGenerateNotExistedPairName(const std::vector<Pair>& used);
    int32_t TryGenerateNotExistedValue(const std::vector<int32_t>& used);
    void Error(const std::string& message) const;

    Init::LogCallback _log;
    Utils::SubtractiveRandom _random;
    std::shared_ptr<const Configs::BotsNamingInfo> _naming;
    std::shared_ptr<const Configs::BotNamesInfo> _names;
};

}  // namespace QF::TournamentBots
