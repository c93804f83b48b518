/*
 * Measures writing, reading, saving with a backup, loading and checksumming a single XML text of
 * about 1 MB. The benchmarks share two statics built on first use: the text and a temporary folder
 * that is deleted at normal program exit. Those that read a file write it themselves first, so
 * each can be run alone through a filter. Throughput counts the bytes of the plain text, even
 * where the file holds Base64.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/io/FileSystem.h"
#include "foundation/files/HashUtils.h"
#include "foundation/files/XmlUtils.h"

namespace {

namespace fs = std::filesystem;
using QF::Utils::HashUtils;
using QF::Utils::Xml::XmlUtils;

// A folder of its own for the run, removed at the end.
class BenchFolder {
public:
    BenchFolder() {
        std::random_device device;
        // The random number keeps runs going on at the same time out of each other's files.
        _path = fs::temp_directory_path() / ("hearthmere-bench-files-" + std::to_string(device()));
        fs::create_directories(_path);
    }
    ~BenchFolder() {
        // The error code overload reports a failure instead of throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// About 1 MB of XML: many small records, as a large configuration or save has.
const std::string& Document() {
    static const std::string text = [] {
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root version=\"7\">\n";
        // The size is tested before each record, so the text passes 1 MiB by less than one record
        // plus the closing tag. Record 150, for example, gets price 50 (1050 % 1000) and level 6.
        for (int i = 0; xml.size() < 1024 * 1024; ++i)
            xml += "  <item name=\"item_" + std::to_string(i) + "\" price=\"" + std::to_string(i * 7 % 1000) +
                   "\" level=\"" + std::to_string(i % 12) + "\" />\n";
        return xml + "</root>\n";
    }();
    return text;
}

const BenchFolder& Folder() {
    static const BenchFolder folder;
    return folder;
}

void BM_PlainWriteOf1MB(benchmark::State& state) {
    const fs::path file = Folder().Path() / "plain.xml";
    for (auto _ : state) benchmark::DoNotOptimize(engine::FileSystem::WriteAllText(file, Document()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Document().size()));
}
BENCHMARK(BM_PlainWriteOf1MB);

void BM_PlainReadOf1MB(benchmark::State& state) {
    const fs::path file = Folder().Path() / "plain.xml";
    engine::FileSystem::WriteAllText(file, Document());
    for (auto _ : state) benchmark::DoNotOptimize(engine::FileSystem::ReadAllText(file));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Document().size()));
}
BENCHMARK(BM_PlainReadOf1MB);

// Arg 0: plain text; 1: Base64. Temporary file, flush and swap with backup each time.
void BM_SafeSaveOf1MB(benchmark::State& state) {
    const bool base64 = state.range(0) != 0;
    const std::string root = Folder().Path().string();
    for (auto _ : state)
        benchmark::DoNotOptimize(XmlUtils::SaveXmlContentToDirectory(Document(), "doc.xml", base64, true, root));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Document().size()));
}
BENCHMARK(BM_SafeSaveOf1MB)->Arg(0)->Arg(1);

// Args: Base64 (0/1), checksum checked (0/1). Includes parsing the document.
void BM_SafeLoadOf1MB(benchmark::State& state) {
    const bool base64 = state.range(0) != 0;
    // Worked out once, outside the timed loop, and over the plain text even when the file is
    // Base64. Runs without the check pass 0.
    const uint32_t crc = state.range(1) != 0 ? HashUtils::Crc32String(Document()) : 0;
    const std::string root = Folder().Path().string();
    const std::string name = base64 ? "load64.xml" : "load.xml";
    XmlUtils::SaveXmlContentToDirectory(Document(), name, base64, true, root);
    for (auto _ : state) {
        auto result = XmlUtils::LoadXmlDocumentFromDirectory(name, base64, crc, root);
        // Marks the run as failed, so that a load that gives up early is not reported as a fast
        // one.
        if (!result.Success()) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Document().size()));
}
BENCHMARK(BM_SafeLoadOf1MB)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1});

void BM_Crc32StringOf1MB(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(HashUtils::Crc32String(Document()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Document().size()));
}
BENCHMARK(BM_Crc32StringOf1MB);

}  // namespace
