#include "play/MatchRunner.h"

#include "match/GameUtility.h"
#include "match/Player.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/testing/Harness.h"
#include "platform/tween/TweenManager.h"
#include "play/GameplayManager.h"
#include "play/MatchScene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kelvane::GamePlay {

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
// The step taken when something waits for the next frame.
constexpr double kFrameStep = 1e-4;
} // namespace

MatchRunner::MatchRunner(engine::harness::Harness& harness) : harness_(harness) {}

MatchRunner::~MatchRunner() {
    UnloadMatch();
}

double MatchRunner::NextTweenEvent() {
    return engine::tween::TweenManager::Current().NextCallbackIn();
}

double MatchRunner::Advance(engine::harness::Harness& harness, double maxStep) {
    engine::World& w = harness.world();
    const double tweenEvent = NextTweenEvent();
    double step = std::min(maxStep, tweenEvent);
    double scaled = 0, unscaled = 0;
    w.scheduler().NextDue(scaled, unscaled);
    // A scene loading or unloading, or a component waiting for its Start, moves on frame by frame:
    // nothing of it is on the scheduler, and jumping would count idle game time for it.
    if (scaled < 0 || unscaled < 0 || w.HasSceneWork()) {
        step = kFrameStep;
    } else {
        if (scaled < kInf) step = std::min(step, scaled - engine::Time::timeAsDouble());
        if (unscaled < kInf) step = std::min(step, unscaled - engine::Time::unscaledTimeAsDouble());
    }
    // Land just past the due time, so that what waits for it runs in this frame.
    step = std::max(step, 0.0) + 1e-7;
    const float savedMaxDelta = engine::Time::maximumDeltaTime();
    engine::Time::SetMaximumDeltaTime(float(std::max(step, 1.0)));
    harness.clock().Advance(step);
    // A step to a tween's end with nothing else waiting runs the tweens alone: the rest of the
    // frame would find nothing to do, and its picture is never drawn.
    // (the walk over the components last: the clock tests settle most steps)
    const bool tweensOnly =
        tweenEvent <= step && w.DrawsNothing() && !(scaled <= engine::Time::timeAsDouble() + step) &&
        !(unscaled <= engine::Time::unscaledTimeAsDouble() + step) && w.CanTickModulesOnly();
    if (tweensOnly)
        w.TickModulesOnly(step);
    else
        w.TickWith(step);
    engine::Time::SetMaximumDeltaTime(savedMaxDelta);
    return step;
}

void MatchRunner::UnloadMatch() {
    const std::string name = MatchScene::LoadedSceneName();
    if (name.empty() || !engine::SceneManager::GetSceneByName(name)) return;
    engine::SceneManager::UnloadSceneAsync(name);
    for (int i = 0; i < 8 && engine::SceneManager::GetSceneByName(name); ++i)
        harness_.world().TickWith(kFrameStep);
}

MatchRunner::Result MatchRunner::Play(std::shared_ptr<SelectionData> selectionData) {
    // Nothing is drawn while the match plays; what was asked before comes back afterwards.
    struct DrawsNothing {
        engine::World& world;
        bool saved = world.DrawsNothing();
        explicit DrawsNothing(engine::World& w) : world(w) { world.SetDrawsNothing(true); }
        ~DrawsNothing() { world.SetDrawsNothing(saved); }
    } drawsNothing(harness_.world());
    Result result;
    UnloadMatch();
    if (!MatchScene::Start(selectionData)) return result;
    GameplayManager* manager = GameplayManager::Instance;
    if (!manager) return result;
    const engine::ObjectId id = manager->Id();
    bool started = false;
    const double t0 = engine::Time::timeAsDouble();
    while (engine::Object::Alive(id) && !manager->GameEnded()) {
        if (!started && !manager->allPlayers.empty()) {
            started = true;
            if (allComputer) {
                manager->everySeatComputer = true;
                for (Player* p : manager->allPlayers)
                    p->SetAI(true);
            }
            if (onStarted) onStarted(*manager);
        }
        if (engine::Time::timeAsDouble() - t0 > timeoutSeconds) break;
        Advance(harness_, 60.0);
        ++result.ticks;
    }
    if (!engine::Object::Alive(id)) return result;
    result.finished = manager->GameEnded();
    result.virtualSeconds = engine::Time::timeAsDouble() - t0;
    result.rolls = manager->RollCount();
    result.turns = manager->turnCount;
    result.dice = manager->diceCounts;
    for (const Player* p : manager->allPlayers)
        result.captures += p->PawnKillCount();
    for (const Player* p : manager->playerWinners) {
        result.rankingSeats.push_back(p->PlayerIndex);
        result.rankingColours.push_back(p->PawnColor());
    }
    return result;
}

} // namespace Kelvane::GamePlay
