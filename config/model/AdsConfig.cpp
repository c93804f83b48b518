#include "config/model/AdsConfig.h"

#include "config/access/ConfigRegistrationImpl.h"
#include "config/model/TextParts.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

#include <algorithm>
#include <cmath>
#include <random>


namespace Dozered::Core::Config {

namespace {

std::string_view Trim(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

float DrawUniform(float bound) {
    thread_local std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<float>(0.0f, std::nextafter(bound, bound + 1.0f))(engine);
}

}  // namespace

CountryInfo::CountryInfo(std::string_view rawCountryData) {
    if (rawCountryData.empty()) return;
    ForEachPart(rawCountryData, SplitOperator, [&](std::string_view raw) {
        const std::string_view part = Trim(raw);
        if (part.find(IgnoreSymbol) != std::string_view::npos) {
            std::string code;
            for (char c : part)
                if (c != IgnoreSymbol[0]) code += c;
            Ignored.push_back(std::move(code));
        } else {
            Allowed.emplace_back(part);
        }
    });
}

bool CountryInfo::IsCountryAllowed(std::string_view countryCode) const {
    if (Allowed.empty()) return std::find(Ignored.begin(), Ignored.end(), countryCode) == Ignored.end();
    return std::find(Allowed.begin(), Allowed.end(), countryCode) != Allowed.end();
}

bool SingleRewardPool::IsRewardListContainsSameTypeItem(const WeightedRewardList* skipList,
                                                        const RewardItemInfo* item) {
    if (!skipList || skipList->empty() || !item || item->Type == RewardItemType::Unknown) return false;
    return std::any_of(skipList->begin(), skipList->end(),
                       [&](const auto& entry) { return entry && entry->IsEqualType(item); });
}

// Up to ten walks over the pool. The running sum carries over from one walk to
// the next, so a walk that ends on kinds already taken is followed by walks
// that take the first candidate of a free kind from the head of the pool.
std::shared_ptr<WeightedRewardItemInfo> SingleRewardPool::GetRandomReward(const WeightedRewardList* pool,
                                                                          const WeightedRewardList* skipList,
                                                                          const RandomSource& random) {
    constexpr int MaxAttempts = 10;
    if (!pool || pool->empty()) return nullptr;
    float total = 0;
    for (const auto& candidate : *pool)
        if (candidate) total += static_cast<float>(candidate->Weight);
    float sum = 0;
    std::shared_ptr<WeightedRewardItemInfo> pick;
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        // Weights from the file may add up to zero or less: the draw is then 0
        // rather than one over an empty range.
        const float r = total > 0 ? (random ? random(total) : DrawUniform(total)) : 0.0f;
        bool reached = false;
        for (const auto& candidate : *pool) {
            if (!candidate) continue;
            sum += static_cast<float>(candidate->Weight);
            if (!reached && r > sum) continue;
            reached = true;
            pick = candidate;
            if (!IsRewardListContainsSameTypeItem(skipList, candidate.get())) return candidate;
        }
    }
    if (pick) return pick;
    QF::Utils::Logger::Log::TraceError(DarividIvuDov::Gameplay,
                                       "RewardPool.GetRandomReward: Unexpected scenario. Can't get random reward");
    return nullptr;
}

WeightedRewardList MultipleRewardPool::GetRewards(const RandomSource& random) const {
    WeightedRewardList candidates = Rewards;
    WeightedRewardList result;
    const std::size_t count = std::min(candidates.size(), static_cast<std::size_t>(std::max(RewardCount, 0)));
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<WeightedRewardItemInfo> drawn = GetRandomReward(&candidates, &result, random);
        if (!drawn) continue;
        candidates.erase(std::find(candidates.begin(), candidates.end(), drawn));
        result.push_back(std::move(drawn));
    }
    return result;
}

QF::Utils::TimeDelta PlacementInfo::GetInterval(int32_t level) const {
    if (level < 0) return QF::Utils::TimeDelta::Zero;
    if (Intervals.empty()) return MinInterval;
    return Intervals[std::min(static_cast<std::size_t>(level), Intervals.size() - 1)].Time;
}

void PlacementInfo::Describe(QF::Core::ConfigSerializer::ConfigClass<PlacementInfo>& d) {
    using QF::Core::ConfigSerializer::SerializationMode;
    constexpr auto skip = SerializationMode::TrySkipDefaultValue;
    d.Item("placement");
    d.Value(&PlacementInfo::Name, "name");
    d.Value(&PlacementInfo::Enabled, "enabled");
    d.Value(&PlacementInfo::DailyLimit, "daily_limit");
    d.Value(&PlacementInfo::MinInterval, "min_interval").Format("cmplx").Mode(skip);
    d.Value(&PlacementInfo::Type, "type");
    d.Value(&PlacementInfo::ShowForPayer, "show_for_payer").Mode(skip);
    d.Value(&PlacementInfo::Country, "country");
    d.Value(&PlacementInfo::SkipNextInterstitial, "skip_next_interstitial");
    d.Value(&PlacementInfo::LevelsPerImpression, "levels_per_impression").Mode(SerializationMode::AlwaysUseDefaultValue);
    d.Value(&PlacementInfo::ProgressLevel, "progress_level");
    d.Value(&PlacementInfo::EnergyAmount, "energy_amount");
    d.Value(&PlacementInfo::DaysSinceLastPlayed, "days_since_last_played");
    d.Value(&PlacementInfo::HoursSinceFirstLaunch, "hours_since_first_launch");
    d.Value(&PlacementInfo::PlayerBookings, "player_bookings");
    d.Value(&PlacementInfo::Intervals, "interval").Parent("intervals");
    d.Value(&PlacementInfo::Pools, "pool").Parent("rewards");
    d.Value(&PlacementInfo::Speed, "speed").Format("cmplx");
    d.Value(&PlacementInfo::Visual, "visual");
}

bool AdsConfig::Load(const QF::Xml::XmlNode& root) {
    return Dozered::BrindlecourtConfigs::Config::Main::BaseConfig::LoadThroughParser(*this, root);
}

void AdsConfig::OnAfterParsing() {
    _highTierCountries.clear();
    if (HighTierCountriesRaw.empty()) return;
    ForEachPart(HighTierCountriesRaw, ',', [&](std::string_view part) {
        if (!part.empty()) _highTierCountries.emplace(part);
    });
}

const PlacementInfo* AdsConfig::FindPlacement(std::string_view name) const {
    for (const PlacementInfo& placement : Placements)
        if (placement.Name == name) return &placement;
    return nullptr;
}

float MultiplicationInfo::GetMultiplier(Dozered::Common::AccuracyGamePosition position) const {
    for (const AccuracyGameReward& reward : Rewards)
        if (reward.Position == position) return reward.MultValue;
    return 1.0f;
}

const MultiplicationInfo* AccuracyADGameConfig::FindEntry(int32_t level, int32_t coins) const {
    const MultiplicationInfo* best = nullptr;
    for (const MultiplicationInfo& entry : Multiplications) {
        if (entry.StartLevel > level || entry.MinCoinsForMult > coins) continue;
        if (!best || entry.StartLevel > best->StartLevel ||
            (entry.StartLevel == best->StartLevel && entry.MinCoinsForMult > best->MinCoinsForMult))
            best = &entry;
    }
    return best;
}

}  // namespace Dozered::Core::Config

// The registration of this source's root configurations (see ConfigRegistration.h).
namespace Dozered::Core::Configs {
template void RegisterConfig<::Dozered::Core::Config::AdsConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
template void RegisterConfig<::Dozered::Core::Config::AccuracyADGameConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
}  // namespace Dozered::Core::Configs
