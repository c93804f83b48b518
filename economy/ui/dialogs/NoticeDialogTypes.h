#pragma once

#include <functional>
#include <string>

#include "config/codecs/ForceUpdateReason.h"

namespace Dozered::Economy::Dialogs {

// The notice dialogs as template components of the window bundles.
class NoticeDialogTypes {
public:
    // Registers every notice dialog (and the lives window) once.
    static void Register();
    // Opens the update request through the scene's window manager.
    static void ShowForceUpdateWindow(const std::string& storeLink, Common::ForceUpdateReason reason,
                                      std::function<void()> onClose);
};

}  // namespace Dozered::Economy::Dialogs
