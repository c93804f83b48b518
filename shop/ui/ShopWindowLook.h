#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"

namespace engine::ui {
class Text;
}
namespace Dozered::Common::UI {
class LoadingAnim;
}
namespace Dozered::Economy::Boosters {
class EndlessBoosterTimer;
}
namespace Dozered::Meta::Hud {
class CurrencyUI;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

namespace Dozered::Shop::UI {

class BuyButtonWrapper;
class BundleBoosterView;
class CrossPromoBoostersView;
class LifeCounter;
class NoAdsBundleView;
class SaleWindowBadgeView;

// The built-in look of the offer windows and their views, placed by anchors within their parent.
struct ShopWindowLook {
    static constexpr engine::Color Money{0.30f, 0.66f, 0.32f, 1};
    static constexpr engine::Color Ads{0.26f, 0.50f, 0.85f, 1};
    static constexpr engine::Color Coins{0.96f, 0.70f, 0.16f, 1};
    static constexpr engine::Color Free{0.62f, 0.36f, 0.80f, 1};
    static constexpr engine::Color Heart{0.90f, 0.22f, 0.32f, 1};
    static constexpr engine::Color Badge{0.90f, 0.20f, 0.22f, 1};
    static constexpr engine::Color NegativeBadge{0.42f, 0.44f, 0.52f, 1};
    static constexpr engine::Color Slot{1, 1, 1, 0.35f};
    // The cards, titles and white text both windows share.
    static constexpr engine::Color White{1, 1, 1, 1};
    static constexpr engine::Color Card{0.99f, 0.88f, 0.66f, 1};
    static constexpr engine::Color Title{0.55f, 0.30f, 0.75f, 1};

    // The player's coins, counting to each new balance; the window starts it.
    static Meta::Hud::CurrencyUI& CoinsCounter(engine::GameObject& parent, engine::Vector2 min, engine::Vector2 max);
    // A dimmed panel with a waiting label, hidden until a purchase starts.
    static Common::UI::LoadingAnim& Loading(engine::GameObject& parent);
    // A money button with its price on it.
    static BuyButtonWrapper& BuyButton(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                                       engine::Vector2 max);
    static BundleBoosterView& BoosterIcon(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                                          engine::Vector2 max);
    static NoAdsBundleView& NoAds(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                                  engine::Vector2 max);
    static LifeCounter& Lives(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                              engine::Vector2 max);
    static Economy::Boosters::EndlessBoosterTimer& EndlessTimer(engine::GameObject& parent, const std::string& name,
                                                                engine::Vector2 min, engine::Vector2 max);
    // The rewards of a cross-promotion: up to three boosters on the preset that fits them, the coins
    // beside them and the endless boosters' period below; the small one shows a lone no-ads reward too.
    static CrossPromoBoostersView& CrossPromoRewards(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                                                     engine::Vector2 max, bool small);
    static SaleWindowBadgeView& DiscountBadge(engine::GameObject& parent, engine::Vector2 min, engine::Vector2 max);
    // A label that keeps to its box.
    static engine::ui::Text& FittedLabel(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                                         engine::Vector2 max, float maxSize, engine::Color color);
};

}  // namespace Dozered::Shop::UI
