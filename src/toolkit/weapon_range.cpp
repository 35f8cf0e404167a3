/*
 * Runs a display of weapons that fire on their own, with dummies that record the damage they take.
 * The range picks which stands fire and passes that on through apply; each firing stand then paces
 * its own weapon, attacking or reloading as needed. Dummies react separately, lighting up when
 * damaged and fading each frame. The range also widens the camera's view on narrow screens so a
 * set horizontal angle stays visible.
 */
#include "toolkit/weapon_range.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "toolkit/vex_weapon.h"

namespace toolkit {

namespace {
// At 6 per second a full flash of 1 is gone after about a sixth of a second.
constexpr float kFlashFadePerSecond = 6;
const rf::Color kLabelIdle{0.8f, 0.82f, 0.86f, 1};
const rf::Color kLabelFiring{1, 0.85f, 0.2f, 1};
}  // namespace

// Health stops at 0 but damageTaken keeps the full amount: 30 damage at 20 health leaves 0 and
// still adds 30. A further hit restarts the flash.
void RangeDummy::ApplyDamage(int damage) {
    ++hits;
    damageTaken += damage;
    health = std::max(0, health - damage);
    flash_ = 1;
    setFlash(flash_);
}

void RangeDummy::onFrame() {
    if (flash_ <= 0) {
        return;
    }
    flash_ = std::max(0.0f, flash_ - kFlashFadePerSecond * rf::Time::deltaTime());
    setFlash(flash_);
}

void RangeDummy::setFlash(float amount) {
    const rf::SceneObject& self = object();
    // Only meshes on direct children light up; deeper ones and the dummy's own are not touched.
    for (size_t i = 0; i < self.childCount(); ++i) {
        if (rf::MeshRenderer* mesh = self.child(i)->getComponent<rf::MeshRenderer>()) {
            mesh->flash = amount;
        }
    }
}

void RangeDummy::describe(rf::TypeBuilder<RangeDummy>& t) {
    t.field("team", &RangeDummy::team).field("health", &RangeDummy::health);
    t.field("damageTaken", &RangeDummy::damageTaken).field("hits", &RangeDummy::hits);
    t.field("temperature", &RangeDummy::temperature);
    t.field("lastHitPosition", &RangeDummy::lastHitPosition);
    t.op("BulletPos", &RangeDummy::BulletPos).op("ApplyTempMod", &RangeDummy::ApplyTempMod);
    t.op("ApplyDamage", &RangeDummy::ApplyDamage);
    t.op("ApplyDamageNoVFX", &RangeDummy::ApplyDamageNoVFX);
}

void WeaponRangeStand::onFrame() {
    VexWeapon* w = weapon.get();
    if (!firing || !w) {
        return;
    }
    // Counts down during a reload as well, so a shot may be due the moment it ends. The overshoot
    // carries over: 0.01 left and a 0.03 s frame give -0.02, and with FireRate 0.1 the next wait
    // is 0.08.
    nextShot -= rf::Time::deltaTime();
    if (w->Reloading) {
        return;
    }
    const bool melee = w->Type == VexWeapon::WT::Melee;
    // Melee needs no bullets, so it skips the reload.
    if (!melee && w->ActualBullets <= 0) {
        w->Reload();
        return;
    }
    if (nextShot > 0) {
        return;
    }
    if (melee) {
        w->AttackMelee();
    } else {
        w->Shoot();
    }
    ++shotsFired;
    // Keep the average rate exact, but never owe more than one shot.
    nextShot = std::max(nextShot + w->FireRate, 0.0f);
}

void WeaponRangeStand::describe(rf::TypeBuilder<WeaponRangeStand>& t) {
    t.field("weapon", &WeaponRangeStand::weapon).field("label", &WeaponRangeStand::label);
    t.field("firing", &WeaponRangeStand::firing);
    t.field("shotsFired", &WeaponRangeStand::shotsFired);
    t.field("nextShot", &WeaponRangeStand::nextShot);
}

void WeaponRange::NextWeapon() {
    allFire = false;
    // Steps through the stands and wraps round; from -1, as CeaseFire leaves it, the first step
    // gives 0. The empty test avoids a modulo by zero.
    active = stands.empty() ? -1 : (active + 1) % int(stands.size());
    apply();
}

// Leaves active alone, so NextWeapon later carries on from the stand chosen before.
void WeaponRange::AllWeapons() {
    allFire = true;
    apply();
}

void WeaponRange::CeaseFire() {
    allFire = false;
    active = -1;
    apply();
}

void WeaponRange::apply() {
    for (size_t i = 0; i < stands.size(); ++i) {
        rf::SceneObject* standObject = stands[i].get();
        WeaponRangeStand* stand =
            standObject ? standObject->getComponent<WeaponRangeStand>() : nullptr;
        if (!stand) {
            continue;
        }
        const bool fires = allFire || int(i) == active;
        // Only a stand that starts now may fire at once; one already firing keeps its wait, so
        // switching modes gives no extra shot.
        if (fires && !stand->firing) {
            stand->nextShot = 0;
        }
        stand->firing = fires;
        if (rf::SceneObject* label = stand->label.get()) {
            if (rf::TextMesh* text = label->getComponent<rf::TextMesh>()) {
                text->color = fires ? kLabelFiring : kLabelIdle;
            }
        }
    }
}

// Runs each frame, so a change of window shape is picked up at once.
void WeaponRange::onLateFrame() {
    rf::Camera* camera = view.get();
    if (!camera) {
        return;
    }
    constexpr float kDegrees = 180.0f / 3.14159265f;
    const float aspect = camera->aspect();
    const float halfWidth = std::tan(horizontalFieldOfView / 2 / kDegrees);
    // Converts the horizontal angle to the vertical one the camera takes. For 90 degrees, aspect 2
    // needs about 53 and aspect 0.5 about 127; with fieldOfView 60 the camera gets 60 and 127. The
    // aspect test avoids dividing by zero.
    const float needed = aspect > 0 ? 2 * std::atan(halfWidth / aspect) * kDegrees : fieldOfView;
    camera->fieldOfView = std::clamp(std::max(fieldOfView, needed), 1.0f, 150.0f);
}

void WeaponRange::describe(rf::TypeBuilder<WeaponRange>& t) {
    t.field("stands", &WeaponRange::stands).field("active", &WeaponRange::active);
    t.field("allFire", &WeaponRange::allFire).field("view", &WeaponRange::view);
    t.field("fieldOfView", &WeaponRange::fieldOfView);
    t.field("horizontalFieldOfView", &WeaponRange::horizontalFieldOfView);
    t.op("NextWeapon", &WeaponRange::NextWeapon).op("AllWeapons", &WeaponRange::AllWeapons);
    t.op("CeaseFire", &WeaponRange::CeaseFire);
}

}  // namespace toolkit
