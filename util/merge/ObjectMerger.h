#pragma once

#include <cmath>
#include <cstdint>
#include <cxxabi.h>
#include <cstdlib>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "values/DarividIvuDov.h"
#include "foundation/logging/Log.h"
#include "foundation/util/CompositeFormat.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Utils {

namespace MergeDetail {

template <typename V>
struct IsNullable : std::false_type {};
template <typename V>
struct IsNullable<std::shared_ptr<V>> : std::true_type {};
template <typename V>
struct IsNullable<std::optional<V>> : std::true_type {};
template <typename V>
struct IsNullable<V*> : std::true_type {};

// A type's name in the dotted form the report and the log use.
inline std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) name.replace(at, 2, ".");
    return name;
}

}  // namespace MergeDetail

// The properties an ObjectMerger walks, in the order the type lists them:
// each type T describes itself once with
//   static void DescribeMerge(MergeProperties<T>& d) { d.Property("Count", &T::Count); ... }
template <typename T>
class MergeProperties {
public:
    struct Entry {
        std::string name;
        // Writes the chosen value into the result; logs once for a type it can't merge.
        std::function<void(const T& main, const T* override, T& result)> merge;
        std::function<std::string(const T&)> text;
        // The override's value counts as not given.
        std::function<bool(const T&)> isUnset;
    };

    template <typename V>
    MergeProperties& Property(std::string name, V T::*member);

    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

// A third object built from a main object and an override, property by
// property: a property the override sets wins, otherwise the main value
// stays. Reference members are shared, not cloned. Never throws: a failure is
// logged and leaves the properties not yet written at their defaults.
template <typename T>
class ObjectMerger {
public:
    ObjectMerger(std::shared_ptr<const T> mainObject, std::shared_ptr<const T> overrideObject)
        : _mainObject(std::move(mainObject)), _overrideObject(std::move(overrideObject)) {
        Merge();
    }

    const std::shared_ptr<const T>& MainObject() const { return _mainObject; }
    const std::shared_ptr<const T>& OverrideObject() const { return _overrideObject; }
    // Null when there was no main object.
    const std::shared_ptr<T>& Result() const { return _result; }

    // The merge as a table: property, merged, main and override ("-" when not set).
    std::string ToString() const;

    // The local value unless it is unset, else the global one.
    static std::string GetLocalOrGlobalParam(const std::string& local, const std::string& global) {
        return local.empty() ? global : local;
    }
    static int32_t GetLocalOrGlobalParam(int32_t local, int32_t global) { return IsUnset(local) ? global : local; }
    static int64_t GetLocalOrGlobalParam(int64_t local, int64_t global) { return IsUnset(local) ? global : local; }
    static float GetLocalOrGlobalParam(float local, float global) { return IsUnset(local) ? global : local; }
    static QF::Utils::TimeDelta GetLocalOrGlobalParam(QF::Utils::TimeDelta local, QF::Utils::TimeDelta global) {
        return IsUnset(local) ? global : local;
    }

    template <typename V>
    static bool IsUnset(const V& value) {
        if constexpr (std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t>)
            return value == std::numeric_limits<V>::min();
        else if constexpr (std::is_same_v<V, float>)
            return !std::isfinite(value);
        else if constexpr (std::is_same_v<V, std::string>)
            return value.empty();
        else if constexpr (std::is_same_v<V, QF::Utils::TimeDelta>)
            return value == QF::Utils::TimeDelta::FromSpan(QF::Utils::TimeSpan::min());
        else if constexpr (MergeDetail::IsNullable<V>::value)
            return !value;
        else
            return false;
    }

    template <typename V>
    static V ChooseParam(const V& mainValue, const V* overrideValue);

    template <typename V>
    static std::string ValueText(const V& value);

private:
    static const MergeProperties<T>& Properties() {
        static const MergeProperties<T> properties = [] {
            MergeProperties<T> d;
            T::DescribeMerge(d);
            return d;
        }();
        return properties;
    }

    void Merge() {
        if (!_mainObject) return;
        try {
            _result = std::make_shared<T>();
            for (const auto& property : Properties().Entries())
                property.merge(*_mainObject, _overrideObject.get(), *_result);
        } catch (...) {
            QF::Utils::Logger::Log::TraceException(std::current_exception(), true);
        }
    }

    std::shared_ptr<const T> _mainObject;
    std::shared_ptr<const T> _overrideObject;
    std::shared_ptr<T> _result;
};

template <typename T>
template <typename V>
MergeProperties<T>& MergeProperties<T>::Property(std::string name, V T::*member) {
    Entry entry;
    entry.name = std::move(name);
    entry.merge = [member](const T& main, const T* override, T& result) {
        result.*member = ObjectMerger<T>::ChooseParam(main.*member, override ? &(override->*member) : nullptr);
    };
    entry.text = [member](const T& object) { return ObjectMerger<T>::ValueText(object.*member); };
    entry.isUnset = [member](const T& object) { return ObjectMerger<T>::IsUnset(object.*member); };
    _entries.push_back(std::move(entry));
    return *this;
}

template <typename T>
template <typename V>
V ObjectMerger<T>::ChooseParam(const V& mainValue, const V* overrideValue) {
    // A missing override object gives null values; pointers and optionals may be null themselves.
    auto isNull = [](const V* value) {
        if (!value) return true;
        if constexpr (MergeDetail::IsNullable<V>::value) return !*value;
        else return false;
    };
    const bool mainNull = isNull(&mainValue), overrideNull = isNull(overrideValue);
    if (mainNull && overrideNull) return mainValue;
    if (overrideNull) return mainValue;
    if (mainNull) return *overrideValue;
    if constexpr (std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t> || std::is_same_v<V, float> ||
                  std::is_same_v<V, std::string> || std::is_same_v<V, QF::Utils::TimeDelta>) {
        return GetLocalOrGlobalParam(*overrideValue, mainValue);
    } else {
        QF::Utils::Logger::Log::TraceError(
            DarividIvuDov::Utils, "ObjectMerger.ChooseParam: unsupported type '" + MergeDetail::TypeName(typeid(V)) + "'");
        return mainValue;
    }
}

template <typename T>
template <typename V>
std::string ObjectMerger<T>::ValueText(const V& value) {
    if constexpr (std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t>) return std::to_string(value);
    else if constexpr (std::is_same_v<V, float>) return QF::Utils::ToInvariantString(value);
    else if constexpr (std::is_same_v<V, std::string>) return value;
    else if constexpr (std::is_same_v<V, bool>) return value ? "True" : "False";
    else if constexpr (std::is_same_v<V, QF::Utils::TimeDelta>) return value.ToString();
    else if constexpr (MergeDetail::IsNullable<V>::value) return value ? MergeDetail::TypeName(typeid(*value)) : "";
    else return MergeDetail::TypeName(typeid(V));
}

template <typename T>
std::string ObjectMerger<T>::ToString() const {
    using QF::Utils::Format;
    const auto& properties = Properties().Entries();
    const std::string typeName = MergeDetail::TypeName(typeid(T));
    std::string text;
    text.reserve(256 + 64 * properties.size());
    text += "Dozered.Utils.ObjectMerger`1[" + typeName + "] " + typeName + "\n";
    text += "Properties:\n";
    constexpr std::string_view line = "{0,-30} {1,-10} {2,-10} {3,-10}\n";
    text += Format(line, "Property", "Merged", "Main", "Override");
    for (const auto& property : properties) {
        const std::string merged = _result ? property.text(*_result) : "";
        const std::string main = _mainObject ? property.text(*_mainObject) : "";
        const std::string over =
            _overrideObject && !property.isUnset(*_overrideObject) ? property.text(*_overrideObject) : "-";
        text += Format(line, property.name, merged, main, over);
    }
    return text;
}

}  // namespace Dozered::Utils
