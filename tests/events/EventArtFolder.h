#pragma once

#include <filesystem>
#include <string>

namespace eventarttest {

namespace fs = std::filesystem;

// A built-in event's art as a bundle folder under another view id: the
// pictures the build drew for the bundle (HM_BUILTIN_ART_DIR) and its art
// container renamed to the view id. Returns the folder; it holds no
// "window_header.png" when the build drew nothing (EventArtFolder.cpp).
fs::path BuiltInEventArt(const fs::path& into, const std::string& bundle, const std::string& trackFolder,
                         const std::string& container, const std::string& viewId);

}  // namespace eventarttest
