/*
 * Resolves the shared message names to ids and delivers a hit as a short series of messages.
 */
#include "combat/combat_contract.h"

namespace combat {

// The ids are filled in by position, so this list must keep the exact order of the fields in
// Messages. All have the same type, so a swapped or misplaced entry still compiles and sends the
// wrong message.
const Messages& messages() {
    static const Messages m{
        rf::messageId("ApplyDamage"),
        rf::messageId("ApplyDamageNoVFX"),
        rf::messageId("ApplyTempMod"),
        rf::messageId("BulletPos"),
        rf::messageId("PlayerTeam"),
        rf::messageId("SetNewSpeed"),
        rf::messageId("MakeNoise"),
        rf::messageId("QuickReloadActive"),
        rf::messageId("EndReload"),
        rf::messageId("StartReload"),
        rf::messageId("FindPlayers"),
        rf::messageId("EnemyDead"),
        rf::messageId("SpawnerCompleted"),
        rf::messageId("PlayerDied"),
        rf::messageId("NewFrag"),
        rf::messageId("SetExplosiveForce"),
        rf::messageId("ActorDestroyed"),
        rf::messageId("CollectablePickup"),
        rf::messageId("TargetPickedUp"),
        rf::messageId("PickupObjectNow"),
        rf::messageId("ObjComplete"),
        rf::messageId("PlayerReachedEndZone"),
        rf::messageId("UpdateLastPlayerPosObjective"),
        rf::messageId("GameOver"),
        rf::messageId("SetKeyColors"),
        rf::messageId("ResetActiveColor"),
        rf::messageId("StopUse"),
    };
    return m;
}

// The damage goes last, so the target has already heard the team, origin and temperature when it
// reacts. `ref` is tested again before each later send because any handler in between may have
// ended the target. With both send flags off, only "BulletPos" and the damage go out.
void deliverHit(rf::SceneObject& target, const Hit& hit) {
    const Messages& m = messages();
    // A handler may destroy or deactivate the target; later sends then find no receiver.
    const rf::ObjectRef ref = target.ref();
    if (hit.sendTeam) {
        rf::sendMessage(target, m.playerTeam, rf::MessageArg(hit.attackerTeam));
    }
    if (ref) {
        rf::sendMessage(target, m.bulletPos, rf::MessageArg(hit.from));
    }
    if (ref && hit.sendTemperature) {
        rf::sendMessage(target, m.applyTempMod, rf::MessageArg(hit.temperature));
    }
    if (ref) {
        rf::sendMessage(target, hit.withEffects ? m.applyDamage : m.applyDamageNoVFX,
                        rf::MessageArg(hit.damage));
    }
}

}  // namespace combat
