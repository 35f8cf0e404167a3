/*
 * Sets up and tears down the small world a weapon test runs in, and builds the weapons, bullets
 * and targets for it. The type registry, tags, random seed, time scale and log are shared by the
 * whole process, so they are put in order before a test; the scene, the templates and the mission
 * run are dropped after it. A test builds a weapon, changes its fields, then calls start() to
 * bring it to life. Fighters keep the messages they get as text, and their damage is added up from
 * that text.
 */
#include "weapon_fixture.h"

#include "mission/game_manager.h"
#include "mission/mission_types.h"

namespace toolkit::test {

void TestFighter::PlayerTeam(int t) {
    heard.push_back("PlayerTeam " + std::to_string(t));
    if (GameManager* run = GameManager::instance.get()) {
        lifeAtTeam = run->life;
    }
}

int TestFighter::damageTaken() const {
    int total = 0;
    for (const std::string& h : heard) {
        // The prefix also matches "ApplyDamageNoVFX 5", so both kinds of damage count; the number
        // is read after the first space.
        if (h.rfind("ApplyDamage", 0) == 0) {
            total += std::stoi(h.substr(h.find(' ') + 1));
        }
    }
    return total;
}

WeaponTest::WeaponTest() {
    registerToolkitTypes();
    registerModesTypes();
    registerMissionTypes();
    rf::TypeRegistry& r = rf::TypeRegistry::global();
    if (!r.find("TestFighter")) {
        r.add<TestFighter>("TestFighter");
        r.add<TestShakeCamera>("TestShakeCamera");
        r.add<StartCounter>("StartCounter");
        r.add<TestOwner>("TestOwner");
    }
    rf::setProjectTags(
        {"Player", "Enemy", "AIPlayer", "Destroyable", "Glass", "Bullets", "MainCamera"});
    rf::random::seed(3);
    rf::Time::setTimeScale(1);
    rf::clearLog();
}

WeaponTest::~WeaponTest() {
    engine_.scene().clearAll();
    engine_.templates().clearAll();
    GameManager::instance.reset();
}

VexBullet& WeaponTest::bulletTemplate(const std::string& name) {
    rf::SceneObject& t = engine_.templates().createObject(name);
    t.setTag("Bullets");
    rf::Rigidbody* body = t.addComponent<rf::Rigidbody>();
    body->useGravity = false;
    body->isKinematic = true;
    rf::SphereCollider* sphere = t.addComponent<rf::SphereCollider>();
    sphere->radius = 0.05f;
    sphere->isTrigger = true;
    return *t.addComponent<VexBullet>();
}

VexWeapon& WeaponTest::weapon(VexWeapon::WT type, rf::Vec3 at, VexBullet* bullet, bool withBullet) {
    rf::SceneObject& stand = scene().createLoadedObject("Stand", nullptr, true);
    stand.transform().setPosition(at);
    rf::SceneObject& gun = scene().createLoadedObject("Gun", &stand, true);
    rf::SceneObject& muzzle = scene().createLoadedObject("Muzzle", &gun, true);
    muzzle.transform().setLocalPosition({0, 1, 0});
    VexWeapon* w = gun.addComponent<VexWeapon>();
    w->Type = type;
    w->WeaponName = "Test";
    w->ShootFXPos = muzzle.ref();
    w->Player = stand.ref();
    w->AIWeapon = true;
    // Relies on the order of the enum: types before Melee are the ones given a bullet template.
    if (type < VexWeapon::WT::Melee && withBullet) {
        w->BulletPrefab = (bullet ? bullet : &bulletTemplate())->object().ref();
    }
    return *w;
}

TestFighter& WeaponTest::fighter(const std::string& tag, VexFighter::Kind kind, int team,
                                 rf::Vec3 at, bool withBody) {
    rf::SceneObject& o = scene().createObject(tag + "Fighter");
    o.setTag(tag);
    o.transform().setPosition(at);
    if (withBody) {
        rf::Rigidbody* body = o.addComponent<rf::Rigidbody>();
        body->useGravity = false;
        body->isKinematic = true;
    }
    rf::BoxCollider* box = o.addComponent<rf::BoxCollider>();
    box->size = {1, 2, 1};
    // Raised by half its height, the box spans 0 to 2 m above the object's position, so a level
    // shot from a muzzle 1 m up meets its middle.
    box->center = {0, 1, 0};
    TestFighter* f = o.addComponent<TestFighter>();
    f->kind = kind;
    f->team = team;
    return *f;
}

VexWeapon& WeaponTest::start(VexWeapon& w) {
    // Activates from the root, so that stand, gun and muzzle come up together.
    scene().activateLoaded({&w.object().root()});
    frames(2);  // a physics step puts the colliders made so far into the world
    return w;
}

int WeaponTest::warnings() const {
    int n = 0;
    for (const rf::LogEntry& e : rf::logEntries()) {
        n += e.level == rf::LogLevel::Warning;
    }
    return n;
}

}  // namespace toolkit::test
