#pragma once

// The enum lives with its text codec.
#include "config/codecs/ForceUpdateReason.h"
