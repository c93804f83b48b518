/*
 * Pins the exact texts of the bundle exceptions, first from plain arguments and then from finished
 * web requests. The request tests run a local HTTP server, fetch one URL that fails and one that
 * delivers a built bundle, and compare how each request is described.
 */
#include <httplib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "content/bundles/exceptions/BundleExceptions.h"
#include "engine/bundles/BundleBuilder.h"
#include "engine/bundles/BundleWebRequest.h"
#include "engine/io/FileSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using namespace QF::Bundles::Exceptions;

TEST(BundleExceptionsTest, Messages) {
    const struct {
        std::string message;
        const char* expected;
    } cases[] = {
        {AssetNotFoundException("meta_bakery", "Oven").Message(), "Asset 'Oven' not found in asset bundle 'meta_bakery'."},
        {BundleNotFoundException("sales_x").Message(), "Bundle not found: 'sales_x'."},
        {BundlesInfoSaveException(nullptr).Message(), "Save bundles xml error"},
        {BundleSizeNotFoundException("x").Message(), "Bundle size not found: 'x'."},
        {BundleTagSizeNotFoundException("meta").Message(), "Tag size not found or incorrect: 'meta'."},
        {BundleUnknownStreamingAssetsException("sounds").Message(), "Bundle 'sounds' unknown streaming assets error."},
        {DownloadAlreadyStartedException().Message(), "Download already started!"},
        {BundlesInfoXmlException(QF::Web::WebResponse::Invalid).Message(),
         "Downloading bundles xml error (''): Mode: '', Url: '', IsSuccess: False, IsTimeOut: False, StatusCode: -1, Error: ''."},
        {BundleRequestException("https://cdn", "bundles/x", "x", nullptr).Message(),
         "All requests to 'bundles/x' (last base url: 'https://cdn') for bundle 'x' failed (null)"},
        {BundleRequestException("https://cdn/x", "x", nullptr).Message(), "All requests to 'https://cdn/x' for bundle 'x' failed (null)"},
    };
    // Each row holds a message already built, so a mismatch shows both texts and the other rows
    // are still checked.
    for (const auto& c : cases) EXPECT_EQ(c.message, c.expected);
    // A null request is described by the bare word, and the message adds the parentheses seen in
    // the rows above.
    EXPECT_EQ(BundleRequestException::ExtractDownloadHandlerDetails(nullptr), "null");
}

class BundleRequestDetailsTest : public testkit::EngineFixture {
protected:
    // The version is the bundle's content hash, as the bundle lists give it.
    std::shared_ptr<engine::BundleWebRequest> Fetch(const std::string& url, engine::Hash128 hash = engine::Hash128(0, 7)) {
        auto request = engine::BundleWebRequest::GetAssetBundle(url, hash);
        request->SendWebRequest();
        // The request advances only while the engine is stepped, so the wait steps it by hand.
        // With 20000 rounds of at least 500 microseconds, it gives up after 10 seconds or more.
        for (int i = 0; i < 20000 && !request->IsDone(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // An ASSERT macro cannot be used here, as it returns without a value. The request is
        // therefore handed back even when the wait ran out.
        EXPECT_TRUE(request->IsDone());
        return request;
    }
};

TEST_F(BundleRequestDetailsTest, DetailsDescribeTheLastRequest) {
    testkit::LocalHttpServer server;
    std::string bundle;
    engine::Hash128 hash;
    {
        std::string error;
        auto built = engine::BundleBuilder("present").AddText("a", "b").Write(DataDir() / "present", error);
        ASSERT_TRUE(built) << error;
        // The hash comes from the build, so the later fetch asks for the version that the served
        // bytes really have.
        hash = built->hash;
        auto bytes = engine::FileSystem::ReadAllBytes(built->file);
        bundle.assign(bytes->begin(), bytes->end());
    }
    // With one request per connection, the second fetch has to open its own connection.
    server.Server().set_keep_alive_max_count(1);
    server.Server().Get("/present", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(bundle, "application/octet-stream");
    });
    server.Start();

    // No handler is set for this path, so the server answers 404. The default hash will do,
    // because no bundle arrives to be matched with it.
    const auto missing = Fetch(server.BaseUrl() + "/missing");
    EXPECT_EQ(BundleRequestException(server.BaseUrl(), "missing", "missing", missing.get()).Message(),
              "All requests to 'missing' (last base url: '" + server.BaseUrl() +
                  "') for bundle 'missing' failed (isDone: True, isNetworkError: False, isHttpError: True, "
                  "responseCode: 404, error: 'HTTP/1.1 404 Not Found', url: '" + server.BaseUrl() +
                  "/missing', webHandler: [ isDone: True, assetBundle: null ])");

    const auto present = Fetch(server.BaseUrl() + "/present", hash);
    // These are the details alone, without the sentence that the exception puts around them. A
    // good answer has an empty error and names the loaded bundle in place of null.
    EXPECT_EQ(BundleRequestException::ExtractDetails(present.get()),
              "isDone: True, isNetworkError: False, isHttpError: False, responseCode: 200, error: '', url: '" +
                  server.BaseUrl() + "/present', webHandler: [ isDone: True, assetBundle: AssetBundle 'present' ]");
}

}  // namespace
