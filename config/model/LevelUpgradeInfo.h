/*
 * Describes upgrade, dialog and episode-unlock records to the config mapper through static
 * Describe functions that pair fields with their document names. UpgradeDialogInfo nests a list of
 * emotions, and EpisodeUnlockInfo nests a list of unlock steps. None of the records has a parse
 * hook of its own, so no step here checks or derives values after mapping.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/codecs/UpgradeDialogEventType.h"
#include "config/mapper/ConfigClass.h"

// Records of the kitchen area that no configuration file holds and nothing in
// the game reads; kept so that their vocabulary stays known to the mapper.
namespace Dozered::Core::Config {

class LevelUpgradeInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Name;
    // The initial -1 matches the DefaultFormat in Describe; change both together, or a default
    // record and the mapper's default will disagree.
    int32_t Level = -1;

    // Exact, case-sensitive match on Name alone. Level takes no part, so records of one upgrade at
    // different levels all match.
    bool Equals(std::string_view name) const { return Name == name; }

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<LevelUpgradeInfo> auto& d) {
        d.Item("upgrade");
        d.Value(&LevelUpgradeInfo::Name, "name");
        d.Value(&LevelUpgradeInfo::Level, "value")
            .Mode(QF::Core::ConfigSerializer::SerializationMode::TrySkipDefaultValue)
            .DefaultFormat(-1);
    }
};

class UpgradeEmotionInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Type;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<UpgradeEmotionInfo> auto& d) {
        d.Item("emotion");
        d.Value(&UpgradeEmotionInfo::Type, "type");
    }
};

class UpgradeDialogInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // The empty braces value-initialise Event, so a record built without parsing does not hold an
    // indeterminate value.
    Dozered::Common::Enum::UpgradeDialogEventType Event{};
    std::string UpgradeItem;
    std::vector<UpgradeEmotionInfo> Emotions;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<UpgradeDialogInfo> auto& d) {
        d.Item("upgrade_dialog");
        d.Value(&UpgradeDialogInfo::Event, "event");
        d.Value(&UpgradeDialogInfo::UpgradeItem, "upgrade_item");
        d.Value(&UpgradeDialogInfo::Emotions, "emotion");
    }
};

class EpisodeUnlock : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t UnlocksAfter = 0;
    std::vector<std::string> Episodes;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<EpisodeUnlock> auto& d) {
        d.Item("unlock");
        // No DefaultFormat is given here, unlike for the upgrade level; the 0 on the member is the
        // only default stated.
        d.Value(&EpisodeUnlock::UnlocksAfter, "unlocked_after")
            .Mode(QF::Core::ConfigSerializer::SerializationMode::AlwaysUseDefaultValue);
        d.Value(&EpisodeUnlock::Episodes, "episode");
    }
};

class EpisodeUnlockInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::vector<EpisodeUnlock> Unlocks;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<EpisodeUnlockInfo> auto& d) {
        d.Item("unlocks");
        d.Value(&EpisodeUnlockInfo::Unlocks, "unlock");
    }
};

}  // namespace Dozered::Core::Config
