/*
 * Holds the sounds listed under the root element; the class joins the parser's and the pack's
 * interfaces itself instead of deriving from BaseConfig as ShopConfig does, so it declares its own
 * Load.
 */
#pragma once

#include <vector>

#include "config/mapper/ConfigClass.h"
#include "config/mapper/IParseableConfig.h"
#include "config/model/SoundInfo.h"
#include "config/packs/IConfig.h"

namespace Dozered::Core::Config::Common {

// The sound catalogue.
class SoundConfig : public QF::Core::ConfigSerializer::IParseableConfig, public QF::Configs::IConfig {
public:
    std::vector<Dozered::Common::SoundInfo> Sounds;

    bool Load(const QF::Xml::XmlNode& root) override;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<SoundConfig> auto& d) {
        d.Item("root");
        d.Value(&SoundConfig::Sounds, "sound");
    }
};

}  // namespace Dozered::Core::Config::Common
