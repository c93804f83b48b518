/*
 * Prepares diagnostics for a run. One function connects a handler to the engine's scene-loaded
 * signal that traces process, heap, object, texture and window-cache figures on one line. The
 * other can switch on information lines and wraps the log handler in a repeat filter, with a log
 * file beside it when a path is given. It works on the handler active at the time of the call, so
 * one installed earlier is kept inside the new one.
 */
#include "app/GameBoot.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/core/Memory.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/text/Font.h"
#include "foundation/logging/CompositeTraceHandler.h"
#include "foundation/logging/RepeatFilterTraceHandler.h"
#include "foundation/logging/FileTraceHandler.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "foundation/logging/LogUtility.h"
#include "ui/windows/WindowManager.h"

namespace app {
namespace {

// VmRSS of /proc/self/status in kB; 0 where it can't be read.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // For a line such as "VmRSS:   51200 kB" the six characters of the label are skipped; strtol
    // then passes the blanks and stops at the unit, giving 51200.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// The heap's bytes in use in kB (what the resident size holds beyond code,
// stacks and the heap's free pages).
size_t HeapInUseKilobytes() {
    // Adds what malloc has handed out from its arenas to the blocks it mapped separately, which
    // the first count leaves out: 3 MB and 1 MB give 4096.
    const struct mallinfo2 info = mallinfo2();
    return (info.uordblks + info.hblkhd) / 1024;
}

}  // namespace

void LogMemoryAtSceneLoads(engine::Engine& engine) {
    // The world is captured by address, so it must stay alive as long as the connection can fire.
    engine.Scenes().SceneLoaded.Connect([world = &engine.GetWorld()](engine::Scene& scene, engine::LoadSceneMode) {
        const auto* render = engine::render::RenderSystem::Peek();
        const size_t bundles = engine::AssetBundle::GetAllLoadedAssetBundles().size();
        auto* context = Dozered::Context::HearthmereContext::TryInstance();
        const auto& windows = context ? context->Get<::Dozered::Common::UI::WindowManager>() : nullptr;
        // Without a context or a window manager the window counts come from a default Footprint;
        // likewise textures are 0 without a render system.
        const auto kept = windows ? windows->CachedWindowsFootprint() : Dozered::Common::UI::WindowCache::Footprint{};
        QF::Utils::Logger::Log::Trace(
            QF::Utils::Logger::LogTag::Common,
            "Memory: scene " + scene.Name() + " loaded; rss_kb " + std::to_string(ResidentKilobytes()) + " heap_kb " +
                std::to_string(HeapInUseKilobytes()) + " objects " +
                std::to_string(engine::Memory::LiveObjects()) + " template_objects " +
                std::to_string(engine::Memory::LiveTemplateObjects()) + " components " + std::to_string(world->ComponentCount()) +
                " bundles " + std::to_string(bundles) + " textures " +
                std::to_string(render ? render->Video().TextureCount() : 0) + " atlas_kb " +
                std::to_string(engine::text::Fonts::Default()->AtlasBytes() / 1024) + " cached_windows " +
                std::to_string(kept.windows) + " shown_windows " + std::to_string(kept.shown) + " window_objects " + std::to_string(kept.objects) +
                " window_components " + std::to_string(kept.components));
    });
}

void SetUpRunLogging(bool logInformation, const std::filesystem::path& logFile) {
    using QF::Utils::Logger::LogType;
    using QF::Utils::Logger::LogUtility;
    if (logInformation) {
        // For this run only: the settings the player keeps stay as they are.
        LogUtility::EditActiveTypes([](std::vector<LogType>& types) {
            // Added when missing, so a player who already has information lines on gets no second
            // entry.
            if (std::find(types.begin(), types.end(), LogType::Log) == types.end()) types.push_back(LogType::Log);
        });
    }
    // An error that comes again and again (a retry loop against a server that
    // is down) is told once and then counted.
    const auto withRepeatsCounted = [](std::shared_ptr<QF::Utils::Logger::ITraceHandler> handler) {
        return std::make_shared<QF::Utils::Logger::RepeatFilterTraceHandler>(std::move(handler));
    };
    if (logFile.empty()) {
        LogUtility::ReplaceHandler(withRepeatsCounted(LogUtility::ActiveHandler()));
        return;
    }
    // A directory that can't be made does not throw through this overload; setup goes on to the
    // file handler.
    std::error_code ignored;
    if (logFile.has_parent_path()) std::filesystem::create_directories(logFile.parent_path(), ignored);
    auto file = std::make_shared<QF::Utils::Logger::FileTraceHandler>(
        LogUtility::TagUtility(), Dozered::Context::HearthmereContext::VersionText(Dozered::Context::Configs::Identity().platform), logFile);
    auto both = std::make_shared<QF::Utils::Logger::CompositeTraceHandler>(
        std::vector<std::shared_ptr<QF::Utils::Logger::ITraceHandler>>{LogUtility::ActiveHandler(), file});
    // The filter sits outside the pair, so a repeated line is counted once for both the earlier
    // handler and the file.
    LogUtility::ReplaceHandler(withRepeatsCounted(both));
    file->Init();
}

}  // namespace app
