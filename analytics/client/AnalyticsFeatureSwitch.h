#pragma once

#include <functional>

namespace Dozered::Analytics {

// Whether the loaded features leave the custom analytics client on. The
// configuration views, which stand above the analytics, set the lookup; unset,
// nothing switches the client off.
void SetAnalyticsFeatureSwitch(std::function<bool()> isOn);
bool HasAnalyticsFeatureSwitch();
bool IsAnalyticsFeatureOn();

}  // namespace Dozered::Analytics
