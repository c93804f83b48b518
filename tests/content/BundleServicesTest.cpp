/*
 * Checks three services that sit on top of the bundle loaders: a download manager that shares
 * requests, a cache of kitchen templates and a provider of resources by setup id. The manager and
 * the templates use the default track's loader, the provider the sales track's. Both loaders are
 * wrapped to count requests and unloads, so a test can tell an answer from memory from a new
 * download. Tests publish or list bundles first, call a service, then run its task to the end
 * before reading the result, since a result may also rethrow the failure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/controller/TemplatesController.h"
#include "content/services/BundleDownloadManager.h"
#include "content/services/CdnBundledResourcesProvider.h"
#include "core/state/GameState.h"
#include "content/bundles/exceptions/BundleExceptions.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/bundles/Asset.h"
#include "tests/content/CountingLoader.h"
#include "tests/content/TrackTestSupport.h"

namespace {

using namespace Dozered::Bundles;
using Dozered::Core::Controller::TemplatesController;
using Dozered::Utils::BundleDownloadManager;
using QF::Scripts::Bundles::CdnBundledResourcesProvider;
using QF::Utils::ExceptionText;
using Wrapper = BundleDownloadManager::Wrapper;

// Holds one counting loader per track and builds each service at its first use, so a test creates
// only the services it touches.
class BundleServicesTest : public tracktest::TrackWorld {
protected:
    void SetUp() override {
        TrackWorld::SetUp();
        _default = std::make_shared<tracktest::CountingLoader>(SharedLoader(BundleTrack::Default));
        _sales = std::make_shared<tracktest::CountingLoader>(SharedLoader(BundleTrack::Sales));
    }
    void DropUsers() override {
        // The services are released before the loaders they were given.
        _provider.reset();
        _manager.reset();
        _templates.reset();
        // The registered template types are static and outlive the controller, so they are cleared
        // here to keep them from reaching the next test.
        TemplatesController::ClearKitchenTemplateTypesForTests();
        _default.reset();
        _sales.reset();
    }

    BundleDownloadManager& Manager() {
        if (!_manager) _manager = std::make_unique<BundleDownloadManager>(_default);
        return *_manager;
    }
    CdnBundledResourcesProvider& Provider() {
        if (!_provider)
            _provider = std::make_unique<CdnBundledResourcesProvider>(
                QF::Scripts::Bundles::CdnBundledResourcesProviderExternalSettings{
                    _sales, "sales_{0}",
                    [this](QF::Utils::Logger::LogType type, std::string_view message) {
                        // A log entry is the number of its type, a space and the message, so a
                        // message of type 2 is kept as "2 ...".
                        _logs.push_back(std::to_string(static_cast<int>(type)) + " " + std::string(message));
                    },
                    [this](std::exception_ptr error) { _exceptions.push_back(ExceptionText::Message(error)); }});
        return *_provider;
    }
    TemplatesController& Templates() {
        if (!_templates)
            _templates = std::make_unique<TemplatesController>(*Dozered::Core::State::GameState::Instance(), _default);
        return *_templates;
    }

    std::shared_ptr<tracktest::CountingLoader> _default;
    std::shared_ptr<tracktest::CountingLoader> _sales;
    std::unique_ptr<BundleDownloadManager> _manager;
    std::unique_ptr<CdnBundledResourcesProvider> _provider;
    std::unique_ptr<TemplatesController> _templates;
    // Filled by the callbacks given to the provider. The tests compare both lists to see what was
    // logged and what was reported as an exception.
    std::vector<std::string> _logs;
    std::vector<std::string> _exceptions;
};

// ---- Bundle download manager ----

TEST_F(BundleServicesTest, TwoCallersInOneFrameGiveOneLoaderRequest) {
    Publish(BundleTrack::Default, "kitchens_common");
    auto first = Manager().GetOrDownloadBundle("kitchens_common");
    // The first download is still pending here, so this call must join it and not ask the loader
    // again.
    auto second = Manager().GetOrDownloadBundle("kitchens_common");
    ASSERT_TRUE(Finish(first));
    ASSERT_TRUE(Finish(second));
    EXPECT_EQ(_default->bundleRequests["kitchens_common"], 1);
    const Wrapper wrapper = first.GetResult();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(second.GetResult(), wrapper);

    // Later callers get the kept wrapper without asking the loader.
    auto third = Manager().GetOrDownloadBundle("kitchens_common");
    ASSERT_TRUE(Finish(third));
    EXPECT_EQ(third.GetResult(), wrapper);
    EXPECT_EQ(_default->bundleRequests["kitchens_common"], 1);
}

// Every caller of a failing download ends with its failure; a later call tries again.
TEST_F(BundleServicesTest, EveryWaiterOfAFailedDownloadEndsWithItsFailure) {
    Publish(BundleTrack::Default, "kitchens_common");
    // The name is put in the bundle list without a published bundle, so the load fails with the
    // size error expected below.
    ListBundle("missing");
    auto first = Manager().GetOrDownloadBundle("missing");
    auto second = Manager().GetOrDownloadBundle("missing");
    ASSERT_TRUE(Finish(first));
    ASSERT_TRUE(Finish(second));
    EXPECT_THROW(first.GetResult(), QF::Bundles::Exceptions::BundleSizeNotFoundException);
    EXPECT_THROW(second.GetResult(), QF::Bundles::Exceptions::BundleSizeNotFoundException);
    EXPECT_EQ(_default->bundleRequests["missing"], 1);
    // A failed name is neither pending nor kept. That is what lets the next call reach the loader
    // and raise the count to 2.
    EXPECT_FALSE(Manager().IsPending("missing"));
    EXPECT_FALSE(Manager().IsDownloaded("missing"));

    auto again = Manager().GetOrDownloadBundle("missing");
    ASSERT_TRUE(Finish(again));
    EXPECT_THROW(again.GetResult(), QF::Bundles::Exceptions::BundleSizeNotFoundException);
    EXPECT_EQ(_default->bundleRequests["missing"], 2);
}

// A caller dropped mid-download (its owner went away) still leaves its download
// kept or forgotten: nothing stays pending, and a failed name is asked again.
TEST_F(BundleServicesTest, ADroppedCallerLeavesNoStalePendingDownload) {
    Publish(BundleTrack::Default, "kitchens_common");
    ListBundle("missing");
    for (const char* name : {"kitchens_common", "missing"}) {
        // The task is destroyed at the end of each pass while its download is still running, so no
        // caller is left to wait for it.
        auto dropped = Manager().GetOrDownloadBundle(name);
        ASSERT_FALSE(dropped.IsCompleted());
    }
    ASSERT_TRUE(RunUntilDone([&] { return !Manager().IsPending("kitchens_common") && !Manager().IsPending("missing"); }));
    EXPECT_TRUE(Manager().IsDownloaded("kitchens_common"));

    auto kept = Manager().GetOrDownloadBundle("kitchens_common");
    auto again = Manager().GetOrDownloadBundle("missing");
    ASSERT_TRUE(Finish(kept));
    ASSERT_TRUE(Finish(again));
    EXPECT_NE(kept.GetResult(), nullptr);
    EXPECT_THROW(again.GetResult(), QF::Bundles::Exceptions::BundleSizeNotFoundException);
    // The finished bundle is served from the kept wrapper, so its count stays at 1. The failed one
    // was asked for again and stands at 2.
    EXPECT_EQ(_default->bundleRequests["kitchens_common"], 1);
    EXPECT_EQ(_default->bundleRequests["missing"], 2);
}

TEST_F(BundleServicesTest, EmptyNameGivesNothingOrAFailure) {
    // The two calls treat an empty name differently: loading one asset ends with null, while
    // collecting all assets fails with an error.
    auto asset = Manager().LoadAssetFromBundleAsync<engine::TextAsset>("", "readme");
    ASSERT_TRUE(Finish(asset));
    EXPECT_EQ(asset.GetResult(), nullptr);
    auto list = std::make_shared<std::vector<std::shared_ptr<engine::TextAsset>>>();
    auto all = Manager().GetAllAssetsFromBundles<engine::TextAsset>({""}, list);
    ASSERT_TRUE(Finish(all));
    try {
        all.GetResult();
        ADD_FAILURE() << "no failure";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "GetAllAssetsFromBundle: bundle wrapper is null");
    }
    // The whole map can be checked because no name was looked up with [] before, which would have
    // added an entry.
    EXPECT_TRUE(_default->bundleRequests.empty());
}

TEST_F(BundleServicesTest, LoadsOneAssetAndAllAssetsOfBundles) {
    Publish(BundleTrack::Default, "first");
    engine::BundleBuilder second("second");
    second.AddText("a", "A").AddText("b", "B").AddSprite("icon", "png", bundletest::FakePng('x'));
    Publish(BundleTrack::Default, "second", "", second);

    auto readme = Manager().LoadAssetFromBundleAsync<engine::TextAsset>("first", "readme");
    ASSERT_TRUE(Finish(readme));
    const auto text = readme.GetResult();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "hello first");
    // An asset name that the bundle lacks gives null and no failure, even though the bundle itself
    // loaded.
    auto missing = Manager().LoadAssetFromBundleAsync<engine::TextAsset>("first", "nothing");
    ASSERT_TRUE(Finish(missing));
    EXPECT_EQ(missing.GetResult(), nullptr);

    auto list = std::make_shared<std::vector<std::shared_ptr<engine::TextAsset>>>();
    auto all = Manager().GetAllAssetsFromBundles<engine::TextAsset>({"first", "second"}, list);
    ASSERT_TRUE(Finish(all));
    EXPECT_EQ(all.Status(), engine::TaskStatus::Succeeded);
    // One text from first and two from second make 3. The sprite in second is left out because the
    // list asks for texts.
    EXPECT_EQ(list->size(), 3u);
}

// ---- Templates controller ----

class TemplatesControllerTest : public BundleServicesTest {
protected:
    void SetUp() override {
        BundleServicesTest::SetUp();
        // Stand-ins of the kitchen's template types, in place of the game's own:
        // texts from the restaurant's bundle, sprites from the shared one.
        TemplatesController::ClearKitchenTemplateTypesForTests();
        // Registration order matters to the tests: the tasks come back in the same order, texts at
        // index 0 and sprites at index 1.
        TemplatesController::RegisterKitchenTemplateType<engine::TextAsset>(TemplatesController::TemplatesBundle::Restaurant);
        TemplatesController::RegisterKitchenTemplateType<engine::Sprite>(TemplatesController::TemplatesBundle::Common);
        engine::BundleBuilder bakery("kitchens_bakery_prefabs");
        // Each bundle also carries an asset of the type registered for the other one, the sprite
        // here and the text "note" below. Both would show up as extra entries if a type were read
        // from the wrong bundle.
        bakery.AddText("state", "S").AddText("dish", "D").AddSprite("ignored", "png", bundletest::FakePng('b'));
        Publish(BundleTrack::Default, "kitchens_bakery_prefabs", "kitchen_bakery", bakery);
        engine::BundleBuilder common("kitchens_common");
        common.AddSprite("timer", "png", bundletest::FakePng('t')).AddText("note", "N");
        Publish(BundleTrack::Default, "kitchens_common", "", common);
    }
    // Starts caching and runs every task to its end, even after one has failed, so none is left
    // running. Returns true only when all succeeded.
    bool Cache(const std::string& restaurant) {
        std::vector<engine::Task<>> tasks;
        Templates().CacheTemplatesForKitchen(restaurant, tasks);
        // There is one task for each registered type, and the fixture registers two.
        EXPECT_EQ(tasks.size(), 2u);
        bool ok = true;
        for (auto& task : tasks) {
            EXPECT_TRUE(Finish(task));
            ok = ok && task.Status() == engine::TaskStatus::Succeeded;
        }
        return ok;
    }
};

TEST_F(TemplatesControllerTest, CachesEachTypeFromItsBundle) {
    // The name is lower-cased to find the bundle: "Bakery" leads to kitchens_bakery_prefabs.
    ASSERT_TRUE(Cache("Bakery"));
    EXPECT_EQ(_default->bundleRequests["kitchens_bakery_prefabs"], 1);
    EXPECT_EQ(_default->bundleRequests["kitchens_common"], 1);
    const auto texts = Templates().GetTemplatesFromCache<engine::TextAsset>();
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->size(), 2u);  // the shared bundle's text is no restaurant template
    const auto sprites = Templates().GetTemplatesFromCache<engine::Sprite>();
    ASSERT_TRUE(sprites);
    ASSERT_EQ(sprites->size(), 1u);
    EXPECT_EQ((*sprites)[0]->Name(), "timer");
    // The lookup returns the very object held in the list, not a copy.
    EXPECT_EQ(Templates().FindCachedByName<engine::Sprite>("timer"), (*sprites)[0]);
    EXPECT_EQ(Templates().FindCachedByName<engine::Sprite>("clock"), nullptr);
    // The lookup goes by type as well as by name: a sprite is called timer, but no audio clip is.
    EXPECT_EQ(Templates().FindCachedByName<engine::AudioClip>("timer"), nullptr);
    EXPECT_EQ(Templates().GetTemplateFromCache<engine::Sprite>(), Templates().GetTemplateFromCache<engine::Sprite>());

    // A handed-out list is the caller's own.
    auto copy = *Templates().GetTemplatesFromCache<engine::TextAsset>();
    copy.clear();
    EXPECT_EQ(Templates().GetTemplatesFromCache<engine::TextAsset>()->size(), 2u);
    // A type that was never cached gives no list at all, which is different from an empty list.
    EXPECT_FALSE(Templates().GetTemplatesFromCache<engine::AudioClip>());
}

TEST_F(TemplatesControllerTest, CachingTwiceKeepsTheListsAndClearEmptiesThem) {
    ASSERT_TRUE(Cache("Bakery"));
    // The other spelling names the same restaurant, so nothing may be added a second time: still 2
    // texts and 1 sprite.
    ASSERT_TRUE(Cache("bakery"));
    EXPECT_EQ(Templates().GetTemplatesFromCache<engine::TextAsset>()->size(), 2u);
    EXPECT_EQ(Templates().GetTemplatesFromCache<engine::Sprite>()->size(), 1u);

    Templates().ClearCache();
    EXPECT_FALSE(Templates().GetTemplatesFromCache<engine::TextAsset>());
    EXPECT_EQ(Templates().GetTemplateFromCache<engine::Sprite>(), nullptr);
    EXPECT_EQ(Templates().FindCachedByName<engine::Sprite>("timer"), nullptr);
    // Clearing must also forget which bundles were cached. Otherwise this call would find nothing
    // to do and leave the lists empty.
    ASSERT_TRUE(Cache("Bakery"));
    EXPECT_NE(Templates().FindCachedByName<engine::Sprite>("timer"), nullptr);
    EXPECT_EQ(Templates().GetTemplatesFromCache<engine::TextAsset>()->size(), 2u);
}

// A load of two bundles loses the race for one of them to a load of that one
// alone: the other bundle is not marked as cached, so a later call brings it.
TEST_F(TemplatesControllerTest, ALostRaceLeavesTheOtherBundleToALaterLoad) {
    const std::string bakery = "kitchens_bakery_prefabs";
    const std::string common = "kitchens_common";
    // The shared bundle holds no audio clips, so this load adds no templates. It only brings the
    // bundle into memory, so that a later load from it need not wait for the slow servers.
    auto warm = Templates().LoadAssetsAsync<engine::AudioClip>({common});
    ASSERT_TRUE(Finish(warm));
    _host1.SetMode(bundletest::BundleServer::Mode::Slow);
    _host2.SetMode(bundletest::BundleServer::Mode::Slow);
    // This load has to wait for the bakery bundle, which leaves time for the one below to deliver
    // the shared bundle's texts first.
    auto both = Templates().LoadAssetsAsync<engine::TextAsset>({bakery, common});
    auto onlyCommon = Templates().LoadAssetsAsync<engine::TextAsset>({common});
    ASSERT_TRUE(Finish(onlyCommon));
    ASSERT_FALSE(both.IsCompleted());
    ASSERT_TRUE(Finish(both));
    // Reading the result rethrows a failure, so this line also shows that losing the race is not
    // an error.
    both.GetResult();
    // Only "note" from the shared bundle is there. The load of both added neither a second copy of
    // it nor the bakery texts.
    EXPECT_EQ(Templates().GetTemplatesFromCache<engine::TextAsset>()->size(), 1u);

    auto later = Templates().LoadAssetsAsync<engine::TextAsset>({bakery});
    ASSERT_TRUE(Finish(later));
    later.GetResult();
    // "note" plus "state" and "dish" from the bakery bundle make 3.
    EXPECT_EQ(Templates().GetTemplatesFromCache<engine::TextAsset>()->size(), 3u);
}

TEST_F(TemplatesControllerTest, AMissingRestaurantBundleFailsOnlyItsTypes) {
    std::vector<engine::Task<>> tasks;
    Templates().CacheTemplatesForKitchen("Nowhere", tasks);
    ASSERT_EQ(tasks.size(), 2u);
    ASSERT_TRUE(Finish(tasks[0]));
    ASSERT_TRUE(Finish(tasks[1]));
    // The text task fails because no bundle was published for this restaurant. The sprite task
    // reads the shared bundle and is not affected.
    EXPECT_ANY_THROW(tasks[0].GetResult());
    EXPECT_EQ(tasks[1].Status(), engine::TaskStatus::Succeeded);
    EXPECT_FALSE(Templates().GetTemplatesFromCache<engine::TextAsset>());
    EXPECT_EQ(Templates().GetTemplatesFromCache<engine::Sprite>()->size(), 1u);
}

// ---- Asset-setup resources provider ----

TEST_F(BundleServicesTest, SetupIdsAreLowerCased) {
    Publish(BundleTrack::Sales, "sales_spring");
    // The lower-cased id is put into the name pattern given to the provider: "SprING" becomes
    // "spring" and then "sales_spring".
    EXPECT_EQ(Provider().GetAssetSetupBundleName("SprING"), "sales_spring");
    auto load = Provider().LoadAssetSetupResourcesAsync("SprING");
    ASSERT_TRUE(Finish(load));
    const auto result = load.GetResult();
    ASSERT_TRUE(result.Success());
    EXPECT_TRUE(result.ValueOrDefault(false));
    EXPECT_TRUE(Provider().HasAssetSetupResources("spring"));
    EXPECT_TRUE(Provider().HasResource("SPRING", "readme"));
    ASSERT_NE(Provider().GetResource<engine::TextAsset>("spring", "readme"), nullptr);
    EXPECT_TRUE(Provider().HasValidResourcesInCache("Spring"));

    // Release takes any spelling too, since it forgets the entry stored under the lower-cased id.
    Provider().ReleaseAssetSetupResources("SprING");
    EXPECT_FALSE(Provider().HasAssetSetupResources("spring"));
    EXPECT_EQ(Provider().GetResource<engine::TextAsset>("spring", "readme"), nullptr);
    // Only the failed GetResource is reported. Asking whether the id is held answers false without
    // an exception.
    ASSERT_EQ(_exceptions.size(), 1u);
    EXPECT_EQ(_exceptions[0],
              "CdnBundledResourcesProvider.GetResource: asset setup id bundle not found for assetSetupId: 'spring'");
    // An empty id is reported through the exception callback, and the caller just gets false or
    // null.
    EXPECT_FALSE(Provider().HasResource("", "readme"));
    EXPECT_EQ(_exceptions.back(), "CdnBundledResourcesProvider.HasResource: assetSetupId is null or empty");
    EXPECT_EQ(Provider().GetResource<engine::TextAsset>("", "readme"), nullptr);
    EXPECT_EQ(_exceptions.back(), "CdnBundledResourcesProvider.GetResource: assetSetupId is null or empty");
}

TEST_F(BundleServicesTest, EmptySetupIdFailsWithoutLogging) {
    auto load = Provider().LoadAssetSetupResourcesAsync("");
    ASSERT_TRUE(Finish(load));
    const auto result = load.GetResult();
    EXPECT_FALSE(result.Success());
    EXPECT_EQ(ExceptionText::Message(result.Exception()),
              "CdnBundledResourcesProvider.LoadAssetSetupResourcesAsync: assetSetupId is null or empty");
    // Here the failure travels only in the result. Neither callback is used and the loader is not
    // asked.
    EXPECT_TRUE(_logs.empty());
    EXPECT_TRUE(_exceptions.empty());
    EXPECT_TRUE(_sales->bundleRequests.empty());
}

TEST_F(BundleServicesTest, ACancelledWaitFailsButTheLaterDownloadIsStillHeld) {
    Publish(BundleTrack::Sales, "sales_spring");
    // Slow servers keep the download running long enough for the cancel to arrive first.
    _host1.SetMode(bundletest::BundleServer::Mode::Slow);
    _host2.SetMode(bundletest::BundleServer::Mode::Slow);
    engine::CancellationTokenSource source;
    auto load = Provider().LoadAssetSetupResourcesAsync("Spring", source.Token());
    source.Cancel();
    ASSERT_TRUE(Finish(load));
    const auto result = load.GetResult();
    EXPECT_FALSE(result.Success());
    EXPECT_TRUE(engine::IsCancellation(result.Exception()));
    const std::string message =
        "CdnBundledResourcesProvider.LoadAssetSetupResourcesAsync: loading resources for asset setup id 'spring' was cancelled";
    EXPECT_EQ(ExceptionText::Message(result.Exception()), message);
    EXPECT_EQ(_logs.back(), "2 " + message);
    // Cancelling ends the caller's wait, not the download. The id is not held yet, but becomes so
    // once the bundle arrives.
    EXPECT_FALSE(Provider().HasAssetSetupResources("spring"));
    EXPECT_TRUE(RunUntilDone([&] { return Provider().HasAssetSetupResources("spring"); }));
}

TEST_F(BundleServicesTest, AFailedLoadIsLoggedAndReported) {
    Publish(BundleTrack::Sales, "sales_other");
    // The bundle is listed but not published, so the load itself fails. Unlike an empty id, this
    // is both logged, with type 3, and reported as an exception.
    ListBundle("sales_gone");
    auto load = Provider().LoadAssetSetupResourcesAsync("gone");
    ASSERT_TRUE(Finish(load));
    EXPECT_FALSE(load.GetResult().Success());
    EXPECT_EQ(_exceptions.size(), 1u);
    EXPECT_EQ(_logs.back(),
              "3 CdnBundledResourcesProvider.LoadAssetSetupResourcesAsync: failed to load resources for asset setup id "
              "'gone', bundle 'sales_gone'");
    EXPECT_FALSE(Provider().HasAssetSetupResources("gone"));
}

TEST_F(BundleServicesTest, ResetKeepsBundlesLoaded) {
    Publish(BundleTrack::Sales, "sales_spring");
    auto first = Provider().LoadAssetSetupResourcesAsync("spring");
    ASSERT_TRUE(Finish(first));
    // Counted after the first load, so any further hit would mean that the bundle was downloaded
    // again.
    const int hits = Hits(BundleTrack::Sales, "sales_spring");
    // Reset forgets the ids but leaves the bundles in the loader, so the next load succeeds
    // without a new hit on the server.
    Provider().Reset();
    EXPECT_FALSE(Provider().HasAssetSetupResources("spring"));
    auto again = Provider().LoadAssetSetupResourcesAsync("spring");
    ASSERT_TRUE(Finish(again));
    EXPECT_TRUE(again.GetResult().ValueOrDefault(false));
    EXPECT_EQ(Hits(BundleTrack::Sales, "sales_spring"), hits);

    // Unloading forgets and unloads through the loader.
    Provider().UnloadAssetSetupResources("Spring");
    EXPECT_EQ(_sales->unloads["sales_spring"], 1);
    EXPECT_FALSE(Provider().HasAssetSetupResources("spring"));
}

TEST_F(BundleServicesTest, ExtendedRequestNamesItsBundle) {
    Publish(BundleTrack::Sales, "sales_spring");
    auto request = Provider().LoadAssetSetupResourcesExtendedAsync("Spring");
    // The name and the cached flag can be read at once, before the load task has finished.
    EXPECT_EQ(request.RequestedBundleName, "sales_spring");
    EXPECT_FALSE(request.IsLoadingCachedVersion);
    ASSERT_TRUE(Finish(request.LoadTask()));
    EXPECT_TRUE(request.LoadTask().GetResult().Success());
    // Release drops only the provider's hold on the id. The bundle stays loaded, which is why the
    // next request counts as cached.
    Provider().ReleaseAssetSetupResources("spring");
    auto cached = Provider().LoadAssetSetupResourcesExtendedAsync("spring");
    EXPECT_TRUE(cached.IsLoadingCachedVersion);
    ASSERT_TRUE(Finish(cached.LoadTask()));
}

}  // namespace
