#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <execinfo.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <random>
#include <string>

#include "core/state/GameState.h"
#include "core/state/GameStateSerializer.h"
#include "bench/BareDurableWrite.h"
#include "engine/core/Engine.h"
#include "game/Game.h"
#include "account/controller/PlayerInfoController.h"
#include "foundation/json/JsonSerializer.h"

// The heap this program holds, counted at every allocation: the load of a save
// with one very long text reports its peak and how many blocks of at least
// that text's size it made (each a copy of the text). HM_BENCH_TRACE_LARGE=1
// prints the call stack of each such block. In the sanitized build the
// sanitizer's own allocations meet these (ASAN_OPTIONS=alloc_dealloc_mismatch=0).
namespace {
std::atomic<size_t> LiveBytes{0};
std::atomic<size_t> PeakBytes{0};
std::atomic<size_t> LargeBlocks{0};
std::atomic<size_t> LargeFrom{SIZE_MAX};
bool TraceLarge = std::getenv("HM_BENCH_TRACE_LARGE") != nullptr;
void* Counted(size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    const size_t live = LiveBytes += malloc_usable_size(block);
    for (size_t peak = PeakBytes; live > peak && !PeakBytes.compare_exchange_weak(peak, live);) {
    }
    if (size >= LargeFrom) {
        ++LargeBlocks;
        if (TraceLarge) {
            void* frames[64];
            const int n = backtrace(frames, 64);
            (void)!write(2, "---- large block\n", 17);
            backtrace_symbols_fd(frames, n, 2);
        }
    }
    return block;
}
void Uncounted(void* block) {
    if (!block) return;
    LiveBytes -= malloc_usable_size(block);
    std::free(block);
}
}  // namespace
void* operator new(size_t size) { return Counted(size); }
void* operator new[](size_t size) { return Counted(size); }
void operator delete(void* block) noexcept { Uncounted(block); }
void operator delete[](void* block) noexcept { Uncounted(block); }
void operator delete(void* block, size_t) noexcept { Uncounted(block); }
void operator delete[](void* block, size_t) noexcept { Uncounted(block); }

namespace {

namespace fs = std::filesystem;
using Dozered::Core::Controller::State::BaseState;
using Dozered::Core::State::BaseStateController;
using Dozered::Core::State::GameState;
using Dozered::Core::State::GameStateSerializer;
using Json = QF::Utils::Serializers::Json;

// A long-time player's records as the game keeps them: every restaurant
// opened and played far into its levels, most of them in the prestige rounds
// too, every upgrade bought up, the tutorials of each restaurant shown. They
// are loaded from a document of the game's own kind, as the start loads a save.
constexpr int PlayedRestaurants = 12;
constexpr int UpgradesPerRestaurant = 24;
constexpr int TutorialsPerRestaurant = 10;

std::string RestaurantName(int r) { return "restaurant_" + std::to_string(r + 1); }

Json PlayedEpisodes(int restaurants) {
    Json episodes = Json::object();
    for (int r = 0; r < restaurants; ++r) {
        const bool finished = r + 2 < restaurants;
        episodes[RestaurantName(r)] = Json{{"LevelIndex", finished ? 59 : 17 + r},
                                           {"IsCompleted", finished},
                                           {"IsStarted", true},
                                           {"OpenOrder", r},
                                           {"TotalLevelCount", 60},
                                           {"CompletedLevelsCount", finished ? 60 : 17 + r}};
    }
    return episodes;
}

Json PlayedUpgradeTrack(int restaurants) {
    Json byName = Json::object();
    for (int r = 0; r < restaurants; ++r) {
        Json levels = Json::object();
        Json states = Json::object();
        for (int u = 0; u < UpgradesPerRestaurant; ++u) {
            const std::string upgrade = RestaurantName(r) + "_upgrade_" + std::to_string(u + 1);
            levels[upgrade] = 1 + (r + u) % 3;
            states[upgrade] = Json{{"IsShownUpgradeInRestaurant", true}, {"WatchedAdsForNextUpgrade", u % 4}};
        }
        byName[RestaurantName(r)] = Json{{"UpgradeLevels", std::move(levels)}, {"UpgradeStates", std::move(states)}};
    }
    return Json{{"cfg_ver", 0}, {"RestaurantStatesByName", std::move(byName)}};
}

void FillPlayedGame(Json& global, Json& local) {
    Json& states = global["states"];
    Json& progress = states["progress"];
    progress["CurrentEpisode"] = RestaurantName(PlayedRestaurants - 1);
    progress["Episodes"] = PlayedEpisodes(PlayedRestaurants);
    progress["PrestigeState"]["CurrentEpisode"] = RestaurantName(PlayedRestaurants / 2 - 1);
    progress["PrestigeState"]["Episodes"] = PlayedEpisodes(PlayedRestaurants / 2);
    progress["PrestigeState"]["IsPrestigeRunning"] = false;
    progress["PrestigeState"]["PrestigeRound"] = 2;
    progress["PrestigeState"]["Restaurants"] = Json::array();
    for (int r = 0; r < PlayedRestaurants; ++r) progress["PrestigeState"]["Restaurants"].push_back(RestaurantName(r));
    progress["UnfinishedLevels"] = Json::object();
    for (int r = PlayedRestaurants - 2; r < PlayedRestaurants; ++r)
        for (int level = 0; level < 20; ++level)
            progress["UnfinishedLevels"][RestaurantName(r) + "/" + std::to_string(level + 1)] = 1 + level % 5;

    Json& upgrades = states["upgrades"];
    upgrades["LinearUpgrades"] = PlayedUpgradeTrack(PlayedRestaurants);
    upgrades["PrestigeUpgrades"] = PlayedUpgradeTrack(PlayedRestaurants / 2);

    Json& tutorials = states["tutorials"]["RestaurantStatesByName"];
    for (int r = 0; r < PlayedRestaurants; ++r) {
        Json shown = Json::array();
        Json levels = Json::object();
        for (int t = 0; t < TutorialsPerRestaurant; ++t) {
            const std::string tutorial = RestaurantName(r) + "_tutorial_" + std::to_string(t + 1);
            shown.push_back(tutorial);
            levels[tutorial] = 1 + t * 3;
        }
        tutorials[RestaurantName(r)] = Json{{"ShownTutorials", std::move(shown)}, {"TutorialsShownLevel", std::move(levels)}};
    }

    Json& attentions = local["states"]["progress"]["ShownEpisodesAttentions"];
    attentions = Json::array();
    for (int r = 0; r < PlayedRestaurants; ++r) attentions.push_back(RestaurantName(r));
}

// An engine over a folder of its own, and a game state with the large record.
class BenchState {
public:
    BenchState() {
        std::random_device device;
        _path = fs::temp_directory_path() / ("hearthmere-bench-save-" + std::to_string(device()));
        fs::create_directories(_path);
        engine::EngineSettings settings;
        settings.dataDir = _path;
        settings.fixedDeltaTime = 1.0f / 60.0f;
        _engine = std::make_unique<engine::Engine>(settings);
        Dozered::Game::Install();
        GameState::TryCreate();
        // The new player's documents, filled as a long game fills them, then
        // loaded by a game state made anew.
        Json global = Json::parse(GameStateSerializer::PrepareDocument(State(), false).contents);
        Json local = Json::parse(GameStateSerializer::PrepareDocument(State(), true).contents);
        FillPlayedGame(global, local);
        GameState::DestroyInstanceForTests();
        WriteText(GameStateSerializer::GetStatePath(false), global.dump());
        WriteText(GameStateSerializer::GetStatePath(true), local.dump());
        GameState::TryCreate();
        _filledBytes = global.dump().size() + local.dump().size();
    }
    ~BenchState() {
        GameState::DestroyInstanceForTests();
        _engine.reset();
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    GameState& State() { return *GameState::Instance(); }
    const fs::path& Folder() const { return _path; }
    size_t FilledBytes() const { return _filledBytes; }

private:
    static void WriteText(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    size_t _filledBytes = 0;
    fs::path _path;
    std::unique_ptr<engine::Engine> _engine;
};

BenchState& Bench() {
    static BenchState bench;
    return bench;
}

int64_t DocumentBytes() {
    return static_cast<int64_t>(GameStateSerializer::PrepareDocument(Bench().State(), false).contents.size() +
                                GameStateSerializer::PrepareDocument(Bench().State(), true).contents.size());
}

// Both documents, as a forced save writes them: records to text, then the
// safe write of each (temporary file, flush, swap, backup).
void BM_SaveBothDocuments(benchmark::State& state) {
    GameState& game = Bench().State();
    for (auto _ : state) benchmark::DoNotOptimize(game.Save(true));
    state.SetBytesProcessed(state.iterations() * DocumentBytes());
}
// The played records as loaded: both documents' size beside the size of the
// documents they were loaded from (a record that refused its part shows here).
void BM_PlayedDocumentsAsLoaded(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DocumentBytes());
    state.counters["document_KB"] = static_cast<double>(DocumentBytes()) / 1024;
    state.counters["filled_KB"] = static_cast<double>(Bench().FilledBytes()) / 1024;
    // The records of at least 1 KiB of text, by key.
    for (const bool localSave : {false, true}) {
        const Json document = Json::parse(GameStateSerializer::PrepareDocument(Bench().State(), localSave).contents);
        for (const auto& [key, record] : document["states"].items()) {
            const size_t bytes = record.dump().size();
            if (bytes >= 1024) state.counters[(localSave ? "local." : "global.") + key + "_KB"] = bytes / 1024.0;
        }
    }
}
BENCHMARK(BM_PlayedDocumentsAsLoaded)->Iterations(1);

BENCHMARK(BM_SaveBothDocuments)->Unit(benchmark::kMillisecond);

// The text of both documents only, as the main thread makes it before a worker writes.
void BM_MakeBothDocumentTexts(benchmark::State& state) {
    GameState& game = Bench().State();
    for (auto _ : state) {
        auto global = GameStateSerializer::PrepareDocument(game, false);
        auto local = GameStateSerializer::PrepareDocument(game, true);
        benchmark::DoNotOptimize(global.contents.data());
        benchmark::DoNotOptimize(local.contents.data());
    }
    state.SetBytesProcessed(state.iterations() * DocumentBytes());
}
BENCHMARK(BM_MakeBothDocumentTexts)->Unit(benchmark::kMillisecond);

// For comparison: nlohmann's own dump of the same two trees, already built.
void BM_BareNlohmannDumpOfTheSameTrees(benchmark::State& state) {
    GameState& game = Bench().State();
    const Json global = Json::parse(GameStateSerializer::PrepareDocument(game, false).contents);
    const Json local = Json::parse(GameStateSerializer::PrepareDocument(game, true).contents);
    for (auto _ : state) {
        std::string a = global.dump();
        std::string b = local.dump();
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
    }
    state.SetBytesProcessed(state.iterations() * DocumentBytes());
}
BENCHMARK(BM_BareNlohmannDumpOfTheSameTrees)->Unit(benchmark::kMillisecond);

// Each document on its own beside nlohmann's dump of its tree, already built:
// the ratio of each document in one run.
void MakeDocumentText(benchmark::State& state, bool localSave) {
    GameState& game = Bench().State();
    int64_t bytes = 0;
    for (auto _ : state) {
        auto document = GameStateSerializer::PrepareDocument(game, localSave);
        bytes = static_cast<int64_t>(document.contents.size());
        benchmark::DoNotOptimize(document.contents.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
void BareDumpOfDocumentTree(benchmark::State& state, bool localSave) {
    GameState& game = Bench().State();
    const Json tree = Json::parse(GameStateSerializer::PrepareDocument(game, localSave).contents);
    int64_t bytes = 0;
    for (auto _ : state) {
        std::string text = tree.dump();
        bytes = static_cast<int64_t>(text.size());
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
void BM_MakeGlobalDocumentText(benchmark::State& state) { MakeDocumentText(state, false); }
void BM_BareNlohmannDumpOfTheGlobalTree(benchmark::State& state) { BareDumpOfDocumentTree(state, false); }
void BM_MakeLocalDocumentText(benchmark::State& state) { MakeDocumentText(state, true); }
void BM_BareNlohmannDumpOfTheLocalTree(benchmark::State& state) { BareDumpOfDocumentTree(state, true); }
BENCHMARK(BM_MakeGlobalDocumentText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareNlohmannDumpOfTheGlobalTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeLocalDocumentText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareNlohmannDumpOfTheLocalTree)->Unit(benchmark::kMillisecond);

// The fair floor of the whole save: the same dump, then the same durable
// writes in plain POSIX calls (write beside, fdatasync, backup link and rename,
// folder fsync), into a folder of its own beside the game's.
void BM_BareDumpAndDurableWriteOfTheSameTrees(benchmark::State& state) {
    GameState& game = Bench().State();
    const Json global = Json::parse(GameStateSerializer::PrepareDocument(game, false).contents);
    const Json local = Json::parse(GameStateSerializer::PrepareDocument(game, true).contents);
    const fs::path folder = Bench().Folder() / "bare";
    fs::create_directories(folder);
    const std::string globalPath = (folder / "global.json").string();
    const std::string localPath = (folder / "local.json").string();
    for (auto _ : state) {
        const std::string a = global.dump();
        const std::string b = local.dump();
        bench::BareDurableWrite({{globalPath, &a}, {localPath, &b}});
    }
    state.SetBytesProcessed(state.iterations() * DocumentBytes());
}
BENCHMARK(BM_BareDumpAndDurableWriteOfTheSameTrees)->Unit(benchmark::kMillisecond);

// A save whose player name is one text of 15 MiB (just within the longest
// text a save may hold), loaded as the start loads it: read, checked, parsed
// and handed to its records. Reports the heap's peak
// above what it held before, and the blocks of at least the text's size the
// load made (the one the record keeps is the only one it needs).
void BM_LoadSaveWithOneLongText(benchmark::State& state) {
    using Dozered::Core::Controller::PlayerInfoController;
    constexpr size_t TextBytes = 15u << 20;
    Bench();
    GameState::Instance()->Require<PlayerInfoController>().SetPlayerName(std::string(TextBytes, 'n'));
    GameState::Instance()->Save(true);
    size_t peak = 0, blocks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameState::DestroyInstanceForTests();
        const size_t before = LiveBytes;
        PeakBytes = before;
        LargeBlocks = 0;
        LargeFrom = TextBytes;
        state.ResumeTiming();
        // A game state made anew loads the saved documents, as at the start.
        GameState::TryCreate();
        state.PauseTiming();
        LargeFrom = SIZE_MAX;
        peak = PeakBytes - before;
        blocks = LargeBlocks;
        const auto& name = GameState::Instance()->Require<PlayerInfoController>().PlayerName();
        if (!name || name->size() != TextBytes) {
            state.SkipWithError("the long name was not loaded");
            break;
        }
        state.ResumeTiming();
    }
    GameState::Instance()->Require<PlayerInfoController>().SetPlayerName(std::nullopt);
    GameState::Instance()->Save(true);
    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["text_sized_blocks"] = static_cast<double>(blocks);
}
BENCHMARK(BM_LoadSaveWithOneLongText)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
