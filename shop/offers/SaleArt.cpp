/*
 * Teaches the asset reader registry to build a sale's picture set from its bundle document,
 * resolving each of six fields to a sprite through the read context.
 */
#include "shop/offers/SaleArt.h"

#include <nlohmann/json.hpp>

#include "engine/bundles/AssetReaders.h"
#include "engine/bundles/LoadedAsset.h"

namespace Dozered::Core::Controller::Sales {

void RegisterSaleItemsAssetReader() {
    // The static's initialiser runs once even with concurrent first calls, so calling this again
    // is harmless. If the registration throws, the next call tries again.
    static const bool registered = [] {
        engine::AssetReaders::Instance().RegisterData<SaleItemsAsset>(
            SaleItemsAsset::TypeName,
            [](SaleItemsAsset& items, const nlohmann::json& fields, engine::AssetReadContext& context) {
                // Each picture names a sprite of the same bundle; every one must be there.
                const auto picture = [&](const char* field) -> std::shared_ptr<engine::Sprite> {
                    const auto found = fields.find(field);
                    // A missing field and one that isn't a string are treated alike: the exception
                    // ends the read, so no partly filled set is accepted.
                    if (found == fields.end() || !found->is_string())
                        throw engine::AssetReadError(std::string("'") + field + "' names no picture");
                    return context.Require<engine::Sprite>(found->get<std::string>());
                };
                items.Icon = picture("Icon");
                items.Background = picture("Background");
                items.Coins = picture("Coins");
                items.ShopSaleBackground = picture("ShopSaleBackground");
                items.ShopCoinsSaleBackground = picture("ShopCoinsSaleBackground");
                items.ShopCoins = picture("ShopCoins");
            });
        return true;
    }();
    (void)registered;
}

}  // namespace Dozered::Core::Controller::Sales
