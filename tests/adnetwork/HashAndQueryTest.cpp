#include <gtest/gtest.h>

#include "adnetwork/remote/RequestTimer.h"
#include "adnetwork/utils/HashUtility.h"
#include "adnetwork/utils/UriBuilderExtensions.h"
#include "tests/adnetwork/AdNetworkTestSupport.h"

namespace adnetwork_test {
namespace {

using Quillfern::VelloranAdNetwork::Internal::Remote::RequestTimer;
using Quillfern::VelloranAdNetwork::Internal::Utils::HashUtility;
using Quillfern::VelloranAdNetwork::Internal::Utils::QueryParams;
using Quillfern::VelloranAdNetwork::Internal::Utils::UriBuilder;
using Quillfern::VelloranAdNetwork::Internal::Utils::UriBuilderExtensions;

TEST(HashUtilityTest, DigestsAreUpperCaseHexOfTheUtf8Bytes) {
    RecordedLog log;
    HashUtility hash(log.Settings());
    struct Case {
        std::string text, sha1, md5;
    };
    const Case cases[] = {
        {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D", "900150983CD24FB0D6963F7D28E17F72"},
        // Two-byte UTF-8 letters are hashed as their bytes.
        {"\xC3\xA9", "BF15BE717AC1B080B4F1C456692825891FF5073D", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hash.ComputeSHA1(c.text), c.sha1) << c.text;
        if (!c.md5.empty()) {
            EXPECT_EQ(hash.ComputeMD5(c.text), c.md5) << c.text;
        }
    }
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(HashUtility::ConvertToStringWithoutSeparators({0x00, 0x0F, 0xA0, 0xFF}), "000FA0FF");
}

TEST(HashUtilityTest, AnAbsentTextGivesTheEmptyTextAndAnError) {
    RecordedLog log;
    HashUtility hash(log.Settings());
    EXPECT_EQ(hash.ComputeSHA1(std::nullopt), "");
    EXPECT_TRUE(log.Has(LogType::Error, "Quillfern.HashUtility.ComputeSHA1: failed to compute SHA1 hash: "));
    EXPECT_EQ(hash.ComputeMD5(std::nullopt), "");
    EXPECT_EQ(log.exceptions, 2);
}

TEST(UriBuilderExtensionsTest, QueryEscapesEveryReservedByteAndSkipsAbsentValues) {
    struct Case {
        const char* name;
        QueryParams params;
        std::string query;
    };
    const Case cases[] = {
        {"blank, plus and ampersand", {{"q", "a b+c&d"}}, "q=a%20b%2Bc%26d"},
        {"unreserved stay", {{"k-._~", "Az09-._~"}}, "k-._~=Az09-._~"},
        {"second absent", {{"a", "1"}, {"b", std::nullopt}, {"c", "3"}}, "a=1&c=3"},
        {"empty value kept", {{"a", ""}}, "a="},
        {"names escaped too", {{"a b", "="}}, "a%20b=%3D"},
        {"utf-8 bytes", {{"w", "\xC3\xA9"}}, "w=%C3%A9"},
        {"empty map", {}, ""},
        {"all absent", {{"a", std::nullopt}}, ""},
    };
    for (const Case& c : cases) {
        UriBuilder builder("https://ads.example/v1");
        UriBuilderExtensions::AddQueryParams(builder, c.params);
        EXPECT_EQ(builder.Query(), c.query) << c.name;
        EXPECT_EQ(builder.ToString(), c.query.empty() ? "https://ads.example/v1" : "https://ads.example/v1?" + c.query)
            << c.name;
    }
}

TEST(RequestTimerTest, RecordsByNameAndCollectsACopy) {
    RecordedLog log;
    RequestTimer timer(log.Settings());
    EXPECT_EQ(timer.Get("full_request_time"), 0.0f);
    timer.Record("full_request_time", 1.5f);
    timer.Record("full_request_time", 2.25f);
    EXPECT_EQ(timer.Get("full_request_time"), 2.25f);
    EXPECT_TRUE(log.Has("Quillfern.RequestTimer.Record: requestName = 'full_request_time', duration = 2.25"));

    auto copy = timer.Collect();
    timer.Record("video_request_time", 0.5f);
    EXPECT_EQ(copy.size(), 1u);
    EXPECT_EQ(timer.Collect().size(), 2u);

    timer.Record("", 1.0f);
    EXPECT_TRUE(log.Has(LogType::Error, "Quillfern.RequestTimer.Record: requestName is null or empty"));
    EXPECT_EQ(timer.Collect().size(), 2u);

    auto watch = timer.StartNew();
    timer.Record("exchange_request_time", watch);
    EXPECT_GE(timer.Get("exchange_request_time"), 0.0f);
    EXPECT_EQ(timer.Collect().count("exchange_request_time"), 1u);
}

}  // namespace
}  // namespace adnetwork_test
