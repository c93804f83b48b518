#pragma once

#include <filesystem>
#include <memory>

#include "analytics/client/CustomAnalyticsPersistentState.h"

namespace QF::Analytics {

// Where the analytics user's stored state lives; the host decides.
class IPersistentStateProvider {
public:
    virtual ~IPersistentStateProvider() = default;
    virtual std::unique_ptr<CustomAnalyticsPersistentState> Load(const std::filesystem::path& path) = 0;
    // True when stored.
    virtual bool Save(const std::filesystem::path& path, const CustomAnalyticsPersistentState& state) = 0;
};

}  // namespace QF::Analytics
