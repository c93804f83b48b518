/*
 * Looks up the blur effect on its own object, keeps a handle for Blur() and disables the effect;
 * on an old device, or without an object or effect, the handle stays empty.
 */
#include "util/ui/ScreenBlurController.h"

#include "core/context/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/ui/BlurEffect.h"

namespace Dozered::Utils {

void ScreenBlurController::Start() {
    if (Context::Configs::IsOldDevice() || !Object()) return;
    engine::ui::BlurEffect* blur = Object()->GetComponent<engine::ui::BlurEffect>();
    if (!blur) return;
    _blur = blur->HandleAs<engine::ui::BlurEffect>();
    blur->SetEnabled(false);
}

}  // namespace Dozered::Utils
