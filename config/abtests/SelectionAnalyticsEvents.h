/*
 * Defines three analytics events whose constructors only pass an event name and its fields to
 * BasicAnalyticsEvent, adding no state of their own. The first has a name alone. The other two
 * share the keys "new_config_variant" and "update_config" and differ in what else they name: a
 * status type or a campaign.
 */
#pragma once

#include <string>

#include "analytics/client/IAnalyticsEvent.h"

namespace Dozered::Core::Controller {

// "payers_detected": the first real-money purchase.
class PayerDetectedEvent : public QF::Analytics::BasicAnalyticsEvent {
public:
    PayerDetectedEvent() : BasicAnalyticsEvent("payers_detected") {}
};

// "payers_config_change": a payer variant took effect.
class PayerConfigChangeEvent : public QF::Analytics::BasicAnalyticsEvent {
public:
    // Both texts are strings, so swapping statusType and newVariant compiles and sends each under
    // the other's key.
    PayerConfigChangeEvent(const std::string& statusType, const std::string& newVariant, bool updateConfig)
        : BasicAnalyticsEvent("payers_config_change", {{"status_type", statusType},
                                                       {"new_config_variant", newVariant},
                                                       {"update_config", updateConfig}}) {}
};

// "balance_campaign_detected": a campaign variant was considered.
class UaCampaignConfigAppliedEvent : public QF::Analytics::BasicAnalyticsEvent {
public:
    UaCampaignConfigAppliedEvent(const std::string& campaignName, const std::string& newVariant, bool updateConfig)
        : BasicAnalyticsEvent("balance_campaign_detected", {{"campaign_name", campaignName},
                                                            {"new_config_variant", newVariant},
                                                            {"update_config", updateConfig}}) {}
};

}  // namespace Dozered::Core::Controller
