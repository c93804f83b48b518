#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "config/model/VersionInfo.h"

namespace Dozered::Core::Config {

class VersionConfigInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    bool Deprecated = false;
    bool IsUpdateRecommended = false;
    bool IsSoftUpdateAvailable = false;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<VersionConfigInfo> auto& d) {
        d.Item("info");
        d.Value(&VersionConfigInfo::Deprecated, "deprecated");
        d.Value(&VersionConfigInfo::IsUpdateRecommended, "optional_update_recommended");
        d.Value(&VersionConfigInfo::IsSoftUpdateAvailable, "soft_update_available");
    }
};

// The configuration's version text and the client-update flags.
class VersionConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    std::shared_ptr<Common::VersionInfo> Version;
    std::shared_ptr<VersionConfigInfo> Info;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<VersionConfig> auto& d) {
        d.Item("root");
        d.Value(&VersionConfig::Version, "version");
        d.Value(&VersionConfig::Info, "info");
    }

    // A missing configuration, version or value reads as the empty text; missing flags as false.
    static std::string VersionText(const VersionConfig* config) {
        return config && config->Version ? config->Version->Value : std::string();
    }
    static bool IsDeprecated(const VersionConfig* config) { return config && config->Info && config->Info->Deprecated; }
    static bool IsUpdateRecommendedFor(const VersionConfig* config) {
        return config && config->Info && config->Info->IsUpdateRecommended;
    }
};

// Remembers the version text between refreshes: a text that differs from the
// one seen before is reported; the first refresh only remembers.
class ConfigVersionWatch {
public:
    std::optional<std::string> Refresh(const VersionConfig* config) {
        std::string text = VersionConfig::VersionText(config);
        const bool changed = _last.has_value() && *_last != text;
        _last = text;
        return changed ? std::optional<std::string>(std::move(text)) : std::nullopt;
    }

private:
    std::optional<std::string> _last;
};

}  // namespace Dozered::Core::Config
