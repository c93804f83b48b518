/*
 * Fills and reads the window table; the fluent calls share the current bundle type and the last
 * added window, so their order decides what each one applies to.
 */
#include "ui/windows/WindowContentSetup.h"

namespace Dozered::Common::UI {

WindowContentSetup& WindowContentSetup::ForType(WindowContentType type) {
    _type = type;
    _lastWindow = nullptr;
    return *this;
}

WindowContentSetup& WindowContentSetup::Add(WindowType type, std::string identifier) {
    // The key is copied, which leaves type intact for the error text and for _order.
    auto [it, added] = _windows.try_emplace(type, _type, std::move(identifier));
    if (!added) throw std::invalid_argument("WindowContentSetup: the window type '" + type.Name + "' is added twice");
    _order.push_back(std::move(type));
    // Entries of an unordered_map keep their address when it grows, so the pointer stays valid for
    // AsCached.
    _lastWindow = &it->second;
    return *this;
}

WindowContentSetup& WindowContentSetup::AsCached() {
    if (_lastWindow) _lastWindow->IsCached = true;
    return *this;
}

WindowContentSetup& WindowContentSetup::AddContent(std::string identifier) {
    // Copied before identifier is moved into the entry. A repeated identifier keeps its first
    // entry, without an error.
    auto key = identifier;
    _contents.try_emplace(std::move(key), _type, std::move(identifier));
    _lastWindow = nullptr;
    return *this;
}

const ContentInfo* WindowContentSetup::Find(const WindowType& type) const {
    const auto found = _windows.find(type);
    return found == _windows.end() ? nullptr : &found->second;
}

std::string WindowBundleResolver::GetBundleName(WindowContentType type) {
    switch (type) {
        case WindowContentType::Embedded: return "common_windows";
        case WindowContentType::Kitchen: return "common_kitchen_windows";
        case WindowContentType::Prestige: return "common_prestige_windows";
    }
    throw std::invalid_argument("Not supported type: " + std::to_string(static_cast<int>(type)));
}

}  // namespace Dozered::Common::UI
