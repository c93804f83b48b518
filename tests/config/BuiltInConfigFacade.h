/*
 * Builds a working configuration facade for a test and, on request, publishes it as the global
 * current one. The mapper comes first because the facade parses through it, and the destructor
 * withdraws the global pointer before either is destroyed.
 */
#pragma once

#include <memory>
#include <string>

#include "config/access/VevovivOrididOdariv.h"
#include "config/codecs/EnumParsers.h"
#include "config/loading/ConfigsLoaderInitializer.h"
#include "config/model/LocaleConfig.h"
#include "foundation/engine/EngineContext.h"
#include "tests/config/MapperFixture.h"

namespace configtest {

// The game's configuration facade over the built-in configuration files, the
// current one while it lives unless told otherwise.
class BuiltInConfigs {
public:
    explicit BuiltInConfigs(bool makeCurrent = true) : _current(makeCurrent) {
        using Dozered::Core::Configs::ConfigsLoaderInitializer;
        mapper = std::make_shared<Mapper>(ConfigsLoaderInitializer::CreateSettings()->Types(), false,
                                          Dozered::EnumParsers::GetParsers(), Dozered::EnumParsers::GetSerializers());
        // The aliasing shared_ptr points at the parser inside the mapper but shares ownership of
        // the whole mapper, so whoever holds the parser keeps its surroundings alive too.
        facade = ConfigsLoaderInitializer::CreateLoader(version, QF::Utils::EngineContext::Instance(), nullptr,
                                                        std::shared_ptr<const QF::Core::ConfigSerializer::CustomXmlParser>(mapper, &mapper->parser));
        if (_current) Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(facade.get());
    }
    ~BuiltInConfigs() {
        // Clears the pointer instead of restoring an earlier one: after two nested current
        // instances, the end of the inner one leaves no current facade.
        if (_current) Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(nullptr);
    }
    BuiltInConfigs(const BuiltInConfigs&) = delete;
    BuiltInConfigs& operator=(const BuiltInConfigs&) = delete;

    // The built-in translation table of the language ("English", "German", ...).
    std::shared_ptr<Dozered::Core::Config::LocaleConfig> Locale(const std::string& language) {
        return facade->GetLatest<Dozered::Core::Config::LocaleConfig>(language);
    }

    const QF::Context::VersionInfo version{1, 19, 1, 37};
    std::shared_ptr<Mapper> mapper;
    std::unique_ptr<Dozered::Core::Configs::VevovivOrididOdariv> facade;

private:
    bool _current;
};

}  // namespace configtest
