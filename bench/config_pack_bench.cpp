/*
 * Builds one zip archive per pack in memory and times several ways of reading them: the real task
 * queue, and plainer versions of the same work. Env holds the archives, settings, schemas and a
 * temporary folder; it is built once and shared by the benchmarks. They all report the unpacked
 * size as bytes processed, so their rates can be compared. A new pack has to be added to the enum,
 * Packs, PackText, the generated table and the registrations together.
 */
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/BareDurableWrite.h"
#include "config/packs/ConfigsTaskQueue.h"
#include "config/packs/DisposableZipFile.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "tests/config/ZipArchiveWriter.h"

// A full processing cycle of the configuration packs (unpack, parse, schema
// validation, load, save with backups) beside the bare unzip and parse of the
// same archives. The built-in configurations under resources/Configs are
// packed when there are any; the set is completed with generated documents of
// the usual shape, so the measure does not depend on how much content exists yet.
namespace bench {
namespace fs = std::filesystem;

// The numbers have gaps, so the code goes through the Packs list rather than counting.
enum class Pack { Main = 0, Balance = 1, Locales = 2, Version = 5, Tutorials = 6, PartialRollout = 8, Events = 9 };
const std::vector<Pack> Packs{Pack::Main,      Pack::Balance,        Pack::Locales, Pack::Version,
                              Pack::Tutorials, Pack::PartialRollout, Pack::Events};
std::string PackText(Pack pack) {
    static const std::map<Pack, std::string> texts{{Pack::Main, "Main"},           {Pack::Balance, "Balance"},
                                                   {Pack::Locales, "Locales"},     {Pack::Version, "Version"},
                                                   {Pack::Tutorials, "Tutorials"}, {Pack::PartialRollout, "PartialRollout"},
                                                   {Pack::Events, "Events"}};
    // A pack missing from the table makes at() throw std::out_of_range.
    return texts.at(pack);
}
// The inverse of PackText, by linear search. A text that matches no pack gives Main: "Events"
// gives Events, "Other" gives Main.
Pack PackFromText(const std::string& text) {
    for (Pack pack : Packs)
        if (PackText(pack) == text) return pack;
    return Pack::Main;
}

// Walks its document as a loader would: every element and attribute once.
class WalkingConfig : public QF::Configs::IConfig {
public:
    // Counts attributes, not elements, and is not reset between loads. Walking a generated
    // document of 200 records from its root element adds 1401: 4 on the level and 3 on the reward
    // of each record, and 1 on the root.
    size_t Count = 0;
    bool Load(const QF::Xml::XmlNode& root) override {
        Walk(root);
        return true;
    }

private:
    void Walk(const QF::Xml::XmlNode& node) {
        Count += node.Attributes().size();
        for (const auto& child : node.ChildElements()) Walk(child);
    }
};
// Registration takes the type as a template argument, so the packs need distinct types although
// they share one Load. The generated files' names start with these same type names.
#define BENCH_CONFIG(Name) \
    class Name : public WalkingConfig {};
BENCH_CONFIG(DefsConfig)
BENCH_CONFIG(KitchenLevelsConfig)
BENCH_CONFIG(LocaleConfig)
BENCH_CONFIG(VersionConfig)
BENCH_CONFIG(TutorialsConfig)
BENCH_CONFIG(PartialConfigRolloutConfig)
BENCH_CONFIG(CascadeEventConfig)
#undef BENCH_CONFIG

std::string Document(int records) {
    // The shape has to satisfy the KitchenLevelsConfig schema below: one levels element with at
    // least one level in it, and a numeric index and time. So records must be 1 or more for a
    // document that is validated.
    std::string text = "<root version=\"1\">\n  <levels>\n";
    for (int i = 0; i < records; ++i)
        text += "    <level index=\"" + std::to_string(i) + "\" time=\"90\" target=\"250.5\" bonus=\"true\">"
                "<visitor>cat</visitor><visitor>dog</visitor>"
                "<rewards><reward name=\"Soft\" type=\"2\" value=\"15\"/></rewards></level>\n";
    return text + "  </levels>\n</root>\n";
}

struct PackSet {
    std::map<Pack, std::vector<uint8_t>> archives;
    size_t files = 0;
    // Size of the texts before zipping, not of the archives.
    size_t bytes = 0;
};

// The files of a pack: built-in ones when present, else generated ones under
// the pack's bench type (variants stand for the per-restaurant files).
PackSet BuildPackSet() {
    // File name stem and number of generated documents per pack: 34 in all, 12 of them for
    // Balance.
    const std::map<Pack, std::pair<std::string, int>> generated{
        {Pack::Main, {"DefsConfig", 8}},          {Pack::Balance, {"KitchenLevelsConfig", 12}},
        {Pack::Locales, {"LocaleConfig", 4}},     {Pack::Version, {"VersionConfig", 1}},
        {Pack::Tutorials, {"TutorialsConfig", 2}}, {Pack::PartialRollout, {"PartialConfigRolloutConfig", 1}},
        {Pack::Events, {"CascadeEventConfig", 6}}};
    PackSet set;
    for (Pack pack : Packs) {
        std::vector<std::pair<std::string, std::string>> entries;
        const fs::path builtIn = engine::Resources::Root() / "Configs" / PackText(pack);
        // A missing folder means no built-in entries; the pack then holds generated documents
        // alone.
        if (fs::is_directory(builtIn))
            for (const auto& file : fs::directory_iterator(builtIn)) {
                std::ifstream in(file.path(), std::ios::binary);
                std::stringstream text;
                text << in.rdbuf();
                entries.emplace_back(file.path().filename().string(), text.str());
            }
        const auto& [type, count] = generated.at(pack);
        // These are added whether or not built-in files were found. A count of 1 gives a plain
        // name, VersionConfig.xml; a count of 12 runs from KitchenLevelsConfig_v0.xml to
        // KitchenLevelsConfig_v11.xml.
        for (int i = 0; i < count; ++i)
            entries.emplace_back(type + (count > 1 ? "_v" + std::to_string(i) : "") + ".xml", Document(200));
        for (const auto& [name, text] : entries) set.bytes += text.size();
        set.files += entries.size();
        const std::string zip = packtest::MakeZip(entries);
        set.archives[pack] = std::vector<uint8_t>(zip.begin(), zip.end());
    }
    return set;
}

struct Environment {
    Environment() {
        // The process id keeps two runs at the same time apart.
        root = fs::temp_directory_path() / ("hm_pack_bench_" + std::to_string(::getpid()));
        fs::create_directories(root / "data");
        fs::create_directories(root / "res" / "ConfigSchemas");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a later step reads it.
        std::ofstream(root / "res" / "ConfigSchemas" / "BaseSchema.xsd")
            << R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:simpleType name="number"><xs:restriction base="xs:decimal"/></xs:simpleType></xs:schema>)";
        // Uses the type "number" from the base schema, so it does not compile alone. Of a level
        // only index and time are checked by type; its other attributes and its child elements
        // pass through the skip rules.
        std::ofstream(root / "res" / "ConfigSchemas" / "KitchenLevelsConfig.xsd") << R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="root"><xs:complexType><xs:sequence>
    <xs:element name="levels"><xs:complexType><xs:sequence>
      <xs:element name="level" maxOccurs="unbounded"><xs:complexType>
        <xs:sequence><xs:any processContents="skip" minOccurs="0" maxOccurs="unbounded"/></xs:sequence>
        <xs:attribute name="index" type="number"/><xs:attribute name="time" type="number"/><xs:anyAttribute processContents="skip"/>
      </xs:complexType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
  </xs:sequence><xs:anyAttribute processContents="skip"/></xs:complexType></xs:element>
</xs:schema>)";
        engine::EngineSettings settings;
        settings.fixedDeltaTime = 1.0f / 60.0f;
        settings.dataDir = root / "data";
        settings.resourcesDir = root / "res";
        engine = std::make_unique<engine::Engine>(settings);

        auto registered = std::make_shared<QF::Configs::ConfigsSettings<Pack>>(
            true, false, true, false, "configs.xml", Packs, false, QF::Utils::TimeDelta::FromSec(180));
        registered->RegisterConfig<DefsConfig>(Pack::Main);
        registered->RegisterConfig<KitchenLevelsConfig>(Pack::Balance);
        registered->RegisterConfig<LocaleConfig>(Pack::Locales);
        registered->RegisterConfig<VersionConfig>(Pack::Version);
        registered->RegisterConfig<TutorialsConfig>(Pack::Tutorials);
        registered->RegisterConfig<PartialConfigRolloutConfig>(Pack::PartialRollout);
        registered->RegisterConfig<CascadeEventConfig>(Pack::Events);
        configSettings = registered;
        utils = std::make_shared<QF::Configs::ConfigsUtils<Pack>>(
            configSettings, PackText, PackFromText, [](Pack pack) { return PackText(pack); }, "ANDROID");
        set = BuildPackSet();
    }
    ~Environment() {
        // The engine's data folder lies under root, so the engine goes before the folder is
        // deleted. Left to the member's own destruction, it would go only after this body.
        engine.reset();
        // With an error_code remove_all reports a failed deletion without throwing, since an
        // exception leaving a destructor would end the program.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path root;
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<const QF::Configs::ConfigsSettings<Pack>> configSettings;
    std::shared_ptr<const QF::Configs::ConfigsUtils<Pack>> utils;
    PackSet set;
};

// Built at the first call and destroyed at normal program exit, which removes the folder.
Environment& Env() {
    static Environment environment;
    return environment;
}

// Both threads' steps on this thread, without the main thread's throttle.
void FullCycle(benchmark::State& state) {
    Environment& env = Env();
    for (auto _ : state) {
        // A new queue for each round, so no task or result is left over from the one before.
        QF::Configs::Impl::ConfigsTaskQueue<Pack> queue(env.configSettings, env.utils);
        for (Pack pack : Packs) queue.CreateTask(pack)->ArchiveReady(env.set.archives.at(pack), PackText(pack));
        std::optional<QF::Configs::Impl::ConfigsTaskQueue<Pack>::Result> result;
        while (!result) {
            // A main-thread step is made only when the background step returns false; the result
            // is polled after either.
            if (!queue.ProcessOnBackgroundThread()) queue.ProcessOnMainThread();
            result = queue.TryGetResult();
        }
        if (!result->Success) state.SkipWithError("the cycle failed");
        benchmark::DoNotOptimize(result);
    }
    state.counters["files"] = static_cast<double>(env.set.files);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * env.set.bytes));
}
BENCHMARK(FullCycle)->Unit(benchmark::kMillisecond);

// The floor: the same archives only unzipped and parsed by libxml2.
void BareUnzipAndParse(benchmark::State& state) {
    Environment& env = Env();
    for (auto _ : state) {
        size_t parsed = 0;
        for (const auto& [pack, bytes] : env.set.archives) {
            QF::Configs::Impl::DisposableZipFile archive(bytes);
            const auto entries = archive.Entries();
            for (size_t i = 0; i < entries.size(); ++i)
                if (QF::Xml::XmlDocument::TryParse(archive.Read(i))) ++parsed;
        }
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["files"] = static_cast<double>(env.set.files);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * env.set.bytes));
}
BENCHMARK(BareUnzipAndParse)->Unit(benchmark::kMillisecond);

// The goal's floor: libzip and libxml2 alone unzip and parse the same archives
// and validate the files that have a schema, as the cycle does (the schema
// compiled once, as the cycle's cache keeps it). With `durable`, the unpacked
// files are also saved as the cycle saves them (write all, flush all, swap each
// in with a backup, flush the folder), so both sides do the same work.
void BareUnzipParseAndValidateImpl(benchmark::State& state, bool durable) {
    Environment& env = Env();
    const fs::path bareFolder = env.root / "bare";
    fs::create_directories(bareFolder);
    std::vector<std::string> unpacked;
    std::vector<std::string> names;
    // The level schema uses the base schema's types, as the cycle's schema set joins them.
    const fs::path schemaPath = env.root / "res" / "ConfigSchemas" / "BareKitchenLevels.xsd";
    std::ofstream(schemaPath) << R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">)"
                                 R"(<xs:include schemaLocation="BaseSchema.xsd"/><xs:include schemaLocation="KitchenLevelsConfig.xsd"/>)"
                                 R"(</xs:schema>)";
    // The parser context is needed only for compiling. The schema outlives it and is freed after
    // the loop.
    xmlSchemaParserCtxtPtr parserContext = xmlSchemaNewParserCtxt(schemaPath.string().c_str());
    xmlSchemaPtr schema = xmlSchemaParse(parserContext);
    xmlSchemaFreeParserCtxt(parserContext);
    if (!schema) {
        state.SkipWithError("the schema does not compile");
        return;
    }
    // Reused across entries and rounds, so it is reallocated only for an entry larger than its
    // capacity so far.
    std::vector<char> buffer;
    for (auto _ : state) {
        size_t valid = 0;
        unpacked.clear();
        names.clear();
        for (const auto& [pack, bytes] : env.set.archives) {
            zip_error_t error;
            zip_error_init(&error);
            // The 0 leaves the bytes in our ownership: libzip reads them in place, so they must
            // outlive the archive, which the shared set does.
            zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
            // On success the archive takes over the source, so there is no separate free for it.
            zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
            const zip_int64_t count = zip_get_num_entries(archive, 0);
            for (zip_int64_t i = 0; i < count; ++i) {
                zip_stat_t stat;
                zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
                buffer.resize(static_cast<size_t>(stat.size));
                zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
                zip_fread(entry, buffer.data(), buffer.size());
                zip_fclose(entry);
                // The entry's name serves as the document's URL. The options forbid network access
                // and keep errors and warnings from being printed.
                xmlDocPtr document = xmlReadMemory(buffer.data(), static_cast<int>(buffer.size()), stat.name, nullptr,
                                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
                // An entry that does not parse is neither counted nor saved.
                if (!document) continue;
                // The prefix covers the numbered balance files; a file of another type counts as
                // valid once it has parsed.
                if (std::string_view(stat.name).starts_with("KitchenLevelsConfig")) {
                    xmlSchemaValidCtxtPtr validation = xmlSchemaNewValidCtxt(schema);
                    if (xmlSchemaValidateDoc(validation, document) == 0) ++valid;
                    xmlSchemaFreeValidCtxt(validation);
                } else {
                    ++valid;
                }
                xmlFreeDoc(document);
                if (durable) {
                    // Copied, because the next entry overwrites the buffer.
                    unpacked.emplace_back(buffer.data(), buffer.size());
                    // The name belongs to the archive and is gone after zip_discard, hence the
                    // copy.
                    names.emplace_back(stat.name);
                }
            }
            zip_discard(archive);
            zip_error_fini(&error);
        }
        if (durable) {
            // The cycle also saves its index of the set: one more small file.
            unpacked.emplace_back(std::to_string(valid));
            names.emplace_back("configs.xml");
            std::vector<bench::BareFile> files;
            // The contents are passed by address, so this comes after the last append to unpacked,
            // whose growth could move the strings. The packs share one folder here, so entry names
            // must differ between them.
            for (size_t i = 0; i < unpacked.size(); ++i)
                files.push_back({(bareFolder / names[i]).string(), &unpacked[i]});
            // The first save finds no old files to back up; later rounds keep the version they
            // replace as a .bac file.
            bench::BareDurableWrite(files);
        }
        benchmark::DoNotOptimize(valid);
    }
    xmlSchemaFree(schema);
    state.counters["files"] = static_cast<double>(env.set.files);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * env.set.bytes));
}
void BareUnzipParseAndValidate(benchmark::State& state) { BareUnzipParseAndValidateImpl(state, false); }
BENCHMARK(BareUnzipParseAndValidate)->Unit(benchmark::kMillisecond);

// The fair floor of the whole cycle: the above, and the same durable saves.
void BareUnzipParseValidateAndDurableSave(benchmark::State& state) { BareUnzipParseAndValidateImpl(state, true); }
BENCHMARK(BareUnzipParseValidateAndDurableSave)->Unit(benchmark::kMillisecond);

}  // namespace bench
