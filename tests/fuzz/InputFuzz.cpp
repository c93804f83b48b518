// Feeds mutated copies of the game's own files to each reader of outside or
// stored input, as long as it is told to. Built with the sanitizers, a crash,
// a leak or undefined behaviour stops the run with the reader, the seed and
// the input that caused it (kept as a file beside the run).
//
//   input_fuzz <reader|all> <seconds> [seed] [resources folder]
//
//   input_fuzz replay <folder> [resources folder]
//
// The second form reads every file under <folder>/<reader>/ with its reader:
// the inputs that once made a reader fail, kept as regression cases.
//
// The readers and their seeds are in FuzzReaders.cpp (reader_fuzz, the
// coverage-guided fuzzer, feeds the same ones).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "tests/fuzz/FuzzReaders.h"

namespace fs = std::filesystem;

namespace {

using hm::fuzz::Bytes;

// One mutation of the kinds that break readers: flipped and random bytes, cut,
// repeated and spliced ranges, and runs of nesting or markup tokens.
class Mutator {
public:
    explicit Mutator(uint64_t seed) : _random(seed) {}

    Bytes Mutate(const Bytes& input, const std::vector<Bytes>& others) {
        Bytes data = input;
        const int steps = 1 + static_cast<int>(Below(4));
        for (int i = 0; i < steps; ++i) Step(data, others);
        return data;
    }

private:
    uint64_t Below(uint64_t n) { return n == 0 ? 0 : _random() % n; }

    void Step(Bytes& data, const std::vector<Bytes>& others) {
        static const char* const Tokens[] = {"[", "{", "<e>", "\"", "&e;", " a=\"1\"", "<!ENTITY e \"x\">",
                                             "\xFF\xFF\xFF\x7F", "1e300", "-", "\0", "]]>", "$type"};
        const size_t at = static_cast<size_t>(Below(data.size() + 1));
        switch (Below(8)) {
            case 0:
                if (!data.empty()) data[at % data.size()] ^= static_cast<char>(1u << Below(8));
                break;
            case 1:
                if (!data.empty()) data[at % data.size()] = static_cast<char>(Below(256));
                break;
            case 2: data.erase(at, static_cast<size_t>(Below(64))); break;
            case 3: {
                const size_t length = static_cast<size_t>(Below(std::min<size_t>(data.size() - std::min(at, data.size()), 256)));
                const Bytes range = data.substr(at, length);
                data.insert(at, range);
                break;
            }
            case 4: {
                const std::string token = Tokens[Below(std::size(Tokens))];
                Bytes run;
                for (uint64_t n = 1 + Below(Below(2) ? 8 : 4000); n > 0; --n) run += token;
                data.insert(at, run);
                break;
            }
            case 5:
                if (!others.empty()) {
                    const Bytes& other = others[Below(others.size())];
                    const size_t from = static_cast<size_t>(Below(other.size() + 1));
                    data.insert(at, other.substr(from, static_cast<size_t>(Below(512))));
                }
                break;
            case 6: data.resize(at); break;
            default: {
                // A number somewhere becomes extreme.
                const size_t digit = data.find_first_of("0123456789", at);
                if (digit != Bytes::npos) data.replace(digit, 1, Below(2) ? "99999999999999999999" : "-1");
                break;
            }
        }
    }

    std::mt19937_64 _random;
};

}  // namespace

int main(int argc, char** argv) {
    using namespace hm::fuzz;
    if (argc < 3) {
        std::cerr << "usage: input_fuzz <reader|all> <seconds> [seed] [resources folder]\n"
                     "       input_fuzz replay <folder> [resources folder]\n";
        return 2;
    }
    if (std::string(argv[1]) == "replay") {
        const fs::path resources = argc > 3 ? fs::path(argv[3]) : engine::Resources::Root();
        const fs::path work = fs::temp_directory_path() / ("hm-fuzz-replay-" + std::to_string(::getpid()));
        fs::create_directories(work);
        engine::Resources::SetRoot(resources);
        std::string error;
        const int count = ReplayRegressions(argv[2], Readers(resources, work), error);
        fs::remove_all(work);
        if (count < 0) {
            std::cerr << "input_fuzz: " << error << "\n";
            return 1;
        }
        std::cout << "input_fuzz: replayed " << count << " kept inputs\n";
        return 0;
    }
    const std::string which = argv[1];
    const double seconds = std::stod(argv[2]);
    const uint64_t seed = argc > 3 ? std::stoull(argv[3]) : 1;
    const fs::path resources = argc > 4 ? fs::path(argv[4]) : engine::Resources::Root();
    const fs::path work = fs::temp_directory_path() / ("hm-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(work);
    engine::Resources::SetRoot(resources);

    auto readers = Readers(resources, work);
    std::vector<std::string> names;
    for (const auto& [name, reader] : readers)
        if (which == "all" || which == name) names.push_back(name);
    if (names.empty()) {
        std::cerr << "input_fuzz: no reader '" << which << "'\n";
        return 2;
    }
    const double share = seconds / static_cast<double>(names.size());
    for (const std::string& name : names) {
        const Reader& reader = readers.at(name);
        std::vector<Bytes> own = reader.seeds();
        if (own.empty()) {
            std::cerr << "input_fuzz: no seed files for '" << name << "'\n";
            return 2;
        }
        const std::vector<Bytes> seeds = WithGeneratedSeeds(reader.format, std::move(own));
        Mutator mutator(seed);
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(share);
        uint64_t runs = 0;
        for (const Bytes& input : seeds) reader.read(input), ++runs;
        while (std::chrono::steady_clock::now() < until) {
            const Bytes input = mutator.Mutate(seeds[runs % seeds.size()], seeds);
            // Kept until the reader returns, so a crash leaves the input behind.
            WriteFile(work / ("last-" + name), input);
            reader.read(input);
            ++runs;
        }
        std::cout << "input_fuzz: " << name << ": " << runs << " inputs, seed " << seed << "\n";
    }
    fs::remove_all(work);
    return 0;
}
