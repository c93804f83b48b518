#pragma once

#include <memory>

#include "config/model/ShopConfig.h"
#include "core/state/BaseStateController.h"
#include "progress/controller/ProgressController.h"

namespace Dozered::Core::Controller {

// Key "shop". The shop configuration: from which level the shop icon shows,
// and the carousel settings.
class ShopController : public Core::State::BaseStateController<> {
public:
    ShopController(Core::State::GameState& owner, ProgressController& progress);

    void PostLoad() override;
    void TryRefreshConfig() override;

    // Without a configuration the icon shows.
    bool IsShopIconActive() const;
    std::shared_ptr<Config::CarouselInfo> CarouselInfo() const { return _config ? _config->Carousel : nullptr; }

private:
    void ReloadCurrentConfig();

    ProgressController* _progress;
    std::shared_ptr<Config::ShopConfig> _config;
};

}  // namespace Dozered::Core::Controller
