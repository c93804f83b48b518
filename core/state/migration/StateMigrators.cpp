/*
 * Edits old save records as JSON in place, each step starting from one format version of one
 * controller key. KeyedMigrator calls a step's Change with the record, and the helpers here look
 * up parts that may be missing, null or of another kind. Depending on the helper, a part of the
 * wrong kind stops the step with an exception or is left as it stands. The steps share only the
 * record, so a later step for the same key works on what an earlier one left.
 */
#include "core/state/migration/StateMigrators.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "core/state/migration/TestJsonUtils.h"
#include "foundation/util/NumberParsing.h"

namespace Dozered::Core::State::StateMigration {

using Json = QF::Utils::Serializers::Json;

void TestJsonUtils::SetProperty(Json& obj, const std::string& name, Json value) {
    const auto it = obj.find(name);
    if (it == obj.end()) {
        obj[name] = std::move(value);
    } else if (IsPlainValue(*it)) {
        *it = std::move(value);
    }
}

int TestJsonUtils::ToInt(const Json& value, const std::string& context) {
    auto inRange = [&](double number) {
        // The test is negated so that NaN, which fails both comparisons, is refused as well. Both
        // int limits are exact as doubles: 2147483647 passes and 2147483648 throws.
        if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()))
            throw std::overflow_error("Value of '" + context + "' was either too large or too small for an Int32.");
        return static_cast<int>(number);
    };
    if (value.is_number_integer()) {
        // Read as int64_t, a large unsigned number would wrap: 18446744073709551615 would pass the
        // range test as -1.
        if (value.is_number_unsigned()) return inRange(static_cast<double>(value.get<uint64_t>()));
        return inRange(static_cast<double>(value.get<int64_t>()));
    }
    // Rounding comes before the range test, so 2147483647.4 still gives 2147483647. In the default
    // rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    if (value.is_number_float()) return inRange(std::nearbyint(value.get<double>()));
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    // A text that does not parse falls through to the error below, as do null, objects and arrays;
    // callers that take null as 0 test for it first.
    if (value.is_string()) {
        int32_t parsed = 0;
        if (QF::Utils::NumberParsing::TryParseInt32(value.get_ref<const std::string&>(), QF::Utils::NumberStyles::Integer,
                                                    parsed))
            return parsed;
    }
    throw std::invalid_argument("Can not convert " + std::string(value.type_name()) + " '" + value.dump() + "' of '" +
                                context + "' to Int32.");
}

namespace {

// The integer value of a property; 0 when it is missing or null.
int IntOf(const Json& obj, const std::string& name) {
    const auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return 0;
    return TestJsonUtils::ToInt(*it, name);
}

// The object under a property; none when missing or null, an error for another kind.
Json* ObjectAt(Json& obj, const std::string& name) {
    const auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return nullptr;
    if (!it->is_object()) throw std::invalid_argument("'" + name + "' is no object");
    return &*it;
}

Json* ArrayAt(Json& obj, const std::string& name) {
    const auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return nullptr;
    if (!it->is_array()) throw std::invalid_argument("'" + name + "' is no array");
    return &*it;
}

// Only the first match goes, so a repeated name keeps its later entries; entries that are not text
// are skipped.
void RemoveFirst(Json& array, const std::string& text) {
    for (auto it = array.begin(); it != array.end(); ++it) {
        if (it->is_string() && it->get_ref<const std::string&>() == text) {
            // erase invalidates the loop's iterator, so the function must return here.
            array.erase(it);
            return;
        }
    }
}

// A value that is not plain (an object or a list) is logged and kept.
void SetPart(Json& parts, const std::string& name, int value) {
    if (const auto it = parts.find(name); it != parts.end())
        TestJsonUtils::SetValue(*it, value);
    else
        parts[name] = value;
}

// A new name takes the integer value of an old one (0 when missing), and the old one goes.
void Rename(Json& parts, const std::string& from, const std::string& to) {
    // IntOf runs first, so a value that can't convert throws before anything changes. A missing
    // old name still creates the new one with 0, and a plain value already under the new name is
    // overwritten, not added to.
    SetPart(parts, to, IntOf(parts, from));
    parts.erase(from);
}

// The prestige round when the prestige record holds it as a plain value.
std::optional<int> PrestigeRound(Json& record) {
    Json* prestige = nullptr;
    if (const auto it = record.find("PrestigeState"); it != record.end() && it->is_object()) prestige = &*it;
    if (!prestige) return std::nullopt;
    const auto round = prestige->find("PrestigeRound");
    // Without a plain round the callers write nothing; a null round counts as 0, for which they
    // write false.
    if (round == prestige->end() || !TestJsonUtils::IsPlainValue(*round)) return std::nullopt;
    return round->is_null() ? 0 : TestJsonUtils::ToInt(*round, "PrestigeRound");
}

}  // namespace

void AdsMigrator1::Change(Json& record) { TestJsonUtils::SetProperty(record, "NeedCheckForNoAds", true); }

void AdsMigrator2::Change(Json& record) { TestJsonUtils::SetProperty(record, "NeedCheckForNoAds", true); }

void AdsMigrator3::Change(Json& record) { TestJsonUtils::SetProperty(record, "LifeTimeRevenue", 0.0); }

// The PositiveFreeze count moves to SweetDreams and the SecondChance count is dropped:
// {PositiveFreeze: 3, SecondChance: 2} becomes {SweetDreams: 3}.
void BoosterMigrator1::Change(Json& record) {
    if (Json* parts = ObjectAt(record, "BoostersPartsAmount")) {
        SetPart(*parts, "SweetDreams", IntOf(*parts, "PositiveFreeze"));
        parts->erase("PositiveFreeze");
        parts->erase("SecondChance");
    }
    if (Json* unlocked = ArrayAt(record, "UnlockedBoosters")) {
        RemoveFirst(*unlocked, "PositiveFreeze");
        RemoveFirst(*unlocked, "SecondChance");
        // Appended even when neither old name was listed, so an empty list ends up holding
        // SweetDreams alone.
        unlocked->push_back("SweetDreams");
    }
}

void BoosterMigrator2::Change(Json& record) {
    if (Json* parts = ObjectAt(record, "BoostersPartsAmount")) {
        Rename(*parts, "SuperFood", "KingsFeast");
        Rename(*parts, "PatientVisitors", "NonStickShield");
        Rename(*parts, "PerfectChef", "KitchenKnight");
        for (const char* gone : {"NoOvercook", "TastyTimeOld", "Waiter"}) parts->erase(gone);
    }
    if (Json* unlocked = ArrayAt(record, "UnlockedBoosters")) {
        // Old names are only taken out; unlike the counts above, they get no new name in this
        // list.
        for (const char* gone : {"SuperFood", "PatientVisitors", "PerfectChef", "NoOvercook", "TastyTimeOld", "Waiter"})
            RemoveFirst(*unlocked, gone);
    }
}

void ClearCacheMigrator1::Change(Json& record) { TestJsonUtils::SetProperty(record, "NeedClearSpriteCache", true); }

void ClearCrossPromoCacheMigrator::Change(Json& record) {
    TestJsonUtils::SetProperty(record, "NeedClearSpriteCache", true);
}

void CloudMigrator1::Change(Json& record) {
    const auto version = record.find("NextEntityVersion");
    if (version == record.end()) return;
    // A stored -1 becomes 0. Other values are kept but rewritten as numbers: null becomes 0 and
    // the text "7" becomes 7.
    const int value = version->is_null() ? 0 : TestJsonUtils::ToInt(*version, "NextEntityVersion");
    *version = value == -1 ? 0 : value;
}

void EnergyMigrator1::Change(Json& record) {
    const auto amount = record.find("EnergyAmount");
    // The old amount does not matter, and a record without one gets none.
    if (amount != record.end() && TestJsonUtils::IsPlainValue(*amount)) TestJsonUtils::SetValue(*amount, 5);
}

void ProgressMigrator1::Change(Json& record) {
    // Only an object goes. A plain CurrentEpisode must stay, since ProgressMigrator2 reads it.
    if (const auto episode = record.find("CurrentEpisode"); episode != record.end() && episode->is_object())
        record.erase(episode);
    if (const auto round = PrestigeRound(record)) record["CanSkipNextLock"] = *round > 0;
}

void ProgressMigrator2::Change(Json& record) {
    const auto prestige = record.find("PrestigeState");
    const auto episode = record.find("CurrentEpisode");
    if (prestige == record.end() || !prestige->is_object()) return;
    // A missing episode leaves the flag unwritten, while null or a number writes false.
    if (episode == record.end() || !TestJsonUtils::IsPlainValue(*episode)) return;
    (*prestige)["IsEocPrestigeRun"] = episode->is_string() && episode->get_ref<const std::string&>() == "Pancakes";
}

void ProgressMigrator3::Change(Json& record) {
    // The lookup by key can't create PrestigeState here, since PrestigeRound gives a value only
    // when that object exists.
    if (const auto round = PrestigeRound(record)) record["PrestigeState"]["IsPrestigeRunning"] = *round > 0;
}

void PurchasesMigrator1::Change(Json& record) {
    Json* pending = ArrayAt(record, "PendingPurchases");
    if (!pending) return;
    for (Json& purchase : *pending) {
        if (!purchase.is_object()) continue;
        // An entry without ProductId is passed over before the clash test, so one that holds only
        // FullProductId is left alone.
        const auto productId = purchase.find("ProductId");
        if (productId == purchase.end() || !TestJsonUtils::IsPlainValue(*productId)) continue;
        if (purchase.contains("FullProductId"))
            throw std::invalid_argument(
                "Can not add property FullProductId to a pending purchase: it already holds one.");
        // Copied first, because erase invalidates productId.
        Json value = *productId;
        purchase.erase("ProductId");
        purchase["FullProductId"] = std::move(value);
    }
}

void RewardsMigrator1::Change(Json& record) {
    // Removes a property and returns its value, or null when it is missing, so all three tracks
    // are written even for a record that had none of the old lists.
    auto take = [&record](const char* name) {
        const auto it = record.find(name);
        Json value = it == record.end() ? Json(nullptr) : *it;
        record.erase(name);
        return value;
    };
    Json general = take("PendingRewards");
    Json purchases = take("PurchasesRewards");
    Json compensations = take("BrainCloudCompensationRewards");
    Json tracks = Json::array();
    tracks.push_back(Json{{"Track", "General"}, {"Rewards", std::move(general)}});
    tracks.push_back(Json{{"Track", "AllPurchases"}, {"Rewards", std::move(purchases)}});
    tracks.push_back(Json{{"Track", "BrainCloudCompensations"}, {"Rewards", std::move(compensations)}});
    record["Tracks"] = std::move(tracks);
}

void UpgradesMigrator1::Change(Json& record) {
    const auto states = record.find("RestaurantStatesByName");
    if (states == record.end()) throw std::invalid_argument("an upgrades record without 'RestaurantStatesByName'");
    // Taken by value before new keys go into the record. The old key stays, so the same data ends
    // up in three places.
    const Json copy = *states;
    record["NeedToRefreshUpgradesAfterMigration"] = true;
    record["LinearUpgrades"] = Json{{"RestaurantStatesByName", copy}};
    record["PrestigeUpgrades"] = Json{{"RestaurantStatesByName", copy}};
}

// Each pair of key and input version occurs once, and the versions of one key run upward:
// purchases has ClearCacheMigrator1 at 0 and PurchasesMigrator1 at 1. A new migrator class joins
// the set only when it is added here.
std::vector<std::unique_ptr<BaseStateMigrator>> CreateAllMigrators() {
    std::vector<std::unique_ptr<BaseStateMigrator>> all;
    all.push_back(std::make_unique<AdsMigrator1>());
    all.push_back(std::make_unique<AdsMigrator2>());
    all.push_back(std::make_unique<AdsMigrator3>());
    all.push_back(std::make_unique<BoosterMigrator1>());
    all.push_back(std::make_unique<BoosterMigrator2>());
    all.push_back(std::make_unique<ClearCacheMigrator1>());
    all.push_back(std::make_unique<ClearCrossPromoCacheMigrator>());
    all.push_back(std::make_unique<CloudMigrator1>());
    all.push_back(std::make_unique<EnergyMigrator1>());
    all.push_back(std::make_unique<ProgressMigrator1>());
    all.push_back(std::make_unique<ProgressMigrator2>());
    all.push_back(std::make_unique<ProgressMigrator3>());
    all.push_back(std::make_unique<PurchasesMigrator1>());
    all.push_back(std::make_unique<RewardsMigrator1>());
    all.push_back(std::make_unique<UpgradesMigrator1>());
    return all;
}

}  // namespace Dozered::Core::State::StateMigration
