#pragma once

#include <memory>

#include "core/manager/BaseManager.h"
#include "foundation/engine/IntervalAsyncUpdater.h"

namespace Dozered::Common::UI {

// A window that shows a purchase in progress (the shop, the sale and no-ads offers):
// the back key leaves it alone while its loading indicator runs.
class IPurchaseLoadingWindow {
public:
    virtual ~IPurchaseLoadingWindow() = default;
    virtual bool IsPurchaseLoadingAnimActive() const = 0;
};

// The back key (Escape on the desktop) of a scene: closes the top window, or,
// with none open, takes the scene's own back action. Ignored during a tutorial.
class BaseBackButtonManager : public Core::Manager::BaseManager<BaseBackButtonManager> {
public:
    BaseBackButtonManager();
    ~BaseBackButtonManager() override;

    void DeInit() override;
    // True when the press was used.
    virtual bool TryGoToBack();
    // As if the key had been released; the kitchen HUD's exit button uses it.
    bool ForceGoBack() { return TryGoToBack(); }
    // The tick: a key released in this frame goes back, unless a tutorial runs.
    void Update();

private:
    std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _everyFrameAsyncUpdater;
};

// The kitchen: with no window open the key pauses the level; on the win window it does nothing.
class KitchenBackButtonManager : public BaseBackButtonManager {
public:
    KitchenBackButtonManager();
    bool TryGoToBack() override;
};

// The meta screen: with no window open the key asks whether to leave the game;
// nothing while a purchase is in progress.
class StartBackButtonManager : public BaseBackButtonManager {
public:
    StartBackButtonManager();
    bool TryGoToBack() override;

private:
    static bool IsActivePurchaseLoadingAnim();
};

}  // namespace Dozered::Common::UI
