#pragma once

// The log sink kinds live with the logging.
#include "foundation/logging/HandlerType.h"
