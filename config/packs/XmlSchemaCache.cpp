/*
 * Keeps schema texts and their compiled sets by name, with one lock around both public methods. A
 * name's texts are read once, and LoadSchemaSet compiles them on its first call, then hands out
 * the same shared set. Without an earlier PreloadSchemaSet, LoadSchemaSet reads the resources
 * itself, on its own thread.
 */
#include "config/packs/XmlSchemaCache.h"

#include <vector>

#include "engine/io/Resources.h"
#include "foundation/logging/Log.h"

namespace QF::Configs {
using QF::Utils::Logger::Log;

namespace {

// A schema text that is there and reads as XML; an unreadable one is logged.
bool IsReadable(const std::string& text) {
    if (text.empty()) return false;
    std::string error;
    if (QF::Xml::XmlDocument::TryParse(text, &error)) return true;
    Log::TraceException(std::make_exception_ptr(QF::Xml::XmlParseException("invalid schema: " + error)), true);
    return false;
}

}  // namespace

// The caller must hold the lock. The reference stays valid after later insertions because std::map
// does not move its elements.
XmlSchemaCache::Item& XmlSchemaCache::Preload(const std::string& name) {
    auto found = _sets.find(name);
    if (found != _sets.end()) return found->second;
    Item item;
    item.BaseContent = engine::Resources::LoadText(BaseSchemaPath).value_or("");
    item.Content = engine::Resources::LoadText(name).value_or("");
    return _sets.emplace(name, std::move(item)).first->second;
}

void XmlSchemaCache::PreloadSchemaSet(const std::string& name) {
    std::lock_guard lock(_lock);
    Preload(name);
}

std::shared_ptr<const QF::Xml::XmlSchema> XmlSchemaCache::LoadSchemaSet(const std::string& name) {
    std::lock_guard lock(_lock);
    Item& item = Preload(name);
    if (item.Compiled) return item.Set;
    // Marked before the texts are checked, so a missing or unreadable schema is examined and
    // logged only once per name.
    item.Compiled = true;
    if (IsReadable(item.BaseContent) && IsReadable(item.Content))
        item.Set = std::make_shared<const QF::Xml::XmlSchema>(
            QF::Xml::XmlSchema::ParseSet(std::vector<std::string>{item.BaseContent, item.Content}));
    return item.Set;
}

}  // namespace QF::Configs
