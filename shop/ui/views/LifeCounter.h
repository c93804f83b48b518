#pragma once

#include "config/model/RewardItemInfo.h"
#include "engine/core/Component.h"
#include "shop/ui/ShopUiParts.h"
#include "shop/ui/views/BundleBoosterView.h"

namespace Dozered::Shop::UI {

// The lives of an offer: a count, or the endless lives with their minutes.
class LifeCounter : public engine::Component {
public:
    static constexpr const char* Infinite = "\u221e";

    TextHandle LivesCounter;
    ImageHandle Heart;
    ObjectHandle EndlessLivesCounterRoot;
    TextHandle EndlessLivesTimeText;
    bool AddXToCounter = false;
    bool DisableNativeSize = false;

    // Hides itself when the rewards hold no lives.
    void Init(const Core::Config::RewardItemInfoList& rewards, IconMaterial material);
};

}  // namespace Dozered::Shop::UI
