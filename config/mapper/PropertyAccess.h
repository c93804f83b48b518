#pragma once

#include <any>
#include <chrono>
#include <concepts>
#include <cstddef>
#include <cstring>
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

namespace Detail {
// Shared codecs, made in one place for every codec class.
std::shared_ptr<SimpleTypeParser> ShareParser(std::unique_ptr<SimpleTypeParser> parser);
std::shared_ptr<SimpleTypeSerializer> ShareSerializer(std::unique_ptr<SimpleTypeSerializer> serializer);
}  // namespace Detail

template <typename V>
ValueTypeUse ValueTypeUseOf() {
    ValueTypeUse use{TypeRef::Of<V>(), SelfLoadingType<V>};
    if constexpr (HasOwnCodec<V>) {
        use.OwnParser = [] {
            return Detail::ShareParser(std::unique_ptr<SimpleTypeParser>(new typename ConfigCodec<V>::Parser()));
        };
        use.OwnSerializer = [] {
            return Detail::ShareSerializer(
                std::unique_ptr<SimpleTypeSerializer>(new typename ConfigCodec<V>::Serializer()));
        };
    }
    if constexpr (HasGenericCodec<V>) {
        use.GenericParser = [] {
            return Detail::ShareParser(std::unique_ptr<SimpleTypeParser>(new typename GenericCodec<V>::Parser()));
        };
        use.GenericSerializer = [] {
            return Detail::ShareSerializer(
                std::unique_ptr<SimpleTypeSerializer>(new typename GenericCodec<V>::Serializer()));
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

// Where a member sits in the records of its class. Only the small function
// that finds the member knows the class that declares it, so the operations
// on a member are compiled once per member type, however many classes hold
// a member of that type.
class MemberLocation {
public:
    template <typename Owner, typename M>
    explicit MemberLocation(M Owner::*member) {
        static_assert(sizeof(member) <= sizeof(_member) && std::is_trivially_copyable_v<M Owner::*>);
        std::memcpy(_member, &member, sizeof(member));
        _find = [](const IParseableConfig& owner, const unsigned char* stored) -> const void* {
            M Owner::*at;
            std::memcpy(&at, stored, sizeof(at));
            return &(static_cast<const Owner&>(owner).*at);
        };
    }

    template <typename M>
    M& In(IParseableConfig& owner) const {
        return *static_cast<M*>(const_cast<void*>(_find(owner, _member)));
    }
    template <typename M>
    const M& In(const IParseableConfig& owner) const {
        return *static_cast<const M*>(_find(owner, _member));
    }

private:
    alignas(std::max_align_t) unsigned char _member[2 * sizeof(void*)];
    const void* (*_find)(const IParseableConfig& owner, const unsigned char* stored) = nullptr;
};

namespace Detail {

// What every member's access has: its location and its type's shape. Each
// shape below overrides only the operations it has; the others are the
// base's, which throw.
template <typename M>
class TypedAccess : public PropertyAccess {
public:
    explicit TypedAccess(MemberLocation at) : _at(at) {}

    const MemberShapeInfo& Shape() const override {
        static const MemberShapeInfo info = MakeShapeInfo<M>();
        return info;
    }

protected:
    M& Get(IParseableConfig& owner) const { return _at.In<M>(owner); }
    const M& Get(const IParseableConfig& owner) const { return _at.In<M>(owner); }

private:
    MemberLocation _at;
};

// One value (with a codec, or self-loading).
template <typename M>
class SingleValueAccess : public TypedAccess<M> {
public:
    using TypedAccess<M>::TypedAccess;
    std::any GetValue(const IParseableConfig& owner) const override { return std::any(this->Get(owner)); }
    void SetValue(IParseableConfig& owner, std::any value) const override {
        this->Get(owner) = std::any_cast<M&&>(std::move(value));
    }
    bool IsZeroValue(const IParseableConfig& owner) const override { return EqualsNew(this->Get(owner)); }
    bool IsDefaultObject(const IParseableConfig& owner) const override { return EqualsNew(this->Get(owner)); }
};

// One self-loading value: a value that also loads and saves itself.
template <typename M>
class SelfLoadingAccess final : public SingleValueAccess<M> {
public:
    using SingleValueAccess<M>::SingleValueAccess;
    void LoadValue(IParseableConfig& owner, const PropertyAccess::XmlNode& element) const override {
        M fresh{};
        fresh.Load(element);
        this->Get(owner) = std::move(fresh);
    }
    void SaveValue(const IParseableConfig& owner, PropertyAccess::XmlNode& element) const override {
        this->Get(owner).Save(element);
    }
};

// One nested record, held as RecordHolder<M> says.
template <typename M>
class SingleRecordAccess final : public TypedAccess<M> {
    using Holder = RecordHolder<M>;

public:
    using TypedAccess<M>::TypedAccess;
    const IParseableConfig* GetRecord(const IParseableConfig& owner) const override {
        return Holder::Get(this->Get(owner));
    }
    void SetNewRecord(IParseableConfig& owner, PropertyAccess::Fill fill) const override {
        M fresh = Holder::Fresh();
        fill(Holder::Ref(fresh));
        this->Get(owner) = std::move(fresh);
    }
    bool IsDefaultObject(const IParseableConfig& owner) const override {
        const IParseableConfig* record = Holder::Get(this->Get(owner));
        return record == nullptr || EqualsNew(static_cast<const typename Holder::Record&>(*record));
    }
};

// A list or set of values or records (self-loading items also load and save themselves).
template <typename M>
class ItemsAccess final : public TypedAccess<M> {
    using Utils = ReflectingParserUtils;
    static constexpr bool IsList = Utils::IsListType<M>;
    using Item = typename std::conditional_t<IsList, Utils::ListOf<M>, Utils::SetOf<M>>::Item;

    template <typename I>
    static void Insert(M& items, I&& item) {
        if constexpr (IsList) items.push_back(std::forward<I>(item));
        else items.insert(std::forward<I>(item));
    }

public:
    using TypedAccess<M>::TypedAccess;
    void ResetCollection(IParseableConfig& owner) const override { this->Get(owner) = M(); }
    std::size_t Count(const IParseableConfig& owner) const override { return this->Get(owner).size(); }

    void AddValue(IParseableConfig& owner, std::any item) const override {
        if constexpr (!RecordType<Item>) Insert(this->Get(owner), std::any_cast<Item&&>(std::move(item)));
        else PropertyAccess::AddValue(owner, std::move(item));
    }
    void ForEachValue(const IParseableConfig& owner, FunctionRef<void(const std::any&)> visit) const override {
        if constexpr (!RecordType<Item>) {
            for (const auto& item : this->Get(owner)) visit(std::any(item));
        } else {
            PropertyAccess::ForEachValue(owner, visit);
        }
    }
    void AddRecord(IParseableConfig& owner, PropertyAccess::Fill fill) const override {
        if constexpr (RecordType<Item>) {
            Item fresh = RecordHolder<Item>::Fresh();
            fill(RecordHolder<Item>::Ref(fresh));
            Insert(this->Get(owner), std::move(fresh));
        } else {
            PropertyAccess::AddRecord(owner, fill);
        }
    }
    void ForEachRecord(const IParseableConfig& owner, FunctionRef<void(const IParseableConfig*)> visit) const override {
        if constexpr (RecordType<Item>) {
            for (const auto& item : this->Get(owner)) visit(RecordHolder<Item>::Get(item));
        } else {
            PropertyAccess::ForEachRecord(owner, visit);
        }
    }
    void AddLoaded(IParseableConfig& owner, const PropertyAccess::XmlNode& element) const override {
        if constexpr (IsList && SelfLoadingType<Item>) {
            Item fresh{};
            fresh.Load(element);
            this->Get(owner).push_back(std::move(fresh));
        } else {
            PropertyAccess::AddLoaded(owner, element);
        }
    }
    void ForEachSaved(const IParseableConfig& owner, FunctionRef<PropertyAccess::XmlNode()> newElement) const override {
        if constexpr (IsList && SelfLoadingType<Item>) {
            for (const auto& item : this->Get(owner)) item.Save(newElement());
        } else {
            PropertyAccess::ForEachSaved(owner, newElement);
        }
    }
};

// A dictionary of values or records.
template <typename M>
class EntriesAccess final : public TypedAccess<M> {
    using Key = typename ReflectingParserUtils::DictOf<M>::Key;
    using Value = typename ReflectingParserUtils::DictOf<M>::Value;

public:
    using TypedAccess<M>::TypedAccess;
    void ResetCollection(IParseableConfig& owner) const override { this->Get(owner) = M(); }
    std::size_t Count(const IParseableConfig& owner) const override { return this->Get(owner).size(); }
    bool HasKey(const IParseableConfig& owner, const std::any& key) const override {
        return this->Get(owner).contains(std::any_cast<const Key&>(key));
    }

    void AddEntry(IParseableConfig& owner, std::any key, std::any value) const override {
        if constexpr (!RecordType<Value>) {
            auto [at, added] = this->Get(owner).try_emplace(std::any_cast<Key&&>(std::move(key)),
                                                            std::any_cast<Value&&>(std::move(value)));
            if (!added) PropertyAccess::DuplicateKey(KeyText(at->first));
        } else {
            PropertyAccess::AddEntry(owner, std::move(key), std::move(value));
        }
    }
    void ForEachEntry(const IParseableConfig& owner,
                      FunctionRef<void(const std::any& key, const std::any& value)> visit) const override {
        if constexpr (!RecordType<Value>) {
            for (const auto& [key, value] : this->Get(owner)) visit(std::any(key), std::any(value));
        } else {
            PropertyAccess::ForEachEntry(owner, visit);
        }
    }
    void AddRecordEntry(IParseableConfig& owner, std::any key, PropertyAccess::Fill fill) const override {
        if constexpr (RecordType<Value>) {
            Key typedKey = std::any_cast<Key&&>(std::move(key));
            if (this->Get(owner).contains(typedKey)) PropertyAccess::DuplicateKey(KeyText(typedKey));
            Value fresh = RecordHolder<Value>::Fresh();
            fill(RecordHolder<Value>::Ref(fresh));
            this->Get(owner).emplace(std::move(typedKey), std::move(fresh));
        } else {
            PropertyAccess::AddRecordEntry(owner, std::move(key), fill);
        }
    }
    void ForEachRecordEntry(const IParseableConfig& owner,
                            FunctionRef<void(const std::any& key, const IParseableConfig* value)> visit) const override {
        if constexpr (RecordType<Value>) {
            for (const auto& [key, value] : this->Get(owner)) visit(std::any(key), RecordHolder<Value>::Get(value));
        } else {
            PropertyAccess::ForEachRecordEntry(owner, visit);
        }
    }
};

}  // namespace Detail

// The access to a member of type `M`, of the shape its type gives.
template <typename M>
std::unique_ptr<const PropertyAccess> MakeMemberAccess(MemberLocation at) {
    using Utils = ReflectingParserUtils;
    const PropertyAccess* access;
    if constexpr (Utils::IsDictType<M>) access = new Detail::EntriesAccess<M>(at);
    else if constexpr (Utils::IsCollectionType<M>) access = new Detail::ItemsAccess<M>(at);
    else if constexpr (RecordType<M>) access = new Detail::SingleRecordAccess<M>(at);
    else if constexpr (SelfLoadingType<M>) access = new Detail::SelfLoadingAccess<M>(at);
    else access = new Detail::SingleValueAccess<M>(at);
    return std::unique_ptr<const PropertyAccess>(access);
}

}  // namespace QF::Core::ConfigSerializer
