/*
 * Turns the JSON fields of a reward-pictures asset into a filled RewardAssetsHolder.
 * RegisterRewardAssetsReader installs a reader callback under the record's type name; the callback
 * loads the single pictures and then walks the currency and booster lists through ReadTyped.
 * Unnamed pictures and unknown types are tolerated, while a list of the wrong shape raises
 * AssetReadError.
 */
#include "economy/rewards/RewardAssetsRecord.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "config/codecs/BoosterType.h"
#include "config/codecs/CurrencyType.h"
#include "core/view/AssetHolders.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/bundles/LoadedAsset.h"
#include "foundation/util/EnumDescription.h"

namespace Dozered::Core::Rewards {
namespace {

using ::Dozered::Common::SpriteRef;

// The record comes with a downloaded bundle: its lists are bounded.
constexpr size_t MaxEntries = 64;

std::string Text(const nlohmann::json& entry, const char* name) {
    const auto found = entry.find(name);
    // A missing field and one that is not a string look the same to callers: both give an empty
    // text.
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

SpriteRef Picture(const nlohmann::json& entry, const char* name, engine::AssetReadContext& context) {
    const std::string asset = Text(entry, name);
    // No name means a null picture, without asking the context to load anything.
    return asset.empty() ? nullptr : context.Load<engine::Sprite>(asset);
}

template <typename E>
std::optional<E> Member(const std::string& name) {
    // The comparison is exact, including case, and the first member of that name wins.
    for (const auto& member : QF::Utils::Enums::Describe<E>().Members)
        if (member.Name == name) return member.Value;
    return std::nullopt;
}

// Each entry of a list whose "Type" names a member of E; unknown types are left out.
template <typename E, typename Each>
void ReadTyped(const nlohmann::json& fields, const char* name, Each each) {
    const auto found = fields.find(name);
    if (found == fields.end()) return;
    if (!found->is_array()) throw engine::AssetReadError(std::string("'") + name + "' is not a list");
    // Checked before the first entry is handled, so an oversized list adds nothing: 64 entries
    // pass, 65 throw.
    if (found->size() > MaxEntries) throw engine::AssetReadError(std::string("'") + name + "' has too many entries");
    for (const auto& entry : *found) {
        // Without this check such an entry would have no readable type and be skipped silently
        // like an unknown one.
        if (!entry.is_object()) throw engine::AssetReadError(std::string("an entry of '") + name + "' is not an object");
        if (const auto type = Member<E>(Text(entry, "Type"))) each(*type, entry);
    }
}

}  // namespace

// The holder exists from construction on, since the reader callback dereferences it without a
// check.
RewardAssetsRecord::RewardAssetsRecord(std::string name)
    : engine::Asset(std::move(name)), Holder(std::make_shared<::Dozered::Common::RewardAssetsHolder>()) {}

void RegisterRewardAssetsReader() {
    // The static initialiser completes once, even with concurrent first calls; later calls find it
    // set and register nothing.
    static const bool registered = [] {
        engine::AssetReaders::Instance().RegisterData<RewardAssetsRecord>(
            RewardAssetsRecord::TypeName,
            [](RewardAssetsRecord& record, const nlohmann::json& fields, engine::AssetReadContext& context) {
                auto& holder = *record.Holder;
                holder.NoAds = Picture(fields, "NoAds", context);
                holder.Energy = Picture(fields, "Energy", context);
                holder.Pickaxe = Picture(fields, "Pickaxe", context);
                holder.Glow = Picture(fields, "Glow", context);
                holder.Coin = Picture(fields, "Coin", context);
                // Created before the list is read, so a record without "Currencies" ends up with
                // an empty holder rather than a null one.
                holder.CurrencyAssetsHolder = std::make_shared<::Dozered::Common::CurrencyAssetsHolder>();
                ReadTyped<::Dozered::Common::Enum::CurrencyType>(
                    fields, "Currencies", [&](auto type, const nlohmann::json& entry) {
                        ::Dozered::Common::CurrencyAsset asset;
                        asset.Type = type;
                        asset.Sprite = Picture(entry, "Sprite", context);
                        // Entries keep the order of the list, and two entries of the same type are
                        // both added.
                        holder.CurrencyAssetsHolder->AssetHolderItems.push_back(std::move(asset));
                    });
                holder.BoosterAssetsHolder = std::make_shared<::Dozered::Common::BoosterAssetsHolder>();
                ReadTyped<::Dozered::Common::Enum::BoosterType>(
                    fields, "Boosters", [&](auto type, const nlohmann::json& entry) {
                        ::Dozered::Common::BoosterAsset asset;
                        asset.Type = type;
                        asset.Sprite = Picture(entry, "Sprite", context);
                        asset.InactiveSprite = Picture(entry, "InactiveSprite", context);
                        asset.RewardSprite = Picture(entry, "RewardSprite", context);
                        holder.BoosterAssetsHolder->AssetHolderItems.push_back(std::move(asset));
                    });
            });
        return true;
    }();
    (void)registered;
}

}  // namespace Dozered::Core::Rewards
