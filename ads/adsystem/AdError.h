#pragma once

// The error record and the reported state belong to the in-house ad system's library.
#include "ads/system/AdError.h"
