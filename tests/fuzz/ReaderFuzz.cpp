// The coverage-guided fuzzer of the readers of outside and stored input
// (libFuzzer; built with clang, see tools/run-fuzz-coverage.sh). One program
// serves every reader of FuzzReaders.cpp: HM_FUZZ_READER names the one a run
// feeds. With HM_FUZZ_SEEDS set to a folder, the program writes that reader's
// seed corpus there (its own seeds, structured variants of them and the
// generated documents of its format) and ends. HM_FUZZ_READER=list prints
// every reader with its format ("json", "xml" or "other"), one a line.
//
//   HM_FUZZ_READER=save reader_fuzz corpus/save -max_total_time=5
//   HM_FUZZ_READER=save HM_FUZZ_SEEDS=corpus/save reader_fuzz
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/io/Resources.h"
#include "tests/fuzz/FuzzReaders.h"

namespace fs = std::filesystem;

namespace {

const hm::fuzz::Reader* ChosenReader = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("HM_FUZZ_READER");
    const char* resourcesDir = std::getenv("HM_RESOURCES_DIR");
    if (!name || !resourcesDir) {
        std::cerr << "reader_fuzz: set HM_FUZZ_READER to a reader and HM_RESOURCES_DIR to the resources folder\n";
        std::exit(2);
    }
    const fs::path resources(resourcesDir);
    const fs::path work = fs::temp_directory_path() / ("hm-reader-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(work);
    // Removed when the fuzzer exits, after the readers that use it.
    static const struct WorkFolder {
        fs::path path;
        ~WorkFolder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } workFolder{work};
    engine::Resources::SetRoot(resources);
    // Made once for the whole run: the readers keep their work files and
    // parsers in it, as the input-mutation fuzzer does.
    static const auto readers = hm::fuzz::Readers(resources, work);
    if (std::string(name) == "list") {
        for (const auto& [known, reader] : readers)
            std::cout << known << " "
                      << (reader.format == hm::fuzz::Format::Json  ? "json"
                          : reader.format == hm::fuzz::Format::Xml ? "xml"
                                                                   : "other")
                      << "\n";
        std::exit(0);
    }
    const auto found = readers.find(name);
    if (found == readers.end()) {
        std::cerr << "reader_fuzz: no reader '" << name << "'; the readers:";
        for (const auto& [known, reader] : readers) std::cerr << " " << known;
        std::cerr << "\n";
        std::exit(2);
    }
    ChosenReader = &found->second;
    if (const char* seedsDir = std::getenv("HM_FUZZ_SEEDS")) {
        const fs::path folder(seedsDir);
        fs::create_directories(folder);
        const auto seeds = hm::fuzz::WithGeneratedSeeds(ChosenReader->format, ChosenReader->seeds());
        for (size_t i = 0; i < seeds.size(); ++i) {
            char file[32];
            std::snprintf(file, sizeof file, "seed-%04zu", i);
            hm::fuzz::WriteFile(folder / file, seeds[i]);
        }
        std::cout << "reader_fuzz: " << seeds.size() << " seeds for " << name << " in " << folder.string() << "\n";
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ChosenReader->read(hm::fuzz::Bytes(reinterpret_cast<const char*>(data), size));
    return 0;
}
