#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "foundation/files/InMemoryStorage.h"
#include "foundation/logging/EngineConsole.h"
#include "foundation/logging/Log.h"
#include "foundation/util/ProjectContextResolver.h"

namespace {

using namespace QF::Utils::Logger;

class BenchContext : public QF::Context::IProjectContext {
public:
    static std::shared_ptr<const QF::Context::VersionInfo> Version() {
        return std::make_shared<QF::Context::VersionInfo>(1, 19, 1, 37);
    }
    static std::shared_ptr<QF::Storage::IDeviceStorage> DeviceStorage() { return storage; }
    static inline std::shared_ptr<QF::Storage::InMemoryStorage> storage = std::make_shared<QF::Storage::InMemoryStorage>();
};

// A logger with the default filter; `fileLogging` makes the log file the only sink.
void StartLogger(bool fileLogging) {
    QF::Utils::Reflection::TypeProvider::Reset();
    QF::Context::ProjectContextResolver::Reset();
    LogUtility::Reset();
    QF::Utils::Reflection::TypeProvider::Register(QF::Context::ProjectContextType<BenchContext>("Bench.Context", "Bench"));
    BenchContext::storage->SetBool("EnableFileLogging", fileLogging);
    EngineConsole::SetEcho(false);
}

// A Log-type message whose type is not active: the filter rejects it before
// any argument is converted.
void BM_FilteredOutTypedFormat(benchmark::State& state) {
    StartLogger(false);
    for (auto _ : state) Log::TraceFormat(LogTag::Configs, "level {0} of {1}: {2:F2}", 12, "Kitchen_3", 0.5);
}
BENCHMARK(BM_FilteredOutTypedFormat);

// A formatted error written to the engine console sink (nothing printed).
void BM_WrittenToConsoleSink(benchmark::State& state) {
    StartLogger(false);
    for (auto _ : state) Log::TraceErrorFormat(LogTag::Configs, "level {0} of {1}: {2:F2}", 12, "Kitchen_3", 0.5);
}
BENCHMARK(BM_WrittenToConsoleSink);

// A formatted error appended to the log file.
void BM_WrittenToFileSink(benchmark::State& state) {
    engine::EngineSettings settings;
    settings.fixedDeltaTime = 1.0f / 60.0f;
    settings.dataDir = std::filesystem::temp_directory_path() / "hearthmere-bench-log";
    std::filesystem::create_directories(settings.dataDir);
    engine::Engine engine(settings);
    StartLogger(true);
    for (auto _ : state) Log::TraceErrorFormat(LogTag::Configs, "level {0} of {1}: {2:F2}", 12, "Kitchen_3", 0.5);
    std::filesystem::remove_all(settings.dataDir);
}
BENCHMARK(BM_WrittenToFileSink);

}  // namespace
