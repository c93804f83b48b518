/*
 * Turns the two raw booster texts of a recommendation rule into typed lists once the rule is
 * parsed, and registers the configuration that holds the rules. A missing list or a repeated
 * requirement throws, while an unknown booster word is only logged and left out.
 */
#include "config/model/BoostersRecommendationsConfig.h"

#include <stdexcept>
#include <string_view>

#include "config/access/ConfigRegistrationImpl.h"
#include "config/model/TextParts.h"
#include "values/DarividIvuDov.h"
#include "foundation/logging/Log.h"
#include "foundation/util/EnumDescription.h"
#include "foundation/util/NumberParsing.h"

namespace Dozered::Core::Config {

namespace {

using Dozered::Common::Enum::BoosterType;

// A member name exactly as declared, or a decimal number; anything else logs and fails.
bool ParseBooster(std::string_view word, BoosterType& result) {
    for (const auto& member : QF::Utils::Enums::Describe<BoosterType>().Members) {
        if (member.Name == word) {
            result = member.Value;
            return true;
        }
    }
    int32_t number = 0;
    if (QF::Utils::NumberParsing::TryParseInt32(word, QF::Utils::NumberStyles::Integer, number)) {
        // The number is not checked against the declared members, so a value without a name is
        // kept as it is.
        result = static_cast<BoosterType>(number);
        return true;
    }
    QF::Utils::Logger::Log::TraceError(DarividIvuDov::Utils, "Can't parse enum value " + std::string(word));
    return false;
}

}  // namespace

void BoosterRecommendation::OnAfterParsing() {
    // Tests the presence flag and not the text, because an empty attribute is accepted and only an
    // absent one is an error.
    if (!ListsPresence.Required)
        throw std::invalid_argument("BoosterRecommendation: required_boosters_availability is missing");
    if (!ListsPresence.Recommended)
        throw std::invalid_argument("BoosterRecommendation: recommended_boosters is missing");

    // Without this, a second parse of the same rule would find its own earlier entries and throw.
    RequiredBoostersStates.clear();
    ForEachPart(RequiredBoostersAvailabilityRaw, ' ', [&](std::string_view word) {
        const bool mustOwn = !word.starts_with('!');
        // The mark must go before the lookup, which compares whole names. "A !B" gives A true and
        // B false.
        if (!mustOwn) word.remove_prefix(1);
        BoosterType booster{};
        // Leaves only the lambda: this word is skipped and the next one is still read.
        if (!ParseBooster(word, booster)) return;
        // The key is the booster alone, so "A !A" throws too.
        if (!RequiredBoostersStates.emplace(booster, mustOwn).second)
            throw std::invalid_argument("BoosterRecommendation: booster '" + std::string(word) +
                                        "' is required more than once");
    });

    // Unlike the map above, this list keeps the written order and any repeats.
    RecommendedBoosters.clear();
    ForEachPart(RecommendedBoostersRaw, ' ', [&](std::string_view word) {
        BoosterType booster{};
        if (ParseBooster(word, booster)) RecommendedBoosters.push_back(booster);
    });
}

}  // namespace Dozered::Core::Config

// The registration of this source's root configuration (see ConfigRegistration.h).
namespace Dozered::Core::Configs {
template void RegisterConfig<::Dozered::Core::Config::BoostersRecommendationsConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
}  // namespace Dozered::Core::Configs
