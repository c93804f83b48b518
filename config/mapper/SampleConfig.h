/*
 * Shows how a configuration class is described: each record pairs its members with the names used
 * in the document, and the root holds the child record as an ordinary member. The raw text at the
 * end is a document in that shape, with simple values as attributes and the child, list, set and
 * dictionary as elements.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "config/mapper/IParseableConfig.h"

namespace QF::Core::ConfigSerializer {

// The mapper's sample: a nested record of SampleConfig. Nothing reads it at run time.
class SampleConfigChild : public IParseableConfig {
public:
    std::string StringField;
    float FloatField = 0;
    DateTime DateField = DateTime::min();
    // Unordered, so the items a, b and c of the sample text may come back in another order.
    std::unordered_set<std::string> SetField;
    bool BoolField = false;

    static void Describe(DescriptionOf<SampleConfigChild> auto& d) {
        d.Item("child_object");
        d.Value(&SampleConfigChild::StringField, "string_param");
        d.Value(&SampleConfigChild::FloatField, "float_param");
        d.Value(&SampleConfigChild::DateField, "date_time");
        d.Value(&SampleConfigChild::SetField, "set");
        d.Value(&SampleConfigChild::BoolField, "bool_param");
    }
};

// The mapper's sample root, format version 2, with one member of each common kind.
class SampleConfig : public IParseableConfig {
public:
    std::string StringField;
    int32_t IntField = 0;
    float FloatField = 0;
    std::vector<int32_t> IntList;
    std::map<std::string, std::string> StringDict;
    bool IntroducedValue = false;
    bool DeprecatedValue = false;
    SampleConfigChild ChildConfig;

    // The names given here must match the document. The options after a member set the versions it
    // belongs to and how its default is written.
    static void Describe(DescriptionOf<SampleConfig> auto& d) {
        // The second argument is the current format version of the class, while the sample text is
        // marked version 0.
        d.Item("root", 2);
        d.Value(&SampleConfig::StringField, "string_field").DeprecatedAfter(2);
        d.Value(&SampleConfig::IntField, "int_field");
        d.Value(&SampleConfig::FloatField, "float_field").Mode(SerializationMode::AlwaysUseDefaultValue);
        // A list has no element around its items: each number is an <int> element of its own
        // directly under the root.
        d.Value(&SampleConfig::IntList, "int");
        d.Value(&SampleConfig::StringDict, "string_dict");
        // Becomes the member's minimum version, and DeprecatedAfter its maximum. The sample text,
        // at version 0, accordingly has no introduced_value.
        d.Value(&SampleConfig::IntroducedValue, "introduced_value").IntroducedIn(1);
        d.Value(&SampleConfig::DeprecatedValue, "deprecated_value").DeprecatedAfter(1);
        d.Value(&SampleConfig::ChildConfig, "child_object");
    }

    // The sample document.
    static constexpr std::string_view RawText = R"(<root version="0" string_field="The quick brown fox jumps over the lazy dog." int_field="5" float_field="0.1">
  <child_object string_param="qwer" float_param="1.51" date_time="2019-12-19 20-00" bool_param="True">
    <set value="a"/>
    <set value="b"/>
    <set value="c"/>
  </child_object>
  <int value="0"/>
  <int value="1"/>
  <int value="2"/>
  <int value="3"/>
  <int value="4"/>
  <int value="6"/>
  <string_dict name="a" value="0"/>
  <string_dict name="b" value="1"/>
  <string_dict name="c" value="2"/>
</root>)";
};

}  // namespace QF::Core::ConfigSerializer
