/*
 * Pins the exact results of the string checksum, the Base64 and UTF-8 helpers and the file size
 * conversions. The expected values are literals, so a change in byte order, padding rules or
 * rounding shows up as a failure here.
 */
#include <gtest/gtest.h>

#include "foundation/files/EncodingUtils.h"
#include "foundation/files/FileUtils.h"
#include "foundation/files/HashUtils.h"

namespace {

using QF::Utils::FileUtils;
using QF::Utils::HashUtils;
using QF::Utils::Encoding::EncodingUtils;

TEST(HashUtils, Crc32OfUtf16UnitsFromLastToFirst) {
    struct Case {
        const char* text;
        uint32_t crc;
    };
    const Case cases[] = {
        {"abc", 515302078u},          // 0x1EB6E2BE
        {"", 0u},
        {"\xC3\xA9", 2551138339u},    // one unit, high byte 0x00
        {"a\xF0\x9F\x98\x80", 1813015175u},  // a surrogate pair counts as two units
        {"<root/>", 2324262329u},
    };
    for (const auto& c : cases) EXPECT_EQ(HashUtils::Crc32String(c.text), c.crc) << c.text;
}

TEST(EncodingUtils, Base64OfTheRfcVectorsRoundTrips) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xC3\xA9t\xC3\xA9", "w6l0w6k="},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(EncodingUtils::StringToBase64(plain), encoded);
        auto decoded = EncodingUtils::TryToDecodeStringFromBase64(encoded);
        ASSERT_TRUE(decoded.Success()) << encoded;
        EXPECT_EQ(decoded.Value(), plain);
    }
    // Line breaks inside and after the text are skipped, so the fallback "x" is not used.
    EXPECT_EQ(EncodingUtils::SafeDecodeStringFromBase64("Zm9v\r\nYmFy\n", "x"), "foobar");
}

TEST(EncodingUtils, TextThatIsNoBase64FailsWithTheDecoderError) {
    // In turn: a length that is no multiple of four, a character outside the alphabet, too much
    // padding, plain markup, and data after padding.
    for (const char* bad : {"Zm9", "Zm9$", "Z===", "<root/>", "Zg=a"}) {
        auto decoded = EncodingUtils::TryToDecodeStringFromBase64(bad);
        EXPECT_FALSE(decoded.Success()) << bad;
        EXPECT_EQ(decoded.Value(), "");
        EXPECT_THROW(std::rethrow_exception(decoded.Exception()), QF::Utils::Encoding::FormatException);
        EXPECT_EQ(EncodingUtils::SafeDecodeStringFromBase64(bad, "fallback"), "fallback");
    }
}

TEST(EncodingUtils, InvalidBase64CharIndex) {
    // -1 means no offending character was found. Length is not judged, so "abcde" passes, and
    // empty text gives 0. One closing "=" is accepted after "ab", but padding with nothing before
    // it is reported at 0.
    const std::pair<const char*, int> cases[] = {
        {"ab$d", 2}, {"abcde", -1}, {"", 0}, {"==", 0}, {"ab=", -1}, {"===", 0}, {"\xC3\xA9" "a$", 0}, {"ab\xC3\xA9", 2},
    };
    for (const auto& [text, index] : cases) EXPECT_EQ(EncodingUtils::GetInvalidBase64CharIndex(text), index) << text;
}

TEST(EncodingUtils, BytesThatAreNoUtf8DecodeAsReplacementCharacters) {
    // The literal is split because the b would otherwise be read as part of the hex escape.
    EXPECT_EQ(EncodingUtils::StringFromBytes({'a', 0xFF, 'b'}), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(EncodingUtils::StringToBytes("\xC3\xA9"), (std::vector<uint8_t>{0xC3, 0xA9}));
}

TEST(FileUtils, SizesAndTheirTexts) {
    // Sizes are divided by 1024 per unit and then rounded: 1152 / 1024 is 1.125 and gives 1.12,
    // while 1160 / 1024 is about 1.133 and gives 1.13. The last entry is 64-bit from its first
    // factor, as the product does not fit in 32 bits.
    const std::pair<uint64_t, const char*> texts[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1 KB"},
        {1536, "1.5 KB"},
        {1152, "1.12 KB"},  // 1.125 halves to even
        {1160, "1.13 KB"},
        {1048575, "1 MB"},  // 1023.999 KB rounds up to 1024, so megabytes
        {1048576, "1 MB"},
        {uint64_t{5} * 1073741824 / 2, "2.5 GB"},
    };
    for (const auto& [size, text] : texts) EXPECT_EQ(FileUtils::FormatSize(size, 2), text) << size;
    EXPECT_EQ(FileUtils::FormatSize(int64_t{1536}, 0), "2 KB");
    // One byte short of 2 MB still counts as 1, so this conversion cuts off where ConvertToMb
    // rounds.
    EXPECT_EQ(FileUtils::ConvertToMbStrict(2097151), 1u);
    EXPECT_EQ(FileUtils::GetBytesFromMb(21), 21 * 1048576);
    EXPECT_EQ(FileUtils::ConvertToMb(int64_t{1572864}, 1), 1.5);
    EXPECT_EQ(FileUtils::ConvertToMb(uint64_t{2621440}, 0), 2.0);  // 2.5 halves to even
}

}  // namespace
