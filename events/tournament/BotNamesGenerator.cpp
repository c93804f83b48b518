/*
 * Makes a list of opponent names in two layers. Generated names, either pairs of name parts or
 * numbered player names, fill the whole list first; configured realistic names and nicknames then
 * replace some of them. UpdateConfig has to supply the naming settings before GetNames can return
 * any names, while a missing name list only leaves the generated ones in place.
 */
#include "events/tournament/BotNamesGenerator.h"

#include <algorithm>
#include <cmath>

#include "foundation/util/CompositeFormat.h"

namespace QF::TournamentBots {

namespace {

using Configs::BotNameInfo;
using Configs::BotNamesInfo;

// A part id from its configured format; a format that cannot be read is used as it is.
std::string PartId(const std::string& format, int32_t index) {
    try {
        return Utils::Format(format, index);
    } catch (const std::exception&) {
        return format;
    }
}

// Rounds up, so a small positive share still gives one name: 0.25 of 10 is 2.5 and becomes 3.
// Shares above 1 stop at count.
int32_t CeilShare(float share, int32_t count) {
    const float product = share * static_cast<float>(count);
    if (!std::isfinite(product)) return 0;
    return static_cast<int32_t>(std::clamp(std::ceil(product), 0.0f, static_cast<float>(count)));
}

}  // namespace

BotNamesGenerator::BotNamesGenerator(Init::LogCallback log) : _log(std::move(log)) {}

// A fixed seed makes the sequence of names repeatable for the same configuration and calls.
BotNamesGenerator::BotNamesGenerator(Init::LogCallback log, int32_t seed) : _log(std::move(log)), _random(seed) {}

void BotNamesGenerator::Error(const std::string& message) const {
    if (_log) _log(Utils::Logger::LogType::Error, message);
}

// Replaces both parts together; either may be null, and GetNames then logs an error.
void BotNamesGenerator::UpdateConfig(std::shared_ptr<const Configs::BotsNamingInfo> naming,
                                     std::shared_ptr<const BotNamesInfo> names) {
    _naming = std::move(naming);
    _names = std::move(names);
}

std::vector<LeaderboardEntityName> BotNamesGenerator::GetNames(int32_t count) {
    std::vector<LeaderboardEntityName> names = GetDefaultNames(count);
    if (!_naming) {
        Error("BotNamesGenerator.GetNames: _botsNamingInfo is null");
        return names;
    }
    if (!_names) {
        Error("BotNamesGenerator.GetNames: _botNamesInfo is null");
        return names;
    }
    std::vector<BotNameInfo> realistic = GetRandomNames(CeilShare(_naming->RealisticName, count), _names->Names);
    for (auto& nickname : GetRandomNames(CeilShare(_naming->RealisticNickname, count), _names->Nicknames))
        realistic.push_back(std::move(nickname));
    // Both shares are rounded up, so together they can exceed the list: shares of 0.25 and 0.75 of
    // 10 give 3 + 8 = 11. Shuffling first leaves it to chance which name is left over.
    Shuffle(realistic);
    size_t next = 0;
    for (auto& name : names) {
        if (next == realistic.size()) break;
        name.BaseFormat = LeaderboardEntityName::LiteralFormat(realistic[next].Name);
        name.Gender = realistic[next].Gender;
        ++next;
    }
    // The replaced names sit at the front until this shuffle mixes them with the generated ones.
    Shuffle(names);
    return names;
}

// Falls back to a number when no unused pair turns up; 417 gives the format "{0}417". The used
// pairs and numbers are remembered for this one list only.
std::vector<LeaderboardEntityName> BotNamesGenerator::GetDefaultNames(int32_t count) {
    std::vector<LeaderboardEntityName> names;
    if (!_naming) {
        Error("BotNamesGenerator.GetDefaultNames: _botsNamingInfo is null");
        return names;
    }
    std::vector<Pair> pairs;
    std::vector<int32_t> numbers;
    for (int32_t i = 0; i < count; ++i) {
        LeaderboardEntityName name;
        if (const auto pair = TryGenerateNotExistedPairName(pairs)) {
            pairs.push_back(*pair);
            name.BaseFormat = "{0} {1}";
            name.NameIdPart = {PartId(_naming->FirstNameLocaleIDFormat, pair->first),
                               PartId(_naming->SecondNameLocaleIDFormat, pair->second)};
        } else {
            const int32_t number = TryGenerateNotExistedValue(numbers);
            numbers.push_back(number);
            name.BaseFormat = "{0}" + std::to_string(number);
            name.NameIdPart = {_naming->PlayerNameLocaleID};
        }
        names.push_back(std::move(name));
    }
    Shuffle(names);
    return names;
}

std::optional<BotNamesGenerator::Pair> BotNamesGenerator::TryGenerateNotExistedPairName(const std::vector<Pair>& used) {
    if (!_naming) {
        Error("BotNamesGenerator.TryGenerateNotExistedPairName: _botsNamingInfo is null");
        return std::nullopt;
    }
    // Without parts of either kind there is no pair to make.
    if (_naming->FirstNamePartsAmount < 1 || _naming->SecondNamePartsAmount < 1) return std::nullopt;
    // Bounded because the pairs can run out: 2 first and 3 second parts make 6 pairs, so a seventh
    // name uses up its tries and gets a number.
    for (int32_t tries = 0; tries < MaxTries; ++tries) {
        const int32_t first = _random.Next(0, _naming->FirstNamePartsAmount);
        const int32_t second = _random.Next(0, _naming->SecondNamePartsAmount);
        const Pair pair{first, second};
        if (std::find(used.begin(), used.end(), pair) == used.end()) return pair;
    }
    return std::nullopt;
}

int32_t BotNamesGenerator::TryGenerateNotExistedValue(const std::vector<int32_t>& used) {
    for (int32_t tries = 0; tries < MaxTries; ++tries) {
        const int32_t value = _random.Next(0, NumberBound);
        if (std::find(used.begin(), used.end(), value) == used.end()) return value;
    }
    // After the last try a repeated number is accepted, so this always returns a value.
    return _random.Next(0, NumberBound);
}

// Males get the rounded-up share and females the rest. A gender with too few entries isn't filled
// up from the other, so the result can be shorter than count; entries with another gender text are
// never taken.
std::vector<BotNameInfo> BotNamesGenerator::GetRandomNames(int32_t count, const std::vector<BotNameInfo>& list) {
    const int32_t males = CeilShare(MaleNamesPercent, count);
    const int32_t females = count - males;
    const auto take = [&](const char* gender, int32_t wanted, std::vector<BotNameInfo>& into) {
        std::vector<BotNameInfo> of;
        for (const auto& entry : list)
            if (entry.Gender == gender) of.push_back(entry);
        Shuffle(of);
        for (int32_t i = 0; i < wanted && i < static_cast<int32_t>(of.size()); ++i) into.push_back(of[static_cast<size_t>(i)]);
    };
    std::vector<BotNameInfo> result;
    take(BotNamesInfo::MaleGender, males, result);
    take(BotNamesInfo::FemaleGender, females, result);
    Shuffle(result);
    return result;
}

}  // namespace QF::TournamentBots
