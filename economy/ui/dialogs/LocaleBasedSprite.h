#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/events/Handler.h"
#include "util/localization/GameLanguage.h"
#include "util/localization/SettingsLanguageChanged.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
}

namespace Dozered::Economy::Dialogs {

// Shows the picture of the game's language on its image; the first pair is
// the picture of every language without one of its own.
class LocaleBasedSprite : public engine::Component {
public:
    struct Pair {
        QF::Localization::GameLanguage Language{};
        std::shared_ptr<const engine::Sprite> Sprite;
    };

    // At least one.
    std::vector<Pair> Sprites;
    engine::Handle<engine::ui::Image> Image;

    void UpdateSprite(QF::Localization::GameLanguage language);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    QF::Events::Action<QF::Localization::Events::SettingsLanguageChanged> _onLanguageChanged;
    bool _subscribed = false;
};

}  // namespace Dozered::Economy::Dialogs
