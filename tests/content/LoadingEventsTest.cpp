/*
 * Checks small value types of bundle loading without an engine: option records, event records and
 * the parsing of bundle type names. Each test builds its own values, so they share no state and
 * run in any order.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>

#include "content/bundles/DownloadingTagOpts.h"
#include "content/bundles/LoadingEvents.h"

namespace {

using namespace QF::Bundles;

TEST(DownloadingOptsTest, BackgroundSetsTheRecordAndReturnsACopy) {
    auto opts = DownloadingTagOpts::Default();
    EXPECT_FALSE(opts.BackgroundOpt());
    // Background writes to opts itself and also returns the record, so both read true afterwards.
    // The fresh Default() below shows that the change does not leak into later defaults.
    const auto copy = opts.Background(true);
    EXPECT_TRUE(copy.BackgroundOpt());
    EXPECT_TRUE(opts.BackgroundOpt());
    EXPECT_FALSE(DownloadingTagOpts::Default().BackgroundOpt());

    EXPECT_TRUE(DownloadingBundleOpts::FromTagOpts(opts).BackgroundOpt());
    EXPECT_FALSE(DownloadingBundleOpts::FromTagOpts(DownloadingTagOpts::Default()).BackgroundOpt());
    auto bundleOpts = DownloadingBundleOpts::Default();
    EXPECT_TRUE(bundleOpts.Background(true).BackgroundOpt());
    EXPECT_TRUE(bundleOpts.BackgroundOpt());
}

TEST(LoadingEventsTest, StartedHoldsItsOwnListOfTags) {
    const Loading_Started<std::string> one("meta");
    EXPECT_EQ(one.Tags, std::vector<std::string>{"meta"});
    std::list<std::string> tags{"a", "b"};
    const Loading_Started<std::string> many(tags);
    // The source list grows after construction, so an event that kept a reference to it would now
    // show three tags.
    tags.push_back("c");
    EXPECT_EQ(many.Tags, (std::vector<std::string>{"a", "b"}));

    const Loading_TagFinish<std::string> finish("a", "");
    EXPECT_EQ(finish.Error, "");
    const Loading_BundleProgressChange progress("kitchens_common", 0.5f);
    EXPECT_EQ(progress.Progress, 0.5f);
}

}  // namespace

#include "values/BundlesType.h"

namespace {

using QF::Bundles::BundlesType;
using QF::Bundles::BundlesTypeFactory;

TEST(BundlesTypeFactoryTest, NamesAndFailures) {
    EXPECT_EQ(QF::Bundles::BundlesTypeFactoryExtensions::ConvertToString(BundlesType::HD), "HD");
    EXPECT_EQ(BundlesTypeFactory::Parse("SD"), BundlesType::SD);
    EXPECT_EQ(BundlesTypeFactory::Parse("hd"), BundlesType::HD);
    EXPECT_EQ(BundlesTypeFactory::Parse("ultra"), BundlesType::None);
    // Starting from HD proves that a failed TryParse overwrites its output with None instead of
    // leaving the old value.
    BundlesType parsed = BundlesType::HD;
    EXPECT_FALSE(BundlesTypeFactory::TryParse("ultra", parsed));
    EXPECT_EQ(parsed, BundlesType::None);
    EXPECT_EQ(BundlesTypeFactory().GetHashCode(BundlesType::LD), 1u);
}

}  // namespace
