#pragma once

#include <functional>
#include <string>

#include "core/events/EconomyEvents.h"
#include "engine/core/Handle.h"
#include "foundation/events/Handler.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowSetUps.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

namespace Dozered::Kitchen::Windows {

using ButtonHandle = engine::Handle<Utils::ComponentWrappers::ButtonWrapper>;
using TextHandle = engine::Handle<engine::ui::Text>;

// One life for a rewarded ad of the lives placement; shown only while that
// placement is available and not capped.
class RestoreLifeAdButton {
public:
    static constexpr const char* AdTextId = "Windows.EnergyWindow.AdText";
    static constexpr const char* NoAdsTextId = "Windows.EnergyWindow.NoAds";

    ButtonHandle Button;
    TextHandle AdButtonText;

    void Init(std::function<void()> action);
    void DeInit();
    void OnClick();

private:
    std::function<void()> _action;
};

// The face while lives are missing: the next delivery, all missing lives for
// coins, or one for an ad.
class RestoreLivesSubWindow {
public:
    engine::Handle<engine::GameObject> Root;
    TextHandle Timer;
    TextHandle PriceView;
    ButtonHandle BuyLifeButton;
    RestoreLifeAdButton AdButton;

    void Init(std::function<void()> hideWindow);
    void Deinit();
    void RefreshTimer(QF::Utils::TimeDelta untilNextLife);
    void OnBuyButton();
    void OnAdCompleted();

private:
    std::function<void()> _hideWindow;
};

// The face once every life is back: go and play.
class AllLivesRestoredSubWindow {
public:
    engine::Handle<engine::GameObject> Root;
    ButtonHandle PlayButton;

    void Init(std::function<void()> hideWindow);
    void Deinit();
    void OnPlay();

private:
    std::function<void()> _hideWindow;
};

// The lives window with its two faces; every change of the lives shows the
// face again, so buying lives turns the open window to its restored face.
class LifePurchaseWindow : public Common::UI::BaseWindow, public Common::UI::IPlainInitWindow {
public:
    static constexpr const char* ComponentName = "LifePurchaseWindow";

    RestoreLivesSubWindow RestoreLives;
    AllLivesRestoredSubWindow RestoredSubWindow;
    // The player's coins.
    TextHandle CoinsCounter;
    TextHandle LivesCounter;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> CloseButton;

    void Init() override;
    void DeInit() override;
    // Lives are full, or there is no energy manager in the scene.
    static bool IsFullLives();
    void ShowFace();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Build();
    void Unsubscribe();

    QF::Events::Action<Events::EnergyChanged> _onEnergyChanged;
    QF::Events::Action<Events::EnergyTick> _onEnergyTick;
    bool _subscribed = false;
};

}  // namespace Dozered::Kitchen::Windows
