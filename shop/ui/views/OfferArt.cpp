/*
 * Draws simple offer pictures in code, so they need no image files. Disc and Gradient fill an RGBA
 * buffer row by row from the top, and MakeSprite has EncodePng wrap it as a PNG for the sprite.
 * BoosterSprites and SaleItems build on these two to supply ready sets: the booster set is made
 * once and shared, while sale sets are made anew on each call.
 */
#include "shop/ui/views/OfferArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/bundles/Asset.h"
#include "shop/offers/SaleArt.h"
#include "shop/ui/views/ShopMultiBoosterSpriteSetup.h"

namespace Dozered::Shop::UI {

using Common::Enum::BoosterType;

namespace {

// Table-driven CRC-32 as PNG uses it, returned without the final inversion, which Chunk applies.
// The table is built on the first call.
uint32_t Crc(const uint8_t* data, size_t size, uint32_t crc = 0xFFFFFFFFu) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

// PNG stores numbers with the high byte first: 13 becomes 00 00 00 0D.
void PutBig(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The length counts the data alone, while the checksum covers the type and the data, which is why
// start is taken after the length is written. The type must have at least four characters.
void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    PutBig(png, static_cast<uint32_t>(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBig(png, Crc(png.data() + start, png.size() - start) ^ 0xFFFFFFFFu);
}

// An RGBA image as PNG, its pixel rows in stored (uncompressed) deflate blocks.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> raw;
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // Each row starts with a filter byte; 0 means its pixels are stored as they are. The
        // buffer must hold width * height * 4 bytes, or the copy below runs past its end.
        raw.push_back(0);
        raw.insert(raw.end(), rgba.begin() + static_cast<std::ptrdiff_t>(row * y),
                   rgba.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)));
    }
    // The two-byte zlib header, which the deflate blocks and the checksum follow.
    std::vector<uint8_t> z{0x78, 0x01};
    // A stored block keeps its length in 16 bits, so it holds at most 65,535 bytes. A 128 by 128
    // image has 128 rows of 513 bytes, 65,664 in all, and becomes blocks of 65,535 and 129. The
    // test for 0 lets empty data still produce the one final block the format needs.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t length = std::min<size_t>(65535, raw.size() - at);
        // The lowest bit marks the last block; the zero bits beside it mean stored.
        z.push_back(at + length >= raw.size() ? 1 : 0);
        // The length goes low byte first, followed by its complement as a check: 129 is written 81
        // 00 7E FF.
        z.push_back(static_cast<uint8_t>(length & 0xFF));
        z.push_back(static_cast<uint8_t>(length >> 8));
        z.push_back(static_cast<uint8_t>(~length & 0xFF));
        z.push_back(static_cast<uint8_t>((~length >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        if (raw.empty()) break;
    }
    // Adler-32 over the uncompressed bytes, filter bytes included. Reducing at each step keeps
    // both sums below 65,536, so they fit the two halves of the word.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig(z, (b << 16) | a);

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBig(header, static_cast<uint32_t>(width));
    PutBig(header, static_cast<uint32_t>(height));
    // Eight bits a channel, colour type 6 for RGBA, then the standard compression and filter
    // methods and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

// Clamped before scaling so that a colour outside 0 to 1 cannot wrap round in the cast; 0.5 gives
// 127.5, which rounds to 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void Put(std::vector<uint8_t>& rgba, size_t at, engine::Color c) {
    rgba[at] = Byte(c.r);
    rgba[at + 1] = Byte(c.g);
    rgba[at + 2] = Byte(c.b);
    rgba[at + 3] = Byte(c.a);
}

std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name, int width, int height,
                                           const std::vector<uint8_t>& rgba) {
    return std::make_shared<engine::Sprite>(name, "png", EncodePng(width, height, rgba));
}

}  // namespace

// Types without a colour of their own share the grey default.
engine::Color OfferArt::BoosterColor(BoosterType type) {
    switch (type) {
        case BoosterType::KingsFeast: return {0.93f, 0.62f, 0.16f, 1};
        case BoosterType::NonStickShield: return {0.30f, 0.62f, 0.86f, 1};
        case BoosterType::KitchenKnight: return {0.55f, 0.40f, 0.78f, 1};
        case BoosterType::AdditionalTime: return {0.24f, 0.70f, 0.56f, 1};
        case BoosterType::AdditionalVisitors: return {0.90f, 0.38f, 0.52f, 1};
        case BoosterType::CompleteAllOrders: return {0.86f, 0.30f, 0.26f, 1};
        case BoosterType::SweetDreams: return {0.44f, 0.52f, 0.90f, 1};
        case BoosterType::TrashCan: return {0.45f, 0.55f, 0.38f, 1};
        default: return {0.60f, 0.60f, 0.64f, 1};
    }
}

std::shared_ptr<engine::Sprite> OfferArt::Disc(const std::string& name, engine::Color fill, int size) {
    // Starts fully transparent, so pixels outside the ring need no writing.
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
    const float r = static_cast<float>(size) / 2.0f;
    const engine::Color ring{1, 1, 1, 0.9f};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre, hence the halves. At size 100 the radius is 50:
            // the fill reaches 40, the white ring 48, and the rest stays clear.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            const size_t at = (static_cast<size_t>(y) * size + x) * 4;
            if (d <= r * 0.80f) Put(rgba, at, fill);
            else if (d <= r * 0.96f) Put(rgba, at, ring);
        }
    return MakeSprite(name, size, size, rgba);
}

std::shared_ptr<engine::Sprite> OfferArt::Gradient(const std::string& name, engine::Color top, engine::Color bottom,
                                                   int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // The first row is exactly the top colour and the last the bottom one; with 5 rows, row 1
        // is a quarter of the way. A single row takes the top colour, which avoids dividing by
        // zero.
        const float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0;
        const engine::Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                              top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
        for (int x = 0; x < width; ++x) Put(rgba, (static_cast<size_t>(y) * width + x) * 4, c);
    }
    return MakeSprite(name, width, height, rgba);
}

// Built on the first call and shared by all callers, hence const.
std::shared_ptr<const ShopMultiBoosterSpriteSetup> OfferArt::BoosterSprites() {
    static const auto setup = [] {
        auto made = std::make_shared<ShopMultiBoosterSpriteSetup>();
        // Lists the same types that BoosterColor names; a type added to one needs adding to the
        // other to get a picture in its own colour.
        for (BoosterType type : {BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight,
                                 BoosterType::AdditionalTime, BoosterType::AdditionalVisitors,
                                 BoosterType::CompleteAllOrders, BoosterType::SweetDreams, BoosterType::TrashCan})
            made->Entries.push_back({{type}, Disc("booster_" + Common::BoosterTypeFactory::ConvertToString(type),
                                                  BoosterColor(type))});
        return std::shared_ptr<const ShopMultiBoosterSpriteSetup>(made);
    }();
    return setup;
}

// The art id only goes into the names; the colours are the same for each sale.
std::shared_ptr<Core::Controller::Sales::SaleItemsAsset> OfferArt::SaleItems(const std::string& artId) {
    auto items = std::make_shared<Core::Controller::Sales::SaleItemsAsset>(artId);
    items->Icon = Disc(artId + "_icon", {0.55f, 0.30f, 0.75f, 1});
    items->Background = Gradient(artId + "_background", {0.98f, 0.80f, 0.45f, 1}, {0.93f, 0.47f, 0.30f, 1});
    items->Coins = Disc(artId + "_coins", {0.98f, 0.78f, 0.16f, 1});
    // The same sprite object rather than a copy, as with the coins below, so Background has to be
    // set first.
    items->ShopSaleBackground = items->Background;
    items->ShopCoinsSaleBackground = Gradient(artId + "_shop_coins_background", {0.99f, 0.90f, 0.55f, 1},
                                              {0.96f, 0.70f, 0.20f, 1});
    items->ShopCoins = items->Coins;
    return items;
}

}  // namespace Dozered::Shop::UI
