#include "shop/offers/SalesExternalInfoProvider.h"

#include "config/controller/AbTestController.h"
#include "config/controller/DefsController.h"
#include "config/model/FeaturesConfig.h"
#include "core/controller/SessionController.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "economy/controller/CurrencyController.h"
#include "kitchen/level/controller/ProgressController.h"

namespace Dozered::Core::Controller::Sales {

SalesExternalInfoProvider::DateTime SalesExternalInfoProvider::CurrentTime() const {
    return Game().TimeController().InterpolatedTime();
}

SalesExternalInfoProvider::DateTime SalesExternalInfoProvider::PrevSessionStartTime() const {
    const auto& sessions = Game().SessionController();
    return sessions.SessionId() <= 1 ? sessions.SessionStartTime() : sessions.PrevSessionStartTime();
}

int32_t SalesExternalInfoProvider::CurrencyBalance() const {
    return Game().CurrencyController().GetCurrencyValue(::Dozered::Common::Enum::CurrencyType::Soft);
}

int32_t SalesExternalInfoProvider::CompletedLinearLevelsCount() const {
    return Game().ProgressController().TotalCompletedLevelsCount();
}

int32_t SalesExternalInfoProvider::CompletedPrestigeLevelsCount() const {
    return Game().ProgressController().FinishedPrestigeLevelsCount();
}

int32_t SalesExternalInfoProvider::FinishedCurrentTypeLevelsCount() const {
    return Game().ProgressController().FinishedCurrentTypeLevelsCount();
}

bool SalesExternalInfoProvider::UseManualSaleViewTrigger() const {
    const auto features = Game().DefsController().FeaturesInfo();
    return features && features->UseManualSaleViewTrigger;
}

bool SalesExternalInfoProvider::IsAbTestCohortActive(const std::string& name) const {
    return Game().AbTestController().IsGroupActive(name);
}

}  // namespace Dozered::Core::Controller::Sales
