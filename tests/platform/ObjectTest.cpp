/*
 * Pins down how objects, components and transforms behave over their lifetime. Hooks write to a
 * journal or count updates, the harness steps frames, and the tests compare the order of the calls
 * and which objects are still alive. Destruction is in two stages: Destroy marks, and the object
 * goes at the end of the frame, so a test steps once before it expects a Ref to be empty. The
 * transform tests compare world values with hand-worked numbers and with matrices rebuilt from
 * local values.
 */
#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Records every hook it receives into a shared journal.
struct Probe : Component {
    // Borrowed, and written to by each hook, including those that run during teardown.
    std::vector<std::string>* log;
    std::string tag;
    Probe(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void Awake() override { log->push_back(tag + ":Awake"); }
    void OnEnable() override { log->push_back(tag + ":OnEnable"); }
    void Start() override { log->push_back(tag + ":Start"); }
    void Update() override { log->push_back(tag + ":Update"); }
    void OnDisable() override { log->push_back(tag + ":OnDisable"); }
    void OnDestroy() override { log->push_back(tag + ":OnDestroy"); }
};

struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(GameObject, LifecycleHooksArriveInOrder) {
    std::vector<std::string> log; // outlives the harness, whose teardown still reports hooks
    harness::Harness h;
    auto* g = GameObject::Create("A");
    g->AddComponent<Probe>(&log, "a");
    // Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first
    // frame and comes just before the first Update.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    h.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
    log.clear();
    g->SetActive(false);
    // This frame runs with the object inactive and must leave no Update in the log.
    h.Step();
    g->SetActive(true);
    GameObject::Destroy(g);
    EXPECT_TRUE(Object::Alive(g->Id())) << "destruction waits for the end of the frame";
    h.Step();
    // An object marked for destruction no longer updates; it only hears its last hooks.
    EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));
}

TEST(GameObject, InactiveParentDefersAwakeUntilActivated) {
    std::vector<std::string> log; // outlives the harness, whose teardown still reports hooks
    harness::Harness h;
    auto* parent = GameObject::Create("P");
    // Switched off before the child exists, so the probe is added inside an inactive hierarchy and
    // its Awake has to wait.
    parent->SetActive(false);
    auto* child = GameObject::Create("C", parent);
    child->AddComponent<Probe>(&log, "c");
    h.Step();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // The hooks run within SetActive itself, as no frame has been stepped since.
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    h.Step();
    EXPECT_EQ(log.back(), "c:Update");
}

TEST(GameObject, RefTestsEmptyOnceDestroyedEvenWhenSlotIsReused) {
    harness::Harness h;
    auto* g = GameObject::Create("Old");
    auto* c = g->AddComponent<Counter>();
    Ref<GameObject> ref(g);
    Ref<Counter> cref(c);
    GameObject::Destroy(g);
    // The refs only become empty once the frame's end has carried out the destruction.
    h.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(cref.Get(), nullptr);
    // New objects take the freed slots; the old refs must not see them.
    auto* n1 = GameObject::Create("New");
    n1->AddComponent<Counter>();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
}

TEST(GameObject, DestroyFromInsideUpdateAndChildrenGoWithParent) {
    harness::Harness h;
    struct SelfDestruct : Component {
        // The component is still running its own Update here, so Destroy may only mark the object
        // and must not free it on the spot.
        void Update() override { GameObject::Destroy(&gameObject()); }
    };
    auto* g = GameObject::Create("Root");
    auto* kid = GameObject::Create("Kid", g);
    auto* kc = kid->AddComponent<Counter>();
    g->AddComponent<SelfDestruct>();
    Ref<Counter> kref(kc);
    h.Step();
    // Only the root was marked by hand. The counter sits on its child and goes along with it.
    EXPECT_FALSE(kref);
    EXPECT_EQ(h.Find("Root"), nullptr);
}

TEST(GameObject, ComponentDestroyedAloneLeavesObject) {
    harness::Harness h;
    auto* g = GameObject::Create("G");
    auto* c = g->AddComponent<Counter>();
    h.Step();
    // Given a component instead of an object, Destroy takes away that component only.
    GameObject::Destroy(c);
    EXPECT_EQ(g->GetComponent<Counter>(), nullptr) << "a dying component is no longer found";
    h.Step();
    EXPECT_TRUE(Object::Alive(g->Id()));
}

TEST(Transform, WorldAndLocalValuesThroughParents) {
    harness::Harness h;
    auto* p = GameObject::Create("P");
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalEulerAngles({0, 0, 90});
    p->transform().SetLocalScale(2);
    auto* c = GameObject::Create("C", p);
    c->transform().SetLocalPosition({1, 0, 0});
    // The local point (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by the
    // parent's position to (10, 2).
    Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    c->transform().SetPosition({10, -4, 0});
    // The same steps undone: (10, -4) less the parent's position is (0, -4), turned back by 90
    // degrees it is (-4, 0), and halved it is (-2, 0).
    EXPECT_NEAR(c->transform().localPosition().x, -2, 1e-4);
    EXPECT_NEAR(c->transform().localPosition().y, 0, 1e-4);
    EXPECT_NEAR(c->transform().eulerAngles().z, 90, 1e-4);
}

TEST(Transform, ReparentKeepsWorldOrLocal) {
    harness::Harness h;
    auto* a = GameObject::Create("A");
    a->transform().SetLocalPosition({5, 5, 0});
    auto* b = GameObject::Create("B");
    b->transform().SetLocalPosition({1, 2, 0});
    auto* c = GameObject::Create("C");
    c->transform().SetLocalPosition({1, 2, 0});
    // true keeps the world position, so the local one becomes (1 - 5, 2 - 5) = (-4, -3).
    b->transform().SetParent(&a->transform(), true);
    EXPECT_EQ(b->transform().position(), Vec3(1, 2, 0));
    EXPECT_EQ(b->transform().localPosition(), Vec3(-4, -3, 0));
    // false keeps the local position, so the world one becomes (5 + 1, 5 + 2) = (6, 7).
    c->transform().SetParent(&a->transform(), false);
    EXPECT_EQ(c->transform().localPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(c->transform().position(), Vec3(6, 7, 0));
    // A cycle is refused.
    a->transform().SetParent(&b->transform());
    // b already hangs under a, so a has to stay a root.
    EXPECT_EQ(a->Parent(), nullptr);
}

// World values are remembered between calls; every change below must reach every descendant whose
// remembered matrix depends on it. Each step is checked against the chain composed from scratch.
TEST(Transform, RememberedWorldValuesFollowEveryChange) {
    harness::Harness h;
    // The parent index (i - 1) / 2 makes a binary tree: N1 and N2 under N0, N3 and N4 under N1,
    // down to N7 under N3.
    std::vector<GameObject*> objects{GameObject::Create("N0")};
    for (int i = 1; i < 8; ++i)
        objects.push_back(GameObject::Create(fmt::format("N{}", i), objects[size_t(i - 1) / 2]));
    // Uses local values only, which are not derived from anything remembered. Each parent is
    // multiplied on the left, so a point passes through the child's matrix first and the root's
    // last.
    auto fromScratch = [](const Transform& t) {
        Affine m = Affine::TRS(t.localPosition(), t.localEulerAngles(), t.localScale());
        for (const Transform* p = t.parent(); p; p = p->parent())
            m = Affine::TRS(p->localPosition(), p->localEulerAngles(), p->localScale()) * m;
        return m;
    };
    // Checking also reads every world value, which fills the remembered ones that the next change
    // has to make stale. A failed ASSERT in here leaves this lambda only, not the test.
    auto expectFresh = [&](int step) {
        // Away from zero on every axis, so that a wrong rotation or scale shows and not just a
        // wrong position.
        const Vec3 probe{0.5f, -1.5f, 0.25f};
        for (GameObject* g : objects) {
            const Transform& t = g->transform();
            const Vec3 want = fromScratch(t).Apply(probe), got = t.TransformPoint(probe);
            ASSERT_NEAR(got.x, want.x, 1e-3) << g->name() << " at step " << step;
            ASSERT_NEAR(got.y, want.y, 1e-3) << g->name() << " at step " << step;
            ASSERT_NEAR(got.z, want.z, 1e-3) << g->name() << " at step " << step;
            const Vec3 back = t.InverseTransformPoint(got);
            // The tolerance is wider on the way back because small scales along the chain magnify
            // rounding errors when they are inverted.
            ASSERT_NEAR(back.x, probe.x, 1e-2) << g->name() << " at step " << step;
            ASSERT_NEAR(back.y, probe.y, 1e-2) << g->name() << " at step " << step;
            const Vec3 pos = t.position(), origin = fromScratch(t).Apply({});
            ASSERT_NEAR(pos.x, origin.x, 1e-3) << g->name() << " at step " << step;
            ASSERT_NEAR(pos.y, origin.y, 1e-3) << g->name() << " at step " << step;
        }
    };
    // The fixed seed makes a failing step repeatable with the same standard library; the
    // distributions may differ between libraries.
    std::mt19937 rng(7);
    // Reads the size at each call, so objects added during the run can be picked too.
    auto pick = [&] { return objects[std::uniform_int_distribution<size_t>(0, objects.size() - 1)(rng)]; };
    auto value = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // Fills the remembered values before the first change; -1 marks this check in the messages.
    expectFresh(-1);
    for (int step = 0; step < 300; ++step) {
        Transform& t = pick()->transform();
        // Seven kinds of change against a reading pattern of three: as 7 and 3 share no factor,
        // every kind is followed at times by a full check and at times by a single read.
        switch (step % 7) {
        case 0:
            t.SetLocalPosition({value(-5, 5), value(-5, 5), 0});
            break;
        case 1:
            t.SetLocalEulerAngles({0, 0, value(-180, 180)});
            break;
        case 2:
            // The range stays clear of zero, because a zero scale could not be inverted.
            t.SetLocalScale({value(0.5f, 2), value(0.5f, 2), 1});
            break;
        case 3:
            // Sets a world value, so the new local position is worked out through the parent's
            // chain, which must be fresh as well.
            t.SetPosition({value(-5, 5), value(-5, 5), 0});
            break;
        case 4:
            // The pick may be the object itself or one of its descendants. Steps 4, 11, 18 and so
            // on alternate between even and odd, so both ways of keeping values are tried.
            t.SetParent(&pick()->transform(), step % 2 == 0);
            break; // cycles are refused
        case 5:
            t.SetParent(nullptr, step % 3 == 0);
            break;
        case 6:
            // Happens 42 times in 300 steps, so the tree grows from 8 objects to 50.
            objects.push_back(GameObject::Create(fmt::format("N{}", objects.size()), &t.gameObject()));
            break;
        }
        // Now and then change again before reading, with only one object's chain read between.
        if (step % 3 == 2)
            (void)pick()->transform().position();
        else
            expectFresh(step);
    }
}

TEST(Transform, SiblingOrderAndPaths) {
    harness::Harness h;
    auto* root = GameObject::Create("Root");
    auto* x = GameObject::Create("X", root);
    auto* y = GameObject::Create("Y", root);
    auto* z = GameObject::Create("Z", y);
    EXPECT_EQ(y->transform().GetSiblingIndex(), 1);
    // Y moves from index 1 to 0 and pushes X to 1.
    y->transform().SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0), &y->transform());
    EXPECT_EQ(x->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(h.Find("Root/Y/Z"), z);
    EXPECT_EQ(h.Find("/Root/Y/Z"), z);
    EXPECT_EQ(h.Find("Root/Nope/Z"), nullptr);
    EXPECT_EQ(z->Path(), "Root/Y/Z");
    // Z's own flag is untouched; it is inactive only through its parent.
    y->SetActive(false);
    EXPECT_EQ(GameObject::Find("Z"), nullptr) << "find by name sees active objects only";
    EXPECT_EQ(h.Find("Root/Y/Z"), z) << "find by path sees inactive ones too";
}

TEST(GameObject, DelayedDestroy) {
    harness::Harness h;
    auto* g = GameObject::Create("Later");
    Ref<GameObject> ref(g);
    GameObject::Destroy(g, 0.5f);
    // The delay is 0.5 s: the object is still there after 0.4 s and gone after 0.6 s.
    h.RunFor(0.4);
    EXPECT_TRUE(ref);
    h.RunFor(0.2);
    EXPECT_FALSE(ref);
}

} // namespace

// A child moved out of a parent that is being destroyed goes with the destruction it was marked for
// (it used to stay behind half-dead, never destroyed and never freed).
TEST(GameObject, AChildMovedAwayFromADestroyedParentIsStillDestroyed) {
    for (bool toRoot : {true, false}) {
        SCOPED_TRACE(toRoot ? "moved to the scene's roots" : "moved under a live object");
        std::vector<std::string> log;
        harness::Harness h;
        auto* keeper = GameObject::Create("Keeper");
        auto* parent = GameObject::Create("Parent");
        auto* child = GameObject::Create("Child", parent);
        child->AddComponent<Probe>(&log, "c");
        // Kept apart from the pointer, which must not be used once the object is destroyed.
        const ObjectId id = child->Id();
        GameObject::Destroy(parent);
        // The child was marked along with its parent in the line above, so leaving the parent now
        // must not save it.
        child->transform().SetParent(toRoot ? nullptr : &keeper->transform());
        h.Step();
        EXPECT_FALSE(Object::Alive(id));
        // Exactly one: the hook may be neither lost nor sent twice, once for the parent and once
        // for the child.
        EXPECT_EQ(std::count(log.begin(), log.end(), "c:OnDestroy"), 1);
        // The live object must not keep a child that has been destroyed.
        EXPECT_TRUE(keeper->Children().empty());
    }
}
