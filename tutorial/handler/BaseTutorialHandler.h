#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tutorial/settings/TutorialSettings.h"

namespace QF::Utils::AsyncUpdater {
class IntervalAsyncUpdater;
}

namespace Dozered::Core::Config {
class TutorialInfo;
}

namespace Dozered::Manager {
class TutorialsManager;
}

namespace Dozered::Tutorial::Handler {

// A scripted tutorial: it waits for the events that trigger its steps, shows
// each step on the overlay through the tutorials manager, strictly in order
// from 0, reacts to taps and completes. In every step the first tap after
// SoftLockTimeSkip seconds of game time offers the skip button.
class BaseTutorialHandler {
public:
    static constexpr float SoftLockTimeSkip = 4.0f;
    static constexpr int SoftLockCountTaps = 1;

    BaseTutorialHandler();
    virtual ~BaseTutorialHandler();
    BaseTutorialHandler(const BaseTutorialHandler&) = delete;
    BaseTutorialHandler& operator=(const BaseTutorialHandler&) = delete;

    virtual std::string TutorialName() const = 0;
    virtual std::string Restaurant() const = 0;
    // A completion made on a level that is then lost is forgotten.
    virtual bool IsNeedToRestartTutorialOnLevelLose() const { return false; }
    // A tap on the overlay outside the pass-through areas.
    virtual void OnTutorialScreenTap() {}
    virtual std::string GetTextForBubble() const;

    // From the manager, for a fitting tutorial not yet completed: takes the
    // settings when it can be started, then subscribes its triggers unless
    // another tutorial is in a step.
    void Init(std::shared_ptr<const TutorialSettings> settings, const Core::Config::TutorialInfo& tutorialInfo);
    bool CanBeStarted(const Core::Config::TutorialInfo& tutorialInfo) const;
    void DeInitHandler();

    bool TryStartStep(int stepIndex, const std::vector<const engine::Transform*>& targets = {});
    void StartNextStep(const std::vector<const engine::Transform*>& targets = {});
    bool TryCompleteTutorial(bool force);
    void SkipTutorial() { TryCompleteTutorial(true); }

    bool IsLastStep() const;
    bool IsActiveAnyTutorial() const;
    bool IsTutorialActive() const { return _currentStepIndex >= 0; }
    bool IsNextStep(int index) const { return index == _currentStepIndex + 1; }
    bool CanStartStep(int index) const { return !IsActiveAnyTutorial() && IsNextStep(index); }
    void HideTutorialView() const;
    void ShowTutorialView() const;

    int CurrentStepIndex() const { return _currentStepIndex; }
    const std::shared_ptr<const TutorialSettings>& GetTutorialSettings() const { return _tutorialSettings; }

    static std::shared_ptr<Manager::TutorialsManager> GetTutorialsManager();
    // The current window when it carries a T, else none.
    template <class T>
    static T* GetCurrentWindow() {
        engine::GameObject* window = CurrentWindowObject();
        return window ? window->GetComponent<T>() : nullptr;
    }
    // Any, or every, object of type T in the loaded scenes.
    template <class T>
    static T* FindObject() {
        auto* engine = engine::Engine::TryCurrent();
        if (!engine) return nullptr;
        const auto all = engine->GetWorld().template FindObjectsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    static std::vector<T*> FindObjects() {
        auto* engine = engine::Engine::TryCurrent();
        return engine ? engine->GetWorld().template FindObjectsOfType<T>() : std::vector<T*>{};
    }
    // Whether any of the components is missing; false for none at all.
    template <class T>
    static bool IsNullAnyComponent(const std::vector<T*>& components) {
        if (components.empty()) return false;
        for (T* c : components)
            if (!c) return true;
        return false;
    }

    // One soft-lock tick (the periodic check runs it every 1/60 s of game time).
    void CheckSoftLock();

protected:
    // The handler's own set-up: subscribe to the events that trigger its first step.
    virtual void Init() = 0;
    // Undoes Init.
    virtual void DeInit() = 0;

private:
    static engine::GameObject* CurrentWindowObject();
    bool StartStep(int stepIndex, const std::vector<const engine::Transform*>& targets);
    double GameTime() const;

    std::shared_ptr<const TutorialSettings> _tutorialSettings;
    int _currentStepIndex = -1;
    double _startStepTime = -1;
    int _countTaps = 0;
    std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _checkSoftLockUpdater;
    // The check ticks in whole milliseconds, so it may skip a frame: a frame hook
    // notes every release of the pointer for the next tick.
    void WatchReleases();
    void StopWatchingReleases();
    uint64_t _releaseHook = 0;
    bool _releasedSinceCheck = false;
};

// Every handler a scene can run, made once each in a fixed order; that order
// decides the active handler and the lookup by name. The scripted tutorials
// live above this library (they need the kitchen and the windows): each
// registers its maker in the order of the game's fixed set, and every new box
// makes one of each.
class TutorialHandlersBox {
public:
    using Maker = std::function<std::unique_ptr<BaseTutorialHandler>()>;

    TutorialHandlersBox();
    explicit TutorialHandlersBox(std::vector<std::unique_ptr<BaseTutorialHandler>> handlers);

    // A maker for the boxes made from now on, at its place in the fixed set
    // (lower orders first); a second maker at the same place replaces the first.
    static void RegisterMaker(int order, Maker maker);
    static void ClearMakers();

    BaseTutorialHandler* ActiveHandler() const;
    BaseTutorialHandler* FindHandler(const std::string& tutorialName, const std::string& restaurant) const;
    void DeInitTutorials();
    void DeInit();
    const std::vector<std::unique_ptr<BaseTutorialHandler>>& Handlers() const { return _handlers; }
    // Adds a handler unless it is already in the set.
    void Add(std::unique_ptr<BaseTutorialHandler> handler);

private:
    std::vector<std::unique_ptr<BaseTutorialHandler>> _handlers;
};

}  // namespace Dozered::Tutorial::Handler
