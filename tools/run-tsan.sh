#!/usr/bin/env bash
# Sets up, builds with ThreadSanitizer into build/tsan and runs the tests whose
# work crosses threads (HM_TSAN_TESTS, a ctest pattern). Only the test programs
# holding them are built (HM_TSAN_TARGETS; change both together). Extra
# arguments go to ctest, e.g.
#   tools/run-tsan.sh --repeat until-fail:20
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$root/build/tsan"
"$root/tools/setup.sh"
HM_TARGETS="${HM_TSAN_TARGETS:-engine_tests foundation_tests config_tests ads_tests adnetwork_tests ads_system_tests}" "$root/tools/build.sh" "$build_dir" -DHM_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHM_BUILD_BENCH=OFF
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tools/tsan.supp ${TSAN_OPTIONS:-}"
cd "$build_dir"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300 -R "${HM_TSAN_TESTS:-^Async|^HttpRequest|^WebRequestManager|^Logging|^MediationProvider|^IpAndCountry|^AdSystemResourceManager|^NativeAd|^ServiceMonitor|^CacheState|^SimulatedAdServer|^RemoteConfigLoad|^CacheManager|^Exchange|^AdNetworkManager}" "$@"
