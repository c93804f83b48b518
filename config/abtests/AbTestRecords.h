/*
 * Holds the records behind A/B tests. AbTestInfo and its groups say who enters a test and how the
 * id is cut, the override records say what a group changes in configurations and translations, and
 * the migration record moves players between groups. Cohort bounds stay texts here; AbTestUtils
 * parses them, and AbTestCohortSpan has room for the parsed numbers. Member initialisers are the
 * values a document gets when it leaves an entry out, so changing one changes the meaning of
 * existing documents.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/mapper/ConfigClass.h"
#include "config/mapper/IParseableConfig.h"
#include "config/mapper/ValueCodecs.h"

namespace QF::AbTests {

using QF::Core::ConfigSerializer::ConfigClass;
using QF::Core::ConfigSerializer::DescriptionOf;
using QF::Core::ConfigSerializer::DateTime;
using QF::Core::ConfigSerializer::IParseableConfig;

// One group of a test: the inclusive range of cohort values (hexadecimal texts) it takes.
class AbTestGroupInfo : public IParseableConfig {
public:
    std::string Name;
    // Hexadecimal digits without a prefix, at most eight: "1a" is 26, while "0x1a" is refused by
    // AbTestUtils::TryParseCohortValue. The same holds for the upper bound.
    std::string CohortMinValue;
    std::string CohortMaxValue;

    // Has to be spelled out, since the constructor below would otherwise suppress it and the group
    // could not be created empty and then filled.
    AbTestGroupInfo() = default;
    AbTestGroupInfo(std::string name, std::string cohortMinValue, std::string cohortMaxValue)
        : Name(std::move(name)), CohortMinValue(std::move(cohortMinValue)), CohortMaxValue(std::move(cohortMaxValue)) {}

    static void Describe(DescriptionOf<AbTestGroupInfo> auto& d) {
        d.Item("group");
        d.Value(&AbTestGroupInfo::Name, "name");
        d.Value(&AbTestGroupInfo::CohortMinValue, "cohort_min_value");
        d.Value(&AbTestGroupInfo::CohortMaxValue, "cohort_max_value");
    }
};

// One test: who may enter it, when, and how the id is cut into a cohort.
class AbTestInfo : public IParseableConfig {
public:
    std::string Name;
    // A test is off unless its document enables it, whereas an override group is on unless
    // disabled.
    bool Enabled = false;
    int32_t MaxUserLevel = std::numeric_limits<int32_t>::max();
    int32_t MinUserLevel = 0;
    // A negative value cuts the cohort from the end of the id: with 32 digits and Length 1,
    // AbTestUtils::GetSafeStartDigit turns -1 into 31, the last digit.
    int32_t StartDigit = -1;
    // The number of hexadecimal digits in the cohort, which sets how finely players can be
    // divided: 1 gives the values 0 to 15, 2 gives 0 to 255. A cohort of more than eight digits
    // cannot be parsed into a number.
    int32_t Length = 1;
    // The default value means that no time was given; AbTestUtils::IsTimeValid returns false for
    // it.
    DateTime StartTime{};
    DateTime EndTime{};
    // The order matters: AbTestUtils::SelectCurrentTestGroup takes the first match and lets no
    // group reach below the upper bound of the one before it.
    std::vector<AbTestGroupInfo> Groups;
    bool StartSinceNewEpisode = false;

    static void Describe(DescriptionOf<AbTestInfo> auto& d) {
        d.Item("testing");
        d.Value(&AbTestInfo::Name, "name");
        d.Value(&AbTestInfo::Enabled, "enabled");
        d.Value(&AbTestInfo::MaxUserLevel, "max_user_level");
        d.Value(&AbTestInfo::MinUserLevel, "min_user_level");
        d.Value(&AbTestInfo::StartDigit, "start_digit");
        d.Value(&AbTestInfo::Length, "length");
        d.Value(&AbTestInfo::StartTime, "start_time");
        d.Value(&AbTestInfo::EndTime, "end_time");
        d.Value(&AbTestInfo::Groups, "group");
        d.Value(&AbTestInfo::StartSinceNewEpisode, "start_since_new_episode");
    }
};

// One XPath value override of another configuration.
class AbTestOverrideGroupOverrideInfo : public IParseableConfig {
public:
    std::string ConfigName;
    std::string ConfigVariant;
    std::string Selector;
    std::string Value;

    static void Describe(DescriptionOf<AbTestOverrideGroupOverrideInfo> auto& d) {
        d.Item("override");
        d.Value(&AbTestOverrideGroupOverrideInfo::ConfigName, "config_name");
        d.Value(&AbTestOverrideGroupOverrideInfo::ConfigVariant, "config_variant");
        // The document's "name" is the XPath here and the configuration is in "config_name"; in
        // replace_config below, "name" is the configuration itself.
        d.Value(&AbTestOverrideGroupOverrideInfo::Selector, "name");
        d.Value(&AbTestOverrideGroupOverrideInfo::Value, "value");
    }
};

// One variant replacement: asking for OldVariant of ConfigName gives NewVariant.
class AbTestConfigReplacementInfo : public IParseableConfig {
public:
    std::string ConfigName;
    std::string OldVariant;
    std::string NewVariant;

    static void Describe(DescriptionOf<AbTestConfigReplacementInfo> auto& d) {
        d.Item("replace_config");
        d.Value(&AbTestConfigReplacementInfo::ConfigName, "name");
        d.Value(&AbTestConfigReplacementInfo::OldVariant, "old_variant");
        d.Value(&AbTestConfigReplacementInfo::NewVariant, "new_variant");
    }
};

// One translation id replacement.
class AbTestConfigLocaleIdOverrideInfo : public IParseableConfig {
public:
    std::string SourceId;
    std::string ResultId;

    static void Describe(DescriptionOf<AbTestConfigLocaleIdOverrideInfo> auto& d) {
        d.Item("locale_override");
        d.Value(&AbTestConfigLocaleIdOverrideInfo::SourceId, "source_id");
        d.Value(&AbTestConfigLocaleIdOverrideInfo::ResultId, "result_id");
    }
};

// What membership in a group changes in the game.
class AbTestOverrideGroupInfo : public IParseableConfig {
public:
    bool Enabled = true;
    bool Persist = false;
    std::vector<AbTestOverrideGroupOverrideInfo> Overrides;
    std::vector<AbTestConfigReplacementInfo> ConfigReplacements;
    std::vector<AbTestConfigLocaleIdOverrideInfo> LocaleIdOverrides;

    static void Describe(DescriptionOf<AbTestOverrideGroupInfo> auto& d) {
        d.Item("group");
        d.Value(&AbTestOverrideGroupInfo::Enabled, "enabled");
        d.Value(&AbTestOverrideGroupInfo::Persist, "persist");
        d.Value(&AbTestOverrideGroupInfo::Overrides, "override");
        d.Value(&AbTestOverrideGroupInfo::ConfigReplacements, "replace_config");
        d.Value(&AbTestOverrideGroupInfo::LocaleIdOverrides, "locale_override");
    }
};

// The override groups, by group name.
class AbTestOverrideInfo : public IParseableConfig {
public:
    // The key is the only place that holds the group's name, as AbTestOverrideGroupInfo has no
    // name member. Lookups are exact and case-sensitive.
    std::map<std::string, AbTestOverrideGroupInfo> Groups;

    static void Describe(DescriptionOf<AbTestOverrideInfo> auto& d) {
        d.Item("overrides");
        d.Value(&AbTestOverrideInfo::Groups, "group");
    }
};

// A rule moving a player out of a group without override bundle into another test and group.
class AbTestMigrationInfo : public IParseableConfig {
public:
    std::string OldTestName;
    std::string OldGroupName;
    std::string NewTestName;
    std::string NewGroupName;
    // With neither bound given, the rule runs from level 0 to the largest int32_t, so in practice
    // the level does not restrict it.
    int32_t MinLevel = 0;
    int32_t MaxLevel = std::numeric_limits<int32_t>::max();

    static void Describe(DescriptionOf<AbTestMigrationInfo> auto& d) {
        d.Item("migration");
        d.Value(&AbTestMigrationInfo::OldTestName, "old_test_name");
        d.Value(&AbTestMigrationInfo::OldGroupName, "old_group_name");
        d.Value(&AbTestMigrationInfo::NewTestName, "new_test_name");
        d.Value(&AbTestMigrationInfo::NewGroupName, "new_group_name");
        d.Value(&AbTestMigrationInfo::MinLevel, "min_level");
        d.Value(&AbTestMigrationInfo::MaxLevel, "max_level");
    }
};

// A group with its parsed bounds.
struct AbTestCohortSpan {
    // A copy, not a pointer, so the span stays usable when the list the group came from changes or
    // goes away.
    AbTestGroupInfo Group;
    // Signed 32-bit like the results of AbTestUtils::TryParseCohortValue, where eight-digit texts
    // from "80000000" upwards come out negative.
    int32_t MinValue = 0;
    int32_t MaxValue = 0;
};

// Created only to be logged, never thrown to a caller.
class AbTestParseException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class AbTestOverrideException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class AbTestMigrationException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace QF::AbTests
