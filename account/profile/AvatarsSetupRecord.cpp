/*
 * Teaches the asset readers to turn the JSON fields of an avatar record into a list of ids and
 * sprites. Registration must come before such a record is read; the reader then fills the list
 * that the record's constructor created.
 */
#include "account/profile/AvatarsSetupRecord.h"

#include <nlohmann/json.hpp>

#include "core/view/AssetHolders.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/bundles/LoadedAsset.h"

namespace Dozered::Account::Profile {

namespace {

// The record comes with a downloaded bundle: its list is bounded.
constexpr size_t MaxEntries = 256;

// A missing field and one that is not a string both read as the empty text, so they do not fail
// the record.
std::string Text(const nlohmann::json& entry, const char* name) {
    const auto found = entry.find(name);
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

// The list exists from the start, so the reader can append to it and a record without "Entries"
// holds an empty list, not null.
AvatarsSetupRecord::AvatarsSetupRecord(std::string name)
    : engine::Asset(std::move(name)), Setup(std::make_shared<::Dozered::Common::AvatarsSetup>()) {}

void RegisterAvatarsSetupReader() {
    // The initialiser of a local static runs once, which makes repeated calls register nothing
    // more.
    static const bool registered = [] {
        engine::AssetReaders::Instance().RegisterData<AvatarsSetupRecord>(
            AvatarsSetupRecord::TypeName,
            [](AvatarsSetupRecord& record, const nlohmann::json& fields, engine::AssetReadContext& context) {
                const auto entries = fields.find("Entries");
                if (entries == fields.end()) return;
                if (!entries->is_array()) throw engine::AssetReadError("'Entries' is not a list");
                // Checked before the loop so that no sprite is loaded for an oversized list; 256
                // entries pass, 257 do not.
                if (entries->size() > MaxEntries) throw engine::AssetReadError("'Entries' has too many entries");
                for (const auto& entry : *entries) {
                    if (!entry.is_object()) throw engine::AssetReadError("an entry of 'Entries' is not an object");
                    const std::string sprite = Text(entry, "Sprite");
                    // An entry without a sprite name is kept with a null picture, so users of the
                    // list must expect null.
                    record.Setup->Entries.push_back(
                        {Text(entry, "Id"), sprite.empty() ? nullptr : context.Load<engine::Sprite>(sprite)});
                }
            });
        return true;
    }();
    (void)registered;
}

}  // namespace Dozered::Account::Profile
