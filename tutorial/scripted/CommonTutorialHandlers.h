#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "core/view/RichTextHelper.h"
#include "engine/core/Handle.h"
#include "tutorial/scripted/BaseDozeredTutorialHandler.h"

namespace QF::Utils::AsyncUpdater {
class IntervalAsyncUpdater;
}
namespace Dozered::Events {
struct BoosterActivated;
struct MetaScreenShown;
struct SceneLoadCompleted;
struct WindowAppear;
struct WindowHide;
struct WindowShow;
}  // namespace Dozered::Events
namespace Dozered::Meta {
struct MetaScreenSelected;
}
namespace Dozered::Kitchen::View {
class SimpleBoosterButton;
}
namespace Dozered::Kitchen::Mechanics {
class DefaultFryingMechanic;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}
namespace Dozered::Common::UI {
class WindowController;
}

namespace Dozered::Tutorial::Handler::Implementation::Common {

// Three visitors on the first seats, each served by one use of the free
// complete-all-orders booster while their patience is held full.
class CompleteAllOrdersTutorialHandler final : public BaseDozeredTutorialHandler {
public:
    static constexpr float StartVisitorWaitTimeNormalized = 1.0f;
    static constexpr int VisitorsCount = 3;
    static constexpr auto Booster = ::Dozered::Common::Enum::BoosterType::CompleteAllOrders;

    CompleteAllOrdersTutorialHandler();
    ~CompleteAllOrdersTutorialHandler() override;
    std::string TutorialName() const override { return "CompleteAllOrders"; }
    std::string Restaurant() const override { return "Common"; }
    bool IsNeedToRestartTutorialOnLevelLose() const override { return true; }
    int CurrentVisitor() const { return _currentStep; }

protected:
    void InitTutorial() override;
    void DeInitTutorial() override;

private:
    void OnVisitorsSpawned();
    void OnBoosterActivated(const Events::BoosterActivated& e);
    void EndTutorial();
    void Unsubscribe();

    engine::Handle<Kitchen::View::SimpleBoosterButton> _boosterButton;
    std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _updater;
    int _currentStep = 0;
    bool _subscribed = false;
};

// One visitor held at 5 % of patience until the free sweet-dreams booster freezes it.
class PositiveFreezeTutorialHandler final : public BaseDozeredTutorialHandler {
public:
    static constexpr float StartVisitorPercent = 0.05f;
    static constexpr auto Booster = ::Dozered::Common::Enum::BoosterType::SweetDreams;

    PositiveFreezeTutorialHandler();
    ~PositiveFreezeTutorialHandler() override;
    std::string TutorialName() const override { return "PositiveFreeze"; }
    std::string Restaurant() const override { return "Common"; }
    bool IsNeedToRestartTutorialOnLevelLose() const override { return true; }

protected:
    void InitTutorial() override;
    void DeInitTutorial() override;

private:
    void OnVisitorSpawned();
    void OnBoosterActivated(const Events::BoosterActivated& e);
    void Unsubscribe();

    std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _updater;
    std::vector<std::vector<std::string>> _orders;
    engine::Handle<Kitchen::View::SimpleBoosterButton> _boosterButton;
    bool _subscribed = false;
};

// Food is left to burn on a pan, then thrown away with the free trash can.
class TrashCanTutorialHandler final : public BaseDozeredTutorialHandler {
public:
    static constexpr auto Booster = ::Dozered::Common::Enum::BoosterType::TrashCan;

    ~TrashCanTutorialHandler() override;
    std::string TutorialName() const override { return "TrashCan"; }
    std::string Restaurant() const override { return "Common"; }
    bool IsNeedToRestartTutorialOnLevelLose() const override { return true; }
    void OnTutorialScreenTap() override;

protected:
    void InitTutorial() override;
    void DeInitTutorial() override;

private:
    void OnFoodCooked();
    void OnKitchenTrashFood(const Events::BoosterActivated& e);
    void Unsubscribe();

    engine::Handle<Kitchen::Mechanics::DefaultFryingMechanic> _dozeredMechanic;
    engine::Handle<Kitchen::BaseDozeredPlace> _dozeredPlace;
    engine::Handle<Kitchen::View::SimpleBoosterButton> _trashButton;
    bool _subscribed = false;
};

// On the meta screen: the upgrades tab, a buy button there, back to the main
// page and its play button, six steps; any window appearing ends it.
class UpgradeShopTutorialHandler final : public BaseTutorialHandler {
public:
    ~UpgradeShopTutorialHandler() override;
    std::string TutorialName() const override { return "UpgradeShop"; }
    std::string Restaurant() const override { return "Common"; }

protected:
    void Init() override;
    void DeInit() override;

private:
    void OnWindowAppear(const Events::WindowAppear& e);
    void OnMetaScreenShown(const Events::MetaScreenShown& e);
    void OnMetaScreenSelected(const Meta::MetaScreenSelected& e);
    void OnBuyButtonClicked();
    void Unsubscribe();

    bool _subscribed = false;
    bool _subscribedToScreens = false;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> _buyButton;
};

// On the start scene, once the sponsor reward has been available for a day:
// the coin counter, then in the shop the sponsor entry's button. Clicking that
// button completes it; leaving the shop any other way skips it, and the shop
// entry it hid is shown again whichever way it ends.
class SponsorRewardTutorialHandler final : public BaseTutorialHandler {
public:
    // The hard currency's inline icon in the bubble's text.
    static inline const std::string& HardCurrencySprite = ::Dozered::Common::RichTextHelper::Hard;

    ~SponsorRewardTutorialHandler() override;
    std::string TutorialName() const override { return "SponsorReward"; }
    std::string Restaurant() const override { return "Common"; }
    std::string GetTextForBubble() const override;
    // The shop entry hidden while the tutorial runs, and the button that completes it.
    engine::Transform* HiddenEntry() const;
    Utils::ComponentWrappers::ButtonWrapper* CompletingButton() const;

protected:
    void Init() override;
    void DeInit() override;

private:
    void OnRoomLoaded(const Events::SceneLoadCompleted& e);
    void StartTutorial();
    void OnShopWindowOpened(const Events::WindowShow& e);
    void OnShopWindowHidden(const Events::WindowHide& e);
    void OnTutorialEnded();
    void ListenScene(bool on);
    void ListenShopShow(bool on);
    void ListenShopHide(bool on);
    void RestoreEntry();

    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> _buyButton;
    engine::Handle<engine::GameObject> _firstPackTransform;
    const ::Dozered::Common::UI::WindowController* _shop = nullptr;
    bool _listensScene = false, _listensShopShow = false, _listensShopHide = false;
};

}  // namespace Dozered::Tutorial::Handler::Implementation::Common
