#include "config/model/WindowsConfig.h"

namespace Dozered::Core::Config {

const NotificationTriggerInfo* NotificationInfo::FindTrigger(NotificationTriggerType id) const {
    const NotificationTriggerInfo* found = nullptr;
    for (const NotificationTriggerInfo& trigger : Triggers)
        if (trigger.Id == id) found = &trigger;
    return found;
}

}  // namespace Dozered::Core::Config
