/*
 * Runs batches of bundle downloads over a loader and checks how a batch starts, reports progress,
 * refuses and ends. The fixture publishes three bundles and a manifest in which a depends on c,
 * then builds the batch on the same loader and disk that the tests inspect. A batch takes one set
 * at a time, so the tests check the state left after a success, a refusal or a failure as well as
 * the result itself.
 */
#include <gtest/gtest.h>

#include "content/bundles/BatchBundlesLoader.h"
#include "tests/content/StringTagLoaders.h"
#include "tests/content/LoaderTestSupport.h"

namespace {

using namespace QF::Bundles;
using DependentLoader = AssetBundles::DependentAssetBundleLoader<std::string>;
using Batch = BatchBundlesLoader<std::string>;

constexpr uint64_t MiB = uint64_t{1} << 20;

class BatchBundlesLoaderTest : public loadertest::LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        for (const char* name : {"a", "b", "c"}) Publish(name);
        PublishManifest("default", {{"a", {"c"}}, {"b", {}}, {"c", {}}});
        ServeInfo();
        _loader = std::make_shared<DependentLoader>(Settings(), _provider, _cdnUtility, _cdnRequest, &QF::Utils::EngineContext::Instance(),
                                           _holder, nullptr, _disk, [] { return BundlesType::HD; },
                                           *QF::Context::VersionInfo::FromString(Version), nullptr,
                                           [](BundlesType) { return std::string("default"); });
        _batch = std::make_unique<Batch>(_loader, _disk);
        // The batch counts sizes from the document in memory at once.
        ASSERT_EQ(Settle(_loader->WaitBundlesInfo()), std::nullopt);
    }
    // The batch goes first because it was built on the loader.
    void DropLoaders() override {
        _batch.reset();
        _loader.reset();
    }

    std::shared_ptr<DependentLoader> _loader;
    std::unique_ptr<Batch> _batch;
};

TEST_F(BatchBundlesLoaderTest, DownloadsEveryBundleOfTheSetAndAcceptsTheNextBatchAfterwards) {
    auto first = _batch->Download({"a", "b"});
    EXPECT_TRUE(_batch->IsDownloading());
    EXPECT_FALSE(_batch->IsEmpty());
    EXPECT_EQ(_batch->TotalSize(), _published["a"].size + _published["b"].size) << "before the manifest: no dependencies";

    // Nothing has stepped the first batch to its end yet, so this call meets a running one. The
    // refusal must leave that batch alone, which its clean result below shows.
    auto second = _batch->Download({"c"});
    EXPECT_EQ(Settle(second).value_or(""), "Download already started!");
    EXPECT_EQ(TypeOfRejection(second), "DownloadAlreadyStartedException");

    EXPECT_EQ(Settle(first), std::nullopt);
    EXPECT_FALSE(_batch->IsDownloading());
    EXPECT_EQ(_batch->TotalSize(), 0u);
    // The batch that asked for c was refused, so c can only be here as the dependency of a.
    EXPECT_TRUE(_holder->Contains("a") && _holder->Contains("b") && _holder->Contains("c"));
    EXPECT_EQ(Settle(_batch->Download({"a", "b"})), std::nullopt) << "the next batch";
}

TEST_F(BatchBundlesLoaderTest, AnEmptySetNeedsOnlyFreeSpaceAboveTheReserve) {
    EXPECT_TRUE(_batch->Download({}).IsResolved());
    EXPECT_FALSE(_batch->IsDownloading());

    // Free space equal to the reserve is already too little: 21 MB against a threshold of 21 MB is
    // refused even with 0 B needed.
    _freeSpace = 21 * MiB;
    auto refused = _batch->Download({});
    EXPECT_EQ(TypeOfRejection(refused), "CheckDiskSpaceException");
    EXPECT_EQ(Settle(refused).value_or(""),
              "Not enough disk space: IsEnough: False, Needed: 0 B, Available: 21 MB, Threshold: 21 MB");
    EXPECT_FALSE(_batch->IsDownloading());
}

TEST_F(BatchBundlesLoaderTest, ABatchThatDoesNotFitStartsNothing) {
    _freeSpace = 21 * MiB + _published["a"].size;  // a fits, a and b don't
    auto refused = _batch->Download({"a", "b"});
    EXPECT_EQ(TypeOfRejection(refused), "CheckDiskSpaceException");
    // A few steps give a download that was started by mistake the time to show up.
    Step(5);
    EXPECT_FALSE(_loader->IsDownloadingAnyBundles(false));
}

TEST_F(BatchBundlesLoaderTest, TheProgressIsTheUnweightedMeanOfTheBatchsBundles) {
    EXPECT_EQ(_batch->UpdateProgress(Loading_BundleProgressChange("a", 0.5f)), 1.0f) << "no batch";
    // The sizes are 10 MiB and 1 MiB, so a mean weighted by size would give about 0.45 for half of
    // big instead of 0.25.
    ServeInfo(Version, "<bundle name=\"big\" size=\"10485760\" hash=\"0123456789abcdef0123456789abcdef\"/>"
                       "<bundle name=\"small\" size=\"1048576\" hash=\"fedcba98765432100123456789abcdef\"/>");
    _loader->MarkBundlesInfoExpired();
    ASSERT_EQ(Settle(_loader->WaitBundlesInfo()), std::nullopt);
    auto batch = _batch->Download({"big", "small"});
    EXPECT_EQ(_batch->UpdateProgress(Loading_BundleProgressChange("big", 0.5f)), 0.25f);
    // Names outside the batch, the empty one included, leave the mean at (0.5 + 0) / 2.
    EXPECT_EQ(_batch->UpdateProgress(Loading_BundleProgressChange("other", 0.9f)), 0.25f);
    EXPECT_EQ(_batch->UpdateProgress(Loading_BundleProgressChange("", 0.9f)), 0.25f);
    // The last value of big is kept: (0.5 + 1.0) / 2 = 0.75.
    EXPECT_EQ(_batch->UpdateProgress(Loading_BundleProgressChange("small", 1.0f)), 0.75f);
}

TEST_F(BatchBundlesLoaderTest, AFailingBundleEndsTheBatchWithItsError) {
    ServeInfo(Version, "<bundle name=\"gone\" size=\"10\" hash=\"0123456789abcdef0123456789abcdef\"/>");
    _loader->MarkBundlesInfoExpired();
    auto batch = _batch->Download({"b", "gone"});
    const auto error = Settle(batch);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("for bundle 'gone' failed"), std::string::npos) << *error;
    EXPECT_FALSE(_batch->IsDownloading());
    // The end of the batch does not cancel its other downloads.
    EXPECT_TRUE(RunUntilDone([&] { return _holder->Contains("b"); })) << "the other bundle completes in the loader";
}

}  // namespace
