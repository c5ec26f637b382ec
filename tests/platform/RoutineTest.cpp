/*
 * Checks when coroutine steps, delayed calls and event handlers run, and what ends them. Runner's
 * routines write to a log or a counter; a test starts them on a component, moves time on through
 * the harness and compares what was written with the frames or seconds passed. Where game objects
 * take part, a Harness is made before them. The Event tests count the calls that reach a handler,
 * or the handlers still kept.
 */
#include "platform/core/Routine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Runner : Component {
    std::vector<std::string> log;
    // The tag is taken by value so that the coroutine frame holds its own copy: a reference to the
    // string made from "c" would dangle once the StartCoroutine statement ended, before the second
    // push_back.
    Routine Child(std::string tag) {
        log.push_back(tag + ":begin");
        co_await WaitForSeconds(0.5);
        log.push_back(tag + ":end");
    }
    Routine Main() {
        log.push_back("main:start");
        co_await NextFrame();
        log.push_back("main:frame");
        co_await Child("child");
        log.push_back("main:after-child");
        co_await WaitForSecondsRealtime(1.0);
        log.push_back("main:realtime");
    }
    // Counts once when started and once per frame resumed, so n frames leave n + 1 in the counter.
    Routine Forever(int* ticks) {
        for (;;) {
            ++*ticks;
            co_await NextFrame();
        }
    }
};

TEST(Routine, RunsUntilFirstWaitThenResumesInOrder) {
    harness::Harness h;
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    h.Step();
    r->StartCoroutine(r->Main());
    EXPECT_EQ(r->log, (std::vector<std::string>{"main:start"}));
    h.Step();
    EXPECT_EQ(r->log.back(), "child:begin") << "a nested routine starts in the same frame";
    h.RunFor(0.49);
    EXPECT_EQ(r->log.back(), "child:begin");
    // 0.49 + 0.05 = 0.54 s passes the 0.5 s wait. Both child:end and main:after-child are logged
    // by then, and the last entry shows that the parent went on.
    h.RunFor(0.05);
    EXPECT_EQ(r->log.back(), "main:after-child") << "the parent resumes when the child ends";
    Time::SetTimeScale(0);
    h.RunFor(1.05);
    EXPECT_EQ(r->log.back(), "main:realtime") << "realtime waits ignore the time scale";
    Time::SetTimeScale(1);
}

TEST(Routine, ScaledWaitHonoursTimeScale) {
    harness::Harness h;
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    r->StartCoroutine(r->Child("c"));
    Time::SetTimeScale(0.5f);
    // At half scale 0.9 s counts as 0.45 s, short of the 0.5 s wait; the next 0.2 s brings it to
    // 0.55 s.
    h.RunFor(0.9);
    EXPECT_EQ(r->log.back(), "c:begin");
    h.RunFor(0.2);
    EXPECT_EQ(r->log.back(), "c:end");
    Time::SetTimeScale(1);
}

TEST(Routine, StopsWhenOwnerDiesOrIsDeactivatedOrStopsItself) {
    harness::Harness h;
    int a = 0, b = 0, c = 0;
    auto* ga = GameObject::Create("A");
    auto* ra = ga->AddComponent<Runner>();
    auto* rb = GameObject::Create("B")->AddComponent<Runner>();
    auto* gc = GameObject::Create("C");
    auto* rc = gc->AddComponent<Runner>();
    ra->StartCoroutine(ra->Forever(&a));
    auto hb = rb->StartCoroutine(rb->Forever(&b));
    rc->StartCoroutine(rc->Forever(&c));
    h.Step(3);
    EXPECT_EQ(a, 4);
    GameObject::Destroy(ga);
    rb->StopCoroutine(hb);
    EXPECT_FALSE(hb);
    // Deactivating stops the routine at once, where Destroy lets one more frame through: c stays
    // at 4 while a reaches 5.
    gc->SetActive(false);
    h.Step(3);
    EXPECT_EQ(a, 5) << "the frame of Destroy still runs";
    EXPECT_EQ(b, 4);
    EXPECT_EQ(c, 4);
    gc->SetActive(true);
    h.Step(2);
    EXPECT_EQ(c, 4) << "a deactivated object's routines do not come back";
}

TEST(Routine, DelayedCallsRunInDueOrderAndDieWithOwner) {
    harness::Harness h;
    std::vector<int> order;
    auto* g = GameObject::Create("G");
    auto* r = g->AddComponent<Runner>();
    auto* doomed = GameObject::Create("D")->AddComponent<Runner>();
    r->Invoke([&] { order.push_back(2); }, 0.2f);
    r->Invoke([&] { order.push_back(1); }, 0.1f);
    doomed->Invoke([&] { order.push_back(99); }, 0.1f);
    r->Invoke([&] { order.push_back(3); }, 0.3f, true);
    // Destroyed ahead of its 0.1 s call, so 99 must be missing from the order although that call
    // would fall due together with 1.
    GameObject::Destroy(&doomed->gameObject());
    h.RunFor(0.15);
    EXPECT_EQ(order, (std::vector<int>{1}));
    h.RunFor(0.2);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    r->Invoke([&] { order.push_back(4); }, 0.1f);
    r->CancelInvoke();
    h.RunFor(0.2);
    EXPECT_EQ(order.size(), 3u);
}

TEST(Routine, CallsDueInOneFrameRunEarliestFirstAndOnesAddedMeanwhileWait) {
    harness::Harness h;
    std::vector<int> order;
    auto* r = GameObject::Create("G")->AddComponent<Runner>();
    r->Invoke([&] { order.push_back(4); }, 0.3f);
    r->Invoke([&] { order.push_back(1); }, 0.1f);
    r->Invoke([&] { order.push_back(2); }, 0.1f); // a tie keeps the order they were made in
    r->Invoke(
        [&] {
            order.push_back(3);
            r->Invoke([&] { order.push_back(5); }, 0.0f); // made now: runs in a later frame
        },
        0.2f);
    // A single tick of 0.5 s makes all four due together, so the order must come from their due
    // times (0.1, 0.1, 0.2, 0.3); creation order would put 4 first.
    World::Current()->TickWith(0.5); // one frame past them all
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    h.Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(Routine, StopAllFromInsideItsOwnRoutine) {
    harness::Harness h;
    struct Quitter : Component {
        int steps = 0;
        Routine Run() {
            ++steps;
            co_await NextFrame();
            ++steps;
            StopAllCoroutines(); // must not tear the running frame down under itself
            co_await NextFrame();
            ++steps;
        }
    };
    auto* q = GameObject::Create("Q")->AddComponent<Quitter>();
    q->StartCoroutine(q->Run());
    // The start gives one step and the first frame another, which makes 2; the three frames left
    // find nothing to resume.
    h.Step(4);
    EXPECT_EQ(q->steps, 2);
}

TEST(Routine, StoppedJustAsItAsksForANestedRoutineFreesTheNestedOne) {
    harness::Harness h;
    struct Hider : Component {
        Routine Nested(std::shared_ptr<int> token) {
            ++*token;
            co_await NextFrame();
        }
        Routine Run(std::shared_ptr<int> token) {
            co_await NextFrame();
            gameObject().SetActive(false); // stops this routine while it still runs
            // SetActive does not unwind this function, so Nested is still called and its frame
            // takes a copy of token. The count gets back to 1 only if both this frame and the
            // nested one are destroyed.
            co_await Nested(token);
        }
    };
    auto token = std::make_shared<int>(0);
    auto* hider = GameObject::Create("H")->AddComponent<Hider>();
    hider->StartCoroutine(hider->Run(token));
    h.Step(3);
    EXPECT_EQ(*token, 0) << "the nested routine never starts";
    EXPECT_EQ(token.use_count(), 1) << "the nested routine's frame is freed with its parent";
}

TEST(Event, ScopedAndOwnedSubscriptionsEndThemselves) {
    harness::Harness h;
    Event<int> ev;
    int scoped = 0, owned = 0;
    {
        Subscription s = ev.Subscribe([&](int v) { scoped += v; });
        ev.Invoke(1);
    }
    auto* g = GameObject::Create("Listener");
    auto* c = g->AddComponent<Runner>();
    ev.Subscribe(c, [&](int v) { owned += v; });
    ev.Invoke(10);
    GameObject::Destroy(g);
    h.Step();
    ev.Invoke(100);
    EXPECT_EQ(scoped, 1);
    EXPECT_EQ(owned, 10);
    EXPECT_EQ(ev.Count(), 0u);
}

TEST(Event, AnEventNeverRaisedLetsGoOfDeadOwnersHandlers) {
    harness::Harness h;
    Event<> ev;
    auto held = std::make_shared<int>(0);
    for (int i = 0; i < 50; ++i) {
        auto* g = GameObject::Create("Listener");
        ev.Subscribe(g->AddComponent<Runner>(), [held] { ++*held; });
        GameObject::Destroy(g);
        h.Step();
    }
    // Each new subscriber clears the handlers of the owners gone before it: one handler is left.
    EXPECT_EQ(held.use_count(), 2);
    // The count is 0 although the last handler still holds its copy of held: handlers whose owner
    // is gone are not counted.
    EXPECT_EQ(ev.Count(), 0u);
}

TEST(Event, ChangesDuringRaiseAreSafe) {
    Event<> ev;
    int first = 0, late = 0;
    Subscription a, b;
    a = ev.Subscribe([&] {
        ++first;
        // This runs inside the handler it removes, and the next line still uses that handler's
        // captures, so the closure has to outlive its own removal.
        a.Reset();                         // remove itself
        b = ev.Subscribe([&] { ++late; }); // added now, heard next time
    });
    ev.Invoke();
    ev.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 1);
}

TEST(Event, AnEventDestroyedByItsOwnHandlerFinishesTheRaise) {
    auto ev = std::make_unique<Event<int>>();
    int after = 0;
    // The reset happens inside Invoke, so the raise has to go on without the Event object.
    Subscription kept = ev->Subscribe([&](int) { ev.reset(); });
    Subscription later = ev->Subscribe([&](int v) { after += v; });
    ev->Invoke(5);
    EXPECT_EQ(ev, nullptr);
    EXPECT_EQ(after, 5) << "the handlers after the one that destroyed it still hear the raise";
    kept.Reset(); // the event is gone: ending its subscriptions does nothing
    EXPECT_FALSE(later.Active());
}

} // namespace
