# Enemy templates of the mission: three soldier looks and a pod on the primitive rig, their
# weapon and bullet, and the effects they leave (blood splats, a blood pool, gibs, muzzle flash).
# Written by game.py into ASSETS/templates/enemies/.
import os
from jsonfmt import write

BODY_PROPS = {"_DamageFX": 0, "_FrozenMix": 0, "_BurningMix": 0}

def _mesh(kind, color, props=False):
    f = {"mesh": kind, "color": color}
    if props:
        f["properties"] = dict(BODY_PROPS)
    return {"type": "MeshRenderer", "fields": f}

def _part(name, position, mesh_pos, mesh_scale, kind, color, children=(), bone=False):
    mesh_components = [_mesh(kind, color, props=True)]
    if bone:
        # A ragdoll bone: frozen while the soldier lives, loose when it falls.
        mesh_components += [{"type": "Rigidbody", "fields": {"mass": 4}},
                            {"type": "BoxCollider"}]
    mesh = {"name": f"{name} Mesh", "position": mesh_pos, "scale": mesh_scale,
            "components": mesh_components}
    return {"name": name, "position": position, "children": [mesh] + list(children)}

# (looks) uniform, trousers, skin, helmet
LOOKS = {
    "Grunt": ([0.36, 0.42, 0.26], [0.24, 0.26, 0.2], [0.86, 0.68, 0.52], [0.3, 0.36, 0.22]),
    "Scout": ([0.55, 0.5, 0.36], [0.4, 0.36, 0.26], [0.62, 0.45, 0.32], [0.5, 0.46, 0.3]),
    "Heavy": ([0.22, 0.24, 0.3], [0.16, 0.17, 0.2], [0.78, 0.6, 0.46], [0.12, 0.12, 0.14]),
}
RENDERERS = ["Hips/Hips Mesh", "Hips/Spine/Spine Mesh", "Hips/Spine/Head/Head Mesh",
             "Hips/Spine/Head/Helmet", "Hips/Spine/LeftUpperArm/LeftUpperArm Mesh",
             "Hips/Spine/RightUpperArm/RightUpperArm Mesh",
             "Hips/LeftUpperLeg/LeftUpperLeg Mesh", "Hips/RightUpperLeg/RightUpperLeg Mesh"]

def _rig(look, ragdoll, scale=1.0):
    uniform, trousers, skin, helmet = LOOKS[look]
    gun = {"name": "Gun", "position": [0, -0.3, 0.12], "children": [
        # The weapon is cloned into the grip and turned by (90, 0, 0) there; the grip's own
        # (-90, 0, 0) keeps it pointing where the gun part points. Shots sound from here.
        {"name": "Grip", "rotation": [-90, 0, 0], "components": [
            {"type": "AudioSource", "fields": {"spatial": True, "minDistance": 6, "volume": 0.7}}]}]}
    head = _part("Head", [0, 0.7, 0], [0, 0.15, 0], [0.28, 0.3, 0.28], "Sphere", skin,
                 children=[{"name": "Helmet", "position": [0, 0.24, 0], "scale": [0.32, 0.14, 0.32],
                            "components": [_mesh("Sphere", helmet, props=True)]}], bone=ragdoll)
    spine = _part("Spine", [0, 0.1, 0], [0, 0.3, 0], [0.45, 0.55, 0.28], "Cube", uniform,
                  children=[
                      head,
                      _part("LeftUpperArm", [-0.3, 0.55, 0], [0, -0.18, 0], [0.12, 0.36, 0.12], "Cube", uniform,
                            children=[_part("LeftLowerArm", [0, -0.36, 0], [0, -0.16, 0], [0.1, 0.32, 0.1], "Cube", skin)]),
                      _part("RightUpperArm", [0.3, 0.55, 0], [0, -0.18, 0], [0.12, 0.36, 0.12], "Cube", uniform,
                            children=[_part("RightLowerArm", [0, -0.36, 0], [0, -0.16, 0], [0.1, 0.32, 0.1], "Cube", skin,
                                            children=[gun])]),
                  ], bone=ragdoll)
    hips = _part("Hips", [0, 1.0 * scale, 0], [0, 0, 0], [0.4, 0.2, 0.25], "Cube", trousers, children=[
        spine,
        _part("LeftUpperLeg", [-0.12, -0.08, 0], [0, -0.22, 0], [0.15, 0.44, 0.15], "Cube", trousers,
              children=[_part("LeftLowerLeg", [0, -0.44, 0], [0, -0.22, 0], [0.13, 0.44, 0.13], "Cube", trousers)],
              bone=ragdoll),
        _part("RightUpperLeg", [0.12, -0.08, 0], [0, -0.22, 0], [0.15, 0.44, 0.15], "Cube", trousers,
              children=[_part("RightLowerLeg", [0, -0.44, 0], [0, -0.22, 0], [0.13, 0.44, 0.13], "Cube", trousers)],
              bone=ragdoll),
    ])
    return hips

def _senses():
    return [
        {"name": "Eyes", "position": [0, 1.6, 0.12]},
        # The hearing volume: "Noise" triggers entering it are heard. Layer 2 keeps it out of
        # rays and shots.
        {"name": "Ears", "layer": 2, "position": [0, 1.2, 0], "components": [
            {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 3}}]},
        {"name": "Debug", "position": [0, 2.3, 0], "components": [
            {"type": "TextMesh", "fields": {"text": "", "size": 0.25, "color": [1, 1, 1, 1]}}]},
    ]

FOOTSTEPS = ["footstep_1", "footstep_2"]

def _ai(fields):
    f = {
        "useRootmotion": False, "awarnessDistance": 30, "aimingDistance": 26, "attackDistance": 24,
        "lookAngle": 120, "attackAngle": 35, "rotationSpeed": 0.12, "normalSpeed": 0.6,
        "chasingSpeed": 0.9, "aimingSpeed": 0.25, "timeToWait": 3,
        "eyesAndEarTransform": "Eyes", "DebugText": "Debug",
        "BurnAndFrozenVFXParent": "Hips", "WeaponGrip": "Hips/Spine/RightUpperArm/RightLowerArm/Gun/Grip",
        "AssignedWeapon": {"template": "enemies/EnemyRifle"},
        "damageSplatVFX": {"template": "enemies/BloodSplatter"},
        "deathVFX": {"template": "enemies/BloodPool"},
        "damageVFX": {"template": "player/impacts/BloodImpact"},
        "MeshRenderers": list(RENDERERS), "Footsteps": FOOTSTEPS, "generalFootStepsVolume": 0.5,
    }
    f.update(fields)
    return {"type": "VexEnemyAI", "fields": f}

def _body(height, radius, center):
    return [
        {"type": "Rigidbody", "fields": {"mass": 70, "isKinematic": True, "useGravity": False}},
        {"type": "CapsuleCollider", "fields": {"center": [0, center, 0], "radius": radius, "height": height}},
        {"type": "Animator", "fields": {"controller": "enemy", "applyRootMotion": False}},
        {"type": "AudioSource", "fields": {"spatial": True, "minDistance": 5, "volume": 0.8}},
        {"type": "NavMeshAgent", "enabled": False,
         "fields": {"speed": 1.5, "angularSpeed": 240, "acceleration": 6, "radius": 0.35}},
    ]

def soldier(look, fields, ragdoll=False, gibs=False):
    ai = dict(fields)
    if ragdoll:
        ai["useRagdollDeath"] = True
        ai["ragdollForceFactor"] = 6
    if gibs:
        ai["explosiveDeathVFX"] = {"template": f"enemies/{look}Gibs"}
    else:
        ai["useExplosiveDeath"] = False
    return {"name": f"Soldier{look}", "tag": "Enemy", "layer": "PlayerCharacter",
            "components": _body(1.8, 0.35, 0.9) + [_ai(ai)],
            "children": [_rig(look, ragdoll)] + _senses()}

def pod():
    metal, glow = [0.46, 0.48, 0.52], [0.9, 0.25, 0.15]
    root = {"name": "Root", "position": [0, 0.8, 0], "components": [
        {"type": "SphereCollider", "enabled": False, "fields": {"radius": 0.55}},
        {"type": "Rigidbody", "fields": {"mass": 30, "isKinematic": True}}],
        "children": [
            {"name": "Shell", "scale": [1.0, 0.8, 1.0], "components": [_mesh("Sphere", metal, props=True)]},
            {"name": "Eye", "position": [0, 0.1, 0.45], "scale": [0.25, 0.25, 0.1],
             "components": [_mesh("Sphere", glow, props=True)]},
            {"name": "Hips", "position": [0.45, 0, 0.1], "children": [
                {"name": "Grip", "rotation": [-90, 0, 0], "components": [
                    {"type": "AudioSource", "fields": {"spatial": True, "minDistance": 6, "volume": 0.7}}]}]},
        ]}
    legs = [{"name": f"Leg {n + 1}", "position": [x, 0.25, z], "scale": [0.12, 0.5, 0.12],
             "components": [_mesh("Cube", [0.3, 0.3, 0.33])]}
            for n, (x, z) in enumerate([(0.4, 0.4), (-0.4, 0.4), (0.4, -0.4), (-0.4, -0.4)])]
    ai = _ai({"type": "Pod", "Health": 160, "normalSpeed": 0.4, "chasingSpeed": 0.6,
              "WeaponGrip": "Root/Hips/Grip", "BurnAndFrozenVFXParent": "Root",
              "MeshRenderers": ["Root/Shell", "Root/Eye"], "destroyOnDead": True,
              "useExplosiveDeath": False, "explosionFX": {"template": "player/impacts/Explosion"},
              "AssignedWeapon": {"template": "enemies/PodCannon"}, "Footsteps": []})
    ai["fields"].pop("deathVFX")
    return {"name": "Pod", "tag": "Enemy", "layer": "PlayerCharacter",
            "components": _body(1.4, 0.55, 0.7) + [
                ai, {"type": "VexDestroyTimer", "enabled": False, "fields": {"DestroyTime": 4}}],
            "children": [root] + legs + _senses()}

def weapon(name, fields, barrel_color):
    f = {"Type": "Rifle", "BulletPrefab": {"template": "enemies/EnemyBullet"}, "ShootFXPos": "Muzzle",
         "ShootFXFLash": {"template": "enemies/MuzzleFlash"}, "Bullets": 12, "Clips": -1,
         "ReloadTime": 1.5, "FireRate": 1.0, "BulletDamage": 1, "BulletSpeed": 4, "AccDiv": 3.5,
         "ShootSFX": ["rifle_shot"], "ReloadSFX": "reload"}
    f.update(fields)
    return {"name": name, "components": [{"type": "VexWeapon", "fields": f}], "children": [
        {"name": "Barrel", "position": [0, 0, 0.25], "scale": [0.08, 0.12, 0.55],
         "components": [_mesh("Cube", barrel_color)]},
        {"name": "Muzzle", "position": [0, 0.02, 0.56]},
        {"name": "ArmIK", "position": [0, -0.04, 0.32]},
    ]}

def bullet():
    return {"name": "EnemyBullet", "tag": "Bullets", "layer": 2, "components": [
        {"type": "Rigidbody", "fields": {"useGravity": False, "isKinematic": True}},
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.05}},
        {"type": "MeshRenderer", "fields": {"mesh": "Sphere", "color": [1, 0.85, 0.4],
                                            "properties": {"_EmissionFactor": 2}}},
        {"type": "VexBullet", "fields": {"Damage": 1, "BulletSpeed": 4, "timeToLive": 2.5,
                                          "DefaultImpactFX": {"template": "player/impacts/ConcreteImpact"}}},
    ], "scale": [0.12, 0.12, 0.35]}

def _particles(fields):
    f = {"loop": False, "playOnStart": False, "emissionRate": 0}
    f.update(fields)
    return {"type": "ParticleSystem", "fields": f}

def effects():
    splatter = {"name": "BloodSplatter", "components": [{"type": "VexBloodSplatter", "fields": {"splatNumber": 4}}],
                "children": [{"name": "Drops", "layer": "Blood", "components": [_particles({
                    "lifetime": 25, "startSpeed": 0, "startSize": 0.45, "endSizeScale": 1.1,
                    "startColor": [0.45, 0.02, 0.02, 0.95], "endColor": [0.3, 0.01, 0.01, 0.8],
                    "randomRotation": True, "maxParticles": 200})]}]}
    pool = {"name": "BloodPool", "layer": "Blood", "components": [_particles({
        "burstCount": 24, "duration": 0.2, "lifetime": 1.2, "startSpeed": 2.2, "startSize": 0.2,
        "gravity": 1, "shape": "Cone", "angle": 50, "variation": 0.5,
        "startColor": [0.7, 0.02, 0.02, 1], "endColor": [0.35, 0, 0, 0]})]}
    flash = {"name": "MuzzleFlash", "components": [_particles({
        "burstCount": 10, "duration": 0.05, "lifetime": 0.12, "startSpeed": 2, "startSize": 0.5,
        "shape": "Cone", "angle": 15, "startColor": [1, 0.9, 0.5, 1], "endColor": [1, 0.5, 0.1, 0]})]}
    return [splatter, pool, flash]

def gibs(look):
    uniform, trousers, skin, _ = LOOKS[look]
    pieces = []
    for n, (p, s, c) in enumerate([([0, 1.4, 0], [0.45, 0.5, 0.28], uniform),
                                   ([0, 1.95, 0], [0.28, 0.28, 0.28], skin),
                                   ([-0.3, 1.3, 0], [0.12, 0.5, 0.12], uniform),
                                   ([0.3, 1.3, 0], [0.12, 0.5, 0.12], uniform),
                                   ([-0.12, 0.5, 0], [0.15, 0.8, 0.15], trousers),
                                   ([0.12, 0.5, 0], [0.15, 0.8, 0.15], trousers)]):
        pieces.append({"name": f"Piece {n + 1}", "position": p, "scale": s, "components": [
            _mesh("Cube", c), {"type": "Rigidbody", "fields": {"mass": 3}}, {"type": "BoxCollider"}]})
    burst = {"name": "Burst", "layer": "Blood", "position": [0, 1.2, 0], "components": [_particles({
        "burstCount": 40, "duration": 0.2, "lifetime": 1.5, "startSpeed": 4, "startSize": 0.22,
        "gravity": 1, "variation": 0.6, "startColor": [0.7, 0.02, 0.02, 1], "endColor": [0.35, 0, 0, 0]})]}
    return {"name": f"{look}Gibs", "components": [
        {"type": "VexCharacterRagdoll", "fields": {"DeactivateAtStart": False, "ragdollTimer": 4}},
        {"type": "VexDestroyTimer", "fields": {"DestroyTime": 6}}], "children": pieces + [burst]}

def write_all(root):
    d = f"{root}/templates/enemies"
    os.makedirs(d, exist_ok=True)
    # Mission 1-3 enemies are slow to aim and often miss; the heavy one aims better and gibs.
    write(f"{d}/SoldierGrunt.json", soldier("Grunt", {"Health": 60}))
    write(f"{d}/SoldierScout.json", soldier("Scout", {"Health": 50, "rotationSpeed": 0.12,
                                                       "normalSpeed": 0.75}, ragdoll=True))
    write(f"{d}/SoldierHeavy.json", soldier("Heavy", {"Health": 120, "damageThreshold": 40,
                                                       "AssignedWeapon": {"template": "enemies/HeavyRifle"}},
                                            gibs=True))
    write(f"{d}/HeavyGibs.json", gibs("Heavy"))
    write(f"{d}/Pod.json", pod())
    write(f"{d}/EnemyRifle.json", weapon("EnemyRifle", {}, [0.12, 0.12, 0.14]))
    write(f"{d}/HeavyRifle.json", weapon("HeavyRifle", {"FireRate": 1.0, "AccDiv": 3, "Bullets": 20},
                                         [0.2, 0.2, 0.22]))
    write(f"{d}/PodCannon.json", weapon("PodCannon", {"FireRate": 2.0, "AccDiv": 4, "BulletsPerShoot": 2,
                                                      "radialAngleDirection": 4}, [0.5, 0.2, 0.15]))
    write(f"{d}/EnemyBullet.json", bullet())
    for e in effects():
        write(f"{d}/{e['name']}.json", e)
