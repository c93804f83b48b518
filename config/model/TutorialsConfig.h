/*
 * Describes the tutorials, the conditions on which they depend and the boosters granted after
 * them. TutorialsConfig is the root and holds the lists by value; each TutorialInfo refers to
 * other tutorials by name and restaurant, not by pointer. The level bounds are not described
 * fields: they are worked out from the level text in a step after parsing.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "config/codecs/TutorialSceneType.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/IParseableConfig.h"
#include "config/mapper/ValueCodecs.h"
#include "config/packs/IConfig.h"

namespace Dozered::Core::Config {

// A tutorial by name and restaurant.
class RequirementTutorialInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Name;
    std::string Restaurant;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<RequirementTutorialInfo> auto& d) {
        d.Item("requirement");
        d.Value(&RequirementTutorialInfo::Name, "name");
        d.Value(&RequirementTutorialInfo::Restaurant, "restaurant");
    }
};

// Has the same two fields as RequirementTutorialInfo but is a separate type, so the list of
// exclusions cannot be passed where a list of prerequisites is expected.
class ProhibitionTutorialInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Name;
    std::string Restaurant;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<ProhibitionTutorialInfo> auto& d) {
        d.Item("requirement");
        d.Value(&ProhibitionTutorialInfo::Name, "name");
        d.Value(&ProhibitionTutorialInfo::Restaurant, "restaurant");
    }
};

// One tutorial: where and on which levels it may run, and which tutorials it needs or excludes.
class TutorialInfo : public RequirementTutorialInfo {
public:
    Dozered::Core::Common::TutorialSceneType TutorialSceneType = Dozered::Core::Common::TutorialSceneType::All;
    std::vector<RequirementTutorialInfo> RequirementTutorials;
    std::vector<ProhibitionTutorialInfo> ProhibitedIfPlayed;
    // "N" (just N), "N-M" or "N+" (N on).
    std::string Level;
    // -1: no bound.
    int32_t FromLevel = -1;
    // Equals FromLevel when the text names a single level, and is -1 for "N+".
    int32_t ToLevel = -1;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<TutorialInfo> auto& d) {
        d.Item("tutorial");
        d.Value(&TutorialInfo::TutorialSceneType, "scene_type");
        // Both lists use the element name "tutorial", so their Parent names are what tells
        // prerequisites from exclusions.
        d.Value(&TutorialInfo::RequirementTutorials, "tutorial").Parent("requirement");
        d.Value(&TutorialInfo::ProhibitedIfPlayed, "tutorial").Parent("prohibited_if_played");
        d.Value(&TutorialInfo::Level, "level");
        // Brings in the name and restaurant described by the base; without it the tutorial's own
        // description would lack them.
        d.template Base<RequirementTutorialInfo>();
    }

protected:
    // Sets FromLevel and ToLevel from Level. Assigning Level in code does not update them; they
    // keep their former values until this runs.
    void OnAfterParsing() override;
};

// A booster granted after tutorials. The file carries no attributes for it, so
// entries read as booster 0 and amount 0.
class TutorialBoosterInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    Dozered::Common::Enum::BoosterType BoosterType{};
    int32_t Amount = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<TutorialBoosterInfo> auto& d) { d.Item("booster_info"); }
};

// Implements IConfig directly rather than through BaseConfig, hence the Load of its own.
// References to entries of the two vectors last only as long as the vectors are not changed.
class TutorialsConfig : public QF::Core::ConfigSerializer::IParseableConfig, public QF::Configs::IConfig {
public:
    // Starts as true, so a configuration object that was never loaded counts as enabled.
    bool Enabled = true;
    std::vector<TutorialBoosterInfo> BoostersToAddAfterTutorial;
    std::vector<TutorialInfo> Tutorials;

    bool Load(const QF::Xml::XmlNode& root) override;
    // The amount of the booster granted after tutorials; 0 without an entry.
    int32_t BoosterAmount(Dozered::Common::Enum::BoosterType type) const {
        // The first entry of the type decides and amounts are not added up: entries of 2 and 3 for
        // one booster give 2. A result of 0 can also come from an entry whose amount is 0.
        for (const TutorialBoosterInfo& info : BoostersToAddAfterTutorial)
            if (info.BoosterType == type) return info.Amount;
        return 0;
    }

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<TutorialsConfig> auto& d) {
        d.Item("root");
        d.Value(&TutorialsConfig::Enabled, "enabled")
            .Mode(QF::Core::ConfigSerializer::SerializationMode::TrySkipDefaultValue);
        d.Value(&TutorialsConfig::BoostersToAddAfterTutorial, "booster_info").Parent("add_boosters");
        d.Value(&TutorialsConfig::Tutorials, "tutorial").Parent("tutorials");
    }
};

}  // namespace Dozered::Core::Config
