#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "foundation/logging/ITraceHandler.h"

namespace QF::Utils::Logger {

// Passes every call to each member in order; a member that throws stops the
// call there and the exception reaches the caller.
class CompositeTraceHandler final : public ITraceHandler {
public:
    explicit CompositeTraceHandler(std::vector<std::shared_ptr<ITraceHandler>> handlers)
        : _handlers(std::move(handlers)) {}

    void Init() override;
    void Trace(int tag, LogType type, std::string_view message) override;
    void Trace(int tag, LogType type, LogContext context, std::string_view message) override;
    void TraceException(std::exception_ptr exception, bool important) override;
    // "[member, member]", built once.
    std::string ToString() const override;

    const std::vector<std::shared_ptr<ITraceHandler>>& Handlers() const { return _handlers; }

private:
    const std::vector<std::shared_ptr<ITraceHandler>> _handlers;
    mutable std::once_flag _nameOnce;
    mutable std::string _name;
};

}  // namespace QF::Utils::Logger
