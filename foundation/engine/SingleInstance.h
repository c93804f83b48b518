#pragma once

#include <memory>
#include <type_traits>

namespace QF::Utils {

// A plain object that exists once per process, built with T's parameterless
// constructor on first access and offered as IT. Main thread only.
//   class EventManager : public SingleInstance<EventManager> { ... };
template <typename IT, typename T = IT>
class SingleInstance {
public:
    static IT& Instance() {
        auto& slot = Slot();
        if (!slot) slot = Make();
        return *slot;
    }

    // Replaces the instance with a newly built one; references to the old one
    // must not be used afterwards.
    static void RecreateInstance() {
        auto fresh = Make();
        Slot().swap(fresh);
    }

protected:
    SingleInstance() = default;
    ~SingleInstance() = default;

private:
    static std::unique_ptr<T> Make() {
        static_assert(std::is_convertible_v<T*, IT*>, "the instance must be offered as one of its bases");
        return std::unique_ptr<T>(new T());
    }
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

}  // namespace QF::Utils
