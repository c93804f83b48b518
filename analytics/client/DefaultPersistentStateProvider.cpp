#include "analytics/client/DefaultPersistentStateProvider.h"

#include "analytics/client/AnalyticsFiles.h"
#include "analytics/client/AnalyticsLimits.h"

namespace QF::Analytics {

std::unique_ptr<CustomAnalyticsPersistentState> DefaultPersistentStateProvider::Load(const std::filesystem::path& path) {
    try {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) return nullptr;
        std::string content = AnalyticsFiles::ReadText(path, AnalyticsLimits::MaxStateFileBytes);
        _log.Log("DefaultStateProvider.Load: load state from '{0}': {1}", path.string(), content);
        return std::make_unique<CustomAnalyticsPersistentState>(CustomAnalyticsPersistentState::FromJson(content));
    } catch (...) {
        _log.CurrentException();
        return nullptr;
    }
}

bool DefaultPersistentStateProvider::Save(const std::filesystem::path& path, const CustomAnalyticsPersistentState& state) {
    try {
        std::string content = state.ToJson();
        _log.Log("DefaultStateProvider.Save: save state to '{0}': {1}", path.string(), content);
        AnalyticsFiles::WriteText(path, content);
        return true;
    } catch (...) {
        _log.CurrentException();
        return false;
    }
}

}  // namespace QF::Analytics
