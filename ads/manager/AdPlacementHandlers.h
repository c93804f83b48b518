#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace Dozered::Manager {

class AdvertisementManager;

// A plug-in of the scene ad service for one placement with extra behaviour
// around its ad; lives exactly as long as its service.
class IAdPlacementHandler {
public:
    virtual ~IAdPlacementHandler() = default;
    virtual void Init(AdvertisementManager& manager) = 0;
    virtual void DeInit() = 0;
};

// The sponsor chest ("reward_chest") of the shop.
class SponsorRewardPlacementHandler final : public IAdPlacementHandler {
public:
    using DateTime = std::chrono::system_clock::time_point;

    // Shows the common reward window for the pending rewards of the general
    // track; set by the program (the windows live above this library).
    static inline std::function<void()> ShowCommonRewardWindow;

    explicit SponsorRewardPlacementHandler(std::string shopWindowType = "ShopWindow")
        : _shopWindowType(std::move(shopWindowType)) {}

    void Init(AdvertisementManager& manager) override;
    void DeInit() override {}
    DateTime UnlockedTime() const;
    std::chrono::system_clock::duration GetRemainingCooldown() const;
    void ShowRewardWindow();
    void OnSponsorChestAdComplete(bool) {}

private:
    std::string _shopWindowType;
    AdvertisementManager* _manager = nullptr;
};

// Pays extra soft currency after a double-reward ad.
class DoubleRewardPlacementHandler final : public IAdPlacementHandler {
public:
    void Init(AdvertisementManager&) override {}
    void DeInit() override {}
    // Queues `addCurrencyAmount` Soft on the general track with the source
    // "ad_level_double_reward" and grants the track at once; nothing for a failed ad.
    void OnDoubleRewardAdComplete(bool success, int32_t addCurrencyAmount);
};

}  // namespace Dozered::Manager
