/*
 * Points the framework's project context at an in-memory store by registering a context type whose
 * static accessor returns the running test's storage. SetUp fills that static before registering
 * the type, and TearDown resets the registration and the resolver before letting the storage go.
 */
#include "tests/content/TestContext.h"

#include "foundation/util/ProjectContextResolver.h"
#include "foundation/util/TypeProvider.h"

namespace contenttest {

namespace {

struct TestProjectContext : QF::Context::IProjectContext {
    static std::shared_ptr<QF::Storage::IDeviceStorage> DeviceStorage() { return Current; }
    // Static because the context is registered as a type, so DeviceStorage() has no fixture to
    // ask.
    static inline std::shared_ptr<QF::Storage::IDeviceStorage> Current;
};

}  // namespace

void WithDeviceStorage::SetUp() {
    _storage = std::make_shared<QF::Storage::InMemoryStorage>();
    TestProjectContext::Current = _storage;
    QF::Utils::Reflection::TypeProvider::Reset();
    QF::Utils::Reflection::TypeProvider::Register(
        QF::Context::ProjectContextType<TestProjectContext>("ContentTests.TestProjectContext", "ContentTests"));
    QF::Context::ProjectContextResolver::Reset();
}

void WithDeviceStorage::TearDown() {
    QF::Utils::Reflection::TypeProvider::Reset();
    QF::Context::ProjectContextResolver::Reset();
    TestProjectContext::Current.reset();
}

}  // namespace contenttest
