/*
 * Forwards each storage call to the running engine's preferences. Reads go through Get and changes
 * through Modify; both take the one mutex, look the preferences up afresh and then run the small
 * function handed to them. Modify saves after each edit, so ten setter calls mean ten saves.
 */
#include "foundation/files/PreferencesStorage.h"

#include <mutex>

#include "engine/core/Engine.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"

namespace QF::Storage {
namespace {

// Shared by all PreferencesStorage objects, because they work on the same engine preferences. It
// is not recursive: a function passed to Get or Modify must not call back into this class.
std::mutex g_mutex;

// The pointer is fetched for each call and not kept, so an engine that starts or goes away between
// calls is noticed. Null means no engine.
engine::Preferences* Prefs() {
    auto* current = engine::Engine::TryCurrent();
    return current ? &current->Prefs() : nullptr;
}

// T comes from the default, so the default's type also fixes the return type: std::string, bool or
// float here.
template <typename Read, typename T>
T Get(Read read, T defaultValue) {
    std::lock_guard lock(g_mutex);
    auto* prefs = Prefs();
    return prefs ? read(*prefs) : defaultValue;
}

template <typename Edit>
void Modify(Edit edit) {
    std::lock_guard lock(g_mutex);
    if (auto* prefs = Prefs()) {
        edit(*prefs);
        // The change stays in memory and is written again with the next one.
        if (!prefs->Save())
            QF::Utils::Logger::Log::TraceError(QF::Utils::Logger::LogTag::Utils,
                                               "PreferencesStorage: the preferences could not be written");
    }
}

}  // namespace

std::string PreferencesStorage::GetString(const std::string& key, const std::string& defaultValue) {
    return Get([&](engine::Preferences& p) { return p.GetString(key, defaultValue); }, defaultValue);
}

void PreferencesStorage::SetString(const std::string& key, const std::string& value) {
    Modify([&](engine::Preferences& p) { p.SetString(key, value); });
}

bool PreferencesStorage::GetBool(const std::string& key, bool defaultValue) {
    // The default travels as an integer too: with a default of true and no such key, GetInt is
    // asked with 1, and 1 != 0 gives true.
    return Get([&](engine::Preferences& p) { return p.GetInt(key, defaultValue ? 1 : 0) != 0; }, defaultValue);
}

void PreferencesStorage::SetBool(const std::string& key, bool value) {
    Modify([&](engine::Preferences& p) { p.SetInt(key, value ? 1 : 0); });
}

float PreferencesStorage::GetFloat(const std::string& key, float defaultValue) {
    return Get([&](engine::Preferences& p) { return p.GetFloat(key, defaultValue); }, defaultValue);
}

void PreferencesStorage::SetFloat(const std::string& key, float value) {
    Modify([&](engine::Preferences& p) { p.SetFloat(key, value); });
}

bool PreferencesStorage::HasKey(const std::string& key) {
    // Without an engine no key exists, whatever was saved earlier.
    return Get([&](engine::Preferences& p) { return p.HasKey(key); }, false);
}

void PreferencesStorage::DeleteKey(const std::string& key) {
    Modify([&](engine::Preferences& p) { p.DeleteKey(key); });
}

void PreferencesStorage::DeleteAll() {
    Modify([](engine::Preferences& p) { p.DeleteAll(); });
}

}  // namespace QF::Storage
