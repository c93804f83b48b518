/*
 * Models what ends a level, a countdown or a supply of visitors, behind one interface, so an owner
 * can drive either in the same way. The time limit works from per-frame updates, while the visitor
 * limit leaves its update empty and changes through the events it handles. The combined form holds
 * several limits behind that same interface and can hand back a concrete one by type. The time and
 * visitor limits each keep their own active flag, which starts true.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/codecs/LevelType.h"
#include "core/events/BoosterEvents.h"
#include "kitchen/play/KitchenEvents.h"
#include "core/events/LevelEvents.h"
#include "foundation/engine/CustomTimer.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/TimeDelta.h"
#include "util/sound/SoundId.h"

namespace Dozered::Kitchen::Handlers::LevelTypeHandlers {

// The limit of a running level: it counts down, reports its state and says
// whether the level still runs.
class BaseLevelTypeHandler {
public:
    virtual ~BaseLevelTypeHandler() = default;
    virtual void DeInit() = 0;
    virtual void Update() = 0;
    virtual void FireStatus() = 0;
    virtual bool IsLevelActive() = 0;
    // The limit runs out at once.
    virtual void LoseByTarget() = 0;
};

// Several limits presented as one; it has no active flag or event subscription of its own, just
// the shared handlers.
class CombinedLevelTypeHandler final : public BaseLevelTypeHandler {
public:
    explicit CombinedLevelTypeHandler(std::vector<std::shared_ptr<BaseLevelTypeHandler>> handlers)
        : _handlers(std::move(handlers)) {}

    void DeInit() override;
    void Update() override;
    void FireStatus() override;
    bool IsLevelActive() override;
    void LoseByTarget() override;

    template <class T>
    T* GetHandler() const {
        // Searches by dynamic type and takes the first match, so of two handlers of the same type
        // the later one can't be reached here. A null entry is skipped, because dynamic_cast of
        // null gives null. The result stays owned by the list and must not be deleted.
        for (const auto& handler : _handlers)
            if (auto* typed = dynamic_cast<T*>(handler.get())) return typed;
        return nullptr;
    }

private:
    const std::vector<std::shared_ptr<BaseLevelTypeHandler>> _handlers;
};

// A level limited by time: the clock runs on the pause-aware frame time.
class TimeLevelTypeHandler final : public BaseLevelTypeHandler {
public:
    static constexpr float StartClockSound = 10.0f;

    TimeLevelTypeHandler(float levelTimeSeconds, float spawnVisitorsBlockTimeSeconds);
    ~TimeLevelTypeHandler() override;

    void DeInit() override;
    void Update() override;
    void FireStatus() override { FireTimerStatus(); }
    bool IsLevelActive() override { return _isLevelActive; }
    // Swaps in a timer built from 0 and leaves _isLevelActive alone, so this call doesn't itself
    // mark the level as finished.
    void LoseByTarget() override { UpdateTimer(0); }

    // Replaces the timer instead of extending it: UpdateTimer(30) starts one built from 30,
    // whatever the old one had left.
    void UpdateTimer(float seconds) { _levelTimer.emplace(seconds); }
    QF::Utils::TimeDelta LevelTimeLeft() const;
    bool IsClockSoundPlaying() const { return _clockSoundPlaying; }

private:
    float FireTimerStatus();
    void OnBoosterActivated(const Events::BoosterActivated& e);
    void StopClockSound();

    ::Dozered::Common::SoundId _clockSound;
    float _spawnVisitorsBlockTime;
    // Empty until the first UpdateTimer or other emplace, so it must be checked or filled before
    // it is read.
    std::optional<QF::Utils::CustomTimer> _levelTimer;
    bool _clockSoundPlaying = false;
    bool _isLevelActive = true;
    QF::Events::Action<Events::BoosterActivated> _onBoosterActivated;
};

// A level limited by its number of visitors.
class VisitorsLevelTypeHandler final : public BaseLevelTypeHandler {
public:
    explicit VisitorsLevelTypeHandler(int32_t visitorsAmount);
    ~VisitorsLevelTypeHandler() override;

    void DeInit() override;
    void Update() override {}
    void FireStatus() override { FireVisitorStatus(); }
    bool IsLevelActive() override { return _isLevelActive; }
    void LoseByTarget() override;

    std::string FormTextForVisitorView() const;
    int32_t VisitorsRemaining() const { return _visitorsRemaining; }

private:
    void FireVisitorStatus();
    void OnBoosterAdditionalVisitors(const Events::BoosterActivated& e);
    void OnVisitorSpawned(const Events::VisitorSpawned& e);
    void OnOrderCompleted(const Events::OrderCompleted& e);
    void OnLastVisitorLeft(const Events::VisitorLastVisitorLeft& e);
    void Unsubscribe();

    int32_t _initAmount;
    bool _isLevelActive = true;
    int32_t _visitorsSpawnedAndUnserved = 0;
    // Has no default value, so the constructor must set it, and _initAmount too, before either is
    // read.
    int32_t _visitorsRemaining;
    QF::Events::Action<Events::BoosterActivated> _onBooster;
    QF::Events::Action<Events::VisitorSpawned> _onSpawned;
    QF::Events::Action<Events::OrderCompleted> _onCompleted;
    QF::Events::Action<Events::VisitorLastVisitorLeft> _onLastLeft;
};

}  // namespace Dozered::Kitchen::Handlers::LevelTypeHandlers
