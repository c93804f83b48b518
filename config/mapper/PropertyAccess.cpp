/*
 * Holds the type-independent half of member access: it completes a class's declaration from its
 * own description and its bases, appends members to it, and supplies the base versions of the
 * member operations. The templates in PropertyAccess.h override the operations a shape can serve
 * and call back into these when the item type does not fit. Each of these base versions ends in
 * WrongShape, so a mismatch surfaces as an exception and not as a silent default.
 */
#include "config/mapper/PropertyAccess.h"

#include "config/mapper/ConfigClass.h"

namespace QF::Core::ConfigSerializer {

namespace Detail {

// The shared pointer keeps the unique one's deleter, which deletes through SimpleTypeParser, so
// derived parsers rely on that class having a virtual destructor.
std::shared_ptr<SimpleTypeParser> ShareParser(std::unique_ptr<SimpleTypeParser> parser) {
    return std::shared_ptr<SimpleTypeParser>(std::move(parser));
}

std::shared_ptr<SimpleTypeSerializer> ShareSerializer(std::unique_ptr<SimpleTypeSerializer> serializer) {
    return std::shared_ptr<SimpleTypeSerializer>(std::move(serializer));
}

// `describe` runs before the bases are merged, so the class's own members precede the inherited
// ones, which follow in the order of `Bases`. `IsInstance` and `Create` come from the arguments
// and are never inherited.
ClassDeclaration BuildDeclaration(TypeRef type, void (*describe)(ClassDeclaration&),
                                  bool (*isInstance)(const IParseableConfig&),
                                  std::unique_ptr<IParseableConfig> (*create)()) {
    ClassDeclaration d;
    d.Type = type;
    describe(d);
    for (auto base : d.Bases) {
        const ClassDeclaration& inherited = base();
        d.Properties.insert(d.Properties.end(), inherited.Properties.begin(), inherited.Properties.end());
        // Name and version travel together: the class's own win, else the first base with an item
        // supplies both. With bases A (no item), B (version 3) and C (version 5), B sets HasItem,
        // C is passed over and the version is 3.
        if (!d.HasItem && inherited.HasItem) {
            d.HasItem = true;
            d.ConfigName = inherited.ConfigName;
            d.CurrentVersion = inherited.CurrentVersion;
        }
    }
    d.IsInstance = isInstance;
    d.Create = create;
    return d;
}

}  // namespace Detail

// The type-independent parts of ConfigClass.h's builders.
PropertyDeclaration& AddProperty(ClassDeclaration& declaration, std::string propertyName, TypeRef declaringType,
                                 std::unique_ptr<const PropertyAccess> access) {
    // The caller gets the stored element itself, so options set through the reference land in the
    // declaration.
    PropertyDeclaration& property = declaration.Properties.emplace_back();
    property.PropertyName = std::move(propertyName);
    property.DeclaringType = declaringType;
    property.Access = std::move(access);
    return property;
}

void PropertyAccess::WrongShape(const char* operation) {
    throw std::logic_error(std::string("PropertyAccess.") + operation + ": not an operation of this member's shape");
}

// AddRecordEntry gets here before it fills a record, AddEntry after a failed insertion; either way
// the entry already stored stays unchanged.
void PropertyAccess::DuplicateKey(const std::string& key) {
    throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
}

// WrongShape does not return, which is why the non-void operations below need no return statement.
std::any PropertyAccess::GetValue(const IParseableConfig&) const { WrongShape("GetValue"); }
void PropertyAccess::SetValue(IParseableConfig&, std::any) const { WrongShape("SetValue"); }
bool PropertyAccess::IsZeroValue(const IParseableConfig&) const { WrongShape("IsZeroValue"); }
const IParseableConfig* PropertyAccess::GetRecord(const IParseableConfig&) const { WrongShape("GetRecord"); }
void PropertyAccess::SetNewRecord(IParseableConfig&, Fill) const { WrongShape("SetNewRecord"); }
bool PropertyAccess::IsDefaultObject(const IParseableConfig&) const { WrongShape("IsDefaultObject"); }
void PropertyAccess::LoadValue(IParseableConfig&, const XmlNode&) const { WrongShape("LoadValue"); }
void PropertyAccess::SaveValue(const IParseableConfig&, XmlNode&) const { WrongShape("SaveValue"); }
void PropertyAccess::ResetCollection(IParseableConfig&) const { WrongShape("ResetCollection"); }
std::size_t PropertyAccess::Count(const IParseableConfig&) const { WrongShape("Count"); }
void PropertyAccess::AddValue(IParseableConfig&, std::any) const { WrongShape("AddValue"); }
void PropertyAccess::AddRecord(IParseableConfig&, Fill) const { WrongShape("AddRecord"); }
void PropertyAccess::AddLoaded(IParseableConfig&, const XmlNode&) const { WrongShape("AddLoaded"); }
bool PropertyAccess::HasKey(const IParseableConfig&, const std::any&) const { WrongShape("HasKey"); }
void PropertyAccess::AddEntry(IParseableConfig&, std::any, std::any) const { WrongShape("AddEntry"); }
void PropertyAccess::AddRecordEntry(IParseableConfig&, std::any, Fill) const { WrongShape("AddRecordEntry"); }
void PropertyAccess::ForEachValue(const IParseableConfig&, FunctionRef<void(const std::any&)>) const {
    WrongShape("ForEachValue");
}
void PropertyAccess::ForEachRecord(const IParseableConfig&, FunctionRef<void(const IParseableConfig*)>) const {
    WrongShape("ForEachRecord");
}
void PropertyAccess::ForEachSaved(const IParseableConfig&, FunctionRef<XmlNode()>) const { WrongShape("ForEachSaved"); }
void PropertyAccess::ForEachEntry(const IParseableConfig&, FunctionRef<void(const std::any&, const std::any&)>) const {
    WrongShape("ForEachEntry");
}
void PropertyAccess::ForEachRecordEntry(const IParseableConfig&,
                                        FunctionRef<void(const std::any&, const IParseableConfig*)>) const {
    WrongShape("ForEachRecordEntry");
}

}  // namespace QF::Core::ConfigSerializer
