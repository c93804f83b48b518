#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "foundation/xml/XmlDocument.h"

namespace Dozered::Core::Config {

// Which of a rule's two booster lists its element names at all: an attribute
// that is present but empty is a list of one empty word, not a missing list.
struct BoosterListsPresence {
    bool Required = false;
    bool Recommended = false;
    void Load(const QF::Xml::XmlNode& element) {
        Required = element.HasAttribute("required_boosters_availability");
        Recommended = element.HasAttribute("recommended_boosters");
    }
    // The lists write themselves; nothing of this is stored.
    void Save(QF::Xml::XmlNode) const {}
    bool operator==(const BoosterListsPresence&) const = default;
};

// One recommendation rule: for levels of a difficulty range (optionally only
// after a lost level) and players owning, or not owning, certain boosters.
class BoosterRecommendation : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    using BoosterType = Dozered::Common::Enum::BoosterType;

    // Blank-separated booster names; a leading "!" means the booster must not be owned.
    std::string RequiredBoostersAvailabilityRaw;
    int32_t MinDifficulty = 0;
    int32_t MaxDifficulty = 0;
    bool OnlyOnLevelFail = false;
    // Blank-separated booster names, in the order recommended.
    std::string RecommendedBoostersRaw;
    BoosterListsPresence ListsPresence;

    // Booster to whether it must be owned.
    std::map<BoosterType, bool> RequiredBoostersStates;
    std::vector<BoosterType> RecommendedBoosters;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BoosterRecommendation> auto& d) {
        d.Item("boosters_recommendation");
        d.Value(&BoosterRecommendation::RequiredBoostersAvailabilityRaw, "required_boosters_availability");
        d.Value(&BoosterRecommendation::MinDifficulty, "min_difficulty");
        d.Value(&BoosterRecommendation::MaxDifficulty, "max_difficulty");
        d.Value(&BoosterRecommendation::OnlyOnLevelFail, "only_on_level_fail");
        d.Value(&BoosterRecommendation::RecommendedBoostersRaw, "recommended_boosters");
        d.Value(&BoosterRecommendation::ListsPresence, "lists_presence").StoredInParent();
    }

protected:
    // Builds the two derived lists; a missing list or a booster required twice is an error.
    void OnAfterParsing() override;
};

class BoosterRecommendationsGroups : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::vector<BoosterRecommendation> StartWindowRecommendation;
    std::vector<BoosterRecommendation> LoseLevelBoosterWindowRecommendation;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BoosterRecommendationsGroups> auto& d) {
        d.Item("boosters_recommendations");
        d.Value(&BoosterRecommendationsGroups::StartWindowRecommendation, "booster_recommendation")
            .Parent("start_window_recommendation");
        d.Value(&BoosterRecommendationsGroups::LoseLevelBoosterWindowRecommendation, "booster_recommendation")
            .Parent("lose_level_booster_window_recommendation");
    }
};

// Which boosters the start-level window and the lost-level booster window recommend.
class BoostersRecommendationsConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    BoosterRecommendationsGroups BoostersRecommendations;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BoostersRecommendationsConfig> auto& d) {
        d.Item("root");
        d.Value(&BoostersRecommendationsConfig::BoostersRecommendations, "boosters_recommendations");
    }
};

}  // namespace Dozered::Core::Config
