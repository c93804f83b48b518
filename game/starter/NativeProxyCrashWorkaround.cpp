#include "game/starter/NativeProxyCrashWorkaround.h"

#include "core/context/Configs.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"

namespace Dozered::Core::Starter {
namespace {
// The proxy the plug-in calls back: its one method only reports that the call went through.
struct CrashWorkaroundCallback {
    void Foo() const { QF::Utils::Logger::Log::TraceWarning(QF::Utils::Logger::LogTag::Common, "Workaround applied"); }
};
}  // namespace

void NativeProxyCrashWorkaround::InvokeWorkaround() {
    if (Called()) return;
    Called() = true;
    // Only an Android device has the plug-in; the simulated one answers as the plug-in does.
    if (Context::Configs::Identity().platform != engine::RuntimePlatform::Android) return;
    const CrashWorkaroundCallback callback;
    callback.Foo();
}

}  // namespace Dozered::Core::Starter
