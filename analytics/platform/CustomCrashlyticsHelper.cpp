#include "analytics/platform/CustomCrashlyticsHelper.h"

#include <exception>
#include <stdexcept>

#include "core/context/Configs.h"

namespace Dozered::Context {

namespace {

// An exception leaving a function that may not throw ends the process
// through the uncaught-exception handler.
[[noreturn]] void DieUncaught(std::exception_ptr crash) noexcept { std::rethrow_exception(crash); }

}  // namespace

void CustomCrashlyticsHelper::ForceCrash() {
    if (!Configs::IsAndroid()) return;
    DieUncaught(std::make_exception_ptr(std::runtime_error(TestCrashMessage)));
}

}  // namespace Dozered::Context
