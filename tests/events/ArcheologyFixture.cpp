/*
 * Turns event XML into shared configuration objects for the tests. One mapper, built on the first
 * call, serves every later one, while each call returns its own new object; ReadLoadedConfig pairs
 * that object with the configuration type's short name.
 */
#include "tests/events/ArcheologyFixture.h"

#include "tests/config/GameMapper.h"

namespace archeologytest {

std::shared_ptr<Dozered::Core::Config::Archeology::ArcheologyEventConfig> ReadConfig(const std::string& xml) {
    static configtest::GameMapper mapper(
        QF::Core::ConfigSerializer::ConfigTypes::Of<Dozered::Core::Config::Archeology::ArcheologyEventConfig>());
    return std::make_shared<Dozered::Core::Config::Archeology::ArcheologyEventConfig>(
        mapper.ReadNew<Dozered::Core::Config::Archeology::ArcheologyEventConfig>(xml));
}

std::pair<std::string, std::shared_ptr<QF::Configs::IConfig>> ReadLoadedConfig(const std::string& xml) {
    using Dozered::Core::Config::Archeology::ArcheologyEventConfig;
    return {QF::Core::ConfigSerializer::TypeRef::Of<ArcheologyEventConfig>().ShortName(), ReadConfig(xml)};
}

}  // namespace archeologytest
