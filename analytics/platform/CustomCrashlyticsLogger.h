#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "analytics/platform/CrashlyticsLogger.h"
#include "core/context/CrashReportKeys.h"

namespace Dozered::Context {

// The game's crash-report logger: each report carries the player's keys
// ("user_id" goes to the service as its user id, the others as custom keys).
class CustomCrashlyticsLogger final : public QF::CrashlyticsSupport::CrashlyticsLogger, public ICrashReportKeys {
public:
    static constexpr const char* UserIdKey = "user_id";
    static constexpr const char* LevelIdKey = "level_id";
    static constexpr const char* BrainCloudIdKey = "bc_id";
    static constexpr const char* SceneKey = "scene";

    explicit CustomCrashlyticsLogger(InitFinished initFinished = nullptr);

    void SetUserId(const std::string& id) override { SetKey(UserIdKey, id); }
    void SetLevelId(const Common::LevelId& level) override { SetKey(LevelIdKey, level.ToString()); }
    void SetBrainCloudId(const std::string& id) override { SetKey(BrainCloudIdKey, id); }
    void SetCurrentScene(const std::string& scene) override { SetKey(SceneKey, scene); }
    // An empty key or value is logged as an error and changes nothing.
    void SetKey(const std::string& key, const std::string& value);

    // The keys as they are now. Reports are captured from any thread, so a
    // change replaces the whole map instead of writing into the one handed out.
    ExtendedInfo UpdateInfo() override;

private:
    mutable std::mutex _keysLock;
    std::shared_ptr<const ExtendedInfo::StrDict> _keys = std::make_shared<const ExtendedInfo::StrDict>();
};

}  // namespace Dozered::Context
