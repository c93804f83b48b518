#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/codecs/PromoType.h"
#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "config/model/RewardItemInfo.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Core::Config {

// One promoted app of the maker: how long its promotion runs, what it pays and
// when the promotion window may open by itself again.
class ExternalPromoInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string PromoId;
    // The promoted project's name as the installed-app test knows it.
    std::string PromoProject;
    // The link opened when the player starts the promotion.
    std::string AppsFlyerUrl;
    std::vector<std::shared_ptr<RewardItemInfo>> Rewards;
    int32_t MinLevel = 0;
    QF::Utils::TimeDelta Duration;
    QF::Utils::TimeDelta TimeoutToNextPromo;
    // Store names separated by commas.
    std::string Platforms;
    QF::CrossPromoSystem::Config::PromoType PromoType = QF::CrossPromoSystem::Config::PromoType::Install;
    // Zero: the window opens by itself once per promotion.
    QF::Utils::TimeDelta CrossPromoWindowAutoOpenLoop;
    bool CrossPromoTrigger = false;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<ExternalPromoInfo> auto& d) {
        d.Item("promo_info");
        d.Value(&ExternalPromoInfo::PromoId, "promo_id");
        d.Value(&ExternalPromoInfo::PromoProject, "promo_project");
        d.Value(&ExternalPromoInfo::AppsFlyerUrl, "promo_url");
        d.Value(&ExternalPromoInfo::Rewards, "reward").Parent("rewards");
        d.Value(&ExternalPromoInfo::MinLevel, "min_level");
        d.Value(&ExternalPromoInfo::Duration, "duration").Format("cmplx");
        d.Value(&ExternalPromoInfo::TimeoutToNextPromo, "timeout_to_next_promo").Format("cmplx");
        d.Value(&ExternalPromoInfo::Platforms, "platforms");
        d.Value(&ExternalPromoInfo::PromoType, "action_type");
        d.Value(&ExternalPromoInfo::CrossPromoWindowAutoOpenLoop, "cross_promo_window_autoopen_loop").Format("cmplx");
        d.Value(&ExternalPromoInfo::CrossPromoTrigger, "cross_promo_trigger");
    }
};

// The cross-promotion rotation's entries, in their rotation order.
class ExternalPromoConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    std::vector<std::shared_ptr<ExternalPromoInfo>> PromoInfos;

    // Null for an id the configuration does not have.
    std::shared_ptr<ExternalPromoInfo> Find(const std::string& promoId) const {
        for (const auto& info : PromoInfos)
            if (info && info->PromoId == promoId) return info;
        return nullptr;
    }

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<ExternalPromoConfig> auto& d) {
        d.Item("root");
        d.Value(&ExternalPromoConfig::PromoInfos, "cross_promo").Parent("cross_promos");
    }
};

}  // namespace Dozered::Core::Config
