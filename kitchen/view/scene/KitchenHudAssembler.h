#pragma once

#include <cstdint>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "kitchen/play/KitchenEvents.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "foundation/events/EventManager.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/common/KitchenArt.h"
#include "kitchen/view/combo/IFlyingRewards.h"

namespace engine {
class Scene;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Dozered::Kitchen::Visitor::Order {
class EventItemsAnimator;
}

namespace Dozered::Kitchen::View {

class ComboView;
class SimpleBoosterButton;
namespace Bars {
class KitchenBottomUI;
class KitchenPauseButton;
class KitchenTopUI;
}  // namespace Bars

// The running kitchen's HUD root: it starts its views with the kitchen's
// components (the level's managers are there by then), sends the combo's
// coins through the kitchen's flights and keeps the booster buttons' counts.
class KitchenHud : public BaseKitchenComponent, public IFlyingRewards {
public:
    struct BoosterSlot {
        engine::Handle<SimpleBoosterButton> Button;
    };

    engine::Handle<Bars::KitchenTopUI> TopBar;
    engine::Handle<ComboView> Combo;
    // The combo tournament's items that pop out of the combo when a chain ends.
    engine::Handle<Visitor::Order::EventItemsAnimator> ComboEventItems;
    engine::Handle<Bars::KitchenPauseButton> PauseButton;
    // The caption over the time or visitors left.
    engine::Handle<engine::ui::Text> LevelKindCaption;
    // The caption's text ids, by the level's kind.
    static constexpr const char* VisitorsCaptionId = "Kitchen.Hud.LevelType.Visitors";
    static constexpr const char* TimeCaptionId = "Kitchen.Hud.LevelType.Time";
    std::vector<BoosterSlot> Boosters;
    engine::Handle<Bars::KitchenBottomUI> BottomBar;

    void Init(KitchenStarterBase& starter) override;
    void PostInit(KitchenStarterBase& starter) override;
    void OnDestroy() override;

    void FlyMoney(engine::Vector3 position, int32_t coins) override;
    void ShowEventItems(engine::Vector3 position, int32_t items) override;

private:
    KitchenStarterBase* _starter = nullptr;
    bool _subscribed = false;
    QF::Events::Action<Events::CoinDeliveryFinished> _onCoin;
};

// Builds the running kitchen's HUD: a canvas over the kitchen's camera (in
// reference pixels of a 1280 x 720 screen) with the top bar in its two top
// corners (pause button, goal with its coin; time or visitors left), the combo
// between the seats and the counter with the tournament items it sends out,
// and the in-level booster row under the counter: the places the kitchen's
// stations, visitors and bubbles leave free.
class KitchenHudAssembler {
public:
    static constexpr float ReferenceWidth = 1280;
    static constexpr float ReferenceHeight = 720;
    static constexpr float BarHeight = 60;
    // Each corner panel of the top bar.
    static constexpr float PanelWidth = 240;
    static constexpr float BoosterRowHeight = 64;
    static constexpr int SortingOrder = 500;
    // The sparks a booster button's icon throws out round it as its booster is used (kitchens_common).
    static constexpr KitchenSparks BoosterSparks{"Booster_Activation_Spark", 8, {26, 26}, 0.8f, {150, 110}};
    static constexpr engine::Color BarColor{0.16f, 0.20f, 0.36f, 1};
    static constexpr engine::Color PauseColor{0.90f, 0.36f, 0.24f, 1};
    static constexpr engine::Color CoinColor{1.0f, 0.78f, 0.12f, 1};
    static constexpr engine::Color PillColor{0.96f, 0.94f, 0.88f, 1};
    static constexpr engine::Color TimeColor{0.42f, 0.76f, 0.95f, 1};
    static constexpr engine::Color WarningColor{0.86f, 0.16f, 0.16f, 1};
    static constexpr engine::Color ComboColor{0.96f, 0.50f, 0.10f, 1};
    // The goal's two colours, as the goal text takes them.
    static constexpr const char* GoalCurrentColor = "ffd200";
    static constexpr const char* GoalTotalColor = "ffffff";

    // The row's boosters, left to right.
    static const std::vector<Common::Enum::BoosterType>& InLevelBoosters();

    // Builds the HUD in the scene; its root starts with the kitchen's components.
    static KitchenHud* Build(engine::Scene* scene);
};

}  // namespace Dozered::Kitchen::View
