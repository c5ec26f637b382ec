// A frame of the tweens alone, for headless drivers: time moves and tweens play, nothing else of the
// frame runs, and it is refused while anything else waits for a frame.
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;
namespace tw = engine::tween;

namespace {

struct Counts : Component {
    int* updates;
    int* lateUpdates;
    Counts(int* u, int* l) : updates(u), lateUpdates(l) {}
    void Update() override { ++*updates; }
    void LateUpdate() override { ++*lateUpdates; }
};

struct LateOnly : Component {
    int* lateUpdates;
    explicit LateOnly(int* l) : lateUpdates(l) {}
    void LateUpdate() override { ++*lateUpdates; }
};

TEST(WorldTickModulesOnly, PlaysTweensAloneAndIsRefusedWhileSomethingElseWaits) {
    World world(std::make_unique<VirtualClock>());
    int lateUpdates = 0;
    GameObject* pawn = GameObject::Create("Pawn");
    pawn->AddComponent<LateOnly>(&lateUpdates);
    EXPECT_FALSE(world.CanTickModulesOnly()) << "a new component waits for its Start";
    world.TickWith(0.01);
    ASSERT_TRUE(world.CanTickModulesOnly());

    int done = 0;
    tw::Move(pawn->transform(), {1, 0, 0}, 0.5f).OnComplete([&] {
        ++done;
        GameObject::Destroy(pawn); // destroyed within the frame, as a whole frame would
    });
    const double t0 = Time::timeAsDouble();
    const int lateBefore = lateUpdates;
    world.TickModulesOnly(0.25);
    world.TickModulesOnly(0.25);
    EXPECT_DOUBLE_EQ(Time::timeAsDouble() - t0, 0.5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(lateUpdates, lateBefore) << "LateUpdate waits for the next whole frame";
    EXPECT_EQ(GameObject::Find("Pawn"), nullptr);

    // An active component with an Update of its own needs whole frames; an inactive one does not.
    int updates = 0;
    GameObject* ticker = GameObject::Create("Ticker");
    ticker->AddComponent<Counts>(&updates, &lateUpdates);
    world.TickWith(0.01);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(world.CanTickModulesOnly());
    ticker->SetActive(false);
    EXPECT_TRUE(world.CanTickModulesOnly());
}

} // namespace
