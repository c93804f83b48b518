#pragma once

#include <string>

namespace QF::Utils {

// The application folders of an Android device, for error reports. This program
// has no bridge to the Android platform objects, so both give the empty text,
// which is the answer for any failure of the bridge.
class AndroidFsWrapper {
public:
    static std::string GetFilesDir() { return {}; }
    static std::string GetExternalFilesDir() { return {}; }
};

}  // namespace QF::Utils
