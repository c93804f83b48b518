/*
 * Decides whether a device and a country belong to a partial configuration rollout. Loading and
 * refreshing fetch the rollout configuration, and the checks read it afresh on each call. The
 * device check maps an id to a number and compares it with a limit derived from the rollout part,
 * while the country check asks GeoInformationController.
 */
#include "config/controller/PartialConfigRolloutController.h"

#include <cmath>

#include "config/abtests/AbTestUtils.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/GeoInformationController.h"
#include "values/DarividIvuDov.h"
#include "core/state/GameState.h"
#include "foundation/logging/Log.h"
#include "foundation/util/CompositeFormat.h"
#include "foundation/util/FloatCompare.h"

namespace Dozered::Core::Controller {
namespace {

using QF::AbTests::AbTestUtils;

// Builds utilities whose log lines go to the ConfigRollout channel. The callback captures nothing,
// so it can outlive this call.
AbTestUtils RolloutUtils() {
    return AbTestUtils([](QF::Utils::Logger::LogType type, std::string_view format,
                          const std::vector<QF::Utils::FormatArg>& args) {
        QF::Utils::Logger::Log::TraceFormat(::Dozered::DarividIvuDov::ConfigRollout, type, format, args);
    });
}

}  // namespace

PartialConfigRolloutController::PartialConfigRolloutController(Core::State::GameState& owner)
    : BaseStateController(owner) {}

void PartialConfigRolloutController::PostLoad() {
    BaseStateController::PostLoad();
    TryRefreshConfig();
}

void PartialConfigRolloutController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    Configs::VevovivOrididOdariv* configs = Configs::VevovivOrididOdariv::Current();
    // Without a facade the configuration becomes null, and both rollout checks then answer false.
    _config = configs ? configs->GetLatest<BrindlecourtConfigs::Config::Main::PartialConfigRolloutConfig>() : nullptr;
}

bool PartialConfigRolloutController::IsIdInRollout(const std::string& id, float rolloutPart) {
    // Zero needs its own exit: the comparison below includes the limit, so an id with value 0
    // would otherwise get in.
    if (QF::Utils::IsApproximatelyZero(rolloutPart)) return false;
    const AbTestUtils utils = RolloutUtils();
    const std::optional<std::string> cohort = utils.GetCohort(id, 0, 4);
    int32_t value = 0;
    if (!cohort || !AbTestUtils::TryParseCohortValue(*cohort, value)) return false;
    const float limit = rolloutPart * 65535.0f;
    // A part outside 0..1 written by mistake must not reach an undefined conversion.
    if (!std::isfinite(limit)) return limit > 0;
    if (std::fabs(limit) >= 2147483648.0f) return limit > 0;
    // The cast drops the fraction: a part of 0.25 gives 16383.75, so 16383 is in and 16384 is out.
    // Raising the part only adds ids, as long as an id keeps its cohort.
    return value <= static_cast<int32_t>(limit);
}

bool PartialConfigRolloutController::IsDeviceInRollout() const {
    if (!_config) return false;
    return IsIdInRollout(RolloutUtils().GetId(), _config->RolloutPart);
}

bool PartialConfigRolloutController::IsCountryInRollout() const {
    if (!_config) return false;
    // An empty list means no country restriction, so even a player whose country is unknown
    // passes.
    if (_config->RawRolloutCountries.empty()) return true;
    auto* geo = Owner().Get<GeoInformationController>();
    return geo && geo->IsUserCountryInCurrentLimitations(_config->RawRolloutCountries);
}

std::string PartialConfigRolloutController::GetPartialRolloutDebugInfo() const {
    const float part = _config ? _config->RolloutPart : 0.0f;
    // A named local, because the format argument below only views the text and needs it alive
    // until formatting ends.
    const std::string countries = _config ? _config->RawRolloutCountries : std::string();
    return QF::Utils::FormatComposite("percent: {0}. Countries: {1}. Is in rollout: {2}",
                                      {QF::Utils::FormatArg(part * 100.0f), QF::Utils::FormatArg(std::string_view(countries)),
                                       QF::Utils::FormatArg(IsPartialRolloutEnabled())});
}

}  // namespace Dozered::Core::Controller
