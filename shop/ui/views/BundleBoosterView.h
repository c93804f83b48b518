#pragma once

#include <cstdint>
#include <optional>

#include "config/codecs/RewardItemType.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "shop/ui/ShopUiParts.h"
#include "shop/ui/views/ShopMultiBoosterSpriteSetup.h"

namespace Dozered::Shop::UI {

// The outline an icon is drawn with: a tint over the picture; none draws it as it is.
using IconMaterial = std::optional<engine::Color>;

// One booster of an offer: its picture and its count ("∞" for an endless booster).
class BundleBoosterView : public engine::Component {
public:
    static constexpr const char* Endless = "\u221e";

    TextHandle CounterText;
    ImageHandle Image;
    int EndlessTextSize = 90;
    int DefaultTextSize = 60;
    bool DisableSetNativeSize = false;
    bool AddXToCounter = false;
    bool IsForceLeftAlignment = false;

    void Init(int32_t count, Picture picture, IconMaterial material, Core::Config::RewardItemType type);
};

}  // namespace Dozered::Shop::UI
