#pragma once

#include <memory>
#include <string>

#include "config/codecs/BoosterType.h"
#include "config/model/RewardItemInfo.h"
#include "core/events/BoosterEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/events/Handler.h"
#include "foundation/util/TimeDelta.h"

namespace engine::ui {
class Text;
}

namespace Dozered::Economy::Boosters {

// The countdown of an endless booster, or the fixed period of an endless-booster reward.
class EndlessBoosterTimer : public engine::Component {
public:
    using BoosterType = Common::Enum::BoosterType;
    static constexpr const char* Endless = "\u221e";

    engine::Handle<engine::ui::Text> TextWrapper;

    // Hidden without a booster manager or while the booster is not endless;
    // otherwise follows the booster's ticks.
    void Setup(BoosterType type);
    // Visible only for an endless-booster reward, with its fixed duration.
    void SetupStaticTimer(const ::Dozered::Core::Config::RewardItemInfo* reward);
    // "∞" for zero, else at most two units from months down to seconds.
    void SetupTime(QF::Utils::TimeDelta delta);
    static std::string PrettyTimer(QF::Utils::TimeDelta delta);
    BoosterType Type() const { return _type; }

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();
    void SetVisible(bool visible);

    BoosterType _type = BoosterType::None;
    QF::Events::Action<Events::EndlessBoosterTick> _onTick;
    bool _subscribed = false;
};

}  // namespace Dozered::Economy::Boosters
