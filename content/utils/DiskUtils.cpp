/*
 * Answers storage queries in bytes by measuring the volume that holds the persistent data folder.
 * Each public query goes through Safely to its unsafe twin, which looks up the native object
 * afresh and measures, or gives the largest value when there is none.
 */
#include "content/utils/DiskUtils.h"

#include <limits>

#include "engine/core/Engine.h"
#include "foundation/engine/SafeCallWrapper.h"
#include "foundation/util/PlatformDetector.h"

namespace QF::Utils {

namespace {

constexpr uint64_t Unlimited = std::numeric_limits<uint64_t>::max();

uint64_t Safely(uint64_t (*query)(), const char* methodName) {
    return SafeCallWrapper::Call<uint64_t>(query, methodName).ValueOrDefault(Unlimited);
}

}  // namespace

uint64_t DiskUtils::CheckAvailableSpace() {
    return Safely(&DiskUtilsUnsafe::CheckAvailableSpace, "DiskUtilsUnsafe.CheckAvailableSpace");
}

uint64_t DiskUtils::CheckTotalSpace() { return Safely(&DiskUtilsUnsafe::CheckTotalSpace, "DiskUtilsUnsafe.CheckTotalSpace"); }

// Busy space is total minus available, so with no native object it comes out as Unlimited -
// Unlimited = 0; Unlimited is the answer only when the call fails.
uint64_t DiskUtils::CheckBusySpace() { return Safely(&DiskUtilsUnsafe::CheckBusySpace, "DiskUtilsUnsafe.CheckBusySpace"); }

int64_t NativeDiskUtils::getAvailableInternalMemorySize() const {
    return static_cast<int64_t>(std::filesystem::space(_internalStorage).available);
}

int64_t NativeDiskUtils::getTotalInternalMemorySize() const {
    return static_cast<int64_t>(std::filesystem::space(_internalStorage).capacity);
}

std::optional<NativeDiskUtils> DiskUtilsUnsafe::FindNativeClass() {
    const engine::Engine* running = engine::Engine::TryCurrent();
    // The engine is tested first because its data path is read on the next line.
    if (!running || PlatformDetector::GetPlatform() != engine::RuntimePlatform::Android) return std::nullopt;
    return NativeDiskUtils(running->PersistentDataPath());
}

uint64_t DiskUtilsUnsafe::CheckAvailableSpace() {
    const auto native = FindNativeClass();
    return native ? static_cast<uint64_t>(native->getAvailableInternalMemorySize()) : Unlimited;
}

uint64_t DiskUtilsUnsafe::CheckTotalSpace() {
    const auto native = FindNativeClass();
    return native ? static_cast<uint64_t>(native->getTotalInternalMemorySize()) : Unlimited;
}

}  // namespace QF::Utils
