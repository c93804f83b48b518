#include "kitchen/view/scene/KitchenTapSounds.h"

#include "core/view/TapListenerSoundPlayer.h"
#include "engine/core/GameObject.h"
#include "kitchen/play/input/TapListener.h"

namespace Dozered::Kitchen::View {

void KitchenTapSounds::AttachToFoodSource(engine::GameObject& source, TapListener& listener) {
    if (source.GetComponent<Common::TapListenerSoundPlayer>()) return;
    auto& player = source.AddComponent<Common::TapListenerSoundPlayer>();
    player.TapListener = listener.HandleAs<engine::Component>();
    player.Sound = FoodSourceSound;
    // Short enough to play out.
    player.PlayDuration = 0;
    // It takes its listener when it is enabled: once more, now that it has one.
    player.SetEnabled(false);
    player.SetEnabled(true);
}

}  // namespace Dozered::Kitchen::View
