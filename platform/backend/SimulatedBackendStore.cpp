/*
 * Holds the simulated service's profiles in memory, by app id and then profile id, and reads and
 * writes them as one JSON file. The constructor loads that file, else its backup, else starts
 * empty. The Find methods return pointers into the live data, so callers edit profiles in place.
 * Such edits, like CreateProfile and DeleteProfile, reach the disk only through Save, which writes
 * everything anew. The ToJson overloads and ProfileFromJson must agree on every field name.
 */
#include "platform/backend/SimulatedBackendStore.h"

#include <algorithm>

#include "engine/io/BoundedJson.h"
#include "engine/io/FileSystem.h"

namespace platform::backend {
namespace {

using StoreJson = nlohmann::ordered_json;

// Load refuses a file with any other number, which the constructor then treats like a damaged one.
constexpr int FormatVersion = 1;

StoreJson ToJson(const StoredIdentity& identity) {
    StoreJson j{{"type", ToString(identity.type)}, {"externalId", identity.externalId}};
    // Left out when empty; ProfileFromJson reads a missing hash back as an empty string.
    if (!identity.passwordHash.empty()) j["passwordHash"] = identity.passwordHash;
    return j;
}

StoreJson ToJson(const StoredEntity& entity) {
    return StoreJson{{"entityId", entity.entityId}, {"entityType", entity.entityType}, {"version", entity.version},
                {"singleton", entity.singleton}, {"data", entity.data},          {"acl", entity.acl},
                {"createdAt", entity.createdAt}, {"updatedAt", entity.updatedAt}};
}

// The profile id is not among these fields: Save uses it as the key of this object, and Load
// passes that key to ProfileFromJson.
StoreJson ToJson(const StoredProfile& profile) {
    StoreJson identities = StoreJson::array(), entities = StoreJson::array();
    for (const auto& i : profile.identities) identities.push_back(ToJson(i));
    for (const auto& e : profile.entities) entities.push_back(ToJson(e));
    return StoreJson{{"createdAt", profile.createdAt}, {"identities", identities}, {"entities", entities}};
}

// A stored number that must be an integer in T's range; anything else makes the file unreadable.
template <typename T>
T Integer(const StoreJson& value) {
    const auto number = engine::JsonInteger<T>(value);
    if (!number) throw std::out_of_range("a stored number is no integer in range: " + value.dump());
    return *number;
}

// Uses at() for required fields, so one missing or mistyped field throws and Load gives up the
// whole file instead of keeping part of a profile.
StoredProfile ProfileFromJson(const std::string& profileId, const StoreJson& j) {
    StoredProfile profile;
    profile.profileId = profileId;
    profile.createdAt = Integer<int64_t>(j.at("createdAt"));
    for (const auto& i : j.at("identities")) {
        StoredIdentity identity;
        // A type text outside the table does not throw; the identity is kept as Unknown.
        identity.type = AuthenticationTypeFromString(i.at("type").get<std::string>());
        identity.externalId = i.at("externalId").get<std::string>();
        identity.passwordHash = i.value("passwordHash", std::string());
        profile.identities.push_back(std::move(identity));
    }
    for (const auto& e : j.at("entities")) {
        StoredEntity entity;
        entity.entityId = e.at("entityId").get<std::string>();
        entity.entityType = e.at("entityType").get<std::string>();
        entity.version = Integer<int32_t>(e.at("version"));
        entity.singleton = e.at("singleton").get<bool>();
        entity.data = e.at("data");
        entity.acl = e.at("acl");
        entity.createdAt = Integer<int64_t>(e.at("createdAt"));
        entity.updatedAt = Integer<int64_t>(e.at("updatedAt"));
        profile.entities.push_back(std::move(entity));
    }
    return profile;
}

std::filesystem::path BackupOf(const std::filesystem::path& file) {
    auto backup = file;
    // Appends to the full name instead of replacing the extension: "state.json" becomes
    // "state.json.bac".
    backup += ".bac";
    return backup;
}

}  // namespace

// The pointer leads into the identities vector, so adding or removing an identity can leave it
// dangling. The same holds for the entity finders below.
const StoredIdentity* StoredProfile::FindIdentity(AuthenticationType type) const {
    for (const auto& i : identities)
        if (i.type == type) return &i;
    return nullptr;
}

bool StoredProfile::Owns(AuthenticationType type, const std::string& externalId) const {
    return std::any_of(identities.begin(), identities.end(),
                       [&](const StoredIdentity& i) { return i.type == type && i.externalId == externalId; });
}

StoredEntity* StoredProfile::FindSingleton(const std::string& entityType) {
    // Entities that are not singletons may share the type, so the flag is tested as well.
    for (auto& e : entities)
        if (e.singleton && e.entityType == entityType) return &e;
    return nullptr;
}

StoredEntity* StoredProfile::FindEntity(const std::string& entityId) {
    for (auto& e : entities)
        if (e.entityId == entityId) return &e;
    return nullptr;
}

SimulatedBackendStore::SimulatedBackendStore(std::filesystem::path file, Diagnostics diagnostics)
    : _file(std::move(file)), _diagnostics(std::move(diagnostics)) {
    const bool hasMain = engine::FileSystem::Exists(_file);
    if (hasMain && Load(_file)) return;
    // Also reached when the main file is missing. The backup is then used without a message, since
    // nothing was damaged.
    if (engine::FileSystem::Exists(BackupOf(_file)) && Load(BackupOf(_file))) {
        if (hasMain) _diagnostics("SimulatedBackendStore: '" + _file.string() + "' is damaged, read its backup");
        return;
    }
    if (hasMain) {
        // Nothing readable: keep the damaged file for inspection rather than overwrite it.
        auto aside = _file;
        aside += ".damaged";
        engine::FileSystem::Move(_file, aside);
        _diagnostics("SimulatedBackendStore: '" + _file.string() + "' is damaged and has no backup; starting empty");
    }
}

// Reports every failure as false, exceptions from missing or mistyped fields included, so the
// constructor can go on to the backup.
bool SimulatedBackendStore::Load(const std::filesystem::path& file) {
    const auto text = engine::FileSystem::ReadAllText(file);
    if (!text) return false;
    try {
        std::string why;
        const auto parsed = engine::BoundedJson<StoreJson>::TryParse(*text, why);
        if (!parsed) return false;
        const StoreJson& root = *parsed;
        if (engine::JsonInteger<int>(root.at("formatVersion")) != FormatVersion) return false;
        // Filled apart from _apps and moved in only once the whole file is read, so a failure
        // halfway leaves the store as it was.
        decltype(_apps) apps;
        // The app entry is made by its first profile, so an app saved with no profiles is gone
        // after a reload.
        for (const auto& [appId, profiles] : root.at("apps").items())
            for (const auto& [profileId, profile] : profiles.items())
                apps[appId].emplace(profileId, ProfileFromJson(profileId, profile));
        _apps = std::move(apps);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// On failure the changes stay in memory, so a later Save writes them too.
bool SimulatedBackendStore::Save() {
    StoreJson apps = StoreJson::object();
    for (const auto& [appId, profiles] : _apps) {
        StoreJson list = StoreJson::object();
        for (const auto& [profileId, profile] : profiles) list[profileId] = ToJson(profile);
        apps[appId] = std::move(list);
    }
    const StoreJson root{{"formatVersion", FormatVersion}, {"apps", apps}};
    // The new text goes to a file beside the old one first, so a failed write leaves the last good
    // file alone. Replace gets the same backup path the constructor falls back to.
    auto temporary = _file;
    temporary += ".tmp";
    // Every step of the write checked (a close that fails never renames a short file into place).
    if (engine::FileSystem::WriteAllTextAtomic(temporary, root.dump(2)) &&
        engine::FileSystem::Replace(temporary, _file, BackupOf(_file)))
        return true;
    _diagnostics("SimulatedBackendStore: can't write '" + _file.string() + "'");
    return false;
}

StoredProfile* SimulatedBackendStore::FindProfile(const std::string& appId, const std::string& profileId) {
    auto app = _apps.find(appId);
    // Looks up with find, since operator[] would add an empty app for each unknown id.
    if (app == _apps.end()) return nullptr;
    auto it = app->second.find(profileId);
    return it == app->second.end() ? nullptr : &it->second;
}

StoredProfile* SimulatedBackendStore::FindOwner(const std::string& appId, AuthenticationType type,
                                                const std::string& externalId) {
    auto app = _apps.find(appId);
    if (app == _apps.end()) return nullptr;
    // Scans the app's profiles and returns the first owner, so callers must keep an identity from
    // belonging to two profiles.
    for (auto& [id, profile] : app->second)
        if (profile.Owns(type, externalId)) return &profile;
    return nullptr;
}

StoredProfile& SimulatedBackendStore::CreateProfile(const std::string& appId, std::string profileId, int64_t now) {
    StoredProfile profile;
    profile.profileId = profileId;
    profile.createdAt = now;
    // An existing profile with this id is replaced, identities and entities included. The id was
    // copied into the profile above, so it can be moved into the key here.
    return _apps[appId].insert_or_assign(std::move(profileId), std::move(profile)).first->second;
}

void SimulatedBackendStore::DeleteProfile(const std::string& appId, const std::string& profileId) {
    auto app = _apps.find(appId);
    // Pointers to this profile obtained earlier are invalid from here on. An unknown app or
    // profile id changes nothing.
    if (app != _apps.end()) app->second.erase(profileId);
}

std::vector<const StoredProfile*> SimulatedBackendStore::Profiles(const std::string& appId) const {
    std::vector<const StoredProfile*> result;
    auto app = _apps.find(appId);
    if (app == _apps.end()) return result;
    // Addresses of the stored profiles, not copies, so the list must not be used after one of them
    // is deleted.
    for (const auto& [id, profile] : app->second) result.push_back(&profile);
    return result;
}

}  // namespace platform::backend
