/*
 * Checks how the application's context is found among registered types and how its static
 * properties are read. Tests register types under a name and a module, then ask the resolver,
 * which uses the first concrete type that implements the context interface and keeps its values.
 * The registry and the resolver both hold process-wide state, so the fixture resets the two before
 * and after each test. The last test uses the registry alone, to check lookup and duplicates.
 */
#include <gtest/gtest.h>

#include "foundation/files/InMemoryStorage.h"
#include "foundation/util/ProjectContextResolver.h"
#include "foundation/util/TypeProvider.h"

namespace {

using namespace QF::Context;
using namespace QF::Utils::Reflection;

constexpr QF::Utils::Logger::LogTagEntry AppTagEntries[] = {{"Game", 100}};

// Has no Logger or EnumSettings, so the resolver has to give null for a property that the context
// doesn't declare.
class FirstContext : public IProjectContext {
public:
    static std::shared_ptr<const VersionInfo> Version() { return std::make_shared<VersionInfo>(1, 19, 1, 37); }
    static QF::Utils::Logger::LogTagTable LogTags() { return {"AppTags", AppTagEntries}; }
    static std::shared_ptr<QF::Storage::IDeviceStorage> DeviceStorage() { return Storage; }
    static std::string LogRoot() { return "_AUTOBUILD_LOGS"; }
    // One shared instance, so a test can compare pointers and see that the resolver returns this
    // very object.
    static inline std::shared_ptr<QF::Storage::IDeviceStorage> Storage = std::make_shared<QF::Storage::InMemoryStorage>();
};

class SecondContext : public IProjectContext {
public:
    static std::shared_ptr<const VersionInfo> Version() { return std::make_shared<VersionInfo>(9, 9, 9, 9); }
};

// The pure virtual method makes the class abstract. It is registered first, so the resolver has to
// pass over it to reach FirstContext.
class AbstractContext : public IProjectContext {
public:
    virtual void Nothing() = 0;
};

class ProjectContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeProvider::Reset();
        ProjectContextResolver::Reset();
    }
    void TearDown() override {
        TypeProvider::Reset();
        ProjectContextResolver::Reset();
    }
};

TEST_F(ProjectContextTest, WithoutAContextEveryValueIsAbsent) {
    EXPECT_EQ(ProjectContextResolver::Version(), nullptr);
    EXPECT_FALSE(ProjectContextResolver::LogTags());
    EXPECT_EQ(ProjectContextResolver::DeviceStorage(), nullptr);
    EXPECT_EQ(ProjectContextResolver::LogRoot(), "");
}

TEST_F(ProjectContextTest, TheFirstConcreteContextIsReadOnce) {
    TypeProvider::Register(TypeInfo::Of<AbstractContext>("Game.AbstractContext", "Game").Implements<IProjectContext>());
    TypeProvider::Register(ProjectContextType<FirstContext>("Game.FirstContext", "Game"));
    TypeProvider::Register(ProjectContextType<SecondContext>("Game.SecondContext", "Game"));

    ASSERT_NE(ProjectContextResolver::Version(), nullptr);
    EXPECT_EQ(ProjectContextResolver::Version()->ClientVerString(), "1.19.1.37");
    ASSERT_TRUE(ProjectContextResolver::LogTags());
    EXPECT_EQ(ProjectContextResolver::LogTags()->ClassName, "AppTags");
    EXPECT_EQ(ProjectContextResolver::DeviceStorage(), FirstContext::Storage);
    EXPECT_EQ(ProjectContextResolver::Logger(), nullptr);
    EXPECT_EQ(ProjectContextResolver::EnumSettings(), nullptr);
    EXPECT_EQ(ProjectContextResolver::LogRoot(), "_AUTOBUILD_LOGS");
    // Read once: a later registration changes nothing.
    TypeProvider::Reset();
    EXPECT_NE(ProjectContextResolver::Version(), nullptr);
}

TEST_F(ProjectContextTest, PropertiesOfAnotherTypeAreAbsent) {
    // A property must match in type as well as in name. Version holds a string here instead of a
    // shared VersionInfo pointer and so counts as absent, while LogRoot is a string as expected
    // and is still read from the same type.
    TypeProvider::Register(TypeInfo::Of<SecondContext>("Game.Odd", "Game")
                               .Implements<IProjectContext>()
                               .StaticProperty("Version", [] { return std::any(std::string("1.0.0")); })
                               .StaticProperty("LogRoot", [] { return std::any(std::string("root")); }));
    EXPECT_EQ(ProjectContextResolver::Version(), nullptr);
    EXPECT_EQ(ProjectContextResolver::LogRoot(), "root");
}

TEST_F(ProjectContextTest, TypeRegistryLooksTypesUpByFullNameInModuleOrder) {
    // The third registration repeats both name and module and adds nothing, so two types remain.
    // Modules keep the order of registration, not of the alphabet: ModuleB comes first, and the
    // lookup of the shared name finds its FirstContext.
    TypeProvider::Register(TypeInfo::Of<FirstContext>("A.Same", "ModuleB"));
    TypeProvider::Register(TypeInfo::Of<SecondContext>("A.Same", "ModuleA"));
    TypeProvider::Register(TypeInfo::Of<SecondContext>("A.Same", "ModuleA"));
    EXPECT_EQ(TypeProvider::GetAssemblies(), (std::vector<std::string>{"ModuleB", "ModuleA"}));
    EXPECT_EQ(TypeProvider::GetTypes().size(), 2u);
    auto found = TypeProvider::LookupType("A.Same");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Id(), typeid(FirstContext));
    EXPECT_EQ(found->Name(), "Same");
    EXPECT_FALSE(TypeProvider::LookupType("A.Missing"));
}

}  // namespace
