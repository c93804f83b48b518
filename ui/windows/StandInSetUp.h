#pragma once

#include <functional>
#include <string>
#include <utility>

#include "ui/windows/CommonWindowsHelper.h"

namespace Dozered::Common::UI {

// An init that sets the window up through its own set-up when it has one, and
// titles the built-in stand-in otherwise; either way onHide runs once the window
// has hidden, and the window shows.
template <class SetUp, class Fn>
CommonWindowsHelper::Init SetUpOrTitle(Fn setUp, std::string title, std::function<void()> onHide = {}) {
    return [setUp = std::move(setUp), title = std::move(title), onHide = std::move(onHide)](BaseWindow& window) {
        if (auto* typed = dynamic_cast<SetUp*>(&window)) {
            setUp(*typed);
            CommonWindowsHelper::StandInInit({}, onHide)(window);
        } else {
            CommonWindowsHelper::StandInInit(title, onHide)(window);
        }
    };
}

// As SetUpOrTitle, for windows whose own set-up takes the hide action: the
// window runs it, and only the stand-in has it run from its hiding.
template <class SetUp, class Fn>
CommonWindowsHelper::Init SetUpWithHideOrTitle(Fn setUp, std::string title, std::function<void()> onHide) {
    return [setUp = std::move(setUp), title = std::move(title), onHide = std::move(onHide)](BaseWindow& window) {
        if (auto* typed = dynamic_cast<SetUp*>(&window)) {
            setUp(*typed, onHide);
            CommonWindowsHelper::StandInInit({}, {})(window);
        } else {
            CommonWindowsHelper::StandInInit(title, onHide)(window);
        }
    };
}

}  // namespace Dozered::Common::UI
