# The sources a unity build compiles on their own (cmake/Hearthmere.cmake's
# hm_unity), by path from the top folder. Each one alone peaks near 1.1 GiB in
# the sanitized build (tools/compile-cost.py, source by source), and as a unit
# with its neighbour it took 1.5-1.8 GiB: the configuration tests that read
# many configuration types through the mapper (each read instantiates the
# walk over its type). Alone they cost about a quarter more compile time than
# in a pair, for a third less memory at their peak.
#
# A listed source is alone in every target that compiles it, also where a
# program adds it to its own sources with target_sources. A fixture that
# several programs share is compiled once, on its own, and is in no unit at all
# (hm_shared_test_source, tests/support/CMakeLists.txt).
#
# Library sources: each one alone peaks at 700-1220 MiB in the sanitized build,
# and the unit of four that held it passed 1 GiB (1040-1440 MiB): the game's
# composition and starters, the analytics sub-controllers, the windows and
# views that assemble a whole screen, the controllers over many services, and
# the configuration sources that describe many classes.
set(HM_UNITY_ALONE
  account/controller/CloudController.cpp
  account/windows/ProfileWindows.cpp
  ads/controller/OfferwallController.cpp
  ads/offerwall/FakeTapjoyWindow.cpp
  analytics/game/AnalyticsSubControllers.cpp
  config/codecs/EnumParsers.cpp
  config/model/LiveEventConfigs.cpp
  config/model/PurchasesConfig.cpp
  debug/cheats/EventCheatGroups.cpp
  debug/cheats/MoneyCheatGroups.cpp
  events/controller/CrossPromoController.cpp
  events/controller/TournamentController.cpp
  events/ui/TournamentViews.cpp
  game/GameComposition.cpp
  game/context/GameLoadingCollaborators.cpp
  game/starter/StartStarter.cpp
  kitchen/windows/lastchance/LoseLastChanceWindow.cpp
  kitchen/windows/start/StartLevelWindow.cpp
  meta/hud/CakeSeriesButton.cpp
  meta/ui/MetaSceneAssembler.cpp
  shop/ui/shop/ShopItems.cpp
  shop/yookassa/YooMoneyIapController.cpp
  tutorial/scripted/CommonTutorialHandlers.cpp
  ui/popups/handlers/MetaPopupHandlers.cpp
  tests/config/DownloadedAbConfigTest.cpp
  tests/config/GeneralConfigsTest.cpp
  tests/config/KitchenBalanceTest.cpp
  tests/config/LiveEventConfigTest.cpp
  # The staged events' engine fixture's bodies, which its header only
  # declares (alone 393 MiB, 8 s): compiled once, and the pairs after it in
  # events_tests stay as they were. (The cascade event's fixture and the event
  # art's copy pair with their neighbours there instead: two sources added a
  # pair apart regroup only the two pairs between them.)
  tests/events/StagedEventFixture.cpp
  # Heavy test sources of a program whose pairs each passed 1 GiB (sanitized
  # build, peak MiB and processor s, measured back to back), chosen so that the
  # pairs after them stay as they were. The archeology tests: the controller's
  # test with the fixture's source took 1376 MiB / 49.7 s and the scene's test
  # with the system's 1227 MiB / 35.0 s; now the controller's test alone
  # 1006 MiB / 23.4 s, the scene's alone 1007 MiB / 25.1 s and the fixture's
  # source with the system's test 838 MiB / 25.0 s. The tournament's bots and
  # controller tests took 1171 MiB / 33.4 s as a unit, alone 452 MiB / 11.6 s
  # and 1008 MiB / 24.8 s.
  tests/events/ArcheologyEventControllerTest.cpp
  tests/events/ArcheologySceneTest.cpp
  tests/events/TournamentBotsTest.cpp
  tests/events/TournamentControllerTest.cpp
  # The lists of configuration classes that the general and live event
  # configuration tests read (tests/config/ConfigTypeSets.h): nearly all of
  # those tests' weight is the walk over the classes listed (alone, one list
  # of five or seven classes took 1025-1040 MiB; its test, 380 MiB). Split in
  # two lists each; alone, so the pairs of the other tests stay as they were.
  tests/config/GameplayConfigTypes.cpp
  tests/config/GeneralConfigTypes.cpp
  tests/config/LiveEventConfigTypes.cpp
  tests/config/StreakEventConfigTypes.cpp
  # Each of the two over a whole world of services (the analytics world; the
  # privacy flow's fixture): alone 777 and 737 MiB, together 1209 MiB, for
  # under a second more processor time. Both alone, so the later pairs stay.
  tests/analytics/game/AnalyticsSubControllersTest.cpp
  tests/analytics/game/AttributionConsentTest.cpp
  # Two neighbours whose back ends are each heavy (the save document's
  # writes over worker threads; every scene starter brought up): alone they
  # peak at 820 and 840 MiB, as a pair at 1360 MiB, for 7 % more compile time
  # (43.5 s against 40.7 s). Both leave the pairs, so those after them pair
  # as before.
  tests/game/SaveDocumentWriteTest.cpp
  tests/game/SceneStartersTest.cpp
  # The shop's two configuration-type sources (each reads its configuration
  # classes' codecs into being) and their neighbours: FreebieChestTypes 700 MiB
  # and OfferPurchasesTest 750 MiB alone, 1200 MiB as a pair, for no more
  # compile time (34.3 s against 36.1 s); PurchaseRecordsTest 440 MiB and
  # the purchase world's source (now compiled once for both shop programs,
  # tests/support/CMakeLists.txt) 700 MiB alone, 1070 MiB as a pair.
  tests/shop/FreebieChestTypes.cpp
  tests/shop/OfferPurchasesTest.cpp
  tests/shop/PurchaseRecordsTest.cpp
  # Two pairs of heavy kitchen tests that passed 1 GiB as units in the
  # RelWithDebInfo build (1046 and 1039 MiB; 1333 and 1279 MiB sanitized):
  # alone they peak at 633-864 MiB there (sanitized 730-1209). Both sources of
  # each pair are listed, so that the pairs after them keep their partners.
  # With the kitchen fixtures' header cuts made at the same time, the kitchen
  # tests' units cost the same processor time in all (782 s before, 784 s
  # after, sanitized, measured back to back).
  tests/kitchen/play/VisitorsTest.cpp
  tests/kitchen/tutorial/DishTutorialsTest.cpp
  tests/kitchen/view/LayoutAndBarsTest.cpp
  tests/kitchen/view/MachineAnimationsTest.cpp
  # The level's end flows: the test with the level fixture's source took
  # 1254 MiB as a pair, the test alone 999 MiB. Its fixture's bodies are now in
  # LevelEndFixture.cpp: the test alone 762 MiB, the fixture's source 807 MiB
  # (with the level fixture's source 1095 MiB, so each is alone; the level
  # fixture's source is compiled once for every program, tests/support).
  tests/kitchen/level/LevelEndFixture.cpp
  tests/kitchen/level/LevelEndTest.cpp
  # Two more pairs of kitchen tests that passed 1 GiB in the sanitized build
  # (peak MiB as a pair; each source alone): the food places' and pools' tests
  # 1023 (767, 537), the running HUD's and the kitchen machines' tests 1002
  # (774, 726). Whole pairs, so that the pairs after them keep their partners.
  # (The sponsor reward's and start window's tutorials took 1022 as a pair
  # while the first compiled the ads fixture's bodies; now 826.)
  tests/kitchen/play/PlacesTest.cpp
  tests/kitchen/play/PoolTest.cpp
  tests/kitchen/view/KitchenHudTest.cpp
  tests/kitchen/view/KitchenMachinesTest.cpp
  # The seated visitors' fixture, VisitorsTest's bodies kept out of the test
  # (the test alone took 1044 MiB; now 750, the fixture's source 743).
  tests/kitchen/play/SeatedVisitorsFixture.cpp
  # The loaders over plain string tags that the content loader tests use,
  # compiled once here instead of in each of those tests (the tests only read
  # their bodies: tests/content/StringTagLoaders.h). Alone, so that the pairs
  # of the content tests stay as they were.
  tests/content/StringTagLoaders.cpp
  # The ad network tests' local ad server and fixture bodies (its HTTP
  # handlers, the network built over it), which the header only declares:
  # compiled once, alone, so that the pairs of the ad network tests stay.
  tests/adnetwork/NativeAdTestSupport.cpp
  # Two pairs that met once the shared fixtures left the kitchen and window
  # tests' units (tests/support/CMakeLists.txt): the kitchen's visitors and
  # pastry counter views' tests took 1039 MiB as a pair in the sanitized build,
  # the meta popups' handlers and queue tests 1002 MiB. Both sources of each
  # pair, so that the pairs after them keep their partners.
  tests/kitchen/view/KitchenVisitorsTest.cpp
  tests/kitchen/view/PastryCounterViewTest.cpp
  tests/ui/MetaPopupHandlersTest.cpp
  tests/ui/MetaPopupQueueTest.cpp
  # The hostile bundles' test (it reads bundles through every asset reader):
  # alone 721 MiB in the sanitized build, in a unit of four engine tests
  # 995-1037 MiB.
  tests/engine/HostileBundleTest.cpp
  # The upgrades tests' world (its configurations, game state and scene
  # managers), which tests/meta/UpgradesFixture.h only declares: compiled once,
  # alone, so that the pairs of the meta tests stay.
  tests/meta/UpgradesFixture.cpp
)
