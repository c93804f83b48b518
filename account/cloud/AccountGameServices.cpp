/*
 * Holds the one shared set of hooks, created empty on first use.
 */
#include "account/cloud/AccountGameServices.h"

namespace Dozered::Account {

AccountGameServices& AccountGameServices::Current() {
    static AccountGameServices services;
    return services;
}

}  // namespace Dozered::Account
