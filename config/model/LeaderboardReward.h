#pragma once

#include <string>
#include <string_view>

#include "config/model/DefaultReward.h"

namespace Dozered::Core::Config {

// The rewards of a range of leaderboard places: "3" or "2-5" (inclusive).
class LeaderboardReward : public DefaultReward {
public:
    static constexpr std::string_view PlaceRawSeparator = "-";

    std::string PlaceRaw;
    int32_t MinPlace = 0;
    int32_t MaxPlace = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<LeaderboardReward> auto& d) {
        d.Item("leaderboard_reward");
        d.Value(&LeaderboardReward::PlaceRaw, "place");
        d.template Base<DefaultReward>();
    }

protected:
    // A missing place makes the document unreadable; a malformed one is
    // logged and leaves the range at 0 to 0.
    void OnAfterParsing() override;

private:
    bool TryParsePlaceRange();
};

}  // namespace Dozered::Core::Config
