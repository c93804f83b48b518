#pragma once

#include <optional>
#include <vector>

#include "core/events/EconomyEvents.h"
#include "core/events/MetaEvents.h"
#include "core/events/SettingsEvents.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/events/EventManager.h"
#include "meta/hud/CurrencyUI.h"
#include "meta/scene/BaseMetaScreen.h"
#include "meta/ui/upgrades/UpgradeViews.h"

namespace Dozered::Manager {
class UpgradeManager;
}

namespace Dozered::Meta::UI {

// The list of the restaurant's upgrades, in the upgrades window and on the meta scene's upgrades page.
class UpgradesPanel : public Utils::GameComponent, public IUpgradesPanel {
public:
    static constexpr const char* PlayTextId = "Windows.UpgradeWindow.PlayButton";
    static constexpr const char* ScrollLockingTutorial = "UpgradeShop";
    static constexpr float ScrollOffset = 0.065f;

    engine::Handle<engine::GameObject> CloseWindowButton;
    engine::Handle<engine::ui::Text> CloseWindowButtonText;
    std::vector<engine::Handle<UpgradeView>> UpgradeViews;
    // The coin counter: counts to each new balance and opens the coin shop on a tap.
    engine::Handle<Hud::CurrencyUI> CurrencyUI;
    // A template without the counter shows the balance as plain text here.
    engine::Handle<engine::ui::Text> CoinCounter;
    engine::Handle<engine::ui::ScrollRect> ScrollRect;

    void Init(bool openedManually) override;
    void Deinit() override;
    void OnShown() override;
    void ScrollToFirstAvailableUpgrade() override;
    // 1 − |the row's anchored y| / (content height − view height) + offset, within 0 … 1.
    static float ContentElementPosition(float anchoredY, float contentHeight, float viewHeight, float offset);
    static void ScrollToContentElement(engine::ui::ScrollRect* scrollRect, engine::GameObject* element, float offset);
    static std::vector<const UpgradeInfo*> GetSortedInfos(std::vector<const UpgradeInfo*> list);
    bool OpenedManually() const { return _openedManually; }
    const std::vector<const UpgradeInfo*>& Infos() const { return _infos; }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<UpgradesPanel>(*this); }

protected:
    void OnDestroy() override;

private:
    void InternalInit(bool needToScroll, bool needToResort);
    void UpdateCoinCounter();
    void Subscribe();
    void MakeCallbacks();
    void Unsubscribe();
    void SetScrollLocked(bool locked);

    bool _openedManually = false;
    std::optional<std::vector<const UpgradeInfo*>> _cached;
    std::vector<const UpgradeInfo*> _infos;
    bool _subscribed = false;
    // Made once: a rebuild inside a purchase's firing subscribes these same
    // callbacks again, which the firing list neither repeats nor calls anew.
    QF::Events::Action<Events::UpgradePurchased> _onPurchased;
    QF::Events::Action<Events::UpgradeReset> _onReset;
    QF::Events::Action<Events::TutorialStart> _onTutorialStart;
    QF::Events::Action<Events::TutorialComplete> _onTutorialComplete;
    QF::Events::Action<Events::CurrencyChanged> _onCurrency;
};

}  // namespace Dozered::Meta::UI
