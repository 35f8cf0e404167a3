// The combat contract every fighter, weapon and bullet meets through: tag names, by-name message
// names, team rules and the physics layers and masks. Nothing in combat holds typed references
// to another fighter; they find each other by tag and talk by message.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/layers.h"
#include "platform/core/message.h"
#include "platform/core/scene_object.h"

namespace combat {

// Tags of the project that code sets or tests.
namespace tags {
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kEnemy = "Enemy";
inline constexpr std::string_view kAIPlayer = "AIPlayer";
inline constexpr std::string_view kDestroyable = "Destroyable";
inline constexpr std::string_view kUntagged = "Untagged";
inline constexpr std::string_view kNoise = "Noise";
inline constexpr std::string_view kPickup = "Pickup";
inline constexpr std::string_view kUsable = "Usable";
inline constexpr std::string_view kEnvZone = "EnvZone";
inline constexpr std::string_view kGlass = "Glass";
inline constexpr std::string_view kBullets = "Bullets";
inline constexpr std::string_view kMainCamera = "MainCamera";
inline constexpr std::string_view kCanvas = "Canvas";
inline constexpr std::string_view kTarget = "Target";
inline constexpr std::string_view kExplosiveBarrel = "ExplosiveBarrel";
inline constexpr std::string_view kGasTank = "GasTank";
inline constexpr std::string_view kBlood = "Blood";
inline constexpr std::string_view kMetal = "Metal";
inline constexpr std::string_view kDirt = "Dirt";
inline constexpr std::string_view kConcrete = "Concrete";
}  // namespace tags

// Message ids, resolved once. Argument kinds are noted beside each.
struct Messages {
    rf::MessageId applyDamage;                   // int damage
    rf::MessageId applyDamageNoVFX;              // int damage
    rf::MessageId applyTempMod;                  // float temperature change (negative freezes)
    rf::MessageId bulletPos;                     // vector: where the hit came from
    rf::MessageId playerTeam;                    // int attacker's team
    rf::MessageId setNewSpeed;                   // float speed factor
    rf::MessageId makeNoise;                     // float loudness (receiver required)
    rf::MessageId quickReloadActive;             // bool
    rf::MessageId endReload;                     // none
    rf::MessageId startReload;                   // none
    rf::MessageId findPlayers;                   // none
    rf::MessageId enemyDead;                     // none
    rf::MessageId spawnerCompleted;              // none
    rf::MessageId playerDied;                    // int player number 1-4
    rf::MessageId newFrag;                       // int team credited with the kill
    rf::MessageId setExplosiveForce;             // vector: centre of the blast
    rf::MessageId actorDestroyed;                // none
    rf::MessageId collectablePickup;             // none
    rf::MessageId targetPickedUp;                // none
    rf::MessageId pickupObjectNow;               // int active weapon index (receiver required)
    rf::MessageId objComplete;                   // bool reached
    rf::MessageId playerReachedEndZone;          // int player number
    rf::MessageId updateLastPlayerPosObjective;  // int player number
    rf::MessageId gameOver;                      // none
    rf::MessageId setKeyColors;                  // int key type
    rf::MessageId resetActiveColor;              // none
    rf::MessageId stopUse;                       // none
};
const Messages& messages();

// Layer names of the project settings and the fixed query masks.
namespace layers {
inline constexpr std::string_view kFloor = "Floor";
inline constexpr std::string_view kPlayerCharacter = "PlayerCharacter";
inline constexpr std::string_view kDeadCharacter = "DeadCharacter";
inline constexpr std::string_view kWeapon = "Weapon";
inline constexpr std::string_view kBlood = "Blood";
// Enemy sight line: layers 8 (walls and cover), 9 (characters) and 14 (props).
inline constexpr uint32_t kSightMask = 17152;
// Blood-splat placement: layers 0 (ground) and 8 (walls).
inline constexpr uint32_t kSplatMask = 257;
// Top-down pointer aim: layers 0 and 3.
inline constexpr uint32_t kPointerAimMask = 9;
// First-person body probes: every layer.
inline constexpr uint32_t kAllLayersMask = rf::kAllLayers;
// Every other ray: all layers but the ignore-ray layer.
inline constexpr uint32_t kDefaultRayMask = rf::kDefaultQueryMask;
}  // namespace layers

// Team rules: a weapon, bullet or explosion hits a fighter only when the teams differ.
constexpr bool teamsMayHit(int32_t attackerTeam, int32_t targetTeam) {
    return attackerTeam != targetTeam;
}
// What a character stores on "PlayerTeam": the attacker's team, or its bitwise complement when
// it equals the character's own team (so a later frag is never credited to its own side).
constexpr int32_t storedEnemyTeam(int32_t attackerTeam, int32_t ownTeam) {
    return attackerTeam == ownTeam ? ~attackerTeam : attackerTeam;
}

// How a hit is delivered to a character or a destroyable.
struct Hit {
    int32_t attackerTeam = 0;
    rf::Vec3 from;          // "BulletPos"
    float temperature = 0;  // "ApplyTempMod"
    int32_t damage = 0;
    bool sendTeam = true;         // characters hear "PlayerTeam" first
    bool sendTemperature = true;  // melee hits carry none
    bool withEffects = true;      // false: "ApplyDamageNoVFX"
};
// Sends, in this order: "PlayerTeam", "BulletPos", "ApplyTempMod", then "ApplyDamage" or
// "ApplyDamageNoVFX" (each as configured), to the hit object; no receiver needed.
void deliverHit(rf::SceneObject& target, const Hit& hit);

}  // namespace combat
