#pragma once

#include <memory>
#include <string>

#include "foundation/logging/Log.h"

namespace QF::Auth {

// What every sign-in facade keeps: once initialised it stays so, with the
// implementation chosen at that moment. Not-initialised calls are logged as the
// facade's own exception, "<Facade>.<Operation>: not initialized".
template <typename Impl, typename Exception>
class SignInFacade {
public:
    explicit SignInFacade(const char* facadeName) : _facadeName(facadeName) {}

    bool IsInitialized() const { return _impl != nullptr; }

    void TryInitialize(std::unique_ptr<Impl> impl) {
        if (_impl) return;
        _impl = std::move(impl);
    }

    // The implementation, or none (logged) before initialisation.
    Impl* ServiceImpl() const {
        if (!_impl) LogNotInitialized("ServiceImpl");
        return _impl.get();
    }
    // The implementation for an operation, or none with the operation's log.
    Impl* ImplFor(const char* operation) const {
        if (!_impl) LogNotInitialized(operation);
        return _impl.get();
    }
    Impl* ImplQuietly() const { return _impl.get(); }

    void Reset() { _impl.reset(); }

private:
    void LogNotInitialized(const char* operation) const {
        QF::Utils::Logger::Log::TraceException(
            Exception(std::string(_facadeName) + "." + operation + ": not initialized"), true);
    }

    const char* _facadeName;
    std::unique_ptr<Impl> _impl;
};

}  // namespace QF::Auth
