/*
 * Ties each format step to one controller key and one input version. The template argument gives
 * the version, the constructor text gives the key, and Change gives the edit, while Migrate fixes
 * the order: object check, change, version update. A class name does not always tell the key, so
 * read the constructor to see which record a step works on. Steps that share a key must differ in
 * their version.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/state/BaseStateMigrator.h"

namespace Dozered::Core::State::StateMigration {

// A migrator of one controller key from one format version.
template <int From>
class KeyedMigrator : public BaseStateMigrator {
public:
    explicit KeyedMigrator(std::string key) : _key(std::move(key)) {}
    std::string TargetControllerName() const final { return _key; }
    int InputStateVersion() const final { return From; }
    // UpdateStateVersion is called only after Change returns, so a step that throws never reaches
    // it. The token passed in is also the one returned, edited in place.
    Json& Migrate(Json& token) final {
        Change(RequireObject(token));
        UpdateStateVersion(token);
        return token;
    }

protected:
    // Edits the record in place. Migrate does the object check before it and the version update
    // after it, so an override has to do neither.
    virtual void Change(Json& record) = 0;

private:
    std::string _key;
};

class AdsMigrator1 : public KeyedMigrator<0> {
public:
    AdsMigrator1() : KeyedMigrator("ads") {}
    void Change(Json& record) override;
};
class AdsMigrator2 : public KeyedMigrator<1> {
public:
    AdsMigrator2() : KeyedMigrator("ads") {}
    void Change(Json& record) override;
};
class AdsMigrator3 : public KeyedMigrator<2> {
public:
    AdsMigrator3() : KeyedMigrator("ads") {}
    void Change(Json& record) override;
};
class BoosterMigrator1 : public KeyedMigrator<0> {
public:
    BoosterMigrator1() : KeyedMigrator("boosters") {}
    void Change(Json& record) override;
};
class BoosterMigrator2 : public KeyedMigrator<1> {
public:
    BoosterMigrator2() : KeyedMigrator("boosters") {}
    void Change(Json& record) override;
};
// Works on the purchases record, as the step that comes before PurchasesMigrator1.
class ClearCacheMigrator1 : public KeyedMigrator<0> {
public:
    ClearCacheMigrator1() : KeyedMigrator("purchases") {}
    void Change(Json& record) override;
};
class ClearCrossPromoCacheMigrator : public KeyedMigrator<0> {
public:
    ClearCrossPromoCacheMigrator() : KeyedMigrator("cross_promo") {}
    void Change(Json& record) override;
};
class CloudMigrator1 : public KeyedMigrator<0> {
public:
    CloudMigrator1() : KeyedMigrator("cloud") {}
    void Change(Json& record) override;
};
class EnergyMigrator1 : public KeyedMigrator<0> {
public:
    EnergyMigrator1() : KeyedMigrator("energy") {}
    void Change(Json& record) override;
};
class ProgressMigrator1 : public KeyedMigrator<0> {
public:
    ProgressMigrator1() : KeyedMigrator("progress") {}
    void Change(Json& record) override;
};
class ProgressMigrator2 : public KeyedMigrator<1> {
public:
    ProgressMigrator2() : KeyedMigrator("progress") {}
    void Change(Json& record) override;
};
class ProgressMigrator3 : public KeyedMigrator<2> {
public:
    ProgressMigrator3() : KeyedMigrator("progress") {}
    void Change(Json& record) override;
};
// Starts at version 1 because ClearCacheMigrator1 holds version 0 of the same key.
class PurchasesMigrator1 : public KeyedMigrator<1> {
public:
    PurchasesMigrator1() : KeyedMigrator("purchases") {}
    void Change(Json& record) override;
};
class RewardsMigrator1 : public KeyedMigrator<0> {
public:
    RewardsMigrator1() : KeyedMigrator("rewards") {}
    void Change(Json& record) override;
};
class UpgradesMigrator1 : public KeyedMigrator<0> {
public:
    UpgradesMigrator1() : KeyedMigrator("upgrades") {}
    void Change(Json& record) override;
};

// One of every migrator, in declaration order.
std::vector<std::unique_ptr<BaseStateMigrator>> CreateAllMigrators();

}  // namespace Dozered::Core::State::StateMigration
