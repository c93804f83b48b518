/*
 * Checks how GameComponent's visibility calls act on objects in a test world. Show, Hide and
 * SetActive change the object's own state at once, a parent changes only the state seen through
 * the hierarchy, and a subclass that overrides Hide leaves SetActive as it was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"
#include "core/starter/GameComponent.h"

namespace {

using Dozered::Utils::GameComponent;

class Counter : public GameComponent {
public:
    int checks = 0;
    // Keeps the sequence and not just the last state, so a repeated or missing notification shows.
    std::vector<bool> enables;
    void CheckDescription() override { ++checks; }

protected:
    void OnEnable() override { enables.push_back(true); }
    void OnDisable() override { enables.push_back(false); }
};

// A window-like component whose Hide animates instead of deactivating at once.
class Closing : public GameComponent {
public:
    bool closing = false;
    void Hide() override { closing = true; }
};

class GameComponentTest : public testkit::EngineFixture {};

TEST_F(GameComponentTest, ShowHideAndSetActiveChangeTheObjectAtOnce) {
    engine::GameObject& object = GetWorld().CreateObject("counter");
    Counter& counter = object.AddComponent<Counter>();
    // Adding the component has already run CheckDescription; the same count at the end shows that
    // enabling it again does not repeat the check.
    EXPECT_EQ(counter.checks, 1);
    counter.Hide();
    EXPECT_FALSE(object.ActiveSelf());
    counter.SetActive(false);  // already inactive: nothing more
    counter.Show();
    EXPECT_TRUE(object.ActiveSelf());
    counter.SetActive(false);
    // True from adding, false from Hide, true from Show, false from the last SetActive; the
    // redundant SetActive(false) leaves no entry.
    EXPECT_EQ(counter.enables, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(counter.checks, 1);
}

TEST_F(GameComponentTest, ActiveInHierarchyFollowsTheParents) {
    engine::GameObject& parent = GetWorld().CreateObject("parent");
    engine::GameObject& child = GetWorld().CreateObject("child");
    child.SetParent(&parent);
    Counter& counter = child.AddComponent<Counter>();
    EXPECT_TRUE(counter.ActiveInHierarchy());
    parent.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(counter.ActiveInHierarchy());
}

TEST_F(GameComponentTest, SubclassesOverrideHideWithoutTouchingSetActive) {
    engine::GameObject& object = GetWorld().CreateObject("window");
    Closing& window = object.AddComponent<Closing>();
    window.Hide();
    EXPECT_TRUE(window.closing);
    // The override only sets its flag, so the object stays active until SetActive is called.
    EXPECT_TRUE(object.ActiveSelf());
    window.SetActive(false);
    EXPECT_FALSE(object.ActiveSelf());
}

}  // namespace
