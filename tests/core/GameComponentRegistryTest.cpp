#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/starter/BaseGameComponent.h"

namespace {

struct ProbeStarter {};

class Probe : public Dozered::Core::Starter::BaseGameComponent<ProbeStarter> {
public:
    void Init(ProbeStarter&) override {}
    void PostInit(ProbeStarter&) override {}
    void Enable() { OnEnable(); }
    void Disable() { OnDisable(); }
};

using Registry = Dozered::Core::Starter::BaseGameComponent<ProbeStarter>;

bool Listed(const Probe* probe) {
    const auto& all = Registry::Instances();
    return std::find(all.begin(), all.end(), probe) != all.end();
}

// A starter walks the registry of its components: one that went away without
// being disabled (its object dropped outside the world's teardown, as a
// kitchen's objects may be when the next kitchen starts) must not stay in it.
TEST(GameComponentRegistryTest, AComponentLeavesTheRegistryWhenDisabledOrDestroyed) {
    auto disabled = std::make_shared<Probe>();
    auto dropped = std::make_shared<Probe>();
    disabled->Enable();
    dropped->Enable();
    EXPECT_TRUE(Listed(disabled.get()));
    EXPECT_TRUE(Listed(dropped.get()));

    disabled->Disable();
    EXPECT_FALSE(Listed(disabled.get()));
    const Probe* gone = dropped.get();
    dropped.reset();
    EXPECT_FALSE(Listed(gone));
    EXPECT_TRUE(Registry::Instances().empty());
}

}  // namespace
