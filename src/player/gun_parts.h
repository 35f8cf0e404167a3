// The grouped settings of the player's guns, each written in scene data as one object under the
// gun's field of the same role ("Prefabs", "Spawnpoints", "SoundClips",
// "WeaponAttachmentRenderers"). Every gun names them as its own nested types.
#pragma once

#include <tuple>
#include <vector>

#include "platform/audio/audio_clip_ref.h"
#include "platform/core/field_codec.h"
#include "platform/core/handle.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace player {

// Templates a gun clones (template references in scene data: {"template": "player/..."}).
struct GunPrefabs {
    rf::ObjectRef bulletPrefab;   // one per shot (per pellet for the shotgun)
    rf::ObjectRef casingPrefab;   // one spent casing per shot
    rf::ObjectRef grenadePrefab;  // thrown by key G
    static constexpr auto members() {
        return std::tuple{rf::member("bulletPrefab", &GunPrefabs::bulletPrefab),
                          rf::member("casingPrefab", &GunPrefabs::casingPrefab),
                          rf::member("grenadePrefab", &GunPrefabs::grenadePrefab)};
    }
};

// Templates of the two launchers: the projectile launches itself once cloned.
struct LauncherPrefabs {
    rf::ObjectRef projectilePrefab;  // one per shot
    rf::ObjectRef grenadePrefab;     // thrown by key G
    static constexpr auto members() {
        return std::tuple{rf::member("projectilePrefab", &LauncherPrefabs::projectilePrefab),
                          rf::member("grenadePrefab", &LauncherPrefabs::grenadePrefab)};
    }
};

// Where clones appear: each an object whose position and rotation the clone takes.
struct GunSpawnpoints {
    rf::ObjectRef casingSpawnPoint;
    rf::ObjectRef bulletSpawnPoint;  // the bullet leaves along its forward axis
    rf::ObjectRef grenadeSpawnPoint;
    static constexpr auto members() {
        return std::tuple{rf::member("casingSpawnPoint", &GunSpawnpoints::casingSpawnPoint),
                          rf::member("bulletSpawnPoint", &GunSpawnpoints::bulletSpawnPoint),
                          rf::member("grenadeSpawnPoint", &GunSpawnpoints::grenadeSpawnPoint)};
    }
};

// The launchers' spawn points: no casing.
struct LauncherSpawnpoints {
    rf::ObjectRef bulletSpawnPoint;  // where the projectile appears, facing its way
    rf::ObjectRef grenadeSpawnPoint;
    static constexpr auto members() {
        return std::tuple{rf::member("bulletSpawnPoint", &LauncherSpawnpoints::bulletSpawnPoint),
                          rf::member("grenadeSpawnPoint", &LauncherSpawnpoints::grenadeSpawnPoint)};
    }
};

// The bolt-action sniper ejects its casing after a delay.
struct DelayedCasingSpawnpoints {
    float casingDelayTimer = 0;  // seconds from the shot to the casing, >= 0
    rf::ObjectRef casingSpawnPoint;
    rf::ObjectRef bulletSpawnPoint;
    rf::ObjectRef grenadeSpawnPoint;
    static constexpr auto members() {
        return std::tuple{
            rf::member("casingDelayTimer", &DelayedCasingSpawnpoints::casingDelayTimer),
            rf::member("casingSpawnPoint", &DelayedCasingSpawnpoints::casingSpawnPoint),
            rf::member("bulletSpawnPoint", &DelayedCasingSpawnpoints::bulletSpawnPoint),
            rf::member("grenadeSpawnPoint", &DelayedCasingSpawnpoints::grenadeSpawnPoint)};
    }
};

// The pump shotgun fires one pellet from each bullet spawn point, optionally turned at random.
struct ShotgunSpawnpoints {
    float casingDelayTimer = 0;  // seconds from the shot to the casing, >= 0
    rf::ObjectRef casingSpawnPoint;
    std::vector<rf::ObjectRef> bulletSpawnPoint;  // one pellet each, in order
    bool useRandomBulletSpawnRotation = false;
    float bulletSpawnPointMinRotation = -5;  // degrees, lower end of each random angle
    float bulletSpawnPointMaxRotation = 5;   // degrees, upper end (included)
    rf::ObjectRef grenadeSpawnPoint;
    static constexpr auto members() {
        using S = ShotgunSpawnpoints;
        return std::tuple{
            rf::member("casingDelayTimer", &S::casingDelayTimer),
            rf::member("casingSpawnPoint", &S::casingSpawnPoint),
            rf::member("bulletSpawnPoint", &S::bulletSpawnPoint),
            rf::member("useRandomBulletSpawnRotation", &S::useRandomBulletSpawnRotation),
            rf::member("bulletSpawnPointMinRotation", &S::bulletSpawnPointMinRotation),
            rf::member("bulletSpawnPointMaxRotation", &S::bulletSpawnPointMaxRotation),
            rf::member("grenadeSpawnPoint", &S::grenadeSpawnPoint)};
    }
};

// Sound names (see platform/audio/audio_clip_ref.h); none plays nothing.
struct GunSoundClips {
    rf::AudioClipRef shootSound;
    rf::AudioClipRef silencerShootSound;
    rf::AudioClipRef takeOutSound;
    rf::AudioClipRef holsterSound;
    rf::AudioClipRef reloadSoundOutOfAmmo;
    rf::AudioClipRef reloadSoundAmmoLeft;
    rf::AudioClipRef aimSound;
    rf::AudioClipRef reloadSound;  // the launchers' one reload sound
    static constexpr auto members() {
        using S = GunSoundClips;
        return std::tuple{rf::member("shootSound", &S::shootSound),
                          rf::member("silencerShootSound", &S::silencerShootSound),
                          rf::member("takeOutSound", &S::takeOutSound),
                          rf::member("holsterSound", &S::holsterSound),
                          rf::member("reloadSoundOutOfAmmo", &S::reloadSoundOutOfAmmo),
                          rf::member("reloadSoundAmmoLeft", &S::reloadSoundAmmoLeft),
                          rf::member("aimSound", &S::aimSound),
                          rf::member("reloadSound", &S::reloadSound)};
    }
};

// The models of the attachments a gun may carry; each one is optional.
struct WeaponAttachmentRenderers {
    rf::Ref<rf::MeshRenderer> scope1Renderer, scope2Renderer, scope3Renderer, scope4Renderer;
    rf::Ref<rf::MeshRenderer> ironSightsRenderer;
    rf::Ref<rf::MeshRenderer> silencerRenderer;
    // The scope lens objects, active only while their scope is mounted.
    rf::ObjectRef scope1RenderMesh, scope2RenderMesh, scope3RenderMesh, scope4RenderMesh;
    // The reticles, shown while aiming through their scope.
    rf::Ref<rf::SpriteRenderer> scope1SpriteRenderer, scope2SpriteRenderer, scope3SpriteRenderer,
        scope4SpriteRenderer;

    rf::Ref<rf::MeshRenderer>& scopeRenderer(int scope);
    rf::ObjectRef& scopeRenderMesh(int scope);
    rf::Ref<rf::SpriteRenderer>& scopeSpriteRenderer(int scope);

    static constexpr auto members() {
        using S = WeaponAttachmentRenderers;
        return std::tuple{rf::member("scope1Renderer", &S::scope1Renderer),
                          rf::member("scope2Renderer", &S::scope2Renderer),
                          rf::member("scope3Renderer", &S::scope3Renderer),
                          rf::member("scope4Renderer", &S::scope4Renderer),
                          rf::member("ironSightsRenderer", &S::ironSightsRenderer),
                          rf::member("silencerRenderer", &S::silencerRenderer),
                          rf::member("scope1RenderMesh", &S::scope1RenderMesh),
                          rf::member("scope2RenderMesh", &S::scope2RenderMesh),
                          rf::member("scope3RenderMesh", &S::scope3RenderMesh),
                          rf::member("scope4RenderMesh", &S::scope4RenderMesh),
                          rf::member("scope1SpriteRenderer", &S::scope1SpriteRenderer),
                          rf::member("scope2SpriteRenderer", &S::scope2SpriteRenderer),
                          rf::member("scope3SpriteRenderer", &S::scope3SpriteRenderer),
                          rf::member("scope4SpriteRenderer", &S::scope4SpriteRenderer)};
    }
};

}  // namespace player
