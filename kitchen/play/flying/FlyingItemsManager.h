#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kitchen/play/KitchenEvents.h"
#include "engine/async/Promise.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/bundles/Asset.h"
#include "engine/tween/Ease.h"
#include "foundation/events/EventManager.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Kitchen::Visitor::Order {

// Copies of a template object under an owner, switched off while free and
// reused; returned copies beyond MaxKept are destroyed.
class TemplateCopies {
public:
    static constexpr size_t MaxKept = 10000;

    // A free copy, or a new one under `owner`, switched off; none without a template.
    engine::GameObject* Take(const engine::Handle<engine::GameObject>& pattern, engine::GameObject* owner);
    void Return(engine::GameObject& copy);
    // `count` new copies straight into the free list.
    void Fill(const engine::Handle<engine::GameObject>& pattern, engine::GameObject* owner, int count);
    int FreeCount() const { return static_cast<int>(_free.size()); }
    void Clear() { _free.clear(); }

private:
    std::vector<engine::Handle<engine::GameObject>> _free;
};

// Floating "+N" texts over a served dish or a tip: copies of a text template,
// reused once their fade has run.
class CoinsTextAnimator : public engine::Component {
public:
    engine::Handle<engine::GameObject> CoinsAmountTemplate;
    int InitialPoolSize = 2;
    engine::Vector3 OrderCoinsTextOffset{0, 30, 0};
    float OrderCoinsTextFontSize = 28;
    float OrderCoinsTextAppearanceTime = 0.2f;
    float OrderCoinsTextDisappearanceTime = 0.3f;
    float OrderCoinsTextFloatingUpDuration = 0.75f;
    float OrderCoinsTextFloatingUpDistance = 40;
    engine::tween::Ease AppearanceEase = engine::tween::Ease::OutBack;
    engine::tween::Ease FloatingUpEase = engine::tween::Ease::OutQuad;
    engine::tween::Ease DisappearanceEase = engine::tween::Ease::InQuad;

    void Init();
    void ShowCoinsText(int32_t amount, engine::Vector3 startPos);
    int FreeCount() const { return _texts->FreeCount(); }

protected:
    void OnDestroy() override;

private:
    // Shared with the pop-ups still running, which may end after this component.
    std::shared_ptr<TemplateCopies> _texts = std::make_shared<TemplateCopies>();
    Utils::TweenHelper::SequencePtr _sequence;
};

// The smile that pops up over a tipping visitor's bubble and fades away.
class TipsSmileAnimator : public engine::Component {
public:
    engine::Handle<engine::GameObject> TipsSmileTemplate;
    int InitialPoolSize = 1;
    engine::Vector3 TipsSmileOffset{0, 40, 0};
    float TipsSmileAppearanceTime = 0.25f;
    float TipsSmileDisappearanceTime = 0.3f;
    float TipsSmileFloatingUpTime = 0.8f;
    float TipsSmileFloatingUpDistance = 40;
    engine::tween::Ease AppearanceEase = engine::tween::Ease::OutBack;
    engine::tween::Ease FloatingUpEase = engine::tween::Ease::OutQuad;
    engine::tween::Ease DisappearanceEase = engine::tween::Ease::InQuad;

    void Init() { _smiles->Fill(TipsSmileTemplate, Object(), InitialPoolSize); }
    void ShowTipsSmile(engine::Vector3 position);
    int FreeCount() const { return _smiles->FreeCount(); }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<TemplateCopies> _smiles = std::make_shared<TemplateCopies>();
    Utils::TweenHelper::SequencePtr _sequence;
};

// Event item icons popping out of a served visitor's hearts or out of the
// combo: the running cascade event's icon, or the combo tournament's; nothing
// while that event does not run. Two items for an amount of two or more, one
// either side; single items alternate sides.
class EventItemsAnimator : public engine::Component {
public:
    // An image with a fade group and, below it, the amount's text with its EventItemText.
    engine::Handle<engine::GameObject> EventItemTemplate;
    int InitialPoolSize = 2;
    bool ShowAmountText = false;
    bool IsTournamentItem = false;
    float EventItemAppearanceTime = 0.25f;
    float EventItemDisappearanceTime = 0.3f;
    float EventItemMovingTime = 0.8f;
    float EventItemFinalPositionX = 40;
    float EventItemFinalPositionY = 60;
    bool EventItemLeftDirection = false;
    engine::tween::Ease AppearanceEase = engine::tween::Ease::OutBack;
    engine::tween::Ease MovingEase = engine::tween::Ease::OutQuad;
    engine::tween::Ease DisappearanceEase = engine::tween::Ease::InQuad;

    void Init() { _items->Fill(EventItemTemplate, Object(), InitialPoolSize); }
    void ShowEventItems(engine::Vector3 position, int32_t amount);
    int FreeCount() const { return _items->FreeCount(); }
    // The icon of the last items shown.
    const std::shared_ptr<const engine::Sprite>& CurrentSprite() const { return _currentSprite; }

protected:
    void OnDestroy() override;

private:
    // False while the animator's event does not run; else the event's icon, none without its art.
    bool TryChooseIcon();
    void CreateAndAnimateEventItem(engine::Vector3 position, int32_t amount, float x, float y);

    std::shared_ptr<TemplateCopies> _items = std::make_shared<TemplateCopies>();
    Utils::TweenHelper::SequencePtr _sequence;
    std::shared_ptr<const engine::Sprite> _currentSprite;
};

// The coin flights of the kitchen: dish coins and tips pop out of the order
// bubble and fly one after another to the coin counter, drawn from one fixed
// set of coin objects. Presentation only: the level flow counts the money.
class FlyingItemsManager : public engine::Component {
public:
    static constexpr int CoinsForOneOrder = 10;

    // The timings and eases of one kind of flight.
    struct Flight {
        engine::tween::Ease AppearanceEase = engine::tween::Ease::OutBack;
        engine::tween::Ease FloatingUpEase = engine::tween::Ease::OutQuad;
        float AppearanceTime = 0.2f;
        float FloatingUpDuration = 0.75f;
        float FloatingUpDistance = 35;
        float FirstFlyDelay = 0.43f;
        float FlyStep = 0.03f;
        engine::Vector3 Offset{};
    };

    std::vector<engine::Handle<engine::GameObject>> OrderCoins;
    engine::Handle<CoinsTextAnimator> OrderCoinsTextAnimator;
    engine::Handle<CoinsTextAnimator> TipsCoinsTextAnimator;
    engine::Handle<TipsSmileAnimator> TipsSmile;
    float TipsBlockAppearanceDelay = 0.3f;
    float CompleteByBoosterDelay = 0.5f;
    // How long a coin without a reward flight of its own takes from where it floats to the counter.
    float CoinFlightDuration = 0.5f;
    Flight OrderFlight{};
    Flight TipsFlight{engine::tween::Ease::OutBack, engine::tween::Ease::OutQuad, 0.2f, 1.13f, 45, 0.5f, 0.03f, {}};

    void Init();
    engine::Promise<void> FlyMoney(engine::Vector3 startPos, int32_t amount);
    engine::Promise<void> FlyTips(engine::Transform* bubble, int32_t amount, bool isCompleteByBooster);
    // The shared flight: min(amount, 10) coins, as many as are free.
    engine::Promise<void> FlyItems(const Flight& flight, engine::Vector3 startCentre, int32_t amount);

    int FreeCoins() const { return static_cast<int>(_freeCoins.size()); }
    engine::Transform* Target() const;

protected:
    void OnDestroy() override;

private:
    struct FlightState;
    void AnimateItem(engine::GameObject& coin, const Flight& flight, int index, const std::shared_ptr<FlightState>& state);
    void SetupTarget(const Events::CoinsTargetSet& e);
    void Track(const std::shared_ptr<engine::tween::Tween>& tween);

    std::vector<engine::Handle<engine::GameObject>> _freeCoins;
    engine::Handle<engine::GameObject> _coinsTargetPoint;
    Utils::TweenHelper::SequencePtr _sequence;
    // The waits and flights under way, stopped with the manager.
    std::vector<std::shared_ptr<engine::tween::Tween>> _running;
    QF::Events::Action<Events::CoinsTargetSet> _onTarget;
    bool _subscribed = false;
};

}  // namespace Dozered::Kitchen::Visitor::Order
