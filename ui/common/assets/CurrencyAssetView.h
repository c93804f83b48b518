#pragma once

#include <memory>

#include "config/codecs/CurrencyType.h"
#include "ui/common/assets/AssetHolders.h"

namespace Dozered::Common::CommonAssetHolder {

// A currency's coin picture.
struct CurrencyAsset : Base::BaseAssetHolderItem<Enum::CurrencyType> {
    using BaseAssetHolderItem::BaseAssetHolderItem;
};

using CurrencyAssetsHolder = Base::BaseAssetsHolder<CurrencyAsset, Enum::CurrencyType>;

}  // namespace Dozered::Common::CommonAssetHolder

namespace Dozered::Behaviour::CommonAssetsView {

// A currency's icon, such as the coin beside a price.
class CurrencyAssetView
    : public BaseAssetView<Common::CommonAssetHolder::CurrencyAssetsHolder, Common::CommonAssetHolder::CurrencyAsset,
                           Common::Enum::CurrencyType> {
public:
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<CurrencyAssetView>(*this); }
};

}  // namespace Dozered::Behaviour::CommonAssetsView
