#include "config/model/WindowsConfig.h"

#include "config/access/ConfigRegistrationImpl.h"

namespace Dozered::Core::Config {

const NotificationTriggerInfo* NotificationInfo::FindTrigger(NotificationTriggerType id) const {
    const NotificationTriggerInfo* found = nullptr;
    for (const NotificationTriggerInfo& trigger : Triggers)
        if (trigger.Id == id) found = &trigger;
    return found;
}

}  // namespace Dozered::Core::Config

// The registration of this source's root configuration (see ConfigRegistration.h).
namespace Dozered::Core::Configs {
template void RegisterConfig<::Dozered::Core::Config::WindowsConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
}  // namespace Dozered::Core::Configs
