#include "util/extensions/HandheldWrapper.h"

#include <utility>

namespace Dozered::Utils {
namespace {

std::function<void()>& Vibrator() {
    static std::function<void()> vibrator;
    return vibrator;
}

}  // namespace

void HandheldWrapper::Vibrate() {
    if (const auto& vibrator = Vibrator()) vibrator();
}

void HandheldWrapper::SetVibrator(std::function<void()> vibrator) { Vibrator() = std::move(vibrator); }

}  // namespace Dozered::Utils
