#pragma once

#include <string>

#include "core/manager/BaseManager.h"

namespace Dozered::Manager {

// The tutorials of the scene's restaurant. None is scripted yet.
class TutorialsManager : public Core::Manager::BaseManager<TutorialsManager> {
public:
    explicit TutorialsManager(std::string restaurant) : _restaurant(std::move(restaurant)) {}

    void Init() { ++_initCount; }
    bool CanStartTutorialRightAfterMetaStart() const { return false; }
    void ResetCurrentLevelTutorialsOnLevelLose() {}
    // Whether a tutorial step runs; what the tutorial's steps record.
    bool IsTutorialActive() const { return _tutorialActive; }
    void SetTutorialActive(bool active) { _tutorialActive = active; }

    const std::string& Restaurant() const { return _restaurant; }
    int InitCount() const { return _initCount; }

private:
    std::string _restaurant;
    int _initCount = 0;
    bool _tutorialActive = false;
};

}  // namespace Dozered::Manager
