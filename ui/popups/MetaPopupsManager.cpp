#include "ui/popups/MetaPopupsManager.h"

namespace Dozered::Manager::Common {

engine::Task<void> MetaPopupsManager::TryStartQueue(PopupTrigger trigger) {
    _started.push_back(trigger);
    if (_blocked) co_return;
    QueueEnded.Fire();
}

}  // namespace Dozered::Manager::Common
