#pragma once

#include <any>
#include <chrono>
#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/mapper/EnumTypeParser.h"
#include "config/mapper/FunctionRef.h"
#include "config/mapper/IParseableConfig.h"
#include "config/mapper/ReflectingParserUtils.h"
#include "config/mapper/SimpleTypeParser.h"
#include "config/mapper/TypeRef.h"
#include "config/mapper/ValueCodecs.h"
#include "foundation/xml/XmlDocument.h"

namespace QF::Core::ConfigSerializer {

struct ClassDeclaration;
template <typename T>
const ClassDeclaration& DeclarationOf();


// A value type that a member uses, with the codecs that come with the type.
struct ValueTypeUse {
    TypeRef Type;
    bool SelfLoading = false;
    std::shared_ptr<SimpleTypeParser> (*OwnParser)() = nullptr;
    std::shared_ptr<SimpleTypeSerializer> (*OwnSerializer)() = nullptr;
    std::shared_ptr<SimpleTypeParser> (*GenericParser)() = nullptr;
    std::shared_ptr<SimpleTypeSerializer> (*GenericSerializer)() = nullptr;
};

template <typename V>
ValueTypeUse ValueTypeUseOf() {
    ValueTypeUse use{TypeRef::Of<V>(), SelfLoadingType<V>};
    if constexpr (HasOwnCodec<V>) {
        use.OwnParser = [] { return std::shared_ptr<SimpleTypeParser>(std::make_shared<typename ConfigCodec<V>::Parser>()); };
        use.OwnSerializer = [] {
            return std::shared_ptr<SimpleTypeSerializer>(std::make_shared<typename ConfigCodec<V>::Serializer>());
        };
    }
    if constexpr (HasGenericCodec<V>) {
        use.GenericParser = [] {
            return std::shared_ptr<SimpleTypeParser>(std::make_shared<typename GenericCodec<V>::Parser>());
        };
        use.GenericSerializer = [] {
            return std::shared_ptr<SimpleTypeSerializer>(std::make_shared<typename GenericCodec<V>::Serializer>());
        };
    }
    return use;
}

enum class MemberShape { Single, List, Set, Dict };
// What the member (Single), its items (List, Set) or its values (Dict) are.
enum class ItemNature { Value, Record, SelfLoading };

// What the member's C++ type says about it; the cache derives the kind from it.
struct MemberShapeInfo {
    MemberShape Shape = MemberShape::Single;
    ItemNature Item = ItemNature::Value;
    bool ItemForcedLegacy = false;
    bool ItemIsReferenceType = false;  // texts and types: "none" is their default, not a zero
    TypeRef DeclaredType;              // the member's own type
    TypeRef ItemType;                  // Single: the member's type; List, Set: the item; Dict: the value
    TypeRef KeyType;                   // Dict only
    std::vector<ValueTypeUse> ValueTypes;                 // the item and key types that need codecs
    std::vector<const ClassDeclaration& (*)()> Records;  // the record types met
};

// The typed operations on one described member, behind the few forms that
// the reader, the writer and other tools use. Each member has the operations
// of its shape; the others throw std::logic_error.
class PropertyAccess {
public:
    using Fill = FunctionRef<void(IParseableConfig&)>;
    using XmlNode = QF::Xml::XmlNode;

    virtual ~PropertyAccess() = default;
    virtual const MemberShapeInfo& Shape() const = 0;

    // One value, nested record or self-loading value.
    virtual std::any GetValue(const IParseableConfig& owner) const;
    virtual void SetValue(IParseableConfig& owner, std::any value) const;
    virtual bool IsZeroValue(const IParseableConfig& owner) const;
    // The nested record, nullptr when there is none.
    virtual const IParseableConfig* GetRecord(const IParseableConfig& owner) const;
    // Sets a new record of the declared type, once `fill` has read it.
    virtual void SetNewRecord(IParseableConfig& owner, Fill fill) const;
    // The record or self-loading value is absent or equals a new one.
    virtual bool IsDefaultObject(const IParseableConfig& owner) const;
    virtual void LoadValue(IParseableConfig& owner, const XmlNode& element) const;
    virtual void SaveValue(const IParseableConfig& owner, XmlNode& element) const;

    // Collections.
    virtual void ResetCollection(IParseableConfig& owner) const;
    virtual std::size_t Count(const IParseableConfig& owner) const;
    virtual void AddValue(IParseableConfig& owner, std::any item) const;
    virtual void AddRecord(IParseableConfig& owner, Fill fill) const;
    virtual void AddLoaded(IParseableConfig& owner, const XmlNode& element) const;
    // Dictionaries; a key met twice throws std::invalid_argument.
    virtual bool HasKey(const IParseableConfig& owner, const std::any& key) const;
    virtual void AddEntry(IParseableConfig& owner, std::any key, std::any value) const;
    virtual void AddRecordEntry(IParseableConfig& owner, std::any key, Fill fill) const;

    virtual void ForEachValue(const IParseableConfig& owner, FunctionRef<void(const std::any&)> visit) const;
    virtual void ForEachRecord(const IParseableConfig& owner, FunctionRef<void(const IParseableConfig*)> visit) const;
    // Each self-loading item saves itself into an element that `newElement` makes.
    virtual void ForEachSaved(const IParseableConfig& owner, FunctionRef<XmlNode()> newElement) const;
    virtual void ForEachEntry(const IParseableConfig& owner,
                              FunctionRef<void(const std::any& key, const std::any& value)> visit) const;
    virtual void ForEachRecordEntry(const IParseableConfig& owner,
                                    FunctionRef<void(const std::any& key, const IParseableConfig* value)> visit) const;

protected:
    [[noreturn]] static void WrongShape(const char* operation);
    [[noreturn]] static void DuplicateKey(const std::string& key);
};

namespace Detail {

template <typename V>
constexpr ItemNature NatureOf() {
    if constexpr (RecordType<V>) return ItemNature::Record;
    else if constexpr (SelfLoadingType<V>) return ItemNature::SelfLoading;
    else return ItemNature::Value;
}

template <typename V>
void AddItemTypeUses(MemberShapeInfo& info) {
    if constexpr (RecordType<V>) info.Records.push_back(&DeclarationOf<typename RecordHolder<V>::Record>);
    else info.ValueTypes.push_back(ValueTypeUseOf<V>());
}

template <typename M>
MemberShapeInfo MakeShapeInfo() {
    using Utils = ReflectingParserUtils;
    MemberShapeInfo info;
    info.DeclaredType = TypeRef::Of<M>();
    auto describeItem = [&info]<typename I>(std::type_identity<I>) {
        info.Item = NatureOf<I>();
        info.ItemType = TypeRef::Of<I>();
        info.ItemIsReferenceType = std::is_same_v<I, std::string> || std::is_same_v<I, TypeRef>;
        if constexpr (RecordType<I>) info.ItemForcedLegacy = ForceLegacy<typename RecordHolder<I>::Record>;
        AddItemTypeUses<I>(info);
    };
    if constexpr (Utils::IsListType<M>) {
        info.Shape = MemberShape::List;
        describeItem(std::type_identity<typename Utils::ListOf<M>::Item>{});
    } else if constexpr (Utils::IsHashSetType<M>) {
        info.Shape = MemberShape::Set;
        describeItem(std::type_identity<typename Utils::SetOf<M>::Item>{});
    } else if constexpr (Utils::IsDictType<M>) {
        using Key = typename Utils::DictOf<M>::Key;
        info.Shape = MemberShape::Dict;
        info.KeyType = TypeRef::Of<Key>();
        AddItemTypeUses<Key>(info);
        describeItem(std::type_identity<typename Utils::DictOf<M>::Value>{});
    } else {
        describeItem(std::type_identity<M>{});
    }
    return info;
}

template <typename K>
std::string KeyText(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string>) return std::string(key);
    else if constexpr (std::is_arithmetic_v<K>) return std::to_string(key);
    else return "(key)";
}

// A type's zero value; for dates the earliest date-time.
template <typename T>
T ZeroOf() {
    if constexpr (std::is_same_v<T, std::chrono::system_clock::time_point>) return T::min();
    else return T();
}

// Equality with a new value, where the type has one.
template <typename T>
bool EqualsNew(const T& value) {
    if constexpr (std::equality_comparable<T>) return value == ZeroOf<T>();
    else return false;
}

}  // namespace Detail

// The access to member `M` of class `Owner` (the class that declares it).
template <typename Owner, typename M>
class MemberAccess final : public PropertyAccess {
    using Utils = ReflectingParserUtils;

public:
    explicit MemberAccess(M Owner::*member) : _member(member) {}

    const MemberShapeInfo& Shape() const override {
        static const MemberShapeInfo info = Detail::MakeShapeInfo<M>();
        return info;
    }

    std::any GetValue(const IParseableConfig& owner) const override {
        if constexpr (IsSingleValue) return std::any(Get(owner));
        else WrongShape("GetValue");
    }
    void SetValue(IParseableConfig& owner, std::any value) const override {
        if constexpr (IsSingleValue) Get(owner) = std::any_cast<M&&>(std::move(value));
        else WrongShape("SetValue");
    }
    bool IsZeroValue(const IParseableConfig& owner) const override {
        if constexpr (IsSingleValue) return Detail::EqualsNew(Get(owner));
        else WrongShape("IsZeroValue");
    }
    const IParseableConfig* GetRecord(const IParseableConfig& owner) const override {
        if constexpr (IsSingleRecord) return RecordHolder<M>::Get(Get(owner));
        else WrongShape("GetRecord");
    }
    void SetNewRecord(IParseableConfig& owner, Fill fill) const override {
        if constexpr (IsSingleRecord) {
            M fresh = RecordHolder<M>::Fresh();
            fill(RecordHolder<M>::Ref(fresh));
            Get(owner) = std::move(fresh);
        } else {
            WrongShape("SetNewRecord");
        }
    }
    bool IsDefaultObject(const IParseableConfig& owner) const override {
        if constexpr (IsSingleRecord) {
            const IParseableConfig* record = RecordHolder<M>::Get(Get(owner));
            return record == nullptr ||
                   Detail::EqualsNew(static_cast<const typename RecordHolder<M>::Record&>(*record));
        } else if constexpr (IsSingleValue) {
            return Detail::EqualsNew(Get(owner));
        } else {
            WrongShape("IsDefaultObject");
        }
    }
    void LoadValue(IParseableConfig& owner, const XmlNode& element) const override {
        if constexpr (!Utils::IsCollectionType<M> && SelfLoadingType<M>) {
            M fresh{};
            fresh.Load(element);
            Get(owner) = std::move(fresh);
        } else {
            WrongShape("LoadValue");
        }
    }
    void SaveValue(const IParseableConfig& owner, XmlNode& element) const override {
        if constexpr (!Utils::IsCollectionType<M> && SelfLoadingType<M>) Get(owner).Save(element);
        else WrongShape("SaveValue");
    }

    void ResetCollection(IParseableConfig& owner) const override {
        if constexpr (Utils::IsCollectionType<M>) Get(owner) = M();
        else WrongShape("ResetCollection");
    }
    std::size_t Count(const IParseableConfig& owner) const override {
        if constexpr (Utils::IsCollectionType<M>) return Get(owner).size();
        else WrongShape("Count");
    }
    void AddValue(IParseableConfig& owner, std::any item) const override {
        if constexpr (IsValueCollection<Utils::ListOf<M>>) {
            using I = typename Utils::ListOf<M>::Item;
            Get(owner).push_back(std::any_cast<I&&>(std::move(item)));
        } else if constexpr (IsValueCollection<Utils::SetOf<M>>) {
            using I = typename Utils::SetOf<M>::Item;
            Get(owner).insert(std::any_cast<I&&>(std::move(item)));
        } else {
            WrongShape("AddValue");
        }
    }
    void AddRecord(IParseableConfig& owner, Fill fill) const override {
        if constexpr (IsRecordCollection<Utils::ListOf<M>>) {
            using H = typename Utils::ListOf<M>::Item;
            H fresh = RecordHolder<H>::Fresh();
            fill(RecordHolder<H>::Ref(fresh));
            Get(owner).push_back(std::move(fresh));
        } else if constexpr (IsRecordCollection<Utils::SetOf<M>>) {
            using H = typename Utils::SetOf<M>::Item;
            H fresh = RecordHolder<H>::Fresh();
            fill(RecordHolder<H>::Ref(fresh));
            Get(owner).insert(std::move(fresh));
        } else {
            WrongShape("AddRecord");
        }
    }
    void AddLoaded(IParseableConfig& owner, const XmlNode& element) const override {
        if constexpr (IsSelfLoadingList) {
            typename Utils::ListOf<M>::Item fresh{};
            fresh.Load(element);
            Get(owner).push_back(std::move(fresh));
        } else {
            WrongShape("AddLoaded");
        }
    }
    bool HasKey(const IParseableConfig& owner, const std::any& key) const override {
        if constexpr (Utils::IsDictType<M>) {
            using K = typename Utils::DictOf<M>::Key;
            return Get(owner).contains(std::any_cast<const K&>(key));
        } else {
            WrongShape("HasKey");
        }
    }
    void AddEntry(IParseableConfig& owner, std::any key, std::any value) const override {
        if constexpr (IsValueCollection<Utils::DictOf<M>>) {
            using K = typename Utils::DictOf<M>::Key;
            using V = typename Utils::DictOf<M>::Value;
            auto [at, added] = Get(owner).try_emplace(std::any_cast<K&&>(std::move(key)),
                                                      std::any_cast<V&&>(std::move(value)));
            if (!added) DuplicateKey(Detail::KeyText(at->first));
        } else {
            WrongShape("AddEntry");
        }
    }
    void AddRecordEntry(IParseableConfig& owner, std::any key, Fill fill) const override {
        if constexpr (IsRecordCollection<Utils::DictOf<M>>) {
            using K = typename Utils::DictOf<M>::Key;
            using H = typename Utils::DictOf<M>::Value;
            K typedKey = std::any_cast<K&&>(std::move(key));
            if (Get(owner).contains(typedKey)) DuplicateKey(Detail::KeyText(typedKey));
            H fresh = RecordHolder<H>::Fresh();
            fill(RecordHolder<H>::Ref(fresh));
            Get(owner).emplace(std::move(typedKey), std::move(fresh));
        } else {
            WrongShape("AddRecordEntry");
        }
    }

    void ForEachValue(const IParseableConfig& owner, FunctionRef<void(const std::any&)> visit) const override {
        if constexpr (IsValueCollection<Utils::ListOf<M>> || IsValueCollection<Utils::SetOf<M>>) {
            for (const auto& item : Get(owner)) visit(std::any(item));
        } else {
            WrongShape("ForEachValue");
        }
    }
    void ForEachRecord(const IParseableConfig& owner,
                       FunctionRef<void(const IParseableConfig*)> visit) const override {
        if constexpr (IsRecordCollection<Utils::ListOf<M>>) {
            using H = typename Utils::ListOf<M>::Item;
            for (const auto& item : Get(owner)) visit(RecordHolder<H>::Get(item));
        } else if constexpr (IsRecordCollection<Utils::SetOf<M>>) {
            using H = typename Utils::SetOf<M>::Item;
            for (const auto& item : Get(owner)) visit(RecordHolder<H>::Get(item));
        } else {
            WrongShape("ForEachRecord");
        }
    }
    void ForEachSaved(const IParseableConfig& owner, FunctionRef<XmlNode()> newElement) const override {
        if constexpr (IsSelfLoadingList) {
            for (const auto& item : Get(owner)) {
                item.Save(newElement());
            }
        } else {
            WrongShape("ForEachSaved");
        }
    }
    void ForEachEntry(const IParseableConfig& owner,
                      FunctionRef<void(const std::any& key, const std::any& value)> visit) const override {
        if constexpr (IsValueCollection<Utils::DictOf<M>>) {
            for (const auto& [key, value] : Get(owner)) visit(std::any(key), std::any(value));
        } else {
            WrongShape("ForEachEntry");
        }
    }
    void ForEachRecordEntry(const IParseableConfig& owner,
                            FunctionRef<void(const std::any& key, const IParseableConfig* value)> visit) const override {
        if constexpr (IsRecordCollection<Utils::DictOf<M>>) {
            using H = typename Utils::DictOf<M>::Value;
            for (const auto& [key, value] : Get(owner)) visit(std::any(key), RecordHolder<H>::Get(value));
        } else {
            WrongShape("ForEachRecordEntry");
        }
    }

private:
    template <typename Traits>
    static constexpr bool IsValueCollection = [] {
        if constexpr (!Traits::value) return false;
        else if constexpr (requires { typename Traits::Value; }) return !RecordType<typename Traits::Value>;
        else return !RecordType<typename Traits::Item>;
    }();
    template <typename Traits>
    static constexpr bool IsRecordCollection = [] {
        if constexpr (!Traits::value) return false;
        else if constexpr (requires { typename Traits::Value; }) return RecordType<typename Traits::Value>;
        else return RecordType<typename Traits::Item>;
    }();
    static constexpr bool IsSingleRecord = !Utils::IsCollectionType<M> && RecordType<M>;
    static constexpr bool IsSingleValue = !Utils::IsCollectionType<M> && !RecordType<M>;
    static constexpr bool IsSelfLoadingList = [] {
        if constexpr (Utils::IsListType<M>) return SelfLoadingType<typename Utils::ListOf<M>::Item>;
        else return false;
    }();

    M& Get(IParseableConfig& owner) const { return static_cast<Owner&>(owner).*_member; }
    const M& Get(const IParseableConfig& owner) const { return static_cast<const Owner&>(owner).*_member; }

    M Owner::*_member;
};

}  // namespace QF::Core::ConfigSerializer
