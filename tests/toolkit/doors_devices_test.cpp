// Doors that open for fighters, devices that need keys and send their action, and the
// environment zone's camera height.
#include <gmock/gmock.h>

#include "character_fixture.h"
#include "enemies/top_down_camera.h"
#include "modes/vex_door_manager.h"
#include "modes/vex_environment_zone.h"
#include "modes/vex_usable_device.h"

namespace toolkit::test {
namespace {

using modes::VexDoorManager;
using modes::VexUsableDevice;

// Counts the by-name actions a device sends to its target.
class ActionRecorder : public rf::Component {
  public:
    int actions = 0;
    void Action() { ++actions; }
    static void describe(rf::TypeBuilder<ActionRecorder>& t) {
        // The device finds its action by this name, so the string must match the message it sends.
        t.op("Action", &ActionRecorder::Action);
    }
};

// Builds a complete door and the fighters that walk into it. The tests call the trigger handlers
// themselves and advance time with frames, and leaf and panel point at the parts of the door made
// last, so a second door() call redirects leafX().
class Doors : public CharacterTest {
  protected:
    // The recorder's type is registered up front so that its operation can be found by name in
    // every test built on this fixture.
    Doors() { rf::TypeRegistry::global().add<ActionRecorder>("ActionRecorder"); }

    VexDoorManager& door(bool active = true) {
        rf::SceneObject& o = scene().createObject("Door");
        auto* d = o.addComponent<VexDoorManager>();
        // An inactive door is a locked one. The fields are all set before the frame at the end of
        // this method, so the door first runs with its leaf, panel and light in place.
        d->IsActive = active;
        leaf = &scene().createObject("Leaf", &o);
        d->TargetGameObjects = {leaf->ref()};
        panel = scene().createObject("Panel", &o).addComponent<rf::MeshRenderer>();
        d->DoorPanels = {panel};
        d->LightActiveColor = rf::Color::white();
        d->LightLockedColor = rf::Color::red();
        d->PanelLights = {scene().createObject("Light", &o).addComponent<rf::Light>()};
        rf::SceneObject& blocker = scene().createObject("Blocker", leaf);
        // The obstacle sits on the moving leaf and has a blocker child of its own. Locking and
        // unlocking the door switches both.
        auto* obstacle = leaf->addComponent<modes::VexNavigationObstacle>();
        obstacle->blocker = blocker.ref();
        frame();
        return *d;
    }

    rf::SceneObject& fighter(const char* tag) {
        rf::SceneObject& o = scene().createObject(tag);
        // The tag decides how the door treats the fighter; the object's name merely repeats it.
        o.setTag(tag);
        o.addComponent<rf::SphereCollider>();
        return o;
    }
    // The result is dereferenced unchecked, so the object must already carry a collider of some
    // kind.
    static rf::Collider& collider(rf::SceneObject& o) { return *o.getComponent<rf::Collider>(); }

    // The leaf slides along x, from 0 when shut towards 1 when open.
    float leafX() const { return leaf->transform().localPosition().x; }

    rf::SceneObject* leaf = nullptr;
    rf::MeshRenderer* panel = nullptr;
};

TEST_F(Doors, ALeafCoversFrameTimeTimesSpeedOfTheRemainingDistanceEachFrame) {
    VexDoorManager& d = door();
    d.Action = true;
    engine.runFrame(0.02f);
    // The remaining distance is 1 and a frame of 0.02 s covers 0.04 of it, which means a speed of
    // 2.
    EXPECT_NEAR(leafX(), 0.04f, 1e-5f);
    engine.runFrame(0.02f);
    // The second step takes the same share of the 0.96 still to go, so it adds 0.0384 and the leaf
    // slows down as it nears the end.
    EXPECT_NEAR(leafX(), 0.04f + 0.96f * 0.04f, 1e-5f);
}

TEST_F(Doors, EachFighterOpensItByItsSwitch) {
    struct Case {
        const char* tag;
        bool characters, enemies, friendly;
        bool opens;
    };
    // Where a tagged fighter is refused, its own switch is off and the other two are on, which
    // shows that no switch stands in for another. An untagged object is refused even with all
    // three on.
    const Case cases[] = {
        {"Player", true, false, false, true},   {"Player", false, true, true, false},
        {"Enemy", false, true, false, true},    {"Enemy", true, false, true, false},
        {"AIPlayer", false, false, true, true}, {"Untagged", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        scene().clearAll();
        VexDoorManager& d = door();
        d.AffectCharacters = c.characters;
        d.AffectEnemys = c.enemies;
        d.AffectFriendlyAI = c.friendly;
        // The handler is called directly, so the result doesn't depend on the fighter overlapping
        // the door in space.
        d.onTriggerStay(collider(fighter(c.tag)));
        EXPECT_EQ(d.Action, c.opens);
    }
}

TEST_F(Doors, ItStaysOpenWhileAFighterStandsInItAndClosesWhenItLeaves) {
    VexDoorManager& d = door();
    rf::SceneObject& soldier = fighter("Player");
    rf::SceneObject& other = fighter("Enemy");
    for (int i = 0; i < 120; ++i) {
        // The stay is repeated before each frame, as it would be for a fighter standing in the
        // trigger.
        d.onTriggerStay(collider(soldier));
        frame();
    }
    // The leaf only approaches its end position because each frame covers a share of what is left,
    // hence the tolerance.
    EXPECT_NEAR(leafX(), 1.0f, 0.05f);
    // The first to leave closes it; the one still inside reopens it at its next step.
    d.onTriggerExit(collider(other));
    // The door keeps a single flag and does not count who is inside. The other fighter never sent
    // a stay here, yet its exit alone clears the flag.
    EXPECT_FALSE(d.Action);
    d.onTriggerStay(collider(soldier));
    EXPECT_TRUE(d.Action);
    d.onTriggerExit(collider(soldier));
    // No stay is sent during these frames, so the flag stays down and the leaf glides back.
    for (int i = 0; i < 240; ++i) {
        frame();
    }
    EXPECT_NEAR(leafX(), 0.0f, 0.01f);
}

TEST_F(Doors, ALockedDoorStaysShutShowsItsKeyAndBlocksPathsUntilUnlocked) {
    VexDoorManager& d = door(false);
    auto& obstacle = *leaf->getComponent<modes::VexNavigationObstacle>();
    // A locked door obstructs navigation from the start, both by carving and through its active
    // blocker.
    EXPECT_TRUE(obstacle.carving);
    EXPECT_TRUE(obstacle.blocker->activeSelf());
    d.SetKeyColors(static_cast<int>(VexUsableDevice::Key::Red));
    // The panel glows in the key's colour dimmed to 0.8, whereas the lamp takes its colour at full
    // strength.
    EXPECT_EQ(panel->getColor("_EmissionColor"), rf::Color::red() * 0.8f);
    EXPECT_EQ(d.PanelLights[0]->color, rf::Color::red());
    // This contact opens an active door; here it must leave both the flag and the leaf alone.
    d.onTriggerStay(collider(fighter("Player")));
    frame();
    EXPECT_FALSE(d.Action);
    EXPECT_EQ(leafX(), 0.0f);

    // Unlocking reverses everything the lock had set: carving and the blocker go off, the panel
    // turns plain green and the lamp takes LightActiveColor, which the fixture made white.
    d.SetActive();
    EXPECT_TRUE(d.IsActive);
    EXPECT_FALSE(obstacle.carving);
    EXPECT_FALSE(obstacle.blocker->activeSelf());
    EXPECT_EQ(panel->getColor("_EmissionColor"), rf::Color::green());
    EXPECT_EQ(d.PanelLights[0]->color, rf::Color::white());
}

// Adds consoles to the door fixture, so a device can be tested against a recorder, a player or a
// real door. A use runs over time: it is started with use() and finished by letting frames pass
// with runFor().
class Devices : public Doors {
  protected:
    VexUsableDevice& device(VexUsableDevice::Key key, rf::SceneObject* target) {
        rf::SceneObject& o = scene().createObject("Console");
        auto* u = o.addComponent<VexUsableDevice>();
        u->KeyType = key;
        u->UseDelay = 0.5f;
        // Without a target AffectedTarget stays unset, which the test of acting on the player
        // relies on.
        if (target) {
            u->AffectedTarget = target->ref();
        }
        rf::SceneObject& selector = scene().createObject("Selector", &o);
        // UseText isn't assigned here. The device ends up with a label of its own after the frame
        // below, and this text under the selector is the one provided for it.
        scene().createObject("Hint", &selector).addComponent<rf::TextMesh>();
        u->MeshSelector = selector.ref();
        rf::SceneObject& barParent = scene().createObject("BarParent", &o);
        u->UseBar = scene().createObject("Bar", &barParent).ref();
        frame();
        return *u;
    }

    // The character uses the device as its use button does.
    void use(VexTopDownCharInventory& user, VexUsableDevice& d) {
        user.StartUsingGeneric("Use");
        // The user must be known before Use() starts, since the keys are taken from it and the end
        // of the use is reported back to it.
        d.User = user.object().ref();
        d.Use();
    }
    void runFor(float seconds) {
        // Runs whole frames until the time is reached, so it may overshoot slightly. Callers keep
        // their checks well away from the 0.5 s delay.
        for (float t = 0; t < seconds; t += kFrame) {
            frame();
        }
    }
};

TEST_F(Devices, KeysAreTakenMatchingColourFirstAndAMissingKeyCancelsTheUse) {
    struct Case {
        const char* what;
        VexUsableDevice::Key key;
        int red, blue, full;
        bool completes;
        int redLeft, blueLeft, fullLeft;
    };
    // With a red and a full key in hand the red one is spent and the full one kept. A full key
    // opens a red lock when no red key is there, but a blue key does not, and it is not consumed
    // by the attempt.
    const Case cases[] = {
        {"no key needed", VexUsableDevice::Key::None, 0, 0, 0, true, 0, 0, 0},
        {"red lock, red key", VexUsableDevice::Key::Red, 1, 0, 1, true, 0, 0, 1},
        {"red lock, only a full key", VexUsableDevice::Key::Red, 0, 0, 1, true, 0, 0, 0},
        {"red lock, only a blue key", VexUsableDevice::Key::Red, 0, 1, 0, false, 0, 1, 0},
        {"blue lock, blue key", VexUsableDevice::Key::Blue, 1, 1, 0, true, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene().clearAll();
        rf::SceneObject& target = scene().createObject("Target");
        auto* heard = target.addComponent<ActionRecorder>();
        VexTopDownCharInventory& soldier = character();
        soldier.RedKeys = c.red;
        soldier.BlueKeys = c.blue;
        soldier.FullKeys = c.full;
        VexUsableDevice& d = device(c.key, &target);
        use(soldier, d);
        // 0.3 s lies inside the delay of 0.5 s, and the further 0.4 s brings the total to 0.7 s,
        // safely past it.
        runFor(0.3f);
        EXPECT_EQ(heard->actions, 0);  // not before the delay
        runFor(0.4f);
        EXPECT_EQ(heard->actions, c.completes ? 1 : 0);
        // From here on the use must be over whether it succeeded or was cancelled: the device is
        // free again and has let go of its user.
        EXPECT_FALSE(d.InUse);
        EXPECT_FALSE(soldier.UsingObject);  // "StopUse" reached the user either way
        EXPECT_EQ(d.User.get(), nullptr);
        EXPECT_EQ(soldier.RedKeys, c.redLeft);
        EXPECT_EQ(soldier.BlueKeys, c.blueLeft);
        EXPECT_EQ(soldier.FullKeys, c.fullLeft);
        // A key taken unlocks the device for good.
        EXPECT_EQ(d.KeyType == VexUsableDevice::Key::None, c.completes);
    }
}

TEST_F(Devices, TheHintNamesTheKeyTheDeviceNeeds) {
    VexTopDownCharInventory& soldier = character();
    soldier.BlueKeys = 1;
    rf::SceneObject& target = scene().createObject("Target");
    VexUsableDevice& blueLock = device(VexUsableDevice::Key::Blue, &target);
    VexUsableDevice& yellowLock = device(VexUsableDevice::Key::Yellow, &target);
    auto& capsule = collider(soldier.object());
    // The same player stands at both devices but carries only a blue key, so one hint invites use
    // and the other names the missing key in that key's colour.
    blueLock.onTriggerStay(capsule);
    yellowLock.onTriggerStay(capsule);
    EXPECT_TRUE(blueLock.MeshSelector->activeSelf());
    EXPECT_EQ(blueLock.UseText->text, "Use");
    EXPECT_EQ(yellowLock.UseText->text, "Need Yellow Key");
    EXPECT_EQ(yellowLock.UseText->color, rf::Color::yellow());
    yellowLock.onTriggerExit(capsule);
    EXPECT_FALSE(yellowLock.MeshSelector->activeSelf());
}

TEST_F(Devices, WithoutATargetItActsOnThePlayerStandingInIt) {
    VexTopDownCharInventory& soldier = character();
    // The recorder goes on the player's own body, because that is where the action should arrive
    // when no target is set.
    auto* heard = soldier.object().addComponent<ActionRecorder>();
    VexUsableDevice& d = device(VexUsableDevice::Key::None, nullptr);
    // This contact is what fills in the missing target, so it has to come before the use.
    d.onTriggerStay(collider(soldier.object()));
    EXPECT_EQ(d.AffectedTarget.get(), &soldier.object());
    use(soldier, d);
    runFor(0.6f);
    EXPECT_EQ(heard->actions, 1);
}

TEST_F(Devices, ADeviceSendingSetActiveUnlocksItsDoor) {
    VexTopDownCharInventory& soldier = character();
    soldier.RedKeys = 1;
    VexDoorManager& locked = door(false);
    VexUsableDevice& d = device(VexUsableDevice::Key::Red, &locked.object());
    // Replaces the "Action" message that the other device tests count. The door receives this one
    // by name and unlocks.
    d.MessageToSend = "SetActive";
    use(soldier, d);
    runFor(0.6f);
    EXPECT_TRUE(locked.IsActive);
    // The message shares its name with the scene object's own notion of being active. This makes
    // sure the door component handled it and the object is still on.
    EXPECT_TRUE(locked.object().activeSelf());
}

TEST_F(Doors, EnteringAnEnvironmentZoneSetsTheCameraHeight) {
    VexTopDownCharInventory& soldier = character();
    auto* controller = soldier.object().getComponent<VexTopDownCharController>();
    rf::SceneObject& cameraObject = scene().createObject("Camera");
    controller->CamScript = cameraObject.addComponent<enemies::VexTopDownCamera>();
    rf::SceneObject& zone = scene().createObject("Zone");
    // The zone carries both the tag and the component holding the height. Both are in place before
    // its collider is handed to the controller.
    zone.setTag("EnvZone");
    zone.addComponent<modes::VexEnvironmentZone>()->CameraHeight = 7;
    controller->onTriggerEnter(*zone.addComponent<rf::BoxCollider>());
    // Entering sets the target height on the camera script that CamScript points to; no frame is
    // needed for that.
    EXPECT_EQ(controller->CamScript->TargetHeight, 7);
}

}  // namespace
}  // namespace toolkit::test
