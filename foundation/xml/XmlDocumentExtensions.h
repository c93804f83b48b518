#pragma once

#include <memory>
#include <stdexcept>

#include "foundation/xml/XmlNodeSerializable.h"

namespace QF::Utils::Xml {

class XmlDocumentExtensions {
public:
    // Appends the element "root" filled by the instance's Save and returns the
    // document. A document that has a root already throws std::logic_error.
    template <typename T>
    static XmlDocument& CreateFrom(XmlDocument& document, const T& instance) {
        XmlNode root = document.AsNode().AppendElement("root");
        if (!root) throw std::logic_error("XmlDocumentExtensions.CreateFrom: the document already has a root element");
        Detail::Deref(instance).Save(root);
        return document;
    }

    // Load of a new T from the document's top-level element "root"; the null
    // node when there is none (the loaded type decides what that means). A type
    // whose Load returns a shared pointer is made shared.
    template <typename T>
    static auto LoadAs(const XmlDocument& document) {
        const XmlNode root = document.AsNode().FirstChildElement("root");
        if constexpr (Detail::IsSharedPtr<std::remove_cvref_t<Detail::LoadResult<T>>>::value) {
            auto instance = std::make_shared<T>();
            return instance->Load(root);
        } else {
            T instance{};
            return instance.Load(root);
        }
    }
};

}  // namespace QF::Utils::Xml
