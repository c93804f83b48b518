#pragma once

namespace Dozered::Game {

// The application logger's crash reporting: the platform's crash reporter
// joins the context's logger wherever the platform has one.
void InstallCrashReportLogger();

}  // namespace Dozered::Game
