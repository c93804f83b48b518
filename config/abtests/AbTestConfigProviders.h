#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "config/abtests/ConfigSelectorExternalInfo.h"
#include "core/events/LevelEvents.h"
#include "core/events/ShopEvents.h"

namespace Dozered::Core::Controller {

using Variant = std::optional<std::string>;

// One rule of the variant-selection chain.
class BaseAbTestConfigProvider {
public:
    explicit BaseAbTestConfigProvider(std::shared_ptr<ConfigSelectorExternalInfo> externalInfo)
        : ExternalInfo(std::move(externalInfo)) {}
    virtual ~BaseAbTestConfigProvider() = default;

    virtual void Reset() {}
    virtual void OnExternalInfoChanged() = 0;
    // Nothing (or empty) when the rule names no variant.
    virtual Variant GetAbTestConfigVariant() const = 0;
    virtual void SendAnalyticsOnSelection(const Variant& newConfig, const Variant& oldConfig, TriggerType trigger) = 0;

protected:
    std::shared_ptr<ConfigSelectorExternalInfo> ExternalInfo;
};

// Payers get their country's payer variant: one while still in the restaurant
// of the first purchase, another once they moved on.
class PayerConfigAbTestConfigProvider final : public BaseAbTestConfigProvider {
public:
    explicit PayerConfigAbTestConfigProvider(std::shared_ptr<ConfigSelectorExternalInfo> externalInfo);
    ~PayerConfigAbTestConfigProvider() override;

    void Reset() override;
    void OnExternalInfoChanged() override {}
    Variant GetAbTestConfigVariant() const override;
    void SendAnalyticsOnSelection(const Variant& newConfig, const Variant& oldConfig, TriggerType trigger) override;

    void OnPurchaseStateUpdated(const Events::PurchaseStateUpdated& e);
    void OnUpdateProgress(const Events::UpdateProgress& e);

private:
    void RefreshPayerInfo();
    void Unsubscribe();
    bool _subscribed = false;
};

// Players brought by a listed campaign get its variant while below its level bound.
class UaCampaignAbTestConfigProvider final : public BaseAbTestConfigProvider {
public:
    using BaseAbTestConfigProvider::BaseAbTestConfigProvider;

    void OnExternalInfoChanged() override;
    Variant GetAbTestConfigVariant() const override;
    void SendAnalyticsOnSelection(const Variant& newConfig, const Variant& oldConfig, TriggerType trigger) override;

    std::string CampaignName() const;
    void UpdateUaInfo(const std::map<std::string, std::string>& data);
    void OverrideUaCampaignName(const std::string& name);

private:
    // The first campaign record listing the name, or none.
    const BrindlecourtConfigs::Config::Main::UaCampaignInfo* FindCampaign(const std::string& name) const;
    void SetUserProperty() const;
};

// Device models on the "anr" list get its variant.
class AnrDevicesConfigAbTestConfigProvider final : public BaseAbTestConfigProvider {
public:
    using BaseAbTestConfigProvider::BaseAbTestConfigProvider;

    bool IsAnrDevice() const;
    void OnExternalInfoChanged() override;
    Variant GetAbTestConfigVariant() const override;
    void SendAnalyticsOnSelection(const Variant& newConfig, const Variant& oldConfig, TriggerType trigger) override;
};

// Everybody else: the variant of the player's country, else of "ALL".
class FallbackConfigProvider final : public BaseAbTestConfigProvider {
public:
    using BaseAbTestConfigProvider::BaseAbTestConfigProvider;

    void OnExternalInfoChanged() override {}
    Variant GetAbTestConfigVariant() const override;
    void SendAnalyticsOnSelection(const Variant&, const Variant&, TriggerType) override {}
};

}  // namespace Dozered::Core::Controller
