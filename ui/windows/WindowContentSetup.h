#pragma once

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/windows/WindowType.h"

namespace Dozered::Common::UI {

enum class WindowContentType { Embedded = 0, Kitchen = 1, Prestige = 2 };

// Where one window's template lives.
struct ContentInfo {
    WindowContentType Type = WindowContentType::Embedded;
    std::string Identifier;  // the template's asset name in its bundle
    bool IsCached = false;

    ContentInfo() = default;
    ContentInfo(WindowContentType type, std::string identifier) : Type(type), Identifier(std::move(identifier)) {}
};

// The window table: for every window type its bundle, asset name and whether
// one instance stays ready in the cache. Filled fluently:
//   setup.ForType(Embedded).Add<ShopWindow>().AsCached().Add("RateWindow");
class WindowContentSetup {
public:
    WindowContentSetup& ForType(WindowContentType type);
    template <typename T>
    WindowContentSetup& Add() {
        return Add(WindowType::Of<T>(), WindowType::Of<T>().Name);
    }
    template <typename T>
    WindowContentSetup& Add(std::string identifier) {
        return Add(WindowType::Of<T>(), std::move(identifier));
    }
    // A window known by its class name only (its class lives in a library above this one).
    WindowContentSetup& Add(const std::string& typeName) { return Add(WindowType{typeName}, typeName); }
    // Throws std::invalid_argument when the type is in the table already.
    WindowContentSetup& Add(WindowType type, std::string identifier);
    WindowContentSetup& AsCached();
    WindowContentSetup& AddContent(std::string identifier);

    // The entry of a type; nullptr when the table has none.
    const ContentInfo* Find(const WindowType& type) const;
    // The types in the order they were added.
    const std::vector<WindowType>& Order() const { return _order; }
    const std::unordered_map<WindowType, ContentInfo>& Windows() const { return _windows; }
    const std::unordered_map<std::string, ContentInfo>& Contents() const { return _contents; }

private:
    std::unordered_map<WindowType, ContentInfo> _windows;
    std::vector<WindowType> _order;
    std::unordered_map<std::string, ContentInfo> _contents;
    WindowContentType _type = WindowContentType::Embedded;
    ContentInfo* _lastWindow = nullptr;
};

class WindowBundleResolver {
public:
    // "common_windows", "common_kitchen_windows" or "common_prestige_windows";
    // std::invalid_argument "Not supported type: N" for any other value.
    static std::string GetBundleName(WindowContentType type);
};

// A window's bundle is not downloaded yet: windows are never downloaded on demand.
class BundleNotReadyException : public std::runtime_error {
public:
    explicit BundleNotReadyException(std::string bundleName)
        : std::runtime_error("Bundle is not ready: " + bundleName), BundleName(std::move(bundleName)) {}
    std::string BundleName;
};

class ContentNotFoundException : public std::runtime_error {
public:
    explicit ContentNotFoundException(std::string contentName)
        : std::runtime_error("Content not found: " + contentName), ContentName(std::move(contentName)) {}
    ContentNotFoundException(const std::string& message, std::string contentName)
        : std::runtime_error(message), ContentName(std::move(contentName)) {}
    std::string ContentName;
};

}  // namespace Dozered::Common::UI
