#pragma once

// How a configuration class tells the mapper its XML vocabulary.
//
// Each class that the mapper reads derives from IParseableConfig (a root
// configuration from BaseConfig) and has one static Describe function, written
// beside its members. Describe lists the members in declaration order with
// their XML names and options; where a member sits in the XML follows from its
// C++ type:
//
//   member type                                  XML form
//   a type with a codec (bool, int32_t, float,   attribute N of the record's element
//     std::string, TimeDelta, DateTime, enums)
//   a record R, std::optional<R>,                the first child element N, read as R
//     std::shared_ptr<R>
//   std::vector<V>, std::set<V>,                 child elements N, each with attribute "value"
//     std::unordered_set<V>
//   std::vector<R> (or of optional/shared_ptr)   child elements N, each read as R
//   std::map<K, V>, std::unordered_map<K, V>     child elements N with attribute "name" (the key)
//                                                and "value", or the record's own values beside "name"
//   a self-loading type without codec            the child element N given to its Load/Save
//
// Options, each mirroring a field of the annotations the configuration tables
// give (a table's "default" is simply the member's initializer):
//   .Parent("w")          the wrapper element around a list's or dictionary's items (sets never use one)
//   .Format("cmplx")      the codec's format: duration units, float digits, date pattern
//   .KeyFormat("...")     the format the writer gives dictionary keys
//   .Mode(SerializationMode::TrySkipDefaultValue)     the writer's policy for default values
//   .DefaultFormat(-1)    a text the writer may leave out under TrySkipDefaultValue (repeatable)
//   .Position(2)          the order of the member's child elements when written
//   .IntroducedIn(1), .DeprecatedAfter(2)             the format versions that hold the member
//   .StoredInParent()     a self-loading value loads from the owner's own element
//   .SequenceIndex()      an int32_t member receives the record's position in its list
//   .CustomValue("FoodName"), .CustomRange(...), .ConfigAccess("Transient")   editing metadata
// Class options:
//   d.Item("level", 2)    the element name as a document root, and the highest format version read
//   d.template Base<Parent>() the described members of a base class, placed after the class's own
//
// Worked example (SampleConfig.h holds it whole):
//
//   struct SampleConfigChild : IParseableConfig {
//       std::string StringField;
//       float FloatField = 0;
//       std::unordered_set<std::string> SetField;
//       static void Describe(DescriptionOf<SampleConfigChild> auto& d) {
//           d.Item("child_object");
//           d.Value(&SampleConfigChild::StringField, "string_param");
//           d.Value(&SampleConfigChild::FloatField, "float_param");
//           d.Value(&SampleConfigChild::SetField, "set");
//       }
//   };
//
//   struct SampleConfig : IParseableConfig {
//       std::string StringField;
//       float FloatField = 0;
//       std::vector<int32_t> IntList;
//       std::map<std::string, std::string> StringDict;
//       bool IntroducedValue = false;
//       SampleConfigChild ChildConfig;
//       static void Describe(DescriptionOf<SampleConfig> auto& d) {
//           d.Item("root", 2);
//           d.Value(&SampleConfig::StringField, "string_field").DeprecatedAfter(2);
//           d.Value(&SampleConfig::FloatField, "float_field").Mode(SerializationMode::AlwaysUseDefaultValue);
//           d.Value(&SampleConfig::IntList, "int");                 // <int value="1"/> ...
//           d.Value(&SampleConfig::StringDict, "string_dict");      // <string_dict name="a" value="0"/> ...
//           d.Value(&SampleConfig::IntroducedValue, "introduced_value").IntroducedIn(1);
//           d.Value(&SampleConfig::ChildConfig, "child_object");    // <child_object string_param="..."/>
//       }
//   protected:
//       void OnAfterParsing() override { /* derived values, checks */ }
//   };
//
// A class is known to the type cache through the classes that hold it, so a
// nested record needs nothing else; root classes are named to the cache
// (ConfigTypes) by the configuration settings that register them.
//
// Rules that the compiler cannot check:
// - A derived record calls d.template Base<Parent>() (d.Base<Parent>() in a non-template Describe), or the parent's members are not
//   read (the type cache reports it when it describes both classes).
// - A value type's ConfigCodec specialization sits in the type's own header,
//   so that every class that holds the type sees it.
// - The C++ namespaces are the configuration's: the type's full name in
//   messages and version tables is the qualified name with "." for "::".

#include <concepts>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/mapper/FloatFormat.h"
#include "config/mapper/IParseableConfig.h"
#include "config/mapper/PropertyAccess.h"
#include "config/mapper/PropertyType.h"
#include "config/mapper/ReflectingParserUtils.h"
#include "config/mapper/TypeRef.h"

namespace QF::Core::ConfigSerializer {

// An editing domain of a member (for the object-state tools).
struct CustomValueAnnotation {
    std::string Type;
    CustomValueMode Mode = CustomValueMode::Default;
};

// An editing range of a member (for the object-state tools).
struct CustomRangeAnnotation {
    CustomValueMode Mode = CustomValueMode::Default;
    float Min = 0, Max = 0, Default = 0;
    bool AllowCustomValues = false;
};

// One member as Describe declared it.
struct PropertyDeclaration {
    std::string PropertyName;
    std::string ParentName;
    std::string Format;
    std::string KeyFormat;
    bool StoredInParent = false;
    int IntroducedIn = 0;
    int DeprecatedAfter = 0;
    int Position = 0;
    SerializationMode Mode = SerializationMode::NotSpecified;
    std::vector<std::string> DefaultFormats;
    bool SequenceIndex = false;
    std::vector<CustomValueAnnotation> CustomValues;
    std::vector<CustomRangeAnnotation> CustomRanges;
    std::optional<std::string> AccessRule;
    TypeRef DeclaringType;
    std::shared_ptr<const PropertyAccess> Access;
};

// One class as its Describe declared it, with its base classes' members.
struct ClassDeclaration {
    TypeRef Type;
    bool HasItem = false;  // the class or a base named its element
    std::string ConfigName = "error";
    int CurrentVersion = 0;
    std::deque<PropertyDeclaration> Properties;  // own members first, then each base's in turn
    std::unique_ptr<IParseableConfig> (*Create)() = nullptr;  // none for abstract classes
    std::vector<const ClassDeclaration& (*)()> Bases;
    bool (*IsInstance)(const IParseableConfig& record) = nullptr;  // the record is of this class or derived
};

// Appends a described member to `declaration`.
PropertyDeclaration& AddProperty(ClassDeclaration& declaration, std::string propertyName, TypeRef declaringType,
                                 std::unique_ptr<const PropertyAccess> access);

// Texts that the writer may leave out, from the values the tables give.
std::string DefaultFormatText(bool value);
std::string DefaultFormatText(long long value);
std::string DefaultFormatText(float value);
std::string DefaultFormatText(float value, std::string_view timeDeltaFormat);

// The options of one described member; see the top of this file.
template <typename M>
class ValueOptions {
    using Utils = ReflectingParserUtils;

public:
    explicit ValueOptions(PropertyDeclaration& property) : _p(property) {}

    ValueOptions& Format(std::string format) {
        _p.Format = std::move(format);
        return *this;
    }
    ValueOptions& Parent(std::string wrapperName)
        requires Utils::IsCollectionType<M>
    {
        _p.ParentName = std::move(wrapperName);
        return *this;
    }
    ValueOptions& KeyFormat(std::string format)
        requires Utils::IsDictType<M>
    {
        _p.KeyFormat = std::move(format);
        return *this;
    }
    ValueOptions& StoredInParent()
        requires SelfLoadingType<M>
    {
        _p.StoredInParent = true;
        return *this;
    }
    ValueOptions& IntroducedIn(int version) {
        _p.IntroducedIn = version;
        return *this;
    }
    ValueOptions& DeprecatedAfter(int version) {
        _p.DeprecatedAfter = version;
        return *this;
    }
    ValueOptions& Position(int position) {
        _p.Position = position;
        return *this;
    }
    ValueOptions& Mode(SerializationMode mode) {
        _p.Mode = mode;
        return *this;
    }
    // A text, bool, integer or float whose written text the writer may leave out.
    template <typename V>
    ValueOptions& DefaultFormat(const V& value) {
        if constexpr (std::is_convertible_v<const V&, std::string_view>) _p.DefaultFormats.emplace_back(value);
        else if constexpr (std::is_same_v<V, bool>) _p.DefaultFormats.push_back(DefaultFormatText(value));
        else if constexpr (std::is_integral_v<V>) _p.DefaultFormats.push_back(DefaultFormatText(static_cast<long long>(value)));
        else if constexpr (std::is_floating_point_v<V>) _p.DefaultFormats.push_back(DefaultFormatText(static_cast<float>(value)));
        else static_assert(sizeof(V) == 0, "DefaultFormat takes a text, a bool, an integer or a float");
        return *this;
    }
    // A duration given in a duration format, as the writer writes it in that format.
    ValueOptions& DefaultFormat(float value, std::string_view timeDeltaFormat) {
        _p.DefaultFormats.push_back(DefaultFormatText(value, timeDeltaFormat));
        return *this;
    }
    ValueOptions& SequenceIndex()
        requires std::same_as<M, int32_t>
    {
        _p.SequenceIndex = true;
        return *this;
    }
    ValueOptions& CustomValue(std::string type, CustomValueMode mode = CustomValueMode::Default) {
        _p.CustomValues.push_back({std::move(type), mode});
        return *this;
    }
    ValueOptions& CustomRange(float min, float max, float defaultValue, CustomValueMode mode = CustomValueMode::Default,
                              bool allowCustomValues = false) {
        _p.CustomRanges.push_back({mode, min, max, defaultValue, allowCustomValues});
        return *this;
    }
    ValueOptions& ConfigAccess(std::string rule) {
        _p.AccessRule = std::move(rule);
        return *this;
    }

private:
    PropertyDeclaration& _p;
};

// The builder that a class's Describe fills; see the top of this file.
template <typename T>
class ConfigClass {
public:
    explicit ConfigClass(ClassDeclaration& declaration) : _d(declaration) {}

    // The element name of a record of this class as a document root, and the
    // highest format version ("cfg_ver") it reads.
    ConfigClass& Item(std::string configName, int currentVersion = 0) {
        _d.HasItem = true;
        _d.ConfigName = std::move(configName);
        _d.CurrentVersion = currentVersion;
        return *this;
    }

    // The members that a base class describes; they follow this class's own.
    template <typename B>
    ConfigClass& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() names a base class of T");
        _d.Bases.push_back(&DeclarationOf<B>);
        return *this;
    }

    template <typename M, typename Owner>
    ValueOptions<M> Value(M Owner::*member, std::string propertyName) {
        static_assert(std::is_base_of_v<Owner, T>, "Value() takes a member of the class or of a base");
        static_assert(std::derived_from<Owner, IParseableConfig>, "the member's class derives from IParseableConfig");
        return ValueOptions<M>(AddProperty(_d, std::move(propertyName), TypeRef::Of<Owner>(),
                                           MakeMemberAccess<M>(MemberLocation(member))));
    }

private:
    ClassDeclaration& _d;
};

// The builder of T's Describe. Written `DescriptionOf<ThatClass> auto& d`,
// Describe is a template: its members' codecs are made only in the sources
// that read or write the class (through DeclarationOf), not in every source
// that includes its header. Written `ConfigClass<ThatClass>& d`, the body is
// compiled wherever the header is included; keep that form for a Describe
// defined in a .cpp.
template <typename D, typename T>
concept DescriptionOf = std::same_as<D, ConfigClass<T>>;

template <typename T>
concept DescribedConfigClass = std::derived_from<T, IParseableConfig> && requires(ConfigClass<T>& d) {
    { T::Describe(d) };
};

namespace Detail {

template <typename T>
void DescribeInto(ClassDeclaration& declaration) {
    ConfigClass<T> builder(declaration);
    T::Describe(builder);
}

// The declaration that `describe` fills, followed by its base classes' members.
ClassDeclaration BuildDeclaration(TypeRef type, void (*describe)(ClassDeclaration&),
                                  bool (*isInstance)(const IParseableConfig&),
                                  std::unique_ptr<IParseableConfig> (*create)());

}  // namespace Detail

// The declaration of T, built from T::Describe once per process.
template <typename T>
const ClassDeclaration& DeclarationOf() {
    static_assert(DescribedConfigClass<T>,
                  "a configuration class derives from IParseableConfig and has "
                  "`static void Describe(DescriptionOf<ThatClass> auto& d)` (or `ConfigClass<ThatClass>& d`)");
    std::unique_ptr<IParseableConfig> (*create)() = nullptr;
    if constexpr (std::default_initializable<T> && !std::is_abstract_v<T>)
        create = [] { return std::unique_ptr<IParseableConfig>(std::make_unique<T>()); };
    static const ClassDeclaration declaration = Detail::BuildDeclaration(
        TypeRef::Of<T>(), &Detail::DescribeInto<T>,
        [](const IParseableConfig& record) { return dynamic_cast<const T*>(&record) != nullptr; }, create);
    return declaration;
}

}  // namespace QF::Core::ConfigSerializer
