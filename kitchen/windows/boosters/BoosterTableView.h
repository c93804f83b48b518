#pragma once

#include <memory>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "engine/core/Component.h"

namespace Dozered::Kitchen::Windows {

// A scene object shown or hidden by the boosters active in the level.
class BoosterTableView : public engine::Component {
public:
    using BoosterType = Common::Enum::BoosterType;

    std::vector<BoosterType> RequiredBooster;
    // Every pre-level booster but KingsFeast is active exactly when required.
    bool StrictMode = false;
    // Hidden instead of shown when the boosters match.
    bool Disable = false;

    void Start() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<BoosterTableView>(*this); }
};

}  // namespace Dozered::Kitchen::Windows
