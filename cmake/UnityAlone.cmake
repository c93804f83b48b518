# The sources a unity build compiles on their own (cmake/Hearthmere.cmake's
# hm_unity), by path from the top folder. Each one alone peaks near 1.1 GiB in
# the sanitized build (tools/compile-cost.py, source by source), and as a unit
# with its neighbour it took 1.5-1.8 GiB: the configuration tests that read
# many configuration types through the mapper (each read instantiates the
# walk over its type). Alone they cost about a quarter more compile time than
# in a pair, for a third less memory at their peak.
set(HM_UNITY_ALONE
  tests/config/DownloadedAbConfigTest.cpp
  tests/config/GeneralConfigsTest.cpp
  tests/config/KitchenBalanceTest.cpp
  tests/config/LiveEventConfigTest.cpp
)
