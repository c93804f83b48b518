#pragma once

#include <string>

#include "values/LevelId.h"

namespace Dozered::Context {

// The context keys every crash report carries. The crash-report logger keeps
// them; the game sets them through the application context, which finds that
// logger in the application logger when crash reporting runs.
class ICrashReportKeys {
public:
    virtual ~ICrashReportKeys() = default;

    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetLevelId(const Common::LevelId& level) = 0;
    virtual void SetBrainCloudId(const std::string& id) = 0;
    virtual void SetCurrentScene(const std::string& scene) = 0;
};

}  // namespace Dozered::Context
