#pragma once

#include <cstdint>
#include <string>

#include "analytics/client/IAnalyticsEvent.h"

namespace Dozered::Analytics {

// A booster pack bought with soft currency ("purchase_boost"), as the booster
// manager reports it. Its own name: the analytics client's BoosterPurchased is
// another class, and two classes of one name in one program share one vtable.
class BoosterPackPurchased : public IAnalyticsEvent {
public:
    BoosterPackPurchased(std::string boosterName, int32_t count, int32_t price)
        : _name(std::move(boosterName)), _count(count), _price(price) {}

    std::string EventName() const override { return "purchase_boost"; }
    AnalyticsProperties EventProperties() const override {
        return {{"spent_hard", int64_t{_price}},
                {"boosts_in_hard", int64_t{_price}},
                {"reason", std::string("purchase_boost")},
                {"type", _name},
                {"boosts_" + _name, static_cast<double>(static_cast<float>(_count))}};
    }

private:
    std::string _name;
    int32_t _count;
    int32_t _price;
};

}  // namespace Dozered::Analytics
