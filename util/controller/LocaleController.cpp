#include "util/controller/LocaleController.h"

#include "util/localization/LocalizationSystem.h"

namespace Dozered::Core::Controller {

LocaleController::LocaleController(Core::State::GameState& owner, AbTestController& abtest)
    : BaseStateController(owner), _abtest(&abtest) {
    std::weak_ptr<bool> alive = _alive;
    AbTestController* ab = _abtest;
    ::Dozered::Utils::Localization::LocalizationSystem::Instance().SetIdOverride([alive, ab](const std::string& id) {
        return alive.expired() ? id : ab->TryOverrideLocaleId(id);
    });
}

}  // namespace Dozered::Core::Controller
