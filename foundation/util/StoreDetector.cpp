/*
 * Turns the current engine's store flavour into a store name, asked for anew on each call; with no
 * engine the flavour of a default RuntimeIdentity is used.
 */
#include "foundation/util/StoreDetector.h"

#include "engine/core/Engine.h"

namespace QF::Utils {
namespace {

engine::StoreFlavour Flavour() {
    if (auto* current = engine::Engine::TryCurrent()) return current->Identity().store;
    return engine::RuntimeIdentity{}.store;
}

}  // namespace

std::string StoreDetector::CurrentStore() {
    switch (Flavour()) {
        case engine::StoreFlavour::GooglePlay: return GoogleStoreName;
        case engine::StoreFlavour::Amazon: return AmazonStoreName;
        case engine::StoreFlavour::AppStore: return AppleStoreName;
        case engine::StoreFlavour::Desktop: return MsStoreName;
    }
    // Reached only by a flavour value outside the four cases.
    return AmazonStoreName;
}

std::string StoreDetector::CurrentAndroidStore() {
    return Flavour() == engine::StoreFlavour::Amazon ? AmazonStoreName : GoogleStoreName;
}

}  // namespace QF::Utils
