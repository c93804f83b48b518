#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/mapper/BaseConfig.h"
#include "config/mapper/BundleTag.h"
#include "config/mapper/ConfigClass.h"
#include "foundation/util/InsertionOrderedMap.h"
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

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BundleInfo> auto& d) {
        using QF::Core::ConfigSerializer::SerializationMode;
        d.Item("bundle");
        d.Value(&BundleInfo::Tag, "tag");
        d.Value(&BundleInfo::Name, "name");
        d.Value(&BundleInfo::InBuild, "in_build").Mode(SerializationMode::TrySkipDefaultValue);
        d.Value(&BundleInfo::Scenes, "scene");
    }
};

// The catalogue of asset bundles by name, in document order: the bundle of a
// scene is the first one whose scenes name it.
class BundleConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    QF::Utils::InsertionOrderedMap<std::string, BundleInfo> Bundles;

    // The first bundle, in document order, that the scene needs; null when none does.
    const BundleInfo* FindSceneBundle(std::string_view scene) const {
        for (const auto& [name, bundle] : Bundles)
            for (const std::string& needed : bundle.Scenes)
                if (needed == scene) return &bundle;
        return nullptr;
    }

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BundleConfig> auto& d) {
        using QF::Core::ConfigSerializer::SerializationMode;
        d.Item("root");
        d.Value(&BundleConfig::Bundles, "bundle").Mode(SerializationMode::TrySkipDefaultValue);
    }
};

}  // namespace Dozered::Core::Config
