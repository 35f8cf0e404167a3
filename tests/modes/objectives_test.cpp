// The objective chain: its delays and panels, time limits, each kind's counting and compass,
// reach and resist zones, the end zone's report and the continue index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../toolkit/character_fixture.h"
#include "enemies/vex_destroyable_actor.h"
#include "enemies/vex_enemy_spawner.h"
#include "modes/modes_types.h"
#include "modes/vex_end_level_zone.h"
#include "modes/vex_game_setup.h"
#include "modes/vex_objective.h"
#include "modes/vex_objectives_manager.h"
#include "modes/vex_reach_target.h"
#include "platform/ui/ui_text.h"
#include "toolkit/vex_pickup_object.h"

namespace modes {
namespace {

using Kind = VexObjective::objectives;

// Hears what the manager and the zones report upwards (the game setup's side).
class SetupRecorder : public rf::Component {
  public:
    // Each call is kept as one string, the operation and then its argument, in order of arrival,
    // so a test can count one exact report or compare the whole list.
    std::vector<std::string> heard;
    void GameOver() { heard.push_back("GameOver"); }
    void UpdateLastPlayerPosObjective(int p) {
        heard.push_back("UpdateLastPlayerPosObjective " + std::to_string(p));
    }
    void PlayerReachedEndZone(int p) {
        heard.push_back("PlayerReachedEndZone " + std::to_string(p));
    }
    // Reports travel as messages with a name, so each operation has to be registered under the
    // same string that the sender uses; a different spelling here would leave `heard` empty.
    static void describe(rf::TypeBuilder<SetupRecorder>& t) {
        t.op("GameOver", &SetupRecorder::GameOver);
        t.op("UpdateLastPlayerPosObjective", &SetupRecorder::UpdateLastPlayerPosObjective);
        t.op("PlayerReachedEndZone", &SetupRecorder::PlayerReachedEndZone);
    }
};

// The fixture's helpers depend on each other's order: manager() makes the setup object,
// objective() and reach() hang objectives below it and append them to the chain, and start() sets
// it running. Time then moves only through frame() and seconds(), so whatever a test reads between
// two such calls comes from direct method calls and messages.
class Objectives : public toolkit::test::CharacterTest {
  protected:
    Objectives() {
        registerModesTypes();
        // The registry is global and outlives a fixture, while gtest builds a new fixture for each
        // test; the lookup keeps the second and later tests from adding the recorder type again.
        if (!rf::TypeRegistry::global().find("SetupRecorder")) {
            rf::TypeRegistry::global().add<SetupRecorder>("SetupRecorder");
        }
        makePanels();
    }

    // Clears the scene between the cases of a table.
    void reset() {
        scene().clearAll();
        // Without this, logged() would still find the lines of the earlier case: in the time limit
        // test the unimportant run expects no "Objective failed Timed", which the important run
        // before it has just logged.
        rf::clearLog();
        // The panels went with the scene, so they are built again here. `setup` and `recorder`
        // stay stale until the case calls manager().
        makePanels();
    }

    // Matches any part of an entry, so a test can name the fixed words of a message and ignore
    // what surrounds them.
    static bool logged(const std::string& text) {
        for (const rf::LogEntry& e : rf::logEntries()) {
            if (e.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Builds the two HUD templates that manager() hands over. The completion panel carries its own
    // text, which the chain test expects to see for an objective that sets no missionCompleteText.
    void makePanels() {
        missionPanel = &panelTemplate("MissionPanel");
        rf::SceneObject& background = scene().createObject("WeaponBackground", missionPanel);
        scene().createObject("MissionTitle", &background).addComponent<rf::UiText>();
        scene().createObject("MissionDescription", &background).addComponent<rf::UiText>();
        rf::SceneObject& box = scene().createObject("TimerBlackBox", missionPanel);
        scene().createObject("Timer", &box).addComponent<rf::UiText>();
        completePanel = &panelTemplate("CompletePanel");
        scene().createObject("Text", completePanel).addComponent<rf::UiText>()->text =
            "OBJECTIVE COMPLETE";
    }

    rf::SceneObject& panelTemplate(const char* name) {
        rf::SceneObject& o = scene().createObject(name);
        // The templates stay hidden; the tests check visibility on the manager's own panels, such
        // as actualObjectivesHUD, and not on these objects.
        o.setActive(false);
        return o;
    }

    // A setup object (inactive until start()) carrying the recorder and the manager.
    VexObjectivesManager& manager() {
        // Sets `setup` and `recorder`, which objective(), start() and heard() dereference, so this
        // has to come before any of them.
        setup = &scene().createObject("Setup");
        setup->setActive(false);
        recorder = setup->addComponent<SetupRecorder>();
        auto* m = setup->addComponent<VexObjectivesManager>();
        m->objectivesHUD = missionPanel->ref();
        m->objectiveCompleteHUD = completePanel->ref();
        return *m;
    }

    // An objective below the setup object, appended to the chain.
    VexObjective& objective(VexObjectivesManager& m, Kind kind, const std::string& name) {
        // Being a child of the setup object puts the recorder on the path of messages sent upwards
        // from the objective.
        rf::SceneObject& o = scene().createObject(name, setup);
        auto* objective = o.addComponent<VexObjective>();
        objective->ObjectiveType = kind;
        objective->missionTitle = name + " title";
        // Off by default because most tests create no character; the two compass tests make one
        // and turn this back on.
        objective->usePlayerCompass = false;
        // The order of calls is the order of the chain: the first objective made gets index 0.
        m.Objectives.push_back(objective);
        return *objective;
    }

    // A reach objective whose zone sits below it.
    VexObjective& reach(VexObjectivesManager& m, const std::string& name) {
        VexObjective& o = objective(m, Kind::Reach, name);
        rf::SceneObject& zone = scene().createObject(name + " Zone", &o.object());
        zone.addComponent<VexReachTarget>();
        o.reachTarget = zone.ref();
        return o;
    }

    // Activates the setup object first, initialises the manager second and then runs one frame, so
    // fields set on the manager or its objectives before this call are in place when the chain
    // begins.
    void start(VexObjectivesManager& m, bool asTheSetupDoes = true) {
        setup->setActive(true);
        if (asTheSetupDoes) {
            m.InitializeManager();
        }
        frame();
    }

    // Turns a time into a whole number of frames. Adding 0.5 before the cast rounds to the nearest
    // count: a quotient of 11.9999 gives 12 frames, where the bare cast would give 11 and end the
    // wait a frame early.
    void seconds(float s) {
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5f); i < n; ++i) {
            frame();
        }
    }

    // A bare "Player" collider standing for a character.
    rf::Collider& playerCollider(const char* name) {
        // The tag alone is enough for a reach or resist zone, which is why the untagged crate in
        // the reach test is ignored. There is no character component on it, so an end zone reports
        // nothing for it.
        rf::SceneObject& o = scene().createObject(name);
        o.setTag("Player");
        return *o.addComponent<rf::SphereCollider>();
    }

    // Searches the holder's children, so a test can pass a whole panel such as
    // actualObjectiveCompleteHUD, whose text sits on a child object.
    static std::string text(const rf::ObjectRef& holder) {
        return holder->getComponentInChildren<rf::UiText>(true)->text;
    }
    // Compares whole strings, argument included: "UpdateLastPlayerPosObjective 0" does not count a
    // report made with 1. A report that never came gives 0.
    int heard(const std::string& what) const {
        return static_cast<int>(std::count(recorder->heard.begin(), recorder->heard.end(), what));
    }

    // Plain pointers into the scene, which do not own anything. reset() invalidates all four;
    // makePanels() renews the two panels and manager() the other two.
    rf::SceneObject* missionPanel = nullptr;
    rf::SceneObject* completePanel = nullptr;
    rf::SceneObject* setup = nullptr;
    SetupRecorder* recorder = nullptr;
};

// The manager keeps its default delay here, and the checks bracket it: nothing has started after
// 2.9 s, and the objective is active after 3.1 s. The completion panel is bracketed the same way,
// up at 1.9 s and gone at 2.1 s after the objective ended.
TEST_F(Objectives, TheChainWaitsTheDelayBeforeEachObjectiveAndShowsTheCompletePanelForItsTime) {
    VexObjectivesManager& m = manager();
    VexObjective& first = reach(m, "Gate");
    VexObjective& second = reach(m, "Tower");
    VexObjective& third = reach(m, "Bridge");
    start(m);
    // Objectives waiting for their turn are switched off as whole objects, so their zones are
    // inactive too.
    EXPECT_FALSE(first.object().activeSelf());
    seconds(2.9f);
    // While the delay before the first objective runs, the index is -1 and not 0; code that
    // indexes the chain with it has to allow for that.
    EXPECT_EQ(m.actualObjective, -1);
    seconds(0.2f);
    ASSERT_EQ(m.actualObjective, 0);
    EXPECT_TRUE(first.objectiveActive);
    EXPECT_TRUE(m.actualObjectivesHUD->activeSelf());
    EXPECT_EQ(m.actualObjectivesHUD->name(), "ObjectivesHUD");
    EXPECT_EQ(text(m.missionTitle), "Gate title");
    EXPECT_FALSE(m.actualObjectivesTimerHUD->activeSelf());  // no time limit

    // The trigger handler is called directly and no frame follows, so the checks below show that
    // hiding the objective, swapping the panels and reporting upwards all happen within this call.
    first.reachTarget->getComponent<VexReachTarget>()->onTriggerEnter(playerCollider("P1"));
    EXPECT_FALSE(first.object().activeSelf());
    EXPECT_FALSE(m.actualObjectivesHUD->activeSelf());
    EXPECT_TRUE(m.actualObjectiveCompleteHUD->activeSelf());
    EXPECT_EQ(text(m.actualObjectiveCompleteHUD), "OBJECTIVE COMPLETE");
    EXPECT_EQ(heard("UpdateLastPlayerPosObjective 0"), 1);
    seconds(1.9f);
    EXPECT_TRUE(m.actualObjectiveCompleteHUD->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(m.actualObjectiveCompleteHUD->activeSelf());
    // The panel's time is part of the delay and not added to it: 1.9 + 0.2 + 0.8 makes 2.9 s since
    // the completion, still too early, and the next 0.2 s starts the second objective.
    seconds(0.8f);
    EXPECT_FALSE(second.objectiveActive);
    seconds(0.2f);
    ASSERT_EQ(m.actualObjective, 1);
    EXPECT_TRUE(second.objectiveActive);
    EXPECT_EQ(text(m.missionTitle), "Tower title");

    // Set while the objective is already running, which shows that the text is read at completion
    // and not when the objective starts.
    second.missionCompleteText = "TOWER TAKEN";
    second.ObjComplete(true);
    EXPECT_EQ(text(m.actualObjectiveCompleteHUD), "TOWER TAKEN");
    seconds(3.1f);
    // The last completion clears the chain inside the call; there is no further delay to wait for.
    third.ObjComplete(true);
    EXPECT_TRUE(m.allObjectivesClear);
    EXPECT_TRUE(logged("All Objectives Compeleted"));
    EXPECT_EQ(heard("GameOver"), 0);
    // Three objectives with the indices 0, 1 and 2 all reported 0, so the argument is not the
    // objective's index.
    EXPECT_EQ(heard("UpdateLastPlayerPosObjective 0"), 3);
}

// Both runs end the objective and hide it. They differ in what follows: an important failure
// reports GameOver once and stops the chain at index 0, while an unimportant one reports none and
// lets the chain go on to index 1.
TEST_F(Objectives, ARunOutTimeLimitFailsTheObjectiveAndOnlyAnImportantOneEndsTheAttempt) {
    for (const bool important : {true, false}) {
        SCOPED_TRACE(important ? "important" : "unimportant");
        reset();
        VexObjectivesManager& m = manager();
        m.delayTimer = 0.5f;
        VexObjective& timed = reach(m, "Timed");
        timed.useTimeLimit = true;
        timed.timeLimit = 4;
        timed.isImportant = important;
        VexObjective& next = reach(m, "Next");
        start(m);
        seconds(0.6f);
        ASSERT_TRUE(timed.objectiveActive);
        // The objective started after 0.5 s and had run about 0.1 s at the check above, so this
        // brings it to about 3.9 s of its 4. The 0.3 s further down carry it past the limit.
        seconds(3.8f);
        EXPECT_TRUE(timed.objectiveActive);
        EXPECT_FALSE(timed.reachedTimeLimit);
        seconds(0.3f);
        EXPECT_TRUE(timed.reachedTimeLimit);
        EXPECT_FALSE(timed.objectiveActive);
        EXPECT_FALSE(timed.object().activeSelf());
        // A failure ends the objective without the completion panel.
        EXPECT_FALSE(m.complMissionHUDVisible);
        EXPECT_FALSE(m.actualObjectiveCompleteHUD->activeSelf());
        EXPECT_EQ(heard("GameOver"), important ? 1 : 0);
        EXPECT_EQ(logged("Objective failed Timed"), important);

        // A report arriving after the time-out changes nothing.
        timed.ObjComplete(true);
        // The one report was made by the time-out itself, so a failed objective records the
        // position as well; the late call adds no second one.
        EXPECT_EQ(heard("UpdateLastPlayerPosObjective 0"), 1);
        EXPECT_FALSE(m.complMissionHUDVisible);

        // Longer than the 0.5 s delay, so a chain that was going to move on has done so by now.
        seconds(0.6f);
        EXPECT_EQ(next.objectiveActive, !important);
        EXPECT_EQ(m.actualObjective, important ? 0 : 1);
    }
}

// The timer drops fractions. Up to 0.5 s after the start at least 75.4 s remain, which is 1 minute
// and 15 whole seconds. The direct call with 75.5 tells cutting off from rounding, since rounding
// would show 01:16.
TEST_F(Objectives, TheCountdownShowsTheRemainingTime) {
    VexObjectivesManager& m = manager();
    m.delayTimer = 0;
    VexObjective& timed = reach(m, "Timed");
    timed.useTimeLimit = true;
    timed.timeLimit = 75.9f;
    start(m);
    seconds(0.5f);
    EXPECT_TRUE(m.actualObjectivesTimerHUD->activeSelf());
    EXPECT_EQ(text(m.actualTimerHUD), "01:15");
    EXPECT_EQ(VexObjective::floatToTimerString(75.5f), "01:15");
}

TEST_F(Objectives, AKillOverASpawnerCountsTheEnemiesItHasLeftToMake) {
    VexObjectivesManager& m = manager();
    m.delayTimer = 0;
    rf::SceneObject& spawnerObject = scene().createObject("Spawner");
    auto* spawner = spawnerObject.addComponent<enemies::VexEnemySpawner>();
    // Keeps the spawner from making enemies of its own, so the deaths counted are just the ones
    // the test sends.
    spawner->SpawnerEnabled = false;
    spawner->MaxCount = 5;
    spawner->TotalSpawnedDead = 2;
    VexObjective& kill = objective(m, Kind::Kill, "Kill");
    kill.enemySpawners = {spawner};
    start(m);
    // With a delay of 0 the chain still needs frames to get going; the tests allow the one inside
    // start() and this one before they expect an active objective.
    frame();
    ASSERT_TRUE(kill.objectiveActive);
    // MaxCount 5 less the 2 already dead leaves 3 to kill.
    EXPECT_EQ(kill.enemiesToKill, 3);
    // Starting the objective moves the spawner below it. That is what puts the objective on the
    // upward path of an "EnemyDead" message from one of the spawner's enemies.
    EXPECT_EQ(spawnerObject.parent(), &kill.object());

    rf::SceneObject& grunt = scene().createObject("Grunt", spawner->EnemyParent.get());
    for (int i = 0; i < 2; ++i) {
        // The count follows messages and not distinct enemies: the same grunt reports three times
        // here, and the third report completes the objective.
        rf::sendMessageUpwards(grunt, "EnemyDead");
    }
    EXPECT_TRUE(kill.objectiveActive);
    rf::sendMessageUpwards(grunt, "EnemyDead");
    EXPECT_FALSE(kill.objectiveActive);
    EXPECT_TRUE(m.allObjectivesClear);
    // Handed back, so the spawner stays in the level when the objective's object goes.
    EXPECT_EQ(spawnerObject.parent(), setup);
    // Completing switches the objective's object off, and a spawner still below it would go
    // inactive with it.
    EXPECT_TRUE(spawnerObject.activeInHierarchy());
}

// An objective with no usable target could never receive the report that ends it and would hold up
// the chain for good, so it has to complete by itself when it starts.
TEST_F(Objectives, ObjectivesWithNothingToDoCompleteAtOnceWithAWarning) {
    struct Case {
        Kind kind;
        bool nullEntry;
        const char* warning;
    };
    // An empty list and a list holding just null entries are told apart by their warnings, though
    // both end in completion.
    const Case cases[] = {{Kind::Kill, false, "No Enemies assigned to Kill"},
                          {Kind::Destroy, false, "No Targets Assigned"},
                          {Kind::Destroy, true, "All targets are null"},
                          {Kind::Collect, false, "No Targets Assigned"},
                          {Kind::Collect, true, "All targets are null"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        reset();
        VexObjectivesManager& m = manager();
        m.delayTimer = 0;
        VexObjective& o = objective(m, c.kind, "Empty");
        if (c.nullEntry) {
            // Both lists get a null entry, so the same two lines serve the Destroy and the Collect
            // case.
            o.detroyableTargets.emplace_back();
            o.pickupableObjects.emplace_back();
        }
        start(m);
        frame();
        EXPECT_TRUE(logged(c.warning));
        EXPECT_FALSE(o.objectiveActive);
        EXPECT_TRUE(m.allObjectivesClear);
        // The panel of an objective that is already done does not stay up.
        EXPECT_FALSE(m.actualObjectivesHUD->activeSelf());
    }
}

// The zone's timer pauses and keeps its value. It reads 10 after 2 s with one player, 6 after 4 s
// with both, still 6 after 3 s with one gone, and about 0.1 after 5.9 s more with both; the last
// 0.2 s finish it.
TEST_F(Objectives, AResistZoneCountsOnlyWhileEveryPlayerIsInside) {
    VexObjectivesManager& m = manager();
    m.delayTimer = 0;
    VexObjective& hold = objective(m, Kind::Wait, "Hold");
    // The zone waits for as many players as the game setup beside the manager has.
    auto* game = setup->addComponent<VexGameSetup>();
    game->mode = VexGameSetup::GameMode::SinglePlayer;
    game->actualPlayerCount = 2;
    rf::SceneObject& zoneObject = scene().createObject("Zone");
    auto* zone = zoneObject.addComponent<VexReachTarget>();
    hold.resistZone = zoneObject.ref();
    hold.timeLimit = 10;
    start(m);
    frame();
    ASSERT_TRUE(hold.objectiveActive);
    // The test sets only timeLimit; starting an objective of this kind turns the limit on and
    // marks the zone as a resist zone.
    EXPECT_TRUE(hold.useTimeLimit);
    EXPECT_TRUE(zone->isResistZone);
    EXPECT_EQ(zone->totalPlayers, 2);
    EXPECT_EQ(zoneObject.parent(), &hold.object());

    rf::Collider& p1 = playerCollider("P1");
    rf::Collider& p2 = playerCollider("P2");
    zone->onTriggerEnter(p1);
    seconds(2);
    EXPECT_FLOAT_EQ(zone->actualTimer, 10);
    EXPECT_TRUE(hold.objectiveActive);  // entering a resist zone completes nothing
    zone->onTriggerEnter(p2);
    seconds(4);
    EXPECT_NEAR(zone->actualTimer, 6, 0.05f);
    zone->onTriggerExit(p1);
    seconds(3);
    EXPECT_NEAR(zone->actualTimer, 6, 0.05f);
    // The panel shows the zone's paused timer. Nine seconds have passed since the objective began,
    // so an ordinary limit of 10 would be down to about one.
    EXPECT_EQ(text(m.actualTimerHUD), "00:06");
    zone->onTriggerEnter(p1);
    seconds(5.9f);
    EXPECT_TRUE(hold.objectiveActive);
    seconds(0.2f);
    EXPECT_TRUE(zone->timeReached);
    EXPECT_FALSE(hold.objectiveActive);
    EXPECT_TRUE(m.allObjectivesClear);
}

// The total of 3 matters to resist zones alone: here one player entering completes the objective
// in the same call.
TEST_F(Objectives, AReachTargetCompletesOnTheFirstPlayerWhateverTheTotal) {
    VexObjectivesManager& m = manager();
    m.delayTimer = 0;
    VexObjective& o = reach(m, "Gate");
    auto* target = o.reachTarget->getComponent<VexReachTarget>();
    target->totalPlayers = 3;
    start(m);
    frame();
    target->onTriggerEnter(*scene().createObject("Crate").addComponent<rf::SphereCollider>());
    EXPECT_TRUE(o.objectiveActive);  // not a player
    target->onTriggerEnter(playerCollider("P1"));
    EXPECT_FALSE(o.objectiveActive);
    EXPECT_TRUE(m.allObjectivesClear);
}

TEST_F(Objectives, TheCompassPointsAtASingleDestroyTargetOnly) {
    for (const int targets : {1, 2}) {
        SCOPED_TRACE(targets);
        reset();
        // Created after reset(), because clearing the scene would remove a character made earlier.
        toolkit::VexTopDownCharInventory& player = character();
        VexObjectivesManager& m = manager();
        m.delayTimer = 0;
        VexObjective& o = objective(m, Kind::Destroy, "Crates");
        o.usePlayerCompass = true;
        std::vector<rf::SceneObject*> crates;
        for (int i = 0; i < targets; ++i) {
            rf::SceneObject& crate = scene().createObject("Crate " + std::to_string(i));
            auto* actor = crate.addComponent<enemies::VexDestroyableActor>();
            // Switched off here so that the check below proves that starting the objective is what
            // makes its targets destroyable.
            actor->Destroyable = false;
            o.detroyableTargets.push_back(actor);
            crates.push_back(&crate);
        }
        start(m);
        frame();
        ASSERT_TRUE(o.objectiveActive);
        EXPECT_EQ(o.actorsToDestroy, targets);
        EXPECT_TRUE(o.detroyableTargets[0]->Destroyable);
        // With two targets there is no single place to point to, so the compass stays off.
        EXPECT_EQ(player.CompassActive, targets == 1);
        if (targets == 1) {
            EXPECT_EQ(player.CompassTarget.get(), crates[0]);
        }
        for (rf::SceneObject* crate : crates) {
            // Each crate reports once, which matches actorsToDestroy, so the last report in the
            // loop completes the objective.
            rf::sendMessageUpwards(*crate, "ActorDestroyed");
        }
        EXPECT_FALSE(o.objectiveActive);
        EXPECT_FALSE(player.CompassActive);  // the next objective may show none
        // The crates began at the top of the scene, yet they come back below the setup object:
        // targets are handed to the objective's parent and not to where they were.
        EXPECT_EQ(crates[0]->parent(), setup);
    }
}

TEST_F(Objectives, ACollectObjectiveCountsEachPickupAndMovesTheCompassOn) {
    toolkit::VexTopDownCharInventory& player = character();
    VexObjectivesManager& m = manager();
    m.delayTimer = 0;
    VexObjective& o = objective(m, Kind::Collect, "Supplies");
    o.usePlayerCompass = true;
    std::vector<rf::SceneObject*> pickups;
    for (const char* name : {"Ammo", "Medkit"}) {
        rf::SceneObject& p = scene().createObject(name);
        o.pickupableObjects.push_back(p.addComponent<toolkit::VexPickupObject>());
        pickups.push_back(&p);
    }
    start(m);
    frame();
    EXPECT_EQ(o.actorsToPickup, 2);
    // Of the two pickups the compass takes the later one in the list, so taking that one is what
    // forces it to move.
    EXPECT_EQ(player.CompassTarget.get(), pickups[1]);
    // A pickup taken reports, then goes at the end of the frame; the compass follows the rest.
    rf::sendMessageUpwards(*pickups[1], "CollectablePickup");
    rf::destroy(*pickups[1]);
    EXPECT_EQ(o.actualPickups, 1);
    // The report has already been counted, but the object goes only at the end of the frame, so
    // the compass can be checked for its new target only after this.
    frame();
    EXPECT_EQ(player.CompassTarget.get(), pickups[0]);
    // The second report brings the count to actorsToPickup, 2, and completes the objective without
    // another frame.
    rf::sendMessageUpwards(*pickups[0], "CollectablePickup");
    EXPECT_FALSE(o.objectiveActive);
    EXPECT_TRUE(m.allObjectivesClear);
}

// Five seconds is well past the default delay. Having no objective left is not the same as having
// finished them all, so the flag stays false when there were none.
TEST_F(Objectives, AnEmptyChainNeverReportsAllClear) {
    VexObjectivesManager& m = manager();
    start(m);
    seconds(5);
    EXPECT_FALSE(m.allObjectivesClear);
}

// A continue may set the index before or after the manager's object becomes active; what both
// orders share is that it is set before InitializeManager() runs. The first objective is then
// skipped without ever becoming active.
TEST_F(Objectives, TheChainStartsAtTheContinueIndexWhicheverComponentWasCreatedFirst) {
    for (const bool setupFirst : {true, false}) {
        SCOPED_TRACE(setupFirst ? "continue data before creation" : "after creation");
        reset();
        VexObjectivesManager& m = manager();
        m.delayTimer = 0;
        reach(m, "First");
        VexObjective& second = reach(m, "Second");
        if (setupFirst) {
            m.startingObjective = m.actualObjective = 1;
            start(m);
        } else {
            setup->setActive(true);
            // The object is already active at this point, so this shows that activation neither
            // starts the chain nor fixes its index.
            m.startingObjective = m.actualObjective = 1;
            m.InitializeManager();
            frame();
        }
        frame();
        EXPECT_EQ(m.actualObjective, 1);
        EXPECT_TRUE(second.objectiveActive);
        EXPECT_FALSE(m.Objectives[0]->objectiveActive);
    }
}

// Comparing the whole list proves two things at once: the tagged collider without a character gave
// no report, and player 2 gave exactly one, with the player's number as its argument.
TEST_F(Objectives, AnEndZoneReportsEachPlayerStandingInIt) {
    setup = &scene().createObject("Setup");
    recorder = setup->addComponent<SetupRecorder>();
    rf::SceneObject& zoneObject = scene().createObject("End Zone", setup);
    auto* zone = zoneObject.addComponent<VexEndLevelZone>();
    toolkit::VexTopDownCharInventory& p2 = character(100, 2);
    zone->onTriggerStay(playerCollider("Not a character"));
    zone->onTriggerStay(*p2.object().getComponent<rf::Collider>());
    EXPECT_EQ(recorder->heard, std::vector<std::string>{"PlayerReachedEndZone 2"});
    EXPECT_TRUE(logged("entering End Zone"));
}

}  // namespace
}  // namespace modes
