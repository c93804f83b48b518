/*
 * Keeps the process-wide random source in a function-local slot, created on first request from a
 * random seed unless one was set before.
 */
#include "economy/util/RandomSource.h"

namespace Dozered::Economy {
namespace {

std::shared_ptr<RandomSource>& SharedSlot() {
    static std::shared_ptr<RandomSource> source;
    return source;
}

}  // namespace

std::shared_ptr<RandomSource> RandomSource::Shared() {
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_shared<RandomSource>(std::random_device{}());
    return slot;
}

void RandomSource::SetShared(std::shared_ptr<RandomSource> source) { SharedSlot() = std::move(source); }

size_t RandomSource::Index(size_t count) {
    // Without this, count - 1 would wrap round to the largest size_t.
    if (count == 0) return 0;
    return std::uniform_int_distribution<size_t>(0, count - 1)(_engine);
}

}  // namespace Dozered::Economy
