/*
 * Times reading a generated levels document in two ways: parsing the XML alone, and parsing it
 * plus filling C++ records. The difference is the cost of the mapper. The record types list their
 * fields in Describe, tying a member to an XML name, and LevelsConfig nests LevelRecord, which
 * nests RewardRecord. Both benchmarks read the same text, so their byte rates compare directly.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/mapper/ConfigClass.h"
#include "config/mapper/ConfigTypes.h"
#include "config/mapper/CustomXmlParser.h"
#include "config/mapper/ReflectionCache.h"
#include "foundation/util/TimeDelta.h"
#include "foundation/xml/XmlDocument.h"

namespace bench {

using namespace QF::Core::ConfigSerializer;

// The generated rewards carry either a value or a duration, as Soft with its number and KingsFeast
// with "1h 30m", so both fields get used.
struct RewardRecord : IParseableConfig {
    std::string Name;
    int32_t Type = -1;
    int32_t Value = 0;
    QF::Utils::TimeDelta Duration;
    static void Describe(ConfigClass<RewardRecord>& d) {
        d.Item("reward");
        d.Value(&RewardRecord::Name, "name");
        d.Value(&RewardRecord::Type, "type");
        d.Value(&RewardRecord::Value, "value");
        d.Value(&RewardRecord::Duration, "duration").Format("cmplx");
    }
};

struct LevelRecord : IParseableConfig {
    int32_t Index = 0;
    QF::Utils::TimeDelta Time;
    float Target = 0;
    bool Bonus = false;
    std::vector<std::string> Visitors;
    std::vector<RewardRecord> Rewards;
    static void Describe(ConfigClass<LevelRecord>& d) {
        d.Item("level");
        d.Value(&LevelRecord::Index, "index");
        // A plain count of seconds, 90.5 in the document, unlike the "1h 30m" text of a reward's
        // duration.
        d.Value(&LevelRecord::Time, "time").Format("sec");
        // The document writes this number with a thousands separator, as 1,250.75.
        d.Value(&LevelRecord::Target, "target");
        d.Value(&LevelRecord::Bonus, "bonus");
        // Visitors sit directly in the level, while the rewards have a rewards element around
        // them, hence the Parent on the next field.
        d.Value(&LevelRecord::Visitors, "visitor");
        d.Value(&LevelRecord::Rewards, "reward").Parent("rewards");
    }
};

struct LevelsConfig : IParseableConfig {
    std::string Kitchen;
    std::vector<LevelRecord> Levels;
    static void Describe(ConfigClass<LevelsConfig>& d) {
        d.Item("root");
        d.Value(&LevelsConfig::Kitchen, "kitchen");
        d.Value(&LevelsConfig::Levels, "level").Parent("levels");
    }
};

// A configuration document of `count` level records, each with two visitors and two rewards.
std::string MakeDocument(int count) {
    std::string text = R"(<root kitchen="Harbour"><levels>)";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        text += R"(<level index=")" + n + R"(" time="90.5" target="1,250.75" bonus="True">)";
        text += R"(<visitor value="sailor"/><visitor value="fisher"/><rewards>)";
        text += R"(<reward name="Soft" type="2" value=")" + n + R"("/>)";
        text += R"(<reward name="KingsFeast" type="8" duration="1h 30m"/></rewards></level>)";
    }
    return text + "</levels></root>";
}

const std::string& Document() {
    // Made once, on first use, and kept, so the rounds share one text of 5000 levels.
    static const std::string text = MakeDocument(5000);
    return text;
}

void BM_ParseXmlOnly(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(QF::Xml::XmlDocument::Parse(Document()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Document().size()));
}
BENCHMARK(BM_ParseXmlOnly)->Unit(benchmark::kMillisecond);

void BM_ParseAndMapRecords(benchmark::State& state) {
    // Cache and parser are made outside the loop and reused, so constructing them is not measured.
    auto cache = std::make_shared<ReflectionCache>(nullptr, false, ConfigTypes::Of<LevelsConfig>());
    CustomXmlParser parser(cache, nullptr);
    for (auto _ : state) {
        // A fresh config in each round, so the check for 5000 levels speaks of this round only.
        LevelsConfig config;
        QF::Xml::XmlDocument document = QF::Xml::XmlDocument::Parse(Document());
        if (!parser.ParseConfig(config, document.DocumentElement(), 0) || config.Levels.size() != 5000)
            state.SkipWithError("the document was not read");
        benchmark::DoNotOptimize(config);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Document().size()));
}
BENCHMARK(BM_ParseAndMapRecords)->Unit(benchmark::kMillisecond);

}  // namespace bench
