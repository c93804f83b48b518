#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/events/Delegate.h"
#include "meta/scene/BaseMetaComponent.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Dozered::Events {
struct SaleStarted;
struct SaleShown;
struct SaleEnded;
}  // namespace Dozered::Events

namespace Dozered::Meta::Hud {

// One sale's icon on the meta screen, with the sale's time left; free (no
// sale, hidden) until the group gives it a sale.
class SaleIcon : public engine::Component {
public:
    static constexpr const char* TimerTextId = "Windows.StarterPackWindow.TimerText";

    engine::Handle<engine::ui::Button> Button;
    engine::Handle<engine::ui::Image> Back;
    engine::Handle<engine::ui::Text> Timer;
    engine::Handle<engine::ui::Text> Title;
    std::string SaleName;

    void Init(const std::string& saleName);
    void Deinit();
    bool IsActive() const;
    bool IsInited() const { return !SaleName.empty(); }

protected:
    void Update() override;

private:
    void UpdateTimer();
};

// The column of icons at the meta screen's side: the shop icon, the
// cross-promotion button and the no-ads icon first, then one icon per visible
// sale, ordered by the sale's slot.
class SaleIconGroup : public BaseMetaComponent {
public:
    std::vector<engine::Handle<SaleIcon>> SaleIcons;
    engine::Handle<engine::GameObject> ShopIcon;
    engine::Handle<engine::GameObject> CrossPromoButton;
    engine::Handle<engine::GameObject> NoAdsIcon;

    void Init(Meta::MetaStarterBase& starter) override;
    void InitNewSaleIcon(const std::string& saleName);
    void ReorderActiveIcons();
    void SortOtherItems();
    static int32_t GetSlot(const SaleIcon& icon);

protected:
    void OnDestroy() override;

private:
    bool _subscribed = false;
    QF::Events::Action<Events::SaleStarted> _onStarted;
    QF::Events::Action<Events::SaleShown> _onShown;
    QF::Events::Action<Events::SaleEnded> _onEnded;
};

}  // namespace Dozered::Meta::Hud
