/*
 * Keeps a promise's outcome and handlers; the status is set before handlers run, so one that
 * subscribes during the run is called at once.
 */
#include "engine/async/Promise.h"

#include "engine/async/OperationCanceledException.h"
#include "engine/async/UnobservedErrors.h"

namespace engine::detail {

PromiseStateBase::~PromiseStateBase() {
    // Subscribing counts as observing, so a promise with a Then leaves reporting to the one Then
    // returned.
    if (_status == Status::Rejected && !_observed && !_handled && !IsCancellation(_error))
        UnobservedErrors::Report(_error);
}

std::shared_ptr<PromiseStateBase::Entry> PromiseStateBase::Subscribe(Handler handler) {
    _observed = true;
    if (_status != Status::Pending) {
        handler(*this);
        return nullptr;
    }
    auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
    _handlers.push_back(entry);
    return entry;
}

void PromiseStateBase::MarkResolved() {
    _status = Status::Resolved;
    RunHandlers();
}

void PromiseStateBase::Reject(std::exception_ptr error, bool handled) {
    if (_status != Status::Pending) throw std::logic_error("a promise is settled once");
    if (!error) throw std::invalid_argument("a promise is rejected with an error");
    _status = Status::Rejected;
    _error = std::move(error);
    _handled = handled;
    RunHandlers();
}

void PromiseStateBase::RunHandlers() {
    // Taken out first, so the entries and their captures are released when this call ends.
    auto handlers = std::move(_handlers);
    _handlers.clear();
    // Tested just before each call, since an earlier handler may destroy a later entry's awaiter.
    for (const auto& entry : handlers)
        if (entry->alive) entry->handler(*this);
}

}  // namespace engine::detail
