#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/codecs/PopupTrigger.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Dozered::Manager::Common {

// What one run (or one query) of the popup queue hands its handlers.
struct PopupsRequestArgs {
    engine::CancellationToken Token;
    PopupTrigger Trigger = PopupTrigger::Unknown;
};

// One kind of automatic popup of the meta screen. The "popups" configuration
// names it by HandlerName; GetRequests opens nothing, each request shows its
// popup only when invoked and completes once the popup is over.
class PopupHandler {
public:
    using Request = std::function<engine::Task<void>()>;

    virtual ~PopupHandler() = default;
    virtual std::string HandlerName() const = 0;
    virtual std::vector<Request> GetRequests(const PopupsRequestArgs& args) = 0;
};

using PopupHandlerList = std::vector<std::shared_ptr<PopupHandler>>;

}  // namespace Dozered::Manager::Common
