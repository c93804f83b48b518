#pragma once

#include <array>
#include <memory>
#include <string>

#include "content/services/CdnBundledResourcesProvider.h"
#include "engine/bundles/Asset.h"

namespace Dozered::Core::Controller::Sales {

// The pictures of one sale's window, shop item and HUD icon, kept in the sale's
// art bundle under the art id.
class SaleItemsAsset : public engine::Asset {
public:
    static constexpr const char* TypeName = "SaleItemsAsset";
    explicit SaleItemsAsset(std::string name) : Asset(std::move(name)) {}

    std::shared_ptr<engine::Sprite> Icon;
    std::shared_ptr<engine::Sprite> Background;
    std::shared_ptr<engine::Sprite> Coins;
    std::shared_ptr<engine::Sprite> ShopSaleBackground;
    std::shared_ptr<engine::Sprite> ShopCoinsSaleBackground;
    std::shared_ptr<engine::Sprite> ShopCoins;
};

// The names of the six pictures a sale's art bundle draws, in the order of
// SaleItemsAsset's members.
struct SaleImagesNames {
    static constexpr const char* SaleIcon = "icon";
    static constexpr const char* Background = "background";
    static constexpr const char* Coins = "coins";
    static constexpr const char* SaleBackground = "shop_background";
    static constexpr const char* CoinsSaleBackground = "shop_background_coin";
    static constexpr const char* SaleCoins = "shop_coins";
    static constexpr std::array<const char*, 6> AllResourcesNames{SaleIcon,       Background,          Coins,
                                                                  SaleBackground, CoinsSaleBackground, SaleCoins};
};

// The bundle documents' reader of SaleItemsAsset ("$type" "SaleItemsAsset"), registered once.
void RegisterSaleItemsAssetReader();

// Where the offers engine finds the art bundles of sales, by art id.
class ISaleArt {
public:
    virtual ~ISaleArt() = default;
    virtual bool IsLoaded(const std::string& artId) const = 0;
    virtual bool IsInCache(const std::string& artId) const = 0;
    virtual std::shared_ptr<SaleItemsAsset> Items(const std::string& artId) = 0;
    // Forgets every held bundle.
    virtual void Forget() = 0;
};

// The art of the sales content track, bundle "sales_" + the lower-cased art id.
class CdnSaleArt final : public ISaleArt {
public:
    CdnSaleArt();

    bool IsLoaded(const std::string& artId) const override { return _provider.HasAssetSetupResources(artId); }
    bool IsInCache(const std::string& artId) const override { return _provider.HasValidResourcesInCache(artId); }
    std::shared_ptr<SaleItemsAsset> Items(const std::string& artId) override {
        return _provider.GetResource<SaleItemsAsset>(artId, artId);
    }
    void Forget() override { _provider.Reset(); }
    QF::Scripts::Bundles::CdnBundledResourcesProvider& Provider() { return _provider; }

private:
    QF::Scripts::Bundles::CdnBundledResourcesProvider _provider;
};

}  // namespace Dozered::Core::Controller::Sales
