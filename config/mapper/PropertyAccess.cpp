#include "config/mapper/PropertyAccess.h"

namespace QF::Core::ConfigSerializer {

void PropertyAccess::WrongShape(const char* operation) {
    throw std::logic_error(std::string("PropertyAccess.") + operation + ": not an operation of this member's shape");
}

void PropertyAccess::DuplicateKey(const std::string& key) {
    throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
}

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
