// VexTopDownCharInventory: start, health, damage, temperature, team colours and death.
#include <cmath>

#include "combat/combat_contract.h"
#include "enemies/vex_blood_splatter.h"
#include "enemies/vex_character_ragdoll.h"
#include "mission/game_manager.h"
#include "modes/player_settings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "toolkit/top_down_char_controller.h"
#include "toolkit/top_down_char_inventory.h"

namespace toolkit {

namespace {

constexpr const char* kBloodParentName = "VFXBloodParent";

// The parent is looked up by name and created on first use, so the clones of all characters gather
// under one object in the live scene.
rf::SceneObject& bloodParent() {
    rf::Scene& scene = rf::liveScene();
    if (rf::SceneObject* existing = scene.find(kBloodParentName)) {
        return *existing;
    }
    return scene.createObject(kBloodParentName);
}

// A clone of `templ` at the character, inactive, kept under "VFXBloodParent".
rf::ObjectRef parkedClone(const rf::SceneObject& templ, rf::Transform& at) {
    rf::SceneObject& clone = rf::instantiate(templ, at.position(), at.rotation());
    // The clone stays hidden until showExplosiveDeath or showDeathEffect activates it. Since it
    // hangs under the shared parent and not under the character, it outlives the character's
    // object.
    clone.setActive(false);
    clone.setParent(&bloodParent());
    return clone.ref();
}

rf::MeshRenderer* meshOf(const rf::Ref<rf::MeshRenderer>& r) {
    return r.get();
}

// The first solid (non-trigger) collider of the object: the one bullets strike.
rf::Collider* bodyCollider(rf::SceneObject& object) {
    std::vector<rf::Collider*> colliders;
    object.getComponents(colliders);
    for (rf::Collider* c : colliders) {
        if (!c->isTrigger) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace

// Gives the horizontal scale of the bar, from 0 to 1. A living character with little health keeps
// a visible stub: 5 of 100 would be 0.05 and is raised to 0.1. Health of 1 or less shows an empty
// bar, and 150 of 100 is held at 1. The maxHealth test also prevents a division by zero.
float VexTopDownCharInventory::healthBarWidth(int health, int maxHealth) {
    if (health < 2 || maxHealth <= 0) {
        return 0;
    }
    return rf::clamp(static_cast<float>(health) / static_cast<float>(maxHealth), 0.1f, 1.0f);
}

// A true result proves that charController is set; onStart relies on this when it calls the
// controller without a test of its own.
bool VexTopDownCharInventory::singlePlayerSettings() const {
    const VexTopDownCharController* controller = charController.get();
    return controller && controller->playerSettings &&
           controller->playerSettings->TypeSelected ==
               modes::VexPlayerSettings::GameMode::SinglePlayer;
}

// The scene object with this name marks that player data exists. Without a controller the number
// falls back to 0, which gives "playerInfo_0".
std::string VexTopDownCharInventory::playerInfoName() const {
    const int number = charController ? charController->playerNmb : 0;
    return "playerInfo_" + std::to_string(number);
}

void VexTopDownCharInventory::onStart() {
    // Weapon slots first: the stored state below may refill the initial weapons.
    Weapon.assign(static_cast<size_t>(std::max(playerWeaponLimit, 0)), rf::ObjectRef());
    // actualWeaponTypes runs parallel to Weapon: same length, same slot index. PickupWeapon writes
    // to both without checking the second length.
    actualWeaponTypes.assign(Weapon.size(), 0);
    takeWeaponList();

    // Full values come first, because the stored player data loaded further down may overwrite
    // them.
    ActualHealth = Health;
    ActualStamina = Stamina;
    ActualStaminaRecover = StaminaRecoverLimit;
    // These lookups have to precede singlePlayerSettings and playerInfoName, which both read
    // charController.
    Audio = object().getComponent<rf::AudioSource>();
    charAnimator = object().getComponent<rf::Animator>();
    charController = object().getComponent<VexTopDownCharController>();
    if (HUDHealthBar) {
        HUDHealthBar->transform().setLocalScale(rf::Vec3::one());
    }
    CreateNoiseTrigger();

    rf::Scene& scene = object().scene();
    if (scene.find(playerInfoName()) && singlePlayerSettings()) {
        rf::logInfo("Player Info already Found");
        charController->LoadPlayerInfo();
        // Passing the current value back in looks idle, but it redraws the health bar for the
        // health the character has after loading.
        SetHealth(ActualHealth);
    }

    // Tested only after the stored data is loaded, since that can add initial weapons and so
    // decide whether the character starts armed.
    Armed = !InitialWeapons.empty();
    if (Armed) {
        InstantiateWeapons();
    }

    std::vector<rf::SceneObject*> canvases;
    scene.findWithTag(combat::tags::kCanvas, canvases);
    Canvases.clear();
    for (rf::SceneObject* canvas : canvases) {
        Canvases.push_back(canvas->ref());
        // Each canvas is cut loose from its parent, so it no longer follows that parent's movement
        // or destruction. Canvases keeps the references.
        canvas->setParent(nullptr);
    }

    if (alwaysAim) {
        Aiming = true;
        if (charAnimator) {
            charAnimator->setBool("Aiming", true);
        }
    }
    InitializeHUD();
    // pushRagdoll looks for this component at death and does nothing if it is absent.
    object().addComponent<enemies::VexCharacterRagdoll>();
    createDeathEffects();
    // Comes after InstantiateWeapons, because useQuickReload is taken from the weapon there.
    hideQuickReloadPanel();
    AIUpdatePlayerCount();
    showGrenadeCount();
    // Applied after loading, so that the single point of health overrides a stored value.
    if (oneShotHealth) {
        ApplyOneShotHealth();
    }
    // The record is created only when none was found, and as the last step, when health and
    // weapons are already set up.
    if (!scene.find(playerInfoName()) && singlePlayerSettings()) {
        charController->CreatePlayerInfo();
    }
}

// The sphere is a child object one unit above the character's origin, so it moves along with the
// character. As a trigger it reports overlaps without blocking anything.
void VexTopDownCharInventory::CreateNoiseTrigger() {
    rf::SceneObject& noise = object().scene().createObject("Player Noise Trigger", &object());
    noise.transform().setPosition(transform().position() + rf::Vec3{0, 1, 0});
    noise.setTag(combat::tags::kNoise);
    rf::SphereCollider* sphere = noise.addComponent<rf::SphereCollider>();
    sphere->isTrigger = true;
    NoiseTrigger = sphere;
}

// Effects are cloned once at the start and reused later. A template that is not assigned leaves
// its reference empty, and the code that shows the effect tests for that.
void VexTopDownCharInventory::createDeathEffects() {
    rf::Transform& at = transform();
    if (useExplosiveDeath && explosiveDeathVFX) {
        actualExplosiveDeathVFX = parkedClone(*explosiveDeathVFX, at);
    }
    if (deathVFX) {
        actualDeathVFX = parkedClone(*deathVFX, at);
    }
    // The splat is a child of the character, so it follows until a fatal hit, when damage() or
    // ApplyDamagePassive() detaches it.
    if (damageSplatVFX) {
        rf::SceneObject& splat =
            rf::instantiate(*damageSplatVFX, at.position(), at.rotation(), &object());
        actualSplatVFX = splat.getComponent<enemies::VexBloodSplatter>();
    }
    // Pairs each template with the member that receives its clone. Pointers are used so that the
    // assignment at the end of the loop reaches the member itself and not a copy.
    for (auto [templ, clone] :
         {std::pair{&frozenVFX, &actualFrozenVFX}, std::pair{&burningVFX, &actualBurningVFX}}) {
        if (!*templ) {
            continue;
        }
        rf::SceneObject& effect = rf::instantiate(**templ, at.position(), at.rotation(), &object());
        // The effect is already a child of the character; it moves to the special parent only if
        // one is assigned.
        if (BurnAndFrozenVFXParent) {
            effect.setParent(BurnAndFrozenVFXParent.get());
        }
        *clone = effect.ref();
    }
}

// With 1 health left, a hit of 1 or more is fatal. The parent of the bar is hidden, so the whole
// gauge goes and not just its filling.
void VexTopDownCharInventory::ApplyOneShotHealth() {
    ActualHealth = 1;
    if (HUDHealthBar && HUDHealthBar->parent()) {
        HUDHealthBar->parent()->setActive(false);
    }
}

// Sent at start, when a player has been added, and again from Die, when one is gone.
void VexTopDownCharInventory::AIUpdatePlayerCount() {
    std::vector<rf::SceneObject*> enemies;
    object().scene().findWithTag(combat::tags::kEnemy, enemies);
    for (rf::SceneObject* enemy : enemies) {
        rf::sendMessage(*enemy, combat::messages().findPlayers);
    }
}

// Stores the value as given; only the bar width is limited. It does not start a death, so callers
// that lower health must test ActualHealth themselves, as damage() and ApplyDamagePassive() do.
void VexTopDownCharInventory::SetHealth(int HealthInt) {
    ActualHealth = HealthInt;
    if (HUDHealthBar) {
        HUDHealthBar->transform().setLocalScale({healthBarWidth(HealthInt, Health), 1, 1});
    }
}

// The height is dropped, so the stored point lies at height 0. The splat, the ragdoll push and the
// death effects all take their direction from it, so it has to be set before the damage is applied
// or they use the previous hit.
void VexTopDownCharInventory::BulletPos(rf::Vec3 BulletPosition) {
    LastHitPos = {BulletPosition.x, 0, BulletPosition.z};
}

// enemyTeam is the value Die sends with the newFrag message, so it has to be current before the
// fatal hit.
void VexTopDownCharInventory::PlayerTeam(int enTeam) {
    enemyTeam = combat::storedEnemyTeam(enTeam, team);
}

void VexTopDownCharInventory::SetNewSpeed(float speedFactor) {
    if (charController) {
        charController->m_MoveSpeedSpecialModifier = speedFactor;
    }
}

// A temperature of 1 is neutral, lower is cold and higher is hot. A change of -0.4 from neutral
// gives 0.6. The result is held between 0 and temperatureThreshold.
void VexTopDownCharInventory::ApplyTempMod(float temperatureMod) {
    temperature = rf::clamp(temperature + temperatureMod, 0.0f, temperatureThreshold);
}

void VexTopDownCharInventory::ApplyDamage(int Damage) {
    damage(Damage, true);
}

void VexTopDownCharInventory::ApplyDamageNoVFX(int Damage) {
    damage(Damage, false);
}

void VexTopDownCharInventory::damage(int amount, bool withSplat) {
    // Later hits on a dead character stop here, so Die is not run a second time from this path.
    if (ActualHealth < 1) {
        return;
    }
    SetHealth(ActualHealth - amount);
    Damaged = true;
    DamagedTimer = 1;
    if (withSplat && actualSplatVFX) {
        actualSplatVFX->transform().lookAt(LastHitPos);
        actualSplatVFX->Splat();
    }
    if (ActualHealth > 0) {
        return;
    }
    // The splat is detached first, because an explosive death destroys the character's object and
    // would take its children with it.
    if (actualSplatVFX) {
        actualSplatVFX->object().setParent(nullptr);
    }
    // The size of this one hit decides, not the health below zero: with a threshold of 50, a hit
    // of 60 is explosive even if 1 health was left. The flag must be set before Die, which reads
    // it.
    if (amount >= damageThreshold) {
        explosiveDeath = true;
    }
    Die(false);
}

// Damage without a hit: no splat, no Damaged flag and no look at damageThreshold. Passing true to
// Die leaves out the ragdoll push and the normal death effect.
void VexTopDownCharInventory::ApplyDamagePassive(int amount) {
    if (isDead) {
        return;
    }
    SetHealth(ActualHealth - amount);
    if (ActualHealth > 0) {
        return;
    }
    if (actualSplatVFX) {
        actualSplatVFX->object().setParent(nullptr);
    }
    Die(true);
}

void VexTopDownCharInventory::ApplyTemperature() {
    if (temperature != 1) {
        // Time is added up until a full second has passed, then one portion of temperatureDamage
        // is dealt and the count starts again from 0. Damage therefore does not depend on the
        // frame rate.
        tempTimer += rf::Time::deltaTime();
        if (tempTimer >= 1) {
            tempTimer = 0;
            applyTemperatureDamage();
        }
    }
    for (const auto& r : MeshRenderers) {
        if (rf::MeshRenderer* mesh = meshOf(r)) {
            // The two mixes share one scale around 1. At 0.7 the frozen mix is 0.3 and the burning
            // mix is 0; at 1.5 they are 0 and 0.5. Materials without the property are skipped.
            if (mesh->hasProperty("_FrozenMix")) {
                mesh->setFloat("_FrozenMix", rf::clamp01(1 - temperature));
            }
            if (mesh->hasProperty("_BurningMix")) {
                mesh->setFloat("_BurningMix", rf::clamp01(temperature - 1));
            }
        }
    }
    // At exactly 1 both effects are off, and the two strict comparisons mean they are never on
    // together.
    if (actualFrozenVFX) {
        actualFrozenVFX->setActive(temperature < 1);
    }
    if (actualBurningVFX) {
        actualBurningVFX->setActive(temperature > 1);
    }
}

void VexTopDownCharInventory::applyTemperatureDamage() {
    if (temperature != 1) {
        ApplyDamagePassive(temperatureDamage);
    }
}

// The mode chooses where the colour comes from, and colorTeam is the index into that list. Mode 0
// ignores colorTeam and uses the one single-player colour; an unknown mode changes nothing.
void VexTopDownCharInventory::SetPlayerColors(int mode, int colorTeam,
                                              const modes::VexPlayerSettings& settings) {
    if (!changeColorsInMultiplayer) {
        return;
    }
    // Returns false for an index outside the list and leaves the output untouched, so the meshes
    // keep their colour.
    auto pick = [colorTeam](const std::vector<rf::Color>& list, rf::Color& out) {
        if (colorTeam < 0 || colorTeam >= static_cast<int>(list.size())) {
            rf::logWarning("SetPlayerColors: no colour " + std::to_string(colorTeam));
            return false;
        }
        out = list[static_cast<size_t>(colorTeam)];
        return true;
    };
    rf::Color color;
    bool apply = false;
    switch (mode) {
        case 0:
            apply = settings.useSinglePlayerColor;
            color = settings.singlePlayerColor;
            break;
        case 1:
            apply = pick(settings.playerColor, color);
            break;
        case 2:
            // The switch is tested first, so with co-op colours off the index is not checked and
            // no warning is logged.
            apply = settings.useCoopPlayerColor && pick(settings.coopPlayerColor, color);
            break;
        case 3:
            apply = pick(settings.teamColor, color);
            break;
        default:
            break;
    }
    if (!apply) {
        return;
    }
    for (const auto& r : MeshRenderers) {
        if (rf::MeshRenderer* mesh = meshOf(r)) {
            if (mode == 3) {
                rf::logInfo("team colour " + std::to_string(colorTeam));
            }
            mesh->setColor("_MaskedColorA", color);
        }
    }
}

// Order matters here. The character is first made inert and untagged, then the animation and
// ragdoll start, then the others are told, then the effects run. The controller and collider are
// destroyed near the end because earlier steps still use them.
void VexTopDownCharInventory::Die(bool temperatureDeath) {
    EnableArmIK(false);
    isDead = true;
    VexTopDownCharController* controller = charController.get();
    if (controller) {
        controller->m_isDead = true;
    }
    if (rf::SceneObject* weapon = currentWeapon()) {
        rf::sendMessage(*weapon, "TurnOffLaser");
    }

    // A kinematic body is no longer moved by gravity or forces, so it does not drop through the
    // floor once its collider is switched off below.
    if (auto* body = object().getComponent<rf::Rigidbody>()) {
        body->isKinematic = true;
    }
    rf::Collider* collider = bodyCollider(object());
    if (collider) {
        collider->setEnabled(false);
    }
    // The tag goes before AIUpdatePlayerCount is called, so a search by the player's tag no longer
    // finds this character.
    object().setTag(combat::tags::kUntagged);
    if (controller && controller->playerSelection) {
        controller->playerSelection->setEnabled(false);
    }
    DestroyHUD();
    // The body falls by its death animation; a pushed ragdoll turns the animator off and takes
    // over.
    if (charAnimator) {
        charAnimator->setTrigger("Die");
    }

    // Comes after the "Die" trigger, so the ragdoll has the last word over the animation. Deaths
    // by temperature keep the animation alone.
    if (useRagdollDeath && !temperatureDeath) {
        pushRagdoll();
    }

    // Read while the controller still exists; 0 stands in if there is none.
    const int playerNumber = controller ? controller->playerNmb : 0;
    sendMessageUpwards(combat::messages().playerDied, playerNumber);
    sendMessageUpwards(combat::messages().newFrag, enemyTeam);
    AIUpdatePlayerCount();

    // The explosive effect takes precedence, and only one of the two is shown. If explosiveDeath
    // is set but no explosive clone was made, the normal effect is used instead.
    if (explosiveDeath && actualExplosiveDeathVFX) {
        showExplosiveDeath();
    } else if (actualDeathVFX && !temperatureDeath) {
        showDeathEffect();
    }

    AIUpdatePlayerCount();
    if (controller) {
        rf::destroy(*controller);
    }
    if (collider) {
        rf::destroy(*collider);
    }
    if (GameManager* run = GameManager::instance.get()) {
        run->GameOver();
    }
}

void VexTopDownCharInventory::pushRagdoll() {
    auto* ragdoll = object().getComponent<enemies::VexCharacterRagdoll>();
    if (!ragdoll) {
        return;
    }
    // The push leads from the last hit towards the character and is then varied by up to a fifth.
    // With a hit at the origin, the character at (2, 0, 0) and a factor of 100, the force points
    // along x with a strength of 80 to 120.
    const rf::Vec3 direction = (transform().position() - LastHitPos).normalized();
    const rf::Vec3 force = direction * ragdollForceFactor * rf::random::range(0.8f, 1.2f);
    // LastHitPos has height 0, so 1.5 is added to bring the push up to body level.
    ragdoll->SetForceToRagdoll(LastHitPos + rf::Vec3{0, 1.5f, 0}, force,
                               BurnAndFrozenVFXParent.get());
}

void VexTopDownCharInventory::showExplosiveDeath() {
    rf::SceneObject& effect = *actualExplosiveDeathVFX;
    // The clone was placed at the start of the level, so it is moved to where the character died
    // before it is shown.
    effect.transform().setPositionAndRotation(transform().position(), transform().rotation());
    effect.setActive(true);
    rf::sendMessage(effect, combat::messages().setExplosiveForce,
                    LastHitPos + rf::Vec3{0, 1.5f, 0});
    // Die goes on to use its controller and collider pointers after this returns, so the object
    // has to outlive this call.
    rf::destroy(object());
}

void VexTopDownCharInventory::showDeathEffect() {
    rf::SceneObject& effect = *actualDeathVFX;
    const rf::Vec3 p = transform().position();
    // Both the effect and LastHitPos are at height 0 for the lookAt, which keeps the effect level.
    // Only then is it raised by 0.05; raising it first would tilt it down towards the hit.
    effect.transform().setPosition({p.x, 0, p.z});
    effect.transform().lookAt(LastHitPos);
    effect.transform().setPosition({p.x, 0.05f, p.z});
    effect.setActive(true);
    std::vector<rf::ParticleSystem*> particles;
    effect.getComponentsInChildren(particles, true);
    for (rf::ParticleSystem* p : particles) {
        p->play();
    }
}

}  // namespace toolkit
