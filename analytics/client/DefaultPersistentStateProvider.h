#pragma once

#include "analytics/client/AnalyticsLog.h"
#include "analytics/client/IPersistentStateProvider.h"

namespace QF::Analytics {

// Keeps the stored state in the file itself.
class DefaultPersistentStateProvider : public IPersistentStateProvider {
public:
    DefaultPersistentStateProvider(Init::LogFormatCallback logFormat, Init::LogExceptionCallback logException)
        : _log(std::move(logFormat), std::move(logException)) {}

    std::unique_ptr<CustomAnalyticsPersistentState> Load(const std::filesystem::path& path) override;
    bool Save(const std::filesystem::path& path, const CustomAnalyticsPersistentState& state) override;

private:
    AnalyticsLog _log;
};

}  // namespace QF::Analytics
