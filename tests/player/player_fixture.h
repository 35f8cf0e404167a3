// A running engine with the systems the first-person rig talks to (input with the game's input
// map, UI, animation with the shipped controllers, silent audio, physics), and a builder for a
// gun on arms with everything its scene data would give it: camera, animator, audio sources, HUD
// texts, muzzle particles and light, spawn points, bullet and casing templates, fire button and
// look field.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/register_types.h"
#include "platform/animation/animation_registration.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/assembly/engine_builder.h"
#include "platform/audio/audio_registration.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_registration.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_registration.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_screen.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_types.h"
#include "player/fixed_touch_field.h"
#include "player/player_gun.h"
#include "player/player_types.h"
#include "player/shoot_button.h"

namespace player::test {

// The parts of a built gun rig the tests look at.
template <typename Gun>
struct GunRig {
    // The pointers refer to objects in the test's scene and own nothing. They must not be used
    // once ~PlayerTest has cleared that scene.
    Gun* gun = nullptr;
    rf::SceneObject* arms = nullptr;
    rf::Camera* camera = nullptr;
    rf::Animator* animator = nullptr;
    rf::AudioSource* main = nullptr;
    rf::AudioSource* shoot = nullptr;
    rf::ParticleSystem* muzzle = nullptr;
    rf::ParticleSystem* sparks = nullptr;
    rf::Light* light = nullptr;
    rf::UiText* weaponText = nullptr;
    rf::UiText* ammoText = nullptr;
    ShootButton* button = nullptr;
    std::vector<rf::SceneObject*> bulletPoints;
};

// Members are initialised before the constructor body runs, so the engine already exists when
// types are registered and the globals are reset. A test then calls buildGun, steps time with
// frame, frames or the button helpers, and inspects the rig. One engine is built for each test, so
// scene objects do not carry over.
class PlayerTest : public ::testing::Test {
  protected:
    // Tests turn seconds into frames with int(seconds / kFrame). The cast truncates, so float
    // rounding can make the count one frame short; waits need some margin around the moment they
    // check.
    static constexpr float kFrame = 1.0f / 60.0f;
    // Screen pixels of the fire button's and the look field's centres.
    static constexpr rf::Vec2 kButtonAt{1100, 150};
    // The field is 700 pixels square, covering x from 50 to 750, while the 160-pixel button covers
    // x from 1020 to 1180. They do not overlap, so a finger on one does not land on the other.
    static constexpr rf::Vec2 kFieldAt{400, 360};

    // GoogleTest constructs the fixture anew for every test, so these registration calls are
    // repeated within one process and have to tolerate that.
    PlayerTest() {
        rf::registerUiTypes();
        rf::registerAnimationTypes();
        rf::registerAudioTypes();
        rf::registerRenderTypes();
        rf::registerPhysicsTypes();
        registerPlayerTypes();
        // The shipped bullet also carries the toolkit's projectile: every game type is known.
        rf::app::registerAllTypes();
        // element() subtracts half of this size, 640 by 360, so the two must change together.
        rf::setUiScreenSize(1280, 720);
        // A fixed seed makes random results, such as the pellet spread, repeat from run to run.
        rf::random::seed(7);
        rf::Time::setTimeScale(1);
        rf::clearLog();
    }
    ~PlayerTest() override {
        // The destructor body runs before the members are destroyed, so the objects are cleared
        // while the engine and its systems are still alive.
        engine.scene().clearAll();
        // The time scale is global and outlives the fixture; resetting it keeps a test that
        // changed it from slowing or speeding up the next.
        rf::Time::setTimeScale(1);
    }

    rf::Scene& scene() { return engine.scene(); }

    void frame(std::initializer_list<rf::InputEvent> events = {}, float dt = kFrame) {
        // All events are queued before the engine runs, so those passed in one call are handled
        // within the same frame, in the order given.
        for (const rf::InputEvent& e : events) {
            input_.queue(e);
        }
        engine.runFrame(dt);
    }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            engine.runFrame(dt);
        }
    }
    // A press of the fire button, held until released.
    void pressButton() { frame({rf::InputEvent::fingerDown(0, kButtonAt)}); }
    void releaseButton() { frame({rf::InputEvent::fingerUp(0, kButtonAt)}); }
    // Down and up arrive in a single frame, so no frame ends with the finger still down. A gun can
    // only react if the button remembers the tap, which is what the tests read as Clicked.
    void tapButton() {
        frame({rf::InputEvent::fingerDown(0, kButtonAt), rf::InputEvent::fingerUp(0, kButtonAt)});
    }

    // Live clones of a template, by name.
    int count(const std::string& name) {
        int n = 0;
        for (const auto& o : engine.scene().objects()) {
            // Adds 1 for each match. Templates are created through engine.templates() and not in
            // this scene, so the "Bullet" template itself is not counted and the result starts at
            // 0.
            n += !o->destroyed() && o->name() == name;
        }
        return n;
    }

    // A UI element of `size` pixels centred at `at` on the HUD canvas.
    rf::SceneObject& element(const std::string& name, rf::Vec2 at, rf::Vec2 size) {
        // The canvas is made on first use and shared by later elements. Constant pixel size keeps
        // one UI unit equal to one pixel, which the finger positions rely on.
        if (!canvas_) {
            canvas_ = &scene().createObject("HUD");
            rf::Canvas* c = canvas_->addComponent<rf::Canvas>();
            c->scaleMode = rf::CanvasScaleMode::ConstantPixelSize;
        }
        rf::SceneObject& o = scene().createObject(name, canvas_);
        rf::UiRect* r = o.addComponent<rf::UiRect>();
        // Moves the origin from the screen's corner to its centre: the button at (1100, 150) gets
        // the anchored position (460, -210).
        r->anchoredPosition = {at.x - 640, at.y - 360};
        r->sizeDelta = size;
        return o;
    }

    rf::SceneObject& templateObject(const std::string& name, bool withBody) {
        rf::SceneObject& t = engine.templates().createObject(name);
        if (withBody) {
            rf::Rigidbody* body = t.addComponent<rf::Rigidbody>();
            body->useGravity = false;
            body->isKinematic = true;
        }
        return t;
    }

    // Builds a gun of type Gun on new arms; `configure` sets its fields before it is created,
    // as scene data would. `bulletPoints` spawn points are made (the shotgun takes them all).
    template <typename Gun>
    GunRig<Gun> buildGun(const std::function<void(Gun&)>& configure, int bulletPoints = 1) {
        GunRig<Gun> rig;
        rf::SceneObject& arms = scene().createObject("Arms");
        rig.arms = &arms;
        // Inactive arms hold back the start of the components added below. Activated earlier, the
        // gun would start before its references and configured values were in place.
        arms.setActive(false);
        rig.animator = arms.addComponent<rf::Animator>();
        rig.animator->controller = rf::AnimatorControllerRef("fps_arms");
        rig.camera = arms.addComponent<rf::Camera>();
        rig.camera->fieldOfView = 40;

        auto child = [&](const std::string& name) -> rf::SceneObject& {
            return scene().createObject(name, &arms);
        };
        rf::SceneObject& mainAudio = child("MainAudio");
        rf::SceneObject& shootAudio = child("ShootAudio");
        rf::SceneObject& sparks = child("Sparks");
        rig.main = mainAudio.addComponent<rf::AudioSource>();
        rig.shoot = shootAudio.addComponent<rf::AudioSource>();
        rf::SceneObject& muzzle = child("Muzzle");
        rig.muzzle = muzzle.addComponent<rf::ParticleSystem>();
        rig.muzzle->playOnStart = false;
        rig.light = muzzle.addComponent<rf::Light>();
        rig.sparks = sparks.addComponent<rf::ParticleSystem>();
        rig.sparks->playOnStart = false;
        // At least one point is needed: a gun with a single spawn point takes front() of this
        // list, which is undefined for an empty vector.
        for (int i = 0; i < bulletPoints; ++i) {
            rig.bulletPoints.push_back(&child("BulletSpawn" + std::to_string(i)));
        }
        rf::SceneObject& casingPoint = child("CasingSpawn");
        rf::SceneObject& grenadePoint = child("GrenadeSpawn");

        rig.weaponText = element("WeaponText", {100, 50}, {200, 30}).addComponent<rf::UiText>();
        rig.ammoText = element("AmmoText", {100, 20}, {200, 30}).addComponent<rf::UiText>();
        rf::UiText* total = element("TotalText", {300, 20}, {200, 30}).addComponent<rf::UiText>();
        rf::UiText* scale = element("ScaleText", {300, 50}, {200, 30}).addComponent<rf::UiText>();
        rf::SceneObject& button = element("ShootButton", kButtonAt, {160, 160});
        button.addComponent<rf::UiImage>();
        rig.button = button.addComponent<ShootButton>();
        rf::SceneObject& field = element("CameraLook", kFieldAt, {700, 700});
        field.addComponent<rf::UiImage>()->color = rf::Color::clear();
        field.addComponent<FixedTouchField>();

        // The fields set directly below must exist in every Gun type used here, or the template
        // does not compile. Fields that differ between guns go through setTemplates, which tests
        // for them.
        Gun& gun = *arms.addComponent<Gun>();
        gun.gunCamera = rig.camera;
        gun.weaponName = "TEST GUN";
        gun.mainAudioSource = rig.main;
        gun.shootAudioSource = rig.shoot;
        gun.muzzleParticles = rig.muzzle;
        gun.sparkParticles = rig.sparks;
        gun.muzzleflashLight = rig.light;
        gun.currentWeaponText = rig.weaponText;
        gun.currentAmmoText = rig.ammoText;
        gun.totalAmmoText = total;
        gun.timescaleText = scale;
        gun.shootbtn = rig.button;
        gun.SoundClips.shootSound = rf::AudioClipRef("pistol_shot");
        gun.SoundClips.silencerShootSound = rf::AudioClipRef("empty_click");
        gun.SoundClips.aimSound = rf::AudioClipRef("aim_whoosh");
        gun.SoundClips.reloadSoundAmmoLeft = rf::AudioClipRef("reload");
        gun.SoundClips.reloadSoundOutOfAmmo = rf::AudioClipRef("reload");
        gun.SoundClips.reloadSound = rf::AudioClipRef("reload");
        setTemplates(gun, templateObject("Bullet", true), templateObject("Casing", false),
                     templateObject("Grenade", false), rig.bulletPoints, casingPoint, grenadePoint);
        // Replaces the type's own default, so a launcher that starts with 1 round gets 30 unless
        // configure says otherwise. Configure comes after all other assignments and therefore has
        // the last word.
        gun.ammo = 30;
        configure(gun);
        rig.gun = &gun;
        // Starts the gun at once, without waiting for a frame: currentAmmo already holds the
        // configured ammo when buildGun returns.
        arms.setActive(true);
        return rig;
    }

  private:
    template <typename Gun>
    static void setTemplates(Gun& gun, rf::SceneObject& bullet, rf::SceneObject& casing,
                             rf::SceneObject& grenade,
                             const std::vector<rf::SceneObject*>& bulletPoints,
                             rf::SceneObject& casingPoint, rf::SceneObject& grenadePoint) {
        // The branch is chosen at compile time from the fields the gun has. A gun with
        // projectilePrefab gets the bullet template there and no casing, so its shots are still
        // counted under "Bullet".
        if constexpr (requires { gun.Prefabs.projectilePrefab; }) {
            gun.Prefabs.projectilePrefab = &bullet;
        } else {
            gun.Prefabs.bulletPrefab = &bullet;
            gun.Prefabs.casingPrefab = &casing;
        }
        gun.Prefabs.grenadePrefab = &grenade;
        // The push_back inside requires is only checked for validity and never executed. It
        // separates guns holding a list of points, which take them all, from guns holding one
        // pointer, which take the first.
        if constexpr (requires { gun.Spawnpoints.bulletSpawnPoint.push_back(nullptr); }) {
            for (rf::SceneObject* p : bulletPoints) {
                gun.Spawnpoints.bulletSpawnPoint.push_back(p);
            }
        } else {
            gun.Spawnpoints.bulletSpawnPoint = bulletPoints.front();
        }
        if constexpr (requires { gun.Spawnpoints.casingSpawnPoint; }) {
            gun.Spawnpoints.casingSpawnPoint = &casingPoint;
        }
        gun.Spawnpoints.grenadeSpawnPoint = &grenadePoint;
    }

    rf::SceneObject* canvas_ = nullptr;

  protected:
    // Must stay declared above the references below, since members are initialised in declaration
    // order and each of them is taken from built_. A system removed from this list needs its
    // reference removed too.
    rf::BuiltEngine built_ = rf::buildEngine({
        .systems = {rf::EngineSystemKind::Input, rf::EngineSystemKind::Ui,
                    rf::EngineSystemKind::Physics, rf::EngineSystemKind::Animation,
                    rf::EngineSystemKind::Audio},
        .assets = ROTORFALL_ASSETS_DIR,
        .sounds = ROTORFALL_SOUNDS_DIR,
        .inputMap = std::string(ROTORFALL_ASSETS_DIR) + "/input/input_map.json",
    });
    rf::InputSystem& input_ = *built_.input();
    rf::UiSystem& ui_ = *built_.ui();
    rf::PhysicsSystem& physics_ = *built_.physics();
    rf::AnimationSystem& animation_ = *built_.animation();
    rf::AudioSystem& audio_ = *built_.audio();
    rf::Engine& engine = built_.engine();
};

}  // namespace player::test
