#pragma once

#include "config/codecs/BoosterType.h"
#include "engine/core/Handle.h"
#include "foundation/events/Delegate.h"
#include "meta/scene/BaseMetaComponent.h"

namespace engine::ui {
class Text;
}
namespace Dozered::Events {
struct BoosterEndlessChanged;
struct EndlessBoosterTick;
}  // namespace Dozered::Events
namespace QF::Utils {
class TimeDelta;
}

namespace Dozered::Meta {

// The main page's timer of one booster's endless period, shown while it runs.
class EndlessBoosterView : public BaseMetaComponent {
public:
    Common::Enum::BoosterType BoosterType{};
    engine::Handle<engine::ui::Text> TimerText;

    void Init(Meta::MetaStarterBase& starter) override;
    // Two units, seconds the smallest and months the largest.
    static std::string TimerString(const QF::Utils::TimeDelta& left);

protected:
    void OnDestroy() override;

private:
    void SetVisible(bool visible);
    bool _subscribed = false;
    QF::Events::Action<Events::BoosterEndlessChanged> _onChanged;
    QF::Events::Action<Events::EndlessBoosterTick> _onTick;
};

// What opening the meta scene records of its level: the boosters whose open
// level was reached unlock, and the restaurant's episode counts as started.
class MetaLevelOpening {
public:
    static void Record(const std::string& restaurantName);
};

}  // namespace Dozered::Meta
