/*
 * Gives the tests of small in-game views a scripted ad source and a fixture that builds named
 * objects in the test's world, optionally under a parent or with an image beside the view under
 * test. Tearing down clears the static reachability source before the base fixture dismantles the
 * level.
 */
#pragma once

#include <functional>
#include <string>

#include "ads/manager/AdvertisementManager.h"
#include "core/common/InternetWatcher.h"
#include "engine/ui/Image.h"
#include "tests/kitchen/windows/KitchenWindowsFixture.h"

namespace kitchenwindowstest {

// An ad system whose pre-level boost is served as the test says.
class FakeAds : public Dozered::Manager::AdvertisementManager {
public:
    bool IsPreLevelAdBoostPlacementAvailable() const override { return available; }
    bool HasEarnedAllPreLevelAdBoost() const override { return earnedAll; }
    // Calls back before it returns, with watched as it stands at that moment, so a test sets the
    // outcome beforehand.
    void TryShowPreLevelAdBoost(std::function<void(bool)> onFinish) override {
        ++shows;
        onFinish(watched);
    }
    bool available = true;
    bool earnedAll = false;
    bool watched = true;
    int shows = 0;
};

class HudViewsTest : public KitchenWindowsFixture {
protected:
    void TearDown() override {
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
        KitchenWindowsFixture::TearDown();
    }
    engine::GameObject& Child(const std::string& name, engine::GameObject* parent = nullptr) {
        auto& object = GetWorld().CreateObject(name);
        if (parent) object.SetParent(parent);
        return object;
    }
    template <typename View>
    View& ImageView(const std::string& name) {
        auto& object = Child(name);
        // The image is already on the object when the view is added.
        object.AddComponent<engine::ui::Image>();
        return object.AddComponent<View>();
    }
};

}  // namespace kitchenwindowstest
