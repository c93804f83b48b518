#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quillfern::AdSystem::History {

// One watched ad.
struct DailyHistoryEntry {
    std::string Id;  // the creative of an in-house ad; empty for a mediated or ad-network ad
    bool IsThirdParty = false;
    bool IsOffline = false;
    std::string Placement;
};

// The watches of one kind of ad: today's and this week's (from Monday) in
// watch order, and the totals of earlier days.
struct AdHistory {
    std::vector<DailyHistoryEntry> CurrentDayEntries;
    std::vector<DailyHistoryEntry> CurrentWeekEntries;
    int32_t TotalInternalCount = 0;
    int32_t TotalInternalOfflineCount = 0;
    int32_t TotalThirdPartyCount = 0;

    // In-house ads watched online / offline, mediated ads: earlier days and today.
    int32_t InternalWatchCount() const;
    int32_t InternalWatchOfflineCount() const;
    int32_t ThirdPartyWatchCount() const;
    // In-house ads of today / this week, online and offline.
    int32_t InternalCurrentDayWatchCount() const;
    int32_t InternalCurrentWeekWatchCount() const;

    // Adds the entry to today's and this week's lists.
    void Track(const DailyHistoryEntry& entry);
    // Counts today's entries into the totals and empties today's list.
    void FlushDaily();
    // Empties this week's list; the totals stay.
    void FlushWeekly();
};

// The ad history: the player's, saved inside the game's own record.
struct AdSystemGlobalState {
    // Seconds from 1970-01-01 to the start of the date the day lists belong to.
    int64_t CurrentDay = 0;
    AdHistory InterstitialHistory;
    AdHistory RewardedHistory;
    // Ads watched before this history existed (set once by the migration).
    int32_t TotalThirdPartyBaseCount = 0;

    // Every ad of both kinds, with the migrated base count.
    int32_t TotalAdWatchedCount() const;

    // One line of JSON, members in the order above.
    std::string ToJson() const;
    // Members the text lacks keep the fresh record's values. Throws
    // std::runtime_error for text that is no such record or beyond the bounds.
    static AdSystemGlobalState Parse(const std::string& text);
};

// Sums that stop at the largest count instead of wrapping: a stored total
// near the bound never turns negative.
int32_t SaturatingAdd(int32_t a, int64_t b);

}  // namespace Quillfern::AdSystem::History
