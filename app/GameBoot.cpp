#include "app/GameBoot.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "foundation/logging/CompositeTraceHandler.h"
#include "foundation/logging/FileTraceHandler.h"
#include "foundation/logging/LogUtility.h"

namespace app {

void SetUpRunLogging(bool logInformation, const std::filesystem::path& logFile) {
    using QF::Utils::Logger::LogType;
    using QF::Utils::Logger::LogUtility;
    if (logInformation) {
        // For this run only: the settings the player keeps stay as they are.
        LogUtility::EditActiveTypes([](std::vector<LogType>& types) {
            if (std::find(types.begin(), types.end(), LogType::Log) == types.end()) types.push_back(LogType::Log);
        });
    }
    if (logFile.empty()) return;
    std::error_code ignored;
    if (logFile.has_parent_path()) std::filesystem::create_directories(logFile.parent_path(), ignored);
    auto file = std::make_shared<QF::Utils::Logger::FileTraceHandler>(
        LogUtility::TagUtility(), Dozered::Context::HearthmereContext::VersionText(Dozered::Context::Configs::Identity().platform), logFile);
    auto both = std::make_shared<QF::Utils::Logger::CompositeTraceHandler>(
        std::vector<std::shared_ptr<QF::Utils::Logger::ITraceHandler>>{LogUtility::ActiveHandler(), file});
    LogUtility::ReplaceHandler(both);
    file->Init();
}

}  // namespace app
