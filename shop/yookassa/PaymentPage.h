#pragma once

#include <functional>
#include <string>

namespace Dozered::Shop::YooMoney {

// Opens a payment page for the player. The desktop build has no system browser
// of its own to hand the page to: without an opener the page is only noted.
class PaymentPage {
public:
    using Opener = std::function<void(const std::string& url)>;

    static void SetOpener(Opener opener) { Slot() = std::move(opener); }
    static bool HasOpener() { return static_cast<bool>(Slot()); }
    static void Open(const std::string& url) {
        if (Slot()) Slot()(url);
    }

private:
    static Opener& Slot() {
        static Opener opener;
        return opener;
    }
};

}  // namespace Dozered::Shop::YooMoney
