#pragma once

// The payloads the framework declares for the game's subsystems; a feature
// declares the payloads that point at its own parts beside them.
#include "core/events/AdEvents.h"
#include "core/events/AppEvents.h"
#include "core/events/BoosterEvents.h"
#include "core/events/EconomyEvents.h"
#include "core/events/LevelEvents.h"
#include "core/events/MetaEvents.h"
#include "core/events/SceneEvents.h"
#include "core/events/SettingsEvents.h"
#include "core/events/ShopEvents.h"
