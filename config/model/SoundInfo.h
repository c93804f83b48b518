#pragma once

#include <string>

#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"

namespace Dozered::Common {

// One playable sound: which clip of which bundle, at what volume. Several
// entries may share an id; the player takes them all.
class SoundInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Id;
    std::string Group;
    std::string BundleName;
    std::string AssetName;
    float Volume = 1;

    SoundInfo() = default;
    SoundInfo(std::string id, std::string group, std::string bundleName, std::string assetName, float volume)
        : Id(std::move(id)),
          Group(std::move(group)),
          BundleName(std::move(bundleName)),
          AssetName(std::move(assetName)),
          Volume(volume) {}

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<SoundInfo> auto& d) {
        d.Item("sound");
        d.Value(&SoundInfo::Id, "id");
        d.Value(&SoundInfo::Group, "group");
        d.Value(&SoundInfo::BundleName, "bundle_name");
        d.Value(&SoundInfo::AssetName, "asset_name");
        d.Value(&SoundInfo::Volume, "volume");
    }
};

}  // namespace Dozered::Common
