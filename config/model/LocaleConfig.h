#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"

namespace Dozered::Core::Config {

class LocaleStringInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string LocaleId;
    std::string LocaleText;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<LocaleStringInfo> auto& d) {
        d.Item("locale");
        d.Value(&LocaleStringInfo::LocaleId, "id");
        d.Value(&LocaleStringInfo::LocaleText, "text");
    }
};

class LocaleStringRootInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::vector<LocaleStringInfo> LocaleStringInfos;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<LocaleStringRootInfo> auto& d) {
        d.Value(&LocaleStringRootInfo::LocaleStringInfos, "locale");
    }
};

// One language's translation table; the file's variant is the language's
// member name ("English"). The table is bounded (engine::InputLimits).
class LocaleConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    std::shared_ptr<LocaleStringRootInfo> LocaleStringRoot;
    // Translation text by id; of two entries with one id the later wins.
    std::map<std::string, std::string> Translations;

    // False when the file held more than the bounds allow; the table is then empty.
    bool WithinLimits() const { return _withinLimits; }

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<LocaleConfig> auto& d) {
        d.Item("root");
        d.Value(&LocaleConfig::LocaleStringRoot, "locales");
    }

protected:
    void OnAfterParsing() override;

private:
    bool _withinLimits = true;
};

}  // namespace Dozered::Core::Config
