/*
 * Runs the health, temperature and blast logic of a destroyable object. Damage comes in through
 * the operations registered by name and, once a second, from onFrame while the temperature is off
 * 1. Both ways end in DestroyActor, which acts once per actor. Blasts go through one list shared
 * by all actors: the outermost DestroyActor call works it off with explode, whose damage messages
 * may add more. The list and its flag have no lock, so the code counts on a single thread.
 */
#include "enemies/vex_destroyable_actor.h"

#include <vector>

#include "combat/combat_contract.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/ui_image.h"

namespace enemies {
namespace {

// Upper limit on the colliders one blast can handle, since explode collects them in a fixed array
// of this size.
constexpr int kMaxBlastColliders = 128;
// Rate at which the hit flash closes on zero: in a frame of 0.02 s it loses 10 * 0.02, a fifth of
// what is left.
constexpr float kFlashFade = 10;

// Explosions waiting to go off in the chain being worked off, and whether one is.
std::vector<rf::Ref<VexDestroyableActor>>& pendingBlasts() {
    static std::vector<rf::Ref<VexDestroyableActor>> pending;
    return pending;
}
// True while an outer DestroyActor call works off the list; calls made from inside it then just
// append.
bool chainRunning = false;

bool blastReaches(const rf::SceneObject& o) {
    return o.compareTag(combat::tags::kPlayer) || o.compareTag(combat::tags::kEnemy) ||
           o.compareTag(combat::tags::kDestroyable);
}

void setCloneActive(const rf::ObjectRef& clone, bool active) {
    // ApplyTemperature calls this every frame, so the state is compared first and setActive runs
    // on a change alone.
    if (rf::SceneObject* o = clone.get(); o && o->activeSelf() != active) {
        o->setActive(active);
    }
}

}  // namespace

void VexDestroyableActor::describe(rf::TypeBuilder<VexDestroyableActor>& t) {
    t.field("Health", &VexDestroyableActor::Health);
    t.field("Destroyable", &VexDestroyableActor::Destroyable);
    t.field("ActualHealth", &VexDestroyableActor::ActualHealth);
    t.field("Destroyed", &VexDestroyableActor::Destroyed);
    t.field("useTemperature", &VexDestroyableActor::useTemperature);
    t.field("temperature", &VexDestroyableActor::temperature);
    t.field("temperatureThreshold", &VexDestroyableActor::temperatureThreshold);
    t.field("temperatureDamage", &VexDestroyableActor::temperatureDamage);
    t.field("onFireSpeedFactor", &VexDestroyableActor::onFireSpeedFactor);
    t.field("tempTimer", &VexDestroyableActor::tempTimer);
    t.field("shakeFactor", &VexDestroyableActor::shakeFactor);
    t.field("shakeDuration", &VexDestroyableActor::shakeDuration);
    t.field("DestroyFX", &VexDestroyableActor::DestroyFX);
    t.field("DestroyFXOffset", &VexDestroyableActor::DestroyFXOffset);
    t.field("playerCamera", &VexDestroyableActor::playerCamera);
    t.field("frozenVFX", &VexDestroyableActor::frozenVFX);
    t.field("actualFrozenVFX", &VexDestroyableActor::actualFrozenVFX);
    t.field("burningVFX", &VexDestroyableActor::burningVFX);
    t.field("actualBurningVFX", &VexDestroyableActor::actualBurningVFX);
    t.field("RadialDamage", &VexDestroyableActor::RadialDamage);
    t.field("DamageRadius", &VexDestroyableActor::DamageRadius);
    t.field("Damage", &VexDestroyableActor::Damage);
    t.field("Damaged", &VexDestroyableActor::Damaged);
    t.field("DamagedTimer", &VexDestroyableActor::DamagedTimer);
    t.field("team", &VexDestroyableActor::team);
    t.field("ShowHealthBar", &VexDestroyableActor::ShowHealthBar);
    t.field("HealthBar", &VexDestroyableActor::HealthBar);
    t.field("HealthBarColor", &VexDestroyableActor::HealthBarColor);
    t.field("HealthBarParent", &VexDestroyableActor::HealthBarParent);
    t.op("ApplyDamage", &VexDestroyableActor::ApplyDamage);
    t.op("ApplyTempMod", &VexDestroyableActor::ApplyTempMod);
    t.op("ApplyDamagePassive", &VexDestroyableActor::ApplyDamagePassive);
    t.op("DestroyActor", &VexDestroyableActor::DestroyActor);
    t.op("ActivateHealthBar", &VexDestroyableActor::ActivateHealthBar);
}

void VexDestroyableActor::onStart() {
    ActualHealth = Health;
    playerCamera = toolkit::findPlayerCamera();
    if (rf::SceneObject* bar = HealthBar.get()) {
        bar->setActive(ShowHealthBar);
    }
    // ApplyTemperature, which shows and hides the two effects, does not run without
    // useTemperature, so no clones are needed.
    if (!useTemperature) {
        return;
    }
    const rf::Vec3 at = transform().position();
    const rf::Quat rotation = transform().rotation();
    if (const rf::SceneObject* fx = frozenVFX.get()) {
        actualFrozenVFX = &rf::instantiate(*fx, at, rotation, &object());
    }
    if (const rf::SceneObject* fx = burningVFX.get()) {
        actualBurningVFX = &rf::instantiate(*fx, at, rotation, &object());
    }
}

void VexDestroyableActor::ApplyDamage(int damage) {
    if (!Destroyable) {
        return;
    }
    Damaged = true;
    // A new hit restarts the flash at full strength, even while an earlier one is fading.
    DamagedTimer = 1;
    ActualHealth -= damage;
    if (rf::SceneObject* bar = HealthBar.get()) {
        // The cast avoids integer division, which would turn 50 of 100 into 0 instead of 0.5. A
        // Health of 0 gives a share of 0 rather than a division by zero.
        const float share = Health != 0 ? static_cast<float>(ActualHealth) / Health : 0;
        bar->transform().setLocalScale({share, 0.6f, 1});
    }
    if (ActualHealth < 1 && !Destroyed) {
        DestroyActor();
    }
}

void VexDestroyableActor::ApplyTempMod(float temperatureMod) {
    // 1 is the neutral value, below it is cold and above it hot. With a threshold of 2, adding 0.5
    // to 1.8 stops at 2.
    temperature = rf::clamp(temperature + temperatureMod, 0.0f, temperatureThreshold);
}

void VexDestroyableActor::applyTemperatureDamage() {
    if (temperature == 1 || Destroyed) {
        return;
    }
    // Cold and heat cost the same, since whatever differs from 1 gets here.
    Health -= temperatureDamage;
    if (Health <= 0) {
        DestroyActor();
    }
}

// Lowers Health without starting the flash or redrawing the bar, and does not look at Destroyable.
void VexDestroyableActor::ApplyDamagePassive(int damage) {
    if (Destroyed) {
        return;
    }
    Health -= damage;
    if (Health <= 0) {
        DestroyActor();
    }
}

void VexDestroyableActor::onFrame() {
    const float dt = rf::Time::deltaTime();
    if (Damaged) {
        DamagedTimer = rf::lerp(DamagedTimer, 0.0f, kFlashFade * dt);
        // The lerp takes off a share of the remainder, so it nears zero without a clear end; this
        // test supplies one.
        if (rf::approximately(DamagedTimer, 0)) {
            DamagedTimer = 0;
            Damaged = false;
        }
        // Comes after the reset so that the final 0 reaches the material too; written earlier, a
        // trace of the flash would stay.
        setMaterialFloat("_DamageFX", DamagedTimer);
    }
    if (useTemperature) {
        ApplyTemperature();
    }
}

void VexDestroyableActor::ApplyTemperature() {
    if (temperature != 1) {
        // The timer stands still at neutral temperature, so a part of a second left from one burn
        // counts towards the next.
        tempTimer += rf::Time::deltaTime();
        if (tempTimer >= 1) {
            tempTimer = 0;
            applyTemperatureDamage();
        }
    }
    // The distance from 1 is split in two: 0.4 gives frozen 0.6 and burning 0, while 1.7 gives 0
    // and 0.7. At exactly 1 both mixes are 0 and both effects are hidden.
    setMaterialFloat("_FrozenMix", rf::clamp01(1 - temperature));
    setMaterialFloat("_BurningMix", rf::clamp01(temperature - 1));
    setCloneActive(actualFrozenVFX, temperature < 1);
    setCloneActive(actualBurningVFX, temperature > 1);
}

void VexDestroyableActor::setMaterialFloat(const char* property, float value) {
    if (rf::MeshRenderer* r = object().getComponentInChildren<rf::MeshRenderer>()) {
        if (r->hasProperty(property)) {
            r->setFloat(property, value);
        }
    }
}

void VexDestroyableActor::DestroyActor() {
    if (Destroyed) {
        return;
    }
    // Set before the message, the effect and the blast, as these may lead back into this method.
    Destroyed = true;
    sendMessageUpwards(combat::messages().actorDestroyed);
    if (const rf::SceneObject* fx = DestroyFX.get()) {
        rf::instantiate(*fx, transform().position() + DestroyFXOffset, rf::Quat::identity());
    }
    if (toolkit::VexShakeCamera* camera = playerCamera.get()) {
        camera->ExplosionShake(shakeFactor, shakeDuration);
    }
    // The immediate form would not do here: explode still needs this object's transform,
    // components and scene.
    rf::destroy(object());
    if (!RadialDamage) {
        return;
    }
    pendingBlasts().emplace_back(this);
    // Take barrels A, B and C in a row. A queues itself and starts the loop; its blast destroys B,
    // which is appended and returns here; B's turn in A's loop then does the same with C.
    if (chainRunning) {
        return;
    }
    chainRunning = true;
    // Index loop: blasts append to the list while it is worked off.
    for (size_t i = 0; i < pendingBlasts().size(); ++i) {
        // Looked up afresh by index, because an append during explode may move the vector's
        // storage. The reference may also have lost its actor by now.
        if (VexDestroyableActor* actor = pendingBlasts()[i].get()) {
            actor->explode();
        }
    }
    pendingBlasts().clear();
    chainRunning = false;
}

void VexDestroyableActor::explode() {
    rf::Scene& scene = object().scene();
    // Out of the world at once, so the blast does not find the actor itself.
    if (rf::Rigidbody* body = getComponent<rf::Rigidbody>()) {
        scene.destroyImmediate(*body);
    }
    if (rf::Collider* collider = getComponent<rf::Collider>()) {
        scene.destroyImmediate(*collider);
    }
    // The same point at which DestroyActor puts DestroyFX, so damage and effect share a centre.
    const rf::Vec3 centre = transform().position() + DestroyFXOffset;
    rf::Ref<rf::Collider> reached[kMaxBlastColliders];
    const int count = rf::Physics::overlapSphere(centre, DamageRadius, reached, kMaxBlastColliders);
    for (int i = 0; i < count; ++i) {
        // A message sent earlier in this loop may have removed a collider found by the search,
        // hence the check at its turn.
        rf::Collider* c = reached[i].get();
        if (!c) {
            continue;
        }
        rf::SceneObject& hit = c->object();
        if (blastReaches(hit)) {
            // Sent per collider, not per object: a tagged object with two colliders in reach is
            // sent Damage twice.
            rf::sendMessage(hit, combat::messages().applyDamage, rf::MessageArg(Damage));
        }
    }
}

void VexDestroyableActor::ActivateHealthBar(bool active) {
    rf::SceneObject* bar = HealthBar.get();
    if (!bar) {
        return;
    }
    if (rf::UiImage* image = bar->getComponent<rf::UiImage>()) {
        image->color = HealthBarColor;
    }
    HealthBarParent = bar->parent();
    // The switch acts on the bar's parent, so whatever else hangs there follows; the bar keeps its
    // own state from onStart.
    if (rf::SceneObject* parent = HealthBarParent.get()) {
        parent->setActive(active);
    }
}

}  // namespace enemies
