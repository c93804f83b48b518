/*
 * Sets an image to the sprite that matches the game's language, at start and again at each
 * language change until the component is destroyed.
 */
#include "economy/ui/dialogs/LocaleBasedSprite.h"

#include "engine/ui/Image.h"
#include "foundation/events/EventManager.h"
#include "util/localization/LocalizationSystem.h"

namespace Dozered::Economy::Dialogs {

using QF::Events::EventManager;
using QF::Localization::Events::SettingsLanguageChanged;

void LocaleBasedSprite::Start() {
    _onLanguageChanged = QF::Events::Action<SettingsLanguageChanged>(
        [self = HandleAs<LocaleBasedSprite>()](const SettingsLanguageChanged& changed) {
            if (auto* sprite = self.Get()) sprite->UpdateSprite(changed.Language);
        });
    EventManager::Subscribe<SettingsLanguageChanged>(this, _onLanguageChanged);
    _subscribed = true;
    UpdateSprite(QF::Localization::LocalizationSystem::Instance().CurrentLocale());
}

void LocaleBasedSprite::OnDestroy() {
    if (_subscribed) EventManager::Unsubscribe<SettingsLanguageChanged>(_onLanguageChanged);
    _subscribed = false;
}

void LocaleBasedSprite::UpdateSprite(QF::Localization::GameLanguage language) {
    auto* image = Image.Get();
    if (!image || Sprites.empty()) return;
    std::shared_ptr<const engine::Sprite> chosen;
    // The first pair of the language decides, even if a later one names the same language.
    for (const Pair& pair : Sprites) {
        if (pair.Language != language) continue;
        chosen = pair.Sprite;
        break;
    }
    // Also reached when the matching pair holds a null sprite, not only when no pair matches.
    if (!chosen) chosen = Sprites.front().Sprite;
    image->SetSprite(chosen);
    // Comes after SetSprite so that the size is that of the new picture.
    image->SetNativeSize();
}

}  // namespace Dozered::Economy::Dialogs
