#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "analytics/client/AnalyticsLog.h"
#include "analytics/client/AnalyticsStateManager.h"
#include "analytics/client/CustomAnalyticsSettings.h"

namespace QF::Analytics {

// Keeps the analytics user id in step with the player's outside identities:
// a new outside id marks the id dirty, an id the service assigns clears it.
class UserIdTracker {
public:
    using UserIdChanged = std::function<void(const Guid& id)>;
    using UserIdMarkedDirty = std::function<void(const std::string& name, const std::optional<std::string>& value,
                                                 const std::optional<Guid>& userId)>;

    UserIdTracker(const CustomAnalyticsSettings& settings, AnalyticsStateManager& stateManager, UserIdChanged onChanged,
                  UserIdMarkedDirty onMarkedDirty);

    void TryMarkUserIdAsDirty(const std::string& name, const std::optional<std::string>& value);
    void AssignNewUserId(const Guid& id);

private:
    void TryMarkUserIdAsDirtyUnsafe(const std::string& name, const std::optional<std::string>& value);

    static const std::set<std::string>& ExternalIdProperties();

    AnalyticsStateManager& _stateManager;
    AnalyticsLog _log;
    UserIdChanged _onChanged;
    UserIdMarkedDirty _onMarkedDirty;
};

}  // namespace QF::Analytics
