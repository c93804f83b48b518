#include "tests/events/ArcheologyFixture.h"

#include "tests/config/GameMapper.h"

namespace archeologytest {

std::shared_ptr<Dozered::Core::Config::Archeology::ArcheologyEventConfig> ReadConfig(const std::string& xml) {
    static configtest::GameMapper mapper(
        QF::Core::ConfigSerializer::ConfigTypes::Of<Dozered::Core::Config::Archeology::ArcheologyEventConfig>());
    return std::make_shared<Dozered::Core::Config::Archeology::ArcheologyEventConfig>(
        mapper.ReadNew<Dozered::Core::Config::Archeology::ArcheologyEventConfig>(xml));
}

}  // namespace archeologytest
