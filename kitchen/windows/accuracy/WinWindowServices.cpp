/*
 * Holds the one shared set of service hooks, created on first use.
 */
#include "kitchen/windows/accuracy/WinWindowServices.h"

namespace Dozered::Kitchen::Windows {

WinWindowServices& WinWindowServices::Current() {
    static WinWindowServices services;
    return services;
}

}  // namespace Dozered::Kitchen::Windows
