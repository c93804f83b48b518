/*
 * Carries the settings of the offerwall as plain values, with no checks or logic of its own.
 * Describe ties each member to its name in the file, so a new setting needs both a member and a
 * line there. Both enabling flags start as false, so a default object describes a switched-off
 * offerwall.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Core::Config {

// When the offerwall opens up, and its currency's rate to revenue.
class OfferwallConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    bool IsEnabled = false;
    int32_t StartLevel = 0;
    QF::Utils::TimeDelta WarningWindowTimeout;
    int32_t TotalAdCount = 0;
    int32_t AdChestCount = 0;
    bool IsEnabledForPaying = false;
    QF::Utils::TimeDelta TimeAfterOpen;
    std::string Tag;
    // Zero until a rate is read, so code that divides by it has to test it first.
    int32_t ExchangeRate = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<OfferwallConfig> auto& d) {
        d.Item("root");
        d.Value(&OfferwallConfig::IsEnabled, "is_enabled");
        d.Value(&OfferwallConfig::StartLevel, "start_level");
        d.Value(&OfferwallConfig::WarningWindowTimeout, "warning_window_timeout").Format("cmplx");
        d.Value(&OfferwallConfig::TotalAdCount, "total_ad_count");
        d.Value(&OfferwallConfig::AdChestCount, "ad_chest_count");
        d.Value(&OfferwallConfig::IsEnabledForPaying, "is_enabled_for_paying");
        d.Value(&OfferwallConfig::TimeAfterOpen, "time_after_open").Format("cmplx");
        d.Value(&OfferwallConfig::Tag, "tag");
        d.Value(&OfferwallConfig::ExchangeRate, "exchange_rate");
    }
};

}  // namespace Dozered::Core::Config
