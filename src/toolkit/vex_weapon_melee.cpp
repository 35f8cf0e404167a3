// Melee hits of VexWeapon: the character's sweep in front of it and the enemy's single strike.
#include "combat/combat_contract.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "toolkit/fighter.h"
#include "toolkit/vex_weapon.h"

namespace toolkit {

namespace tags = combat::tags;

namespace {

// Melee hits carry no temperature, so heating and cooling stay with beams and bullets.
combat::Hit meleeHit(int team, rf::Vec3 from, int damage) {
    combat::Hit hit;
    hit.attackerTeam = team;
    hit.from = from;
    hit.damage = damage;
    hit.sendTemperature = false;
    return hit;
}

}  // namespace

// Gathers targets in two passes, fighters and then destroyables, and strikes them only after both
// scans. Sound, muzzle flash and light play even if nothing is in reach.
void VexWeapon::AttackMelee() {
    PlayShootAudio();
    emitMuzzle();
    animateLight();
    meleeFinalTarget.clear();
    const rf::Transform& owner = Player ? Player->transform() : transform();
    // Accepts the half-space ahead of the owner, up to 90 degrees to either side, strictly inside
    // MeleeRadius. The distance goes back through d for the nearness tests below.
    auto inFront = [&](const rf::SceneObject& candidate, float& d) {
        const rf::Vec3 to = candidate.transform().position() - owner.position();
        d = to.length();
        return rf::angleBetween(owner.forward(), to) <= 90 && d < MeleeRadius;
    };

    candidates_.clear();
    rf::liveScene().findWithTag(tags::kEnemy, candidates_);
    rf::liveScene().findWithTag(tags::kPlayer, candidates_);
    float closest = 100;
    for (rf::SceneObject* candidate : candidates_) {
        float d = 0;
        if (!inFront(*candidate, d)) {
            continue;
        }
        // Both tags share one candidate list, so the fighter is looked up as an enemy first and as
        // a character second.
        const VexFighter* fighter = fighterOf(*candidate, VexFighter::Kind::EnemyAI);
        if (!fighter) {
            fighter = fighterOf(*candidate, VexFighter::Kind::Character);
        }
        // A candidate joins only if it is nearer than those accepted before it: distances 3, 2, 4
        // in scan order add the first two.
        if (fighter && !fighter->fighterDead() && d < closest &&
            combat::teamsMayHit(team, fighter->fighterTeam())) {
            meleeFinalTarget.push_back(candidate->ref());
            closest = d;
        }
    }

    candidates_.clear();
    rf::liveScene().findWithTag(tags::kDestroyable, candidates_);
    // The limit starts afresh, so a fighter close by does not keep destroyables out. This pass
    // makes no team check.
    closest = 100;
    for (rf::SceneObject* candidate : candidates_) {
        float d = 0;
        if (inFront(*candidate, d) && d < closest) {
            meleeFinalTarget.push_back(candidate->ref());
            closest = d;
        }
    }

    const rf::Vec3 from = ShootFXPos ? ShootFXPos->transform().position() : transform().position();
    for (const rf::ObjectRef& target : meleeFinalTarget) {
        if (rf::SceneObject* struck = target.get()) {
            combat::deliverHit(*struck, meleeHit(team, from, meleeDamage));
        }
    }
}

// Strikes the one given target without a facing or team test. Reach is measured from the muzzle,
// or the weapon if there is none, to a point 1 above playerPos, and exactly MeleeRadius still
// counts.
void VexWeapon::AIAttackMelee(rf::Vec3 playerPos, rf::ObjectRef targetGO) {
    PlayShootAudio();
    emitMuzzle();
    animateLight();
    const rf::Vec3 from = ShootFXPos ? ShootFXPos->transform().position() : transform().position();
    rf::SceneObject* target = targetGO.get();
    if (target && rf::distance(playerPos + rf::Vec3{0, 1, 0}, from) <= MeleeRadius) {
        combat::deliverHit(*target, meleeHit(team, from, meleeDamage));
    }
}

}  // namespace toolkit
