#pragma once

// Every payload that the game's subsystems pass through the event manager.
#include "core/events/AdEvents.h"
#include "core/events/AppEvents.h"
#include "core/events/BoosterEvents.h"
#include "core/events/EconomyEvents.h"
#include "core/events/KitchenEvents.h"
#include "core/events/LevelEvents.h"
#include "core/events/MetaEvents.h"
#include "core/events/SceneEvents.h"
#include "core/events/SettingsEvents.h"
#include "core/events/ShopEvents.h"
#include "core/events/WindowEvents.h"
