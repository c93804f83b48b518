#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Dozered::Ads {

// The in-house ad system as the game sees it.
class IAdSystem {
public:
    virtual ~IAdSystem() = default;
    virtual bool IsEnabled() const = 0;
};

// The in-house ad network is not part of this program yet: the system it
// builds stays switched off and never resolves the public IP.
class AdSystemInitializer {
public:
    static std::shared_ptr<IAdSystem> InitAdSystem(std::function<void(const std::string&)> onIpResolved) {
        class DisabledAdSystem final : public IAdSystem {
        public:
            explicit DisabledAdSystem(std::function<void(const std::string&)> onIp) : _onIpResolved(std::move(onIp)) {}
            bool IsEnabled() const override { return false; }

        private:
            std::function<void(const std::string&)> _onIpResolved;
        };
        return std::make_shared<DisabledAdSystem>(std::move(onIpResolved));
    }
};

}  // namespace Dozered::Ads
