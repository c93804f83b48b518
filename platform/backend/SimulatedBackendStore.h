#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/AuthenticationType.h"

namespace platform::backend {

struct StoredIdentity {
    AuthenticationType type = AuthenticationType::Unknown;
    std::string externalId;
    std::string passwordHash;  // universal identities only
};

struct StoredEntity {
    std::string entityId;
    std::string entityType;
    int32_t version = 1;
    bool singleton = false;
    nlohmann::ordered_json data;  // kept in the order written
    nlohmann::ordered_json acl;
    int64_t createdAt = 0;
    int64_t updatedAt = 0;
};

struct StoredProfile {
    std::string profileId;
    int64_t createdAt = 0;
    std::vector<StoredIdentity> identities;
    std::vector<StoredEntity> entities;

    const StoredIdentity* FindIdentity(AuthenticationType type) const;
    bool Owns(AuthenticationType type, const std::string& externalId) const;
    StoredEntity* FindSingleton(const std::string& entityType);
    StoredEntity* FindEntity(const std::string& entityId);
};

// The simulated service's accounts: profiles per app with their identities and
// entities, kept in one JSON file. Every change is written at once through a
// temporary file; the previous file stays beside it as "<file>.bac", and a
// broken main file is read from that backup instead.
class SimulatedBackendStore {
public:
    using Diagnostics = std::function<void(const std::string&)>;

    SimulatedBackendStore(std::filesystem::path file, Diagnostics diagnostics);

    const std::filesystem::path& File() const { return _file; }

    StoredProfile* FindProfile(const std::string& appId, const std::string& profileId);
    StoredProfile* FindOwner(const std::string& appId, AuthenticationType type, const std::string& externalId);
    StoredProfile& CreateProfile(const std::string& appId, std::string profileId, int64_t now);
    void DeleteProfile(const std::string& appId, const std::string& profileId);
    std::vector<const StoredProfile*> Profiles(const std::string& appId) const;

    // Writes the whole state; false (and a diagnostic) when the file can't be written.
    bool Save();

private:
    bool Load(const std::filesystem::path& file);

    std::filesystem::path _file;
    Diagnostics _diagnostics;
    std::map<std::string, std::map<std::string, StoredProfile>> _apps;  // app id -> profile id -> profile
};

}  // namespace platform::backend
