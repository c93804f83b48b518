/*
 * Measures how fast events and callbacks reach their subscribers, and how fast a tournament board
 * of bots is scored. The first three benchmarks bind methods of objects in a local vector that is
 * sized once and never grows, since the callbacks are bound to the addresses of its elements. The
 * last one generates a board up front, then gives a new bots system its own copy of that board in
 * every pass.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "events/tournament/BotsSystem.h"
#include "foundation/engine/CallbackHub.h"
#include "foundation/events/EventBus.h"
#include "foundation/events/EventManager.h"

namespace {

using QF::Events::Action;
using QF::Events::Bind;

struct Payload {
    int value = 0;
};

// Its callbacks do next to nothing, so the times show mostly the cost of the dispatch.
struct Subscriber {
    int64_t sum = 0;
    void On(const Payload& p) { sum += p.value; }
    void Tick() { ++sum; }
};

// One firing of a payload type with 100 member-function subscribers.
void BM_EventManagerFireTo100(benchmark::State& state) {
    engine::EngineSettings settings;
    settings.fixedDeltaTime = 1.0f / 60.0f;
    settings.dataDir = std::filesystem::temp_directory_path() / "hearthmere-bench";
    engine::Engine engine(settings);
    // The library may call this function several times while it settles the number of iterations,
    // each time with a new vector of subscribers, so each call begins with a recreated manager.
    QF::Events::EventManager::RecreateInstance();
    std::vector<Subscriber> subscribers(100);
    for (auto& s : subscribers) QF::Events::EventManager::Subscribe(&s, Bind(&s, &Subscriber::On));
    for (auto _ : state) QF::Events::EventManager::Fire(Payload{1});
    // One item is one delivery to one subscriber, not one firing.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_EventManagerFireTo100);

// Subscribing 100 callbacks to a bus and unsubscribing them again (deferred, then cleaned up).
void BM_EventBusSubscribeAndUnsubscribe100(benchmark::State& state) {
    std::vector<Subscriber> subscribers(100);
    QF::Events::EventBus<> bus;
    for (auto _ : state) {
        for (auto& s : subscribers) bus.Subscribe(&s, Bind(&s, &Subscriber::Tick));
        // The callback is bound afresh here, so the bus has to recognise it by its object and
        // method.
        for (auto& s : subscribers) bus.Unsubscribe(Bind(&s, &Subscriber::Tick));
        // Part of every pass, so that removed entries do not pile up from one pass to the next.
        bus.CleanUp();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_EventBusSubscribeAndUnsubscribe100);

// One update pass over 1,000 callbacks.
void BM_CallbackHubUpdate1000(benchmark::State& state) {
    std::vector<Subscriber> subscribers(1000);
    QF::Utils::CallbackHub hub;
    for (auto& s : subscribers) hub.AddUpdateCallback(Bind(&s, &Subscriber::Tick));
    for (auto _ : state) hub.Update();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CallbackHubUpdate1000);

}  // namespace

namespace {

// A week's board of 49 bots, as generated for a tournament, kept as its saved state.
std::shared_ptr<QF::TournamentBots::BotsState> WeekBoard(std::shared_ptr<QF::TournamentBots::Configs::BotsSettingsInfo>& settings) {
    namespace C = QF::TournamentBots::Configs;
    using namespace std::chrono;
    // Handed back through the reference, because the caller loads the saved board again under the
    // same settings.
    settings = std::make_shared<C::BotsSettingsInfo>();
    settings->BehaviorInfo = std::make_shared<C::BotBehaviorInfo>();
    settings->BehaviorInfo->BotMaxInitLevelProgress = 3;
    settings->BehaviorInfo->MinBotLevelTime = 60;
    settings->BehaviorInfo->MaxBotLevelTime = 300;
    C::BotScheduleSet set;
    set.Id = "day";
    C::BotScheduleItem pattern;
    C::BotScheduleInterval morning, evening;
    morning.StartTime = duration_cast<QF::Utils::TimeSpan>(hours(8));
    morning.EndTime = duration_cast<QF::Utils::TimeSpan>(hours(12));
    morning.Value = 0.4f;
    evening.StartTime = duration_cast<QF::Utils::TimeSpan>(hours(17));
    evening.EndTime = duration_cast<QF::Utils::TimeSpan>(hours(23));
    evening.Value = 0.6f;
    pattern.ScheduleIntervals = {morning, evening};
    set.Schedules = {pattern};
    settings->BehaviorInfo->ScheduleSets = {set};
    settings->BehaviorInfo->Levels.resize(4);
    // The four levels get 10, 14, 18 and 22 points.
    for (size_t i = 0; i < 4; ++i) settings->BehaviorInfo->Levels[i].MaxPointsPerLevel = 10 + 4 * static_cast<int32_t>(i);
    C::BotGroupInfo group;
    group.Name = "hard";
    C::BotInfo kind;
    kind.GroupSize = 49;
    kind.DailyMinLevels = 10;
    kind.DailyMaxLevels = 20;
    kind.MinSkill = 0.6f;
    kind.MaxSkill = 1.2f;
    // Has to match the Id of the schedule set above.
    kind.ScheduleId = "day";
    group.Bots = {kind};
    settings->GroupsInfo = {group};
    QF::TournamentBots::BotsSystem bots({});
    int32_t seed = 1;
    // Counting seeds up from 1 gives each run the same sequence, so that results can be compared
    // between runs.
    bots.SetSeedSourceForTests([&] { return seed++; });
    bots.UpdateConfig(settings, nullptr);
    auto state = std::make_shared<QF::TournamentBots::BotsState>();
    // Loaded while still empty and before generating: the system fills this shared object, which
    // outlives it and is what the caller gets.
    bots.LoadState(state);
    // A fixed start, not the current time, keeps the board repeatable. 10:00 lies within the
    // morning interval, and the event ends seven days later at the same hour.
    const auto start = sys_days(year(2026) / 3 / 2) + hours(10);
    bots.GenerateBots("hard", 49, start, start + days(7), 3, 0);
    return state;
}

// Rebuilding a week's board of 49 bots from its saved state (the schedules
// derived again from the seeds) and scoring every bot at the event's end.
void BM_RebuildWeekBotBoardFromState(benchmark::State& state) {
    std::shared_ptr<QF::TournamentBots::Configs::BotsSettingsInfo> settings;
    const auto saved = WeekBoard(settings);
    const auto end = saved->BotsBehaviourState->EventEndTime;
    for (auto _ : state) {
        // Copying, configuring and loading run with the clock stopped; the timed part is fetching
        // the active bots and scoring them.
        state.PauseTiming();
        auto copy = std::make_shared<QF::TournamentBots::BotsState>(*saved);
        // Copying the state copies only the pointers to its bots. Each bot is cloned as well, so
        // that a pass cannot change the saved ones.
        for (auto& bot : copy->Bots) bot = std::make_shared<QF::TournamentBots::BotState>(*bot);
        QF::TournamentBots::BotsSystem bots({});
        bots.UpdateConfig(settings, nullptr);
        bots.LoadState(copy);
        state.ResumeTiming();
        float total = 0;
        for (const auto& bot : bots.ActiveBots()) total += bot->GetScoreCount(end, 3);
        // Using the sum keeps the compiler from dropping the scoring loop.
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_RebuildWeekBotBoardFromState)->Unit(benchmark::kMicrosecond);

}  // namespace
