#pragma once

#include "config/model/WindowsConfig.h"

namespace Dozered::Configs {

// The settings window's section of the windows configuration, under its earlier name.
using SettingsWindowInfo = Core::Config::SettingsWindowInfo;

}  // namespace Dozered::Configs
