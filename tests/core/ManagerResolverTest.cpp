/*
 * Exercises a registry that keeps one manager per exact type along with the starter that added it,
 * and finds managers by their own type, a base class or an interface. The named managers append
 * their tag to g_deInits in DeInit, so a test can see which were shut down and in what order. The
 * fixture clears that list before each test, because it outlives the resolver.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/manager/ManagerResolver.h"

namespace {

using Dozered::Core::Manager::BaseManager;
using Dozered::Core::Manager::ManagerResolver;
using Dozered::Core::Manager::ManagerScope;

std::vector<std::string> g_deInits;

class IShopService {
public:
    virtual ~IShopService() = default;
    virtual std::string Which() const = 0;
};

class NamedManager : public BaseManager<> {
public:
    explicit NamedManager(std::string tag) : _tag(std::move(tag)) {}
    void DeInit() override { g_deInits.push_back(_tag); }
    const std::string& Tag() const { return _tag; }

private:
    std::string _tag;
};

// Can be found in three ways: by its own type, by NamedManager and by IShopService.
class CurrencyManager : public NamedManager, public IShopService {
public:
    using NamedManager::NamedManager;
    std::string Which() const override { return Tag(); }
};
class PurchaseManager : public NamedManager, public IShopService {
public:
    using NamedManager::NamedManager;
    std::string Which() const override { return Tag(); }
};
// Does not implement IShopService, so a shop lookup cannot return it.
class EnergyManager : public NamedManager {
public:
    using NamedManager::NamedManager;
};
class ThrowingManager : public BaseManager<ThrowingManager> {
public:
    void DeInit() override { throw std::runtime_error("deinit"); }
};

class ManagerResolverTest : public ::testing::Test {
protected:
    void SetUp() override { g_deInits.clear(); }
    ManagerResolver resolver;
    // Owners are told apart by address: both ints hold 0, so their values could not distinguish
    // them.
    int starterA = 0;
    int starterB = 0;
};

TEST_F(ManagerResolverTest, SameExactTypeReplacesAndDeInitialisesTheFirst) {
    auto first = std::make_shared<CurrencyManager>("first");
    resolver.AddManager(first, &starterA);
    // Asking before the replacement matters: an answer remembered here for the interface must not
    // be given again once "second" takes over.
    EXPECT_EQ(resolver.TryGetManager<IShopService>(), std::dynamic_pointer_cast<IShopService>(first));

    auto second = std::make_shared<CurrencyManager>("second");
    resolver.AddManager(second, &starterA);
    EXPECT_EQ(g_deInits, std::vector<std::string>{"first"});
    EXPECT_EQ(resolver.TryGetManager<CurrencyManager>(), second);
    EXPECT_EQ(resolver.TryGetManager<IShopService>()->Which(), "second");
    EXPECT_EQ(resolver.TryGetManager<NamedManager>(), second);
    EXPECT_EQ(resolver.Count(), 1u);
}

TEST_F(ManagerResolverTest, InterfaceLookupReturnsTheFirstRegisteredUntilTheCacheEmpties) {
    auto purchase = std::make_shared<PurchaseManager>("purchase");
    auto currency = std::make_shared<CurrencyManager>("currency");
    resolver.AddManager(purchase, &starterA);
    resolver.AddManager(currency, &starterA);
    // The two types differ, so neither replaces the other, and the one registered first answers.
    // The second call checks that a repeated lookup agrees.
    EXPECT_EQ(resolver.TryGetManager<IShopService>()->Which(), "purchase");
    EXPECT_EQ(resolver.TryGetManager<IShopService>()->Which(), "purchase");

    resolver.UnregSceneScopedManagers(&starterA);
    // Both managers are gone by now, so a remembered "purchase" must not be returned.
    EXPECT_EQ(resolver.TryGetManager<IShopService>(), nullptr);
}

TEST_F(ManagerResolverTest, SceneRemovalGoesByScopeAndOwnerIdentity) {
    auto currency = std::make_shared<CurrencyManager>("currency");
    auto energy = std::make_shared<EnergyManager>("energy");
    // Global scope keeps this manager although starterA, whose scene is removed, owns it. The
    // purchase manager stays for the other reason, its owner being starterB, so "currency" alone
    // is shut down.
    energy->SetScope(ManagerScope::Global);
    auto purchase = std::make_shared<PurchaseManager>("purchase");
    resolver.AddManager(currency, &starterA);
    resolver.AddManager(energy, &starterA);
    resolver.AddManager(purchase, &starterB);

    EXPECT_TRUE(resolver.IsManagerOwnedBy(typeid(CurrencyManager), &starterA));
    EXPECT_FALSE(resolver.IsManagerOwnedBy(typeid(CurrencyManager), &starterB));
    EXPECT_FALSE(resolver.IsManagerOwnedBy(typeid(CurrencyManager), nullptr));

    resolver.UnregSceneScopedManagers(&starterA);
    EXPECT_EQ(g_deInits, std::vector<std::string>{"currency"});
    EXPECT_EQ(resolver.TryGetManager<CurrencyManager>(), nullptr);
    EXPECT_EQ(resolver.TryGetManager<EnergyManager>(), energy);
    EXPECT_EQ(resolver.TryGetManager<PurchaseManager>(), purchase);
}

TEST_F(ManagerResolverTest, NoneChangesNothingAndUnknownTypesGiveNone) {
    resolver.AddManager(nullptr, &starterA);
    // A null manager is ignored without an entry or an exception.
    EXPECT_EQ(resolver.Count(), 0u);
    EXPECT_EQ(resolver.TryGetManager<EnergyManager>(), nullptr);
}

TEST_F(ManagerResolverTest, ClearAllDeInitialisesInRegistrationOrder) {
    resolver.AddManager(std::make_shared<EnergyManager>("energy"), &starterA);
    resolver.AddManager(std::make_shared<CurrencyManager>("currency"), &starterB);
    resolver.ClearAllManagers();
    // Clearing takes managers of both starters, in the order they were added.
    EXPECT_EQ(g_deInits, (std::vector<std::string>{"energy", "currency"}));
    EXPECT_EQ(resolver.Count(), 0u);
    EXPECT_EQ(resolver.TryGetManager<NamedManager>(), nullptr);
}

TEST_F(ManagerResolverTest, AThrowingDeInitEndsThePassAndGoesToTheCaller) {
    resolver.AddManager(std::make_shared<ThrowingManager>(), &starterA);
    resolver.AddManager(std::make_shared<EnergyManager>("energy"), &starterA);
    EXPECT_THROW(resolver.ClearAllManagers(), std::runtime_error);
    // The first DeInit throws before any entry is removed, so both managers remain and "energy" is
    // never shut down.
    EXPECT_EQ(resolver.Count(), 2u);
    EXPECT_TRUE(g_deInits.empty());

    EXPECT_THROW(resolver.UnregSceneScopedManagers(&starterA), std::runtime_error);
    // Scene removal behaves the same way: a caller that catches the exception still finds both
    // managers registered.
    EXPECT_NE(resolver.TryGetManager<ThrowingManager>(), nullptr);
    EXPECT_NE(resolver.TryGetManager<EnergyManager>(), nullptr);
}

}  // namespace
