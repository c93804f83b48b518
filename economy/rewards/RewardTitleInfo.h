#pragma once

// The reward window's title records sit with the window openers.
#include "ui/windows/RewardTitleInfo.h"
