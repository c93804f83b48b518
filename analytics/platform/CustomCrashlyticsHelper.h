#pragma once

namespace Dozered::Context {

// The cheat menu's test crash.
class CustomCrashlyticsHelper {
public:
    static constexpr const char* TestCrashMessage = "This is a test crash, ignore.";
    // On Android the process dies as from an uncaught exception, so the crash
    // reporter records a crash; elsewhere nothing happens.
    static void ForceCrash();
};

}  // namespace Dozered::Context
