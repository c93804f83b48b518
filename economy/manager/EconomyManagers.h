#pragma once

// The scene services of the economy.
#include "economy/manager/BoosterManager.h"
#include "economy/manager/CurrencyManager.h"
#include "economy/manager/EnergyManager.h"
