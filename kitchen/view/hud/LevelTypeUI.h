#pragma once

#include <memory>
#include <vector>

#include "config/codecs/LevelType.h"
#include "core/events/LevelEvents.h"
#include "engine/bundles/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/RectTransform.h"
#include "foundation/events/EventManager.h"
#include "util/wrappers/ImageWrapper.h"
#include "util/wrappers/TextWrapper.h"

namespace Dozered::Kitchen::View {

// The time or visitors left in the top bar; on a time level it warns while
// the level is close to its end.
class LevelTypeUI : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> CloseToEnd;
    engine::Handle<Utils::ComponentWrappers::TextWrapper> Text;
    engine::Handle<Utils::ComponentWrappers::ImageWrapper> LevelTypeIconView;
    // The icon's picture per level kind.
    std::shared_ptr<const engine::Sprite> TimeIcon;
    std::shared_ptr<const engine::Sprite> VisitorsIcon;
    engine::Handle<engine::RectTransform> Root;
    engine::Vector2 DefaultSize{200, 80};
    engine::Vector2 TimeTypeSize{240, 80};

    void Init(Common::LevelType typeToDisplay);
    void Deinit();
    Common::LevelType Shown() const { return _type; }

    void OnDestroy() override { Deinit(); }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<LevelTypeUI>(*this); }

private:
    void OnProgress(const Events::LevelTypeProgress& p);

    Common::LevelType _type = Common::LevelType::Unknown;
    QF::Events::Action<Events::LevelTypeProgress> _onProgress;
};

}  // namespace Dozered::Kitchen::View
