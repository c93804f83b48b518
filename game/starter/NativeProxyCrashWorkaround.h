#pragma once

namespace Dozered::Core::Starter {

// Makes one native-interop proxy call early on the main thread, before any SDK
// uses such proxies: the first call of that kind can crash on Android. Once per process.
class NativeProxyCrashWorkaround {
public:
    static constexpr const char* ProxyClassName = "com.DefaultCompany.AndroidJavaProxyCrash.RunAndroidJavaProxy";
    static constexpr const char* CallbackInterfaceName = "com.DefaultCompany.AndroidJavaProxyCrash.MyCallback";
    static constexpr const char* MethodName = "InvokeCallbackAsWorkaround";

    static void InvokeWorkaround();
    static bool IsCalled() { return Called(); }
    static void ResetForTests() { Called() = false; }

private:
    static bool& Called() {
        static bool called = false;
        return called;
    }
};

}  // namespace Dozered::Core::Starter
