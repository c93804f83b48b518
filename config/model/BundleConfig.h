#pragma once

#include <map>
#include <string>
#include <vector>

#include "config/mapper/BaseConfig.h"
#include "config/mapper/BundleTag.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"

namespace Dozered::Core::Config {

// One asset bundle: its tag, whether it ships inside the application, and the scenes that need it.
class BundleInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    Dozered::Bundles::BundleTag Tag;
    std::string Name;
    bool InBuild = false;
    std::vector<std::string> Scenes;

    BundleInfo() = default;
    BundleInfo(std::string name, Dozered::Bundles::BundleTag tag, bool inBuild, std::vector<std::string> scenes)
        : Tag(std::move(tag)), Name(std::move(name)), InBuild(inBuild), Scenes(std::move(scenes)) {}

    static void Describe(QF::Core::ConfigSerializer::ConfigClass<BundleInfo>& d) {
        using QF::Core::ConfigSerializer::SerializationMode;
        d.Item("bundle");
        d.Value(&BundleInfo::Tag, "tag");
        d.Value(&BundleInfo::Name, "name");
        d.Value(&BundleInfo::InBuild, "in_build").Mode(SerializationMode::TrySkipDefaultValue);
        d.Value(&BundleInfo::Scenes, "scene");
    }
};

// The catalogue of asset bundles by name.
class BundleConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    std::map<std::string, BundleInfo> Bundles;

    static void Describe(QF::Core::ConfigSerializer::ConfigClass<BundleConfig>& d) {
        using QF::Core::ConfigSerializer::SerializationMode;
        d.Item("root");
        d.Value(&BundleConfig::Bundles, "bundle").Mode(SerializationMode::TrySkipDefaultValue);
    }
};

}  // namespace Dozered::Core::Config
