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
    bool IsTutorialActive() const { return false; }

    const std::string& Restaurant() const { return _restaurant; }
    int InitCount() const { return _initCount; }

private:
    std::string _restaurant;
    int _initCount = 0;
};

}  // namespace Dozered::Manager
