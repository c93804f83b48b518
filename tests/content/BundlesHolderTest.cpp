/*
 * Checks how a BundlesHolder hands out wrappers for the bundles it holds, when it unloads them,
 * and how assets load through a wrapper. Tests write small bundle files into the data folder, load
 * them through the engine and give them to a holder under a name. A wrapper that is still alive
 * marks its bundle as in use, so dropping or keeping the returned pointer is part of the set-up.
 * Where time matters, the tests advance the engine with Step or RunUntil.
 */
#include <gtest/gtest.h>

#include "content/bundles/assetbundles/BundlesHolder.h"
#include "engine/bundles/AssetBundle.h"
#include "tests/engine/BundleTestSupport.h"

namespace {

using bundletest::Marker;
using bundletest::Spinner;
using engine::AssetBundle;
using QF::Bundles::IBundleWrapper;
using QF::Bundles::AssetBundles::BundlesHolder;
using QF::Utils::EngineContext;

class BundlesHolderTest : public bundletest::BundleFixture {
protected:
    // The name serves as both file name and bundle name. EXPECT_TRUE doesn't stop the test, so
    // after a failed load the caller gets a null pointer.
    std::shared_ptr<AssetBundle> Load(const std::string& name) {
        bundletest::WriteBundle(bundletest::KitchenBundle(name), DataDir() / name);
        auto bundle = AssetBundle::LoadFromFile(DataDir() / name);
        EXPECT_TRUE(bundle);
        return bundle;
    }
    std::unique_ptr<BundlesHolder> MakeHolder(bool autoClear) {
        return std::make_unique<BundlesHolder>(EngineContext::Instance(), autoClear);
    }
};

TEST_F(BundlesHolderTest, TheSameWrapperWhileItLivesAFreshOneAfterwards) {
    auto holder = MakeHolder(false);
    auto wrapper = holder->Hold("kitchen", Load("kitchen"));
    // The handle marks this wrapper object. Comparing addresses later would prove little, since a
    // new wrapper may be allocated where the old one was.
    wrapper->SetCustomHandle(std::string("dependencies"));
    EXPECT_EQ(holder->Find("kitchen"), wrapper);
    EXPECT_EQ(holder->Find("kitchen"), holder->Find("kitchen"));
    EXPECT_EQ(std::any_cast<std::string>(holder->Find("kitchen")->CustomHandle()), "dependencies");
    // Drops the last reference the test has. The bundle stays held, so Find still succeeds, but
    // with a new wrapper whose handle is empty.
    wrapper.reset();
    auto fresh = holder->Find("kitchen");
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->CustomHandle().has_value());
    EXPECT_FALSE(holder->Find("other"));
    EXPECT_TRUE(holder->Contains("kitchen"));
    EXPECT_FALSE(holder->Contains("other"));
}

TEST_F(BundlesHolderTest, HoldingANameTwiceKeepsTheFirstBundle) {
    auto holder = MakeHolder(false);
    auto first = Load("first");
    auto second = Load("second");
    // The returned wrapper is dropped at once, so the second Hold can't be answered from a living
    // wrapper; the first bundle has to come from the holder itself.
    holder->Hold("x", first);
    auto wrapper = std::dynamic_pointer_cast<QF::Bundles::AssetBundles::BundleWrapper>(holder->Hold("x", second));
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->Bundle(), first);
    // The name is the one given to Hold, not "first", under which the bundle was written and
    // loaded.
    EXPECT_EQ(wrapper->BundleName(), "x");
}

TEST_F(BundlesHolderTest, UnloadingKeepsAssetsTakenOut) {
    auto holder = MakeHolder(false);
    // Kept in a local so that IsLoaded can still be asked after the holder has let go of the
    // bundle.
    auto bundle = Load("kitchen");
    auto wrapper = holder->Hold("kitchen", bundle);
    auto icon = wrapper->LoadAsset<engine::Sprite>("wheel_icon");
    ASSERT_TRUE(icon);
    holder->UnloadBundle("kitchen");
    // Unloading a name that isn't held is allowed and changes nothing.
    holder->UnloadBundle("never_held");
    EXPECT_FALSE(holder->Contains("kitchen"));
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_EQ(icon->EncodedBytes(), bundletest::FakePng('w'));
    // A wrapper still alive keeps its bundle object, now unloaded.
    EXPECT_FALSE(wrapper->Contains("wheel_icon"));
    EXPECT_FALSE(wrapper->LoadAsset<engine::Sprite>("wheel_icon"));

    holder->Hold("a", Load("a"));
    holder->Hold("b", Load("b"));
    holder->UnloadBundles();
    EXPECT_FALSE(holder->Contains("a"));
    // Asks the engine's own list of loaded bundles, which shows that the unload went further than
    // the holder's entries.
    EXPECT_FALSE(AssetBundle::FindLoaded("b"));
}

TEST_F(BundlesHolderTest, UnusedBundlesGoAutomaticallyAfterASecondOfGameTime) {
    auto holder = MakeHolder(true);
    auto kept = holder->Hold("kept", Load("kept"));
    // The returned wrapper is discarded, so this bundle counts as unused from the start, while
    // "kept" is protected by the local above.
    holder->Hold("dropped", Load("dropped"));
    Step(30);  // half a second
    EXPECT_TRUE(holder->Contains("dropped"));
    // 30 + 40 = 70 steps at 60 a second make about 1.17 seconds, just past the one-second mark.
    Step(40);
    EXPECT_FALSE(holder->Contains("dropped"));
    EXPECT_TRUE(holder->Contains("kept"));
    kept.reset();
    EXPECT_TRUE(RunUntil([&] { return !holder->Contains("kept"); }, 70));
}

TEST_F(BundlesHolderTest, NothingIsUnloadedWhileGameTimeStandsStill) {
    auto holder = MakeHolder(true);
    holder->Hold("dropped", Load("dropped"));
    GetEngine().SetTimeScale(0);
    // At normal speed 200 steps would be more than three seconds, ample for the unload; with a
    // time scale of 0 no game time passes.
    Step(200);
    EXPECT_TRUE(holder->Contains("dropped"));
    GetEngine().SetTimeScale(1);
    EXPECT_TRUE(RunUntil([&] { return !holder->Contains("dropped"); }, 70));
}

TEST_F(BundlesHolderTest, AHolderWithoutAutomaticUnloadingKeepsEverything) {
    auto holder = MakeHolder(false);
    holder->Hold("dropped", Load("dropped"));
    Step(200);
    EXPECT_TRUE(holder->Contains("dropped"));
    // The explicit call unloads at once, with no step in between, so it works without the
    // automatic mode.
    holder->UnloadUnusedBundles();
    EXPECT_FALSE(holder->Contains("dropped"));
}

TEST_F(BundlesHolderTest, AsynchronousLoadsThroughTheWrapper) {
    auto holder = MakeHolder(false);
    auto wrapper = holder->Hold("kitchen", Load("kitchen"));

    std::shared_ptr<engine::GameObject> wheel;
    wrapper->LoadAssetAsync<engine::GameObject>("Wheel").Then([&](const std::shared_ptr<engine::GameObject>& w) { wheel = w; });
    std::exception_ptr missing, wrongType;
    wrapper->LoadAssetAsync<engine::Sprite>("nothing").Catch([&](std::exception_ptr e) { missing = e; });
    // A name requested with an unsuitable type ends in the same exception and text as an absent
    // name.
    wrapper->LoadAssetAsync<engine::Sprite>("readme").Catch([&](std::exception_ptr e) { wrongType = e; });
    std::vector<std::shared_ptr<Spinner>> spinners;
    std::vector<std::shared_ptr<Marker>> markers;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    // A counter is needed because the markers stay empty: an empty vector looks the same before
    // and after its load.
    int allDone = 0;  // the loads run side by side and finish in any order
    wrapper->LoadAllAssetAsync<Spinner>().Then([&](const std::vector<std::shared_ptr<Spinner>>& s) {
        spinners = s;
        ++allDone;
    });
    wrapper->LoadAllAssetAsync<Marker>().Then([&](const std::vector<std::shared_ptr<Marker>>& m) {
        markers = m;
        ++allDone;
    });
    wrapper->LoadAllAssetAsync<engine::Sprite>().Then([&](const std::vector<std::shared_ptr<engine::Sprite>>& s) {
        sprites = s;
        ++allDone;
    });
    // Nothing has been stepped yet, so the callback can't have run: the load doesn't finish inside
    // the call.
    EXPECT_FALSE(wheel);
    // Has to be an ASSERT: the checks below rethrow both exception pointers and index into
    // results, which is undefined for a null pointer or an empty vector.
    ASSERT_TRUE(RunUntilDone([&] { return wheel && missing && wrongType && allDone == 3; }));
    EXPECT_EQ(wheel, wrapper->LoadAsset<engine::GameObject>("Wheel"));
    // An exception_ptr can be inspected only by rethrowing it. Other types become a fixed text, so
    // the comparison fails instead of the exception leaving the test.
    const auto message = [](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const QF::Bundles::Exceptions::AssetNotFoundException& error) {
            return error.Message();
        } catch (...) {
            return std::string("another error");
        }
    };
    EXPECT_EQ(message(missing), "Asset 'nothing' not found in asset bundle 'kitchen'.");
    EXPECT_EQ(message(wrongType), "Asset 'readme' not found in asset bundle 'kitchen'.");
    ASSERT_EQ(spinners.size(), 1u);
    EXPECT_EQ(spinners[0]->speed, 2.5f);
    EXPECT_TRUE(markers.empty());  // the Marker sits on a child, not on a template itself
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->Name(), "wheel_icon");
}

}  // namespace
