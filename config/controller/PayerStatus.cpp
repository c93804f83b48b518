/*
 * Keeps one process-wide callback that tells whether the player has paid, and asks it anew on each
 * query, so no answer is cached here.
 */
#include "config/controller/PayerStatus.h"

#include <utility>

namespace Dozered::Core::Controller {
namespace {

std::function<bool()>& PayerLookup() {
    static std::function<bool()> lookup;
    return lookup;
}

}  // namespace

void SetPayerLookup(std::function<bool()> isPayer) { PayerLookup() = std::move(isPayer); }
bool HasPayerLookup() { return static_cast<bool>(PayerLookup()); }

bool IsPayer() { return PayerLookup() && PayerLookup()(); }

}  // namespace Dozered::Core::Controller
