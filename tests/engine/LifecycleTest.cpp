/*
 * Checks when the world calls a component's lifecycle methods, and how objects are found, copied,
 * destroyed and placed under a parent. Most tests attach a Probe, which writes each call to a
 * shared log as tag.call@frame, and compare that log with the expected list. Setup happens in
 * frame 0 and each Step() moves on to the next frame before its callbacks run, so the first Update
 * is stamped 1. The order of entries matters as much as their frame numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Component;
using engine::GameObject;

// Records every lifecycle call with the frame it came in.
class Probe : public Component {
public:
    // With the default null log a probe records nothing, which suits the tests that look at values
    // or searches only.
    explicit Probe(std::vector<std::string>* log = nullptr, std::string tag = "p") : _log(log), _tag(std::move(tag)) {}
    // Runs inside Update, after the call is recorded, so "Update" stands in the log before
    // anything the hook causes.
    std::function<void(Probe&)> onUpdate;
    // Plain data that lets a test tell whether a copied component kept its contents.
    int value = 0;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        Record("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    // The frame is read from the current engine at the time of the call, so a recording probe
    // needs a living engine. For tag "p" in frame 1 an update gives "p.Update@1".
    void Record(const char* what) {
        if (_log)
            _log->push_back(_tag + "." + what + "@" + std::to_string(engine::Engine::Current().Time().frameCount));
    }
    // Borrowed, not owned: the vector has to outlive every callback of the probe, OnDestroy
    // included.
    std::vector<std::string>* _log;
    std::string _tag;
};
HM_REGISTER_COMPONENT(Probe, "Probe");

class LifecycleTest : public testkit::EngineFixture {
protected:
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, CallbacksComeInTheDocumentedOrder) {
    GameObject& object = GetWorld().CreateObject("a");
    object.AddComponent<Probe>(&log);
    Step(2);
    GetWorld().Destroy(object);
    // Destroy between frames tears nothing down yet. The last entry is still from frame 2;
    // OnDisable and OnDestroy follow in frame 3, with no Update before them.
    EXPECT_TRUE(log.back() == "p.LateUpdate@2");
    Step();
    const std::vector<std::string> expected{
        "p.Awake@0",  "p.OnEnable@0",   "p.Start@1",     "p.Update@1",   "p.LateUpdate@1",
        "p.Update@2", "p.LateUpdate@2", "p.OnDisable@3", "p.OnDestroy@3"};
    EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, ChangesDuringAnUpdateTakeEffectAsTheFrameRulesSay) {
    using Action = std::function<void(Probe& self, engine::World&, std::vector<std::string>&)>;
    struct Case {
        const char* name;
        // The complete log after two frames, shared beginning included.
        Action action;
        std::vector<std::string> expected;
    };
    // Common to all cases, and ends at Update@1 because that is where the action fires.
    const std::vector<std::string> first{"p.Awake@0", "p.OnEnable@0", "p.Start@1", "p.Update@1"};
    auto with = [&](std::vector<std::string> rest) {
        auto all = first;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    // In the first case b gets Awake and OnEnable at once, in the middle of frame 1, but no
    // LateUpdate there. Its Start comes in frame 2, ahead of p's Update. In the other cases p
    // drops out before its LateUpdate and logs nothing in frame 2.
    const std::vector<Case> cases{
        {"created during an update starts the next frame",
         [](Probe&, engine::World& w, std::vector<std::string>& l) { w.CreateObject("b").AddComponent<Probe>(&l, "b"); },
         with({"b.Awake@1", "b.OnEnable@1", "p.LateUpdate@1", "b.Start@2", "p.Update@2", "b.Update@2",
               "p.LateUpdate@2", "b.LateUpdate@2"})},
        {"disabled during an update gets no late update",
         [](Probe& self, engine::World&, std::vector<std::string>&) { self.SetEnabled(false); },
         with({"p.OnDisable@1"})},
        {"deactivated during an update gets no late update",
         [](Probe& self, engine::World&, std::vector<std::string>&) { self.Object()->SetActive(false); },
         with({"p.OnDisable@1"})},
        {"destroyed during an update is torn down at the end of the frame",
         [](Probe& self, engine::World& w, std::vector<std::string>&) { w.Destroy(*self.Object()); },
         with({"p.OnDisable@1", "p.OnDestroy@1"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine counts frames from 0 again, which the expected stamps rely on. The log is
        // cleared afterwards, so that anything the old probes write while their engine goes is
        // dropped too.
        RecreateEngine();
        log.clear();
        auto& probe = GetWorld().CreateObject("a").AddComponent<Probe>(&log);
        bool fired = false;
        probe.onUpdate = [&](Probe& self) {
            // The probe may update again in frame 2; without this guard the first case would
            // create a second "b".
            if (fired) return;
            fired = true;
            c.action(self, GetWorld(), log);
        };
        Step(2);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(LifecycleTest, ReactivationCallsEnableAgainButNeverAwakeOrStart) {
    GameObject& object = GetWorld().CreateObject("a");
    object.AddComponent<Probe>(&log);
    Step();
    // Both switches happen between frames and call back at once, so OnDisable and OnEnable carry
    // frame 1. The next frame goes straight to Update, with no second Start.
    object.SetActive(false);
    object.SetActive(true);
    Step();
    const std::vector<std::string> expected{"p.Awake@0",   "p.OnEnable@0", "p.Start@1",  "p.Update@1",
                                            "p.LateUpdate@1", "p.OnDisable@1", "p.OnEnable@1", "p.Update@2",
                                            "p.LateUpdate@2"};
    EXPECT_EQ(log, expected);
}

// A component kept hidden or disabled for frames starts in the frame after
// it is first enabled, in the order of enabling; none starts while disabled.
TEST_F(LifecycleTest, AComponentStartsInTheFrameAfterItsFirstEnable) {
    GameObject& hidden = GetWorld().CreateObject("hidden");
    // Hidden before the probe is added, so even Awake is held back until the activation in frame
    // 3.
    hidden.SetActive(false);
    hidden.AddComponent<Probe>(&log, "h");
    GameObject& flicker = GetWorld().CreateObject("flicker");
    auto& probe = flicker.AddComponent<Probe>(&log, "f");
    // This probe had its Awake and OnEnable when it was added, but is switched off before any
    // frame runs and so has no Start yet.
    probe.SetEnabled(false);
    Step(3);
    // The order of these two lines decides the order in frame 4: h comes before f, although f was
    // awake first.
    hidden.SetActive(true);
    probe.SetEnabled(true);
    Step();
    const std::vector<std::string> expected{"f.Awake@0",  "f.OnEnable@0", "f.OnDisable@0", "h.Awake@3",
                                            "h.OnEnable@3", "f.OnEnable@3", "h.Start@4",     "f.Start@4",
                                            "h.Update@4",   "f.Update@4",   "h.LateUpdate@4", "f.LateUpdate@4"};
    EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, InactiveParentDefersAwakeUntilActivation) {
    GameObject& parent = GetWorld().CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = GetWorld().CreateObject("child");
    child.SetParent(&parent);
    child.AddComponent<Probe>(&log);
    Step();
    // The child is active itself, yet an inactive parent is enough to hold back its callbacks,
    // even over a whole frame.
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    // Awake and OnEnable come within SetActive, without another step, hence frame 1.
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake@1", "p.OnEnable@1"}));
}

TEST_F(LifecycleTest, HandlesOfDestroyedObjectsReadEmptyAtOnce) {
    GameObject& object = GetWorld().CreateObject("a");
    auto& probe = object.AddComponent<Probe>(&log);
    auto objectHandle = object.GetHandle();
    auto probeHandle = probe.HandleAs<Probe>();
    EXPECT_TRUE(objectHandle);
    EXPECT_TRUE(probeHandle);
    // Only marks the object, as teardown waits for the step below, but handles and Find treat it
    // as gone already.
    GetWorld().Destroy(object);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(probeHandle);
    EXPECT_EQ(GetWorld().Find("a"), nullptr);
    // After the teardown the plain references must not be used any more, so the checks go through
    // the handles.
    Step();
    EXPECT_FALSE(objectHandle.Lock());
    EXPECT_EQ(probeHandle.Get(), nullptr);
}

TEST_F(LifecycleTest, InstantiateCopiesTheTreeWithComponentValues) {
    auto prefab = GameObject::CreateTemplate("enemy");
    prefab->AddComponent<Probe>().value = 7;
    auto child = GameObject::CreateTemplate("hat");
    child->SetParent(prefab.get());
    child->AddComponent<Probe>().value = 3;

    GameObject& copy = GetWorld().Instantiate(*prefab);
    EXPECT_EQ(copy.Name(), "enemy");
    EXPECT_EQ(copy.GetComponent<Probe>()->value, 7);
    ASSERT_NE(copy.FindChild("hat"), nullptr);
    EXPECT_EQ(copy.FindChild("hat")->GetComponent<Probe>()->value, 3);
    EXPECT_EQ(copy.GetComponentsInChildren<Probe>().size(), 2u);
    // The search starts at the object itself: the hat finds its own 3, not the 7 of the enemy
    // above it.
    EXPECT_EQ(copy.FindChild("hat")->GetComponentInParent<Probe>()->value, 3);
    // Two, not four: the probes on the templates are not part of the world.
    EXPECT_EQ(GetWorld().FindObjectsOfType<Probe>().size(), 2u);
    EXPECT_TRUE(prefab->IsTemplate());
}

TEST_F(LifecycleTest, FindSkipsInactiveObjectsUnlessAsked) {
    GameObject& object = GetWorld().CreateObject("hidden");
    object.AddComponent<Probe>();
    object.SetActive(false);
    EXPECT_EQ(GetWorld().Find("hidden"), nullptr);
    EXPECT_EQ(GetWorld().Find("hidden", true), &object);
    EXPECT_EQ(GetWorld().FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(GetWorld().FindObjectOfType<Probe>(true), nullptr);
}

// The world keeps its searches by type between changes: a search repeated
// after an addition, a destruction, a deactivation and the end-of-frame
// teardown answers as a fresh walk of the world would, in creation order.
TEST_F(LifecycleTest, RepeatedSearchesByTypeFollowEveryChange) {
    // Searches anew at each call, so every check below puts the same question to the world after
    // one more change.
    auto names = [&] {
        std::vector<std::string> found;
        for (Probe* probe : GetWorld().FindObjectsOfType<Probe>()) found.push_back(probe->Object()->Name());
        return found;
    };
    GameObject& first = GetWorld().CreateObject("first");
    first.AddComponent<Probe>();
    EXPECT_EQ(names(), std::vector<std::string>{"first"});
    GameObject& second = GetWorld().CreateObject("second");
    second.AddComponent<Probe>();
    EXPECT_EQ(names(), (std::vector<std::string>{"first", "second"}));
    first.SetActive(false);
    EXPECT_EQ(names(), std::vector<std::string>{"second"});
    // Deactivation hides the object from the plain search only; asked for inactive ones too, the
    // world still finds both.
    EXPECT_EQ(GetWorld().FindObjectsOfType<Probe>(true).size(), 2u);
    first.SetActive(true);
    GetWorld().Destroy(second);
    // The destroyed object is missing before the step as well as after it.
    EXPECT_EQ(names(), std::vector<std::string>{"first"});
    Step();
    EXPECT_EQ(names(), std::vector<std::string>{"first"});
    EXPECT_EQ(GetWorld().FindObjectOfType<Probe>(), first.GetComponent<Probe>());
    GetWorld().CreateObject("third").AddComponent<Probe>();
    EXPECT_EQ(names(), (std::vector<std::string>{"first", "third"}));
}

TEST_F(LifecycleTest, AThrowingUpdateDoesNotStopTheOthers) {
    std::vector<std::exception_ptr> errors;
    GetWorld().UnhandledException = [&](std::exception_ptr e) { errors.push_back(e); };
    // Created before "good", so its exception comes first and would keep "good" from updating if
    // it ended the loop.
    GetWorld().CreateObject("bad").AddComponent<Probe>(&log, "bad").onUpdate = [](Probe&) {
        throw std::runtime_error("boom");
    };
    GetWorld().CreateObject("good").AddComponent<Probe>(&log, "good");
    Step();
    // One frame ran and one probe threw, so the handler is called once.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_NE(std::find(log.begin(), log.end(), "good.Update@1"), log.end());
}

TEST_F(LifecycleTest, TransformsComposeThroughTheParent) {
    GameObject& parent = GetWorld().CreateObject("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    GameObject& child = GetWorld().CreateObject("child");
    child.SetParent(&parent);
    child.GetTransform().SetLocalPosition({1, 1, 0});
    // Parent position plus scaled local position: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(child.GetTransform().Position(), (engine::Vector3{12, 2, 0}));
    child.GetTransform().SetPosition({14, 4, 0});
    // Setting a world position works backwards through the parent: (14 - 10) / 2 = 2 and (4 - 0) /
    // 2 = 2.
    EXPECT_EQ(child.GetTransform().LocalPosition(), (engine::Vector3{2, 2, 0}));
    EXPECT_EQ(child.GetTransform().LossyScale(), (engine::Vector3{2, 2, 1}));
}

}  // namespace
