#pragma once

#include <memory>
#include <string>

#include "config/codecs/BoosterType.h"
#include "engine/render/Color.h"

namespace engine {
class Sprite;
}
namespace Dozered::Core::Controller::Sales {
class SaleItemsAsset;
}

namespace Dozered::Shop::UI {

class ShopMultiBoosterSpriteSetup;

// The pictures the program draws for its offers: a disc per booster, coins and
// an offer's background, made once as small PNG images.
struct OfferArt {
    static engine::Color BoosterColor(Common::Enum::BoosterType type);
    // A filled disc with a light ring, `size` pixels across.
    static std::shared_ptr<engine::Sprite> Disc(const std::string& name, engine::Color fill, int size = 64);
    // A vertical gradient from `top` to `bottom`.
    static std::shared_ptr<engine::Sprite> Gradient(const std::string& name, engine::Color top, engine::Color bottom,
                                                    int width = 16, int height = 64);
    // One single picture for every booster that a player can be given.
    static std::shared_ptr<const ShopMultiBoosterSpriteSetup> BoosterSprites();
    // The pictures of a sale's window and shop item, for art ids without a bundle of their own.
    static std::shared_ptr<Core::Controller::Sales::SaleItemsAsset> SaleItems(const std::string& artId);
};

}  // namespace Dozered::Shop::UI
