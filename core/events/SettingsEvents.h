/*
 * Small payloads tell subscribers the new state of a setting, the network or a tutorial; their
 * flags start as false.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/events/EventTypes.h"
#include "engine/net/NetworkReachability.h"

// Payloads of settings, connectivity and tutorials.
namespace Dozered::Events {

struct NetworkReachabilityChanged {
    // Every value other than NotReachable counts as available, so a payload left at its defaults
    // reports no connection.
    bool IsAvailable() const { return CurrentNetworkReachability != engine::NetworkReachability::NotReachable; }

    engine::NetworkReachability CurrentNetworkReachability = engine::NetworkReachability::NotReachable;
};

struct SettingsMusicChanged {
    bool MusicEnabled = false;
};

struct SettingsSoundChanged {
    bool SoundEnabled = false;
};

struct SettingsVibrationChanged {
    bool Enabled = false;
};

struct ResumeGameplayBetweenTutorialSteps {
    bool IsTutorialContinued = false;
};

struct TutorialsStateChanged {
    bool Enabled = false;
};

struct TutorialComplete {
    std::string TutorialName;
};

struct TutorialStart {
    std::string TutorialName;
};

}  // namespace Dozered::Events
