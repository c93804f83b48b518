/*
 * Parses the sample text that SampleConfig carries and checks the resulting fields, from plain
 * values through lists and maps to a nested child config. The mapper is assembled from its parts,
 * with a recording logger, so the test can also require that nothing was logged as an error.
 */
#include <gtest/gtest.h>

#include <memory>

#include "config/mapper/ConfigTypes.h"
#include "config/mapper/CustomXmlParser.h"
#include "config/mapper/ReflectionCache.h"
#include "config/mapper/SampleConfig.h"
#include "foundation/util/TimeUtils.h"
#include "foundation/xml/XmlDocument.h"
#include "tests/config/RecordingLogger.h"

namespace {

using namespace QF::Core::ConfigSerializer;
using QF::Xml::XmlDocument;

// The member order matters: members are initialised in declaration order, the cache takes the
// logger, and the parser takes both.
struct Mapper {
    std::shared_ptr<configtest::RecordingLogger> logger = std::make_shared<configtest::RecordingLogger>();
    std::shared_ptr<ReflectionCache> cache =
        std::make_shared<ReflectionCache>(logger, false, ConfigTypes::Of<SampleConfig>());
    CustomXmlParser parser{cache, logger};
};

TEST(SampleConfig, ReadsTheSampleDocument) {
    Mapper mapper;
    SampleConfig config;
    XmlDocument document = XmlDocument::Parse(SampleConfig::RawText);
    ASSERT_TRUE(mapper.parser.ParseConfig(config, document));
    EXPECT_EQ(config.StringField, "The quick brown fox jumps over the lazy dog.");
    EXPECT_EQ(config.IntField, 5);
    EXPECT_FLOAT_EQ(config.FloatField, 0.1f);
    EXPECT_EQ(config.IntList, (std::vector<int32_t>{0, 1, 2, 3, 4, 6}));
    EXPECT_EQ(config.StringDict, (std::map<std::string, std::string>{{"a", "0"}, {"b", "1"}, {"c", "2"}}));
    EXPECT_EQ(config.ChildConfig.StringField, "qwer");
    EXPECT_FLOAT_EQ(config.ChildConfig.FloatField, 1.51f);
    EXPECT_EQ(config.ChildConfig.DateField, QF::Utils::TimeUtils::FromCalendar(2019, 12, 19, 20, 0));
    EXPECT_EQ(config.ChildConfig.SetField, (std::unordered_set<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(config.ChildConfig.BoolField);
    EXPECT_FALSE(config.IntroducedValue);
    // ParseConfig returning true does not by itself show a clean log, so the recorded errors are
    // checked as well.
    EXPECT_TRUE(mapper.logger->Errors.empty());
}

}  // namespace
